/*
 * Turns an Excel workbook into named worksheets whose used ranges are grids of text.
 * Workbook::open looks at the file's first bytes: a zip package is parsed in this process by
 * XlsxWorkbook, or in a helper program when the caller brings a waiter, and the older binary
 * format goes to the helper either way. On the helper's side xls::writeFrame reads the file and
 * writes the sheets as one binary frame; back in the caller XlsWorkbook checks that frame whole
 * before it hands out a sheet. XlsxWorkbook and FreexlWorkbook both gather cells in a
 * RangeBuilder, and the Limits bound cells, texts and bytes along the way. What cannot be read
 * ends in a WorkbookError, a cancelled wait in WorkbookCancelled.
 */
#include "platform/workbook/Workbook.h"
#include "platform/workbook/XlsReader.h"
#include "platform/process/HelperSide.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QMap>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <deque>
#include <freexl.h>
#include <optional>
#include <vector>
#include <zip.h>

namespace workbook {

// ------------------------------------------------------------------ helpers

QString Range::cell(int row, int column) const
{
    // Both indexes count from 0 inside the range, not from the sheet's first cell: in a range that
    // starts at B4, cell(0, 0) is B4. Anything outside gives a null string instead of an error.
    if (row < 0 || row >= rows.size() || column < 0 || column >= columnCount)
        return QString();
    // value() rather than at(), so a row list shorter than columnCount reads as blank at its end.
    return rows.at(row).value(column);
}

QString Range::address() const
{
    if (isEmpty())
        return QString();
    // firstRow and firstColumn are the sheet's own numbers, counted from 1, hence the "- 1" for
    // the last cell: first column 2, three columns, first row 4 and two rows give "B4:D5".
    return columnName(firstColumn) + QString::number(firstRow) + QLatin1Char(':')
        + columnName(firstColumn + columnCount - 1) + QString::number(firstRow + rowCount() - 1);
}

// Column letters are a base 26 without a zero digit, so 1 is taken off before both the remainder
// and the division. 28 gives remainder 1, "B", and leaves 27 / 26 = 1, which gives "A": the result
// is "AB". Zero or a negative column gives an empty name.
QString columnName(int column)
{
    QString name;
    while (column > 0) {
        const int rem = (column - 1) % 26;
        name.prepend(QChar(u'A' + rem));
        column = (column - 1) / 26;
    }
    return name;
}

// Writes a number with at most 15 significant digits, which hides the binary rounding noise of a
// double: 0.1 + 0.2 comes out as "0.3".
QString numberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    // Also catches negative zero, which would otherwise be written as "-0".
    if (value == 0)
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // "1.5e+20" -> "1.5E+20", "1e-07" -> "1E-07"
        text[e] = QLatin1Char('E');
    }
    return text;
}

// Splits a serial into whole days, the date, and a fraction of a day, the time. An empty result
// means the serial has no place in the calendar; cellText then falls back to the plain number.
QString dateText(double serial, bool date1904, bool withDate, bool withTime)
{
    // Counted from the 1900 base, day 2958466 would be the first of the year 10000, which no
    // longer fits four digits.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466.0)
        return QString();
    double whole = std::floor(serial);
    qint64 seconds = qint64(std::llround((serial - whole) * 86400.0));
    // Rounding to whole seconds can reach a full day: for 1.999999 the fraction is 86399.91
    // seconds, which rounds to 86400. It is carried into the next day, as the time would otherwise
    // read 24:00:00.
    if (seconds >= 86400) {
        whole += 1;
        seconds -= 86400;
    }
    QString datePart;
    if (withDate) {
        const qint64 day = qint64(whole);
        // Here day 0 is 1904-01-01 itself, and the leap day that never was does not come into it.
        if (date1904) {
            datePart = QDate(1904, 1, 1).addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
        } else if (day == 60) {
            datePart = QStringLiteral("1900-02-29"); // the day Excel counts that never was
        } else {
            // Serial 1 is 1900-01-01, so the base is the day before. Past the invented day 60 the
            // serials run one ahead, and the base moves back by one to make up for it: 61 gives
            // 1900-03-01.
            const QDate base = day < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
            datePart = base.addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
        }
    }
    QString timePart;
    // The time is that of the day alone; without a date the whole days are dropped, so 1.25 gives
    // 06:00:00.
    if (withTime) {
        timePart = QStringLiteral("%1:%2:%3")
                       .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                       .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
                       .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    if (withDate && withTime)
        return datePart + QLatin1Char(' ') + timePart;
    return withDate ? datePart : timePart;
}

// Tells whether a number format shows a date, a time or both. Built-in formats are decided by
// their id alone; the code is read only for ids from 164 up, where custom formats begin.
DateKind dateKindOfFormat(int id, const QString &code)
{
    DateKind kind;
    // Built-in formats: 14-17 and 22 dates, 18-21 and 45-47 times; 27-36 and
    // 50-58 are the dates of the East Asian editions.
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36)
        || (id >= 50 && id <= 58)) {
        kind.date = true;
        return kind;
    }
    if (id == 22) {
        kind.date = kind.time = true;
        return kind;
    }
    // 32 and 33 lie inside the block 27-36 but show times, which is why the date test above leaves
    // them out.
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47) || id == 32 || id == 33) {
        kind.time = true;
        return kind;
    }
    if (id < 164 || code.isEmpty())
        return kind;
    // A custom format: only its first section counts; text in quotes, escaped
    // characters and [colour] or [$-locale] blocks are no date letters, while
    // the elapsed-time blocks [h], [mm], [ss] are times.
    bool inQuote = false;
    // An "m" cannot be judged when it is met, since what gives it a meaning may come later in the
    // code. It is only noted here and decided after the loop.
    bool sawMonthOrMinute = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (inQuote) {
            if (c == QLatin1Char('"'))
                inQuote = false;
            continue;
        }
        if (c == QLatin1Char('"')) {
            inQuote = true;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            // Stepping over the next character keeps the "d" of "\d" from being taken for a day.
            ++i; // the next character is shown as it is (or is a fill/space width)
        } else if (c == QLatin1Char(';')) {
            break;
        } else if (c == QLatin1Char('[')) {
            // An opening bracket that is never closed ends the scan; what was found before it
            // still counts.
            const qsizetype end = code.indexOf(QLatin1Char(']'), i);
            if (end < 0)
                break;
            const QString block = code.mid(i + 1, end - i - 1).toLower();
            // The test for an empty block is needed because all_of is true for an empty sequence,
            // so "[]" would pass as a time. "[hh]" passes, "[Red]" and "[$-409]" do not.
            if (!block.isEmpty()
                && std::all_of(block.begin(), block.end(), [](QChar b) {
                       return b == QLatin1Char('h') || b == QLatin1Char('m') || b == QLatin1Char('s');
                   }))
                kind.time = true;
            // Leaves the index on the closing bracket; the loop's own step then moves past it.
            i = end;
        } else {
            switch (c.toLower().unicode()) {
            case 'd':
            case 'y':
                kind.date = true;
                break;
            case 'h':
            case 's':
                kind.time = true;
                break;
            case 'm':
                // "mm:ss" ends as a time only and "mm/yy" as a date. "yyyy-mm-dd hh:mm" is both,
                // through its other letters, and a lone "mm" is a date.
                sawMonthOrMinute = true;
                break;
            default:
                break;
            }
        }
    }
    // "m" is the month beside days or years, the minutes beside hours or seconds.
    if (sawMonthOrMinute && !kind.time)
        kind.date = true;
    return kind;
}

// An exact match wins over one that differs in letter case, and the search in any case runs only
// when there is none. The cells themselves come from the subclass's usedRange(int).
Range Workbook::usedRange(const QString &sheetName)
{
    const QStringList names = sheetNames();
    qsizetype index = names.indexOf(sheetName);
    if (index < 0) {
        for (qsizetype i = 0; i < names.size() && index < 0; ++i) {
            if (QString::compare(names.at(i), sheetName, Qt::CaseInsensitive) == 0)
                index = i;
        }
    }
    if (index < 0)
        throw WorkbookError(QStringLiteral("The workbook has no worksheet named \"%1\".").arg(sheetName));
    return usedRange(int(index));
}

namespace {

// Collects the cells of one sheet, then lays them out as the used range.
class RangeBuilder {
public:
    explicit RangeBuilder(const Limits &limits) : m_limits(limits) {}

    // Takes row and column as the sheet counts them, from 1; a cell below that is dropped without
    // an error. Cells may come in any order.
    void add(int row, int column, QString text)
    {
        if (row < 1 || column < 1)
            return;
        // Counts the calls that were kept, so a cell given twice uses up two places of the limit.
        if (qint64(m_cells.size()) >= m_limits.maxCells)
            throw WorkbookError(tooLarge());
        // The first cell sets all four bounds. They start at 0, so a plain min() would keep the
        // lower ones at 0 for good.
        m_minRow = m_cells.empty() ? row : std::min(m_minRow, row);
        m_maxRow = m_cells.empty() ? row : std::max(m_maxRow, row);
        m_minCol = m_cells.empty() ? column : std::min(m_minCol, column);
        m_maxCol = m_cells.empty() ? column : std::max(m_maxCol, column);
        m_cells.push_back({row, column, std::move(text)});
    }

    // Lays the cells out in the smallest rectangle that holds them all. Positions nobody filled
    // stay null strings, and of two texts for one cell the later one stays. With no cells the
    // range is returned as it was default-made.
    Range build()
    {
        Range range;
        if (m_cells.empty())
            return range;
        // The rectangle needs a check of its own, since it can be far larger than the number of
        // cells: A1 and one cell in row 1000, column 1000 are two cells but a grid of 1,000,000.
        // The sums are done in 64 bits so that they cannot overflow before they are compared.
        const qint64 rows = qint64(m_maxRow) - m_minRow + 1;
        const qint64 cols = qint64(m_maxCol) - m_minCol + 1;
        if (rows * cols > m_limits.maxCells)
            throw WorkbookError(tooLarge());
        range.firstRow = m_minRow;
        range.firstColumn = m_minCol;
        range.columnCount = int(cols);
        range.rows.resize(rows);
        for (QStringList &r : range.rows)
            r.resize(cols);
        for (Cell &c : m_cells)
            range.rows[c.row - m_minRow][c.column - m_minCol] = std::move(c.text);
        // The texts were moved into the range, so the emptied cells are of no more use; a second
        // build() gives an empty range.
        m_cells.clear();
        return range;
    }

private:
    struct Cell {
        int row;
        int column;
        QString text;
    };
    QString tooLarge() const
    {
        return QStringLiteral("The workbook could not be read: the worksheet holds more than %1 cells.")
            .arg(m_limits.maxCells);
    }

    Limits m_limits;
    std::vector<Cell> m_cells;
    // These have a meaning only while m_cells is not empty.
    int m_minRow = 0, m_maxRow = 0, m_minCol = 0, m_maxCol = 0;
};

// ------------------------------------------------------------------- .xlsx

// A limit reached, or a package that cannot be one: the workbook's error.
[[noreturn]] void unreadable(const QString &reason)
{
    // As the function never returns, callers such as sharedText can end a branch with it and need
    // no return value there.
    throw WorkbookError(QStringLiteral("The workbook could not be read: %1").arg(reason));
}

// Two worksheets of one name, letter case aside, are the workbook's error, as
// they are to Excel: a sheet is found by its name, which would only ever
// find the first of them.
void refuseRepeatedNames(const QStringList &names)
{
    // Maps the case-folded name to the index of the sheet that had it first, so the message can
    // quote both spellings.
    QHash<QString, qsizetype> seen;
    seen.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        // FreexlWorkbook enters an empty name for a sheet whose name it cannot get. Several of
        // those are no clash.
        if (name.isEmpty())
            continue;
        const auto it = seen.constFind(name.toCaseFolded());
        if (it == seen.constEnd()) {
            seen.insert(name.toCaseFolded(), i);
            continue;
        }
        const QString &first = names.at(*it);
        if (first == name)
            unreadable(QStringLiteral("it holds two worksheets named \"%1\".").arg(name));
        unreadable(QStringLiteral("it holds two worksheets named \"%1\" and \"%2\", which differ only in "
                                  "capitals.")
                       .arg(first, name));
    }
}

// One part of the zip package, read as a stream with limits on its size and
// on the bytes between two markup characters, so that no single text or tag
// the XML reader gathers can grow beyond that.
class ZipPartDevice : public QIODevice {
public:
    // Takes over the open zip file and closes it in the destructor. The device opens itself, so
    // the XML reader can draw on it at once.
    ZipPartDevice(zip_file_t *file, const Limits &limits)
        : m_file(file), m_limit(limits.maxPartBytes), m_tokenLimit(limits.maxTokenBytes)
    {
        open(QIODevice::ReadOnly);
    }
    ~ZipPartDevice() override
    {
        if (m_file)
            zip_fclose(m_file);
    }
    // The part is unpacked from front to back, so the device offers neither a size nor seeking.
    bool isSequential() const override { return true; }
    bool exceeded() const { return m_exceeded; }
    bool tokenTooLong() const { return m_tokenTooLong; }
    bool failed() const { return m_failed; }

protected:
    // Once a limit or a read error has set its flag, this and all later reads return -1. The XML
    // reader sees only that the data stopped; the flags keep the reason for XmlPart::finish().
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (!m_file || m_exceeded || m_tokenTooLong || m_failed)
            return -1;
        const zip_int64_t n = zip_fread(m_file, data, zip_uint64_t(maxSize));
        if (n < 0) {
            m_failed = true;
            return -1;
        }
        m_total += n;
        // Counts the bytes that really come out of the zip. openPart checks only the size the
        // package states, which may be absent or differ.
        if (m_total > m_limit) {
            m_exceeded = true;
            return -1;
        }
        // m_run lives on between calls, so a text that spans two reads is still counted as one. In
        // "<v>12</v>" the runs are 1, 2 and 2 bytes long, as both brackets set the count back to
        // 0.
        for (zip_int64_t i = 0; i < n; ++i) {
            if (data[i] == '<' || data[i] == '>') {
                m_run = 0;
            } else if (++m_run > m_tokenLimit) {
                m_tokenTooLong = true;
                return -1;
            }
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *m_file;
    qint64 m_limit;
    qint64 m_tokenLimit;
    qint64 m_total = 0;
    qint64 m_run = 0;
    bool m_exceeded = false;
    bool m_tokenTooLong = false;
    bool m_failed = false;
};

// One XML part of the package, read token by token within the limits: the
// nesting depth, the length of one text, and no document type declaration
// (no part of a workbook has one; it could declare entities).
class XmlPart {
public:
    XmlPart(std::unique_ptr<ZipPartDevice> dev, const QString &name, const Limits &limits)
        : m_dev(std::move(dev)), m_name(name), m_limits(limits), m_xml(m_dev.get())
    {
    }

    // For looking at the current token. Moving on must go through next(), or the depth count and
    // the refusal of a document type are bypassed.
    QXmlStreamReader &xml() { return m_xml; }
    // Also true once the XML reader has met an error, so a loop over a damaged part simply ends.
    // Callers must call finish() after it to learn whether the part was complete.
    bool atEnd() const { return m_xml.atEnd(); }

    // The one place where the reader moves forward; nextChild(), skip() and text() all go through
    // it, which keeps m_depth right whoever consumes the tokens.
    QXmlStreamReader::TokenType next()
    {
        const auto token = m_xml.readNext();
        switch (token) {
        case QXmlStreamReader::StartElement:
            if (++m_depth > m_limits.maxDepth)
                unreadable(QStringLiteral("its part %1 nests its elements more than %2 deep.")
                               .arg(m_name)
                               .arg(m_limits.maxDepth));
            break;
        case QXmlStreamReader::EndElement:
            --m_depth;
            break;
        case QXmlStreamReader::DTD:
            unreadable(QStringLiteral("its part %1 declares a document type.").arg(m_name));
        default:
            break;
        }
        return token;
    }

    // Moves to the next child element of the current one; false at the
    // current element's end (as QXmlStreamReader::readNextStartElement).
    bool nextChild()
    {
        // Only works when the caller takes in the whole child, by text(), skip() or
        // readStringItem(), before asking for the next one. Otherwise the child's own end would be
        // taken for the end of its parent.
        while (!atEnd()) {
            const auto token = next();
            if (token == QXmlStreamReader::StartElement)
                return true;
            if (token == QXmlStreamReader::EndElement)
                return false;
        }
        return false;
    }

    // Passes over the current element and everything in it.
    void skip()
    {
        // Starts at 1 because the reader already stands on the start tag of the element to pass
        // over.
        int depth = 1;
        while (depth > 0 && !atEnd()) {
            const auto token = next();
            if (token == QXmlStreamReader::StartElement)
                ++depth;
            else if (token == QXmlStreamReader::EndElement)
                --depth;
        }
    }

    // The text of the current element, up to its end; an element inside it
    // is damage (as QXmlStreamReader::readElementText).
    QString text()
    {
        QString out;
        while (!atEnd()) {
            const auto token = next();
            if (token == QXmlStreamReader::Characters) {
                out += m_xml.text();
                // The reader may hand over one text in several pieces, so the length is checked on
                // the sum while it grows, not on the single piece.
                if (out.size() > m_limits.maxTextChars)
                    unreadable(QStringLiteral("it holds a text longer than %1 characters.")
                                   .arg(m_limits.maxTextChars));
            } else if (token == QXmlStreamReader::EndElement) {
                break;
            } else if (token == QXmlStreamReader::StartElement) {
                // Raising the error in the reader makes atEnd() true, so the callers' loops stop
                // and finish() reports the part as damaged.
                m_xml.raiseError(QStringLiteral("Expected character data."));
                break;
            }
        }
        return out;
    }

    // After the last token: a part cut short, too large or damaged is the
    // workbook's error.
    void finish()
    {
        // The device's own reasons come first: when it cuts off the data, the XML reader reports
        // an error as well, and its message would hide that a limit was reached.
        if (m_dev->exceeded())
            unreadable(QStringLiteral("its part %1 unpacks to more than %2 bytes.")
                           .arg(m_name)
                           .arg(m_limits.maxPartBytes));
        if (m_dev->tokenTooLong())
            unreadable(QStringLiteral("its part %1 holds a text or a tag longer than %2 bytes.")
                           .arg(m_name)
                           .arg(m_limits.maxTokenBytes));
        if (m_dev->failed() || m_xml.hasError())
            throw WorkbookError(QStringLiteral("The workbook's part %1 is damaged: %2")
                                    .arg(m_name, m_xml.errorString()));
    }

private:
    // Must stay declared before m_xml: the reader is built on this device and, as members are
    // destroyed in reverse order, is gone before it.
    std::unique_ptr<ZipPartDevice> m_dev;
    QString m_name;
    Limits m_limits;
    QXmlStreamReader m_xml;
    int m_depth = 0;
};

// Excel writes characters that XML cannot hold as _xHHHH_.
QString decodeEscapes(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape is seven characters long, so the last of them, at i + 6, must still lie inside
        // the text. Anything that only resembles one is copied as it stands.
        if (text.at(i) == QLatin1Char('_') && i + 6 < text.size() && text.at(i + 1) == QLatin1Char('x')
            && text.at(i + 6) == QLatin1Char('_')) {
            bool ok = false;
            const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out.append(QChar(code));
                // With the loop's own step this passes all seven characters, and the decoded one
                // is not looked at again. So "_x005F_x000D_" becomes the literal "_x000D_": the
                // first escape gives "_" and the rest is copied.
                i += 6;
                continue;
            }
        }
        out.append(text.at(i));
    }
    return out;
}

// "B3" -> row 3, column 2; false for anything else or beyond the limits.
bool parseCellRef(QStringView ref, const Limits &limits, int &row, int &column)
{
    // Reads the letters as a column and the rest as a row: for "AB12" the column is 1, then 1 * 26
    // + 2 = 28, and the row is 12. row and column are written only on success, so a refused
    // reference leaves the caller's values alone.
    qsizetype i = 0;
    qint64 col = 0;
    while (i < ref.size()) {
        const char16_t c = QChar::toUpper(ref.at(i).unicode());
        if (c < u'A' || c > u'Z')
            break;
        col = col * 26 + (c - u'A' + 1);
        // Checked after each letter, so a long run of letters is refused before the number can
        // overflow.
        if (col > limits.maxColumns)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1 || r > limits.maxRows)
        return false;
    row = r;
    column = int(col);
    return true;
}

// The directory of a part name, with its trailing '/'.
QString partFolder(const QString &part)
{
    // "xl/workbook.xml" gives "xl/"; a part at the root of the package gives an empty folder,
    // which can still be put before a name.
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash + 1);
}

// A relationship target resolved against the folder of its source part, or
// nothing when it leads outside the package: above its root, or to an
// address of its own ("file:", "http:", a drive letter).
std::optional<QString> resolveTarget(const QString &folder, const QString &target)
{
    // A colon before the first slash marks a scheme or a drive letter; one further along is just a
    // character of a name.
    const qsizetype colon = target.indexOf(QLatin1Char(':'));
    const qsizetype slash = target.indexOf(QLatin1Char('/'));
    if (target.isEmpty() || target.contains(QLatin1Char('\\')) || (colon >= 0 && (slash < 0 || colon < slash)))
        return std::nullopt;
    // A leading slash counts from the root of the package, anything else from the source's folder:
    // "/xl/styles.xml" and, from "xl/", "styles.xml" name the same part.
    const QString path = target.startsWith(QLatin1Char('/')) ? target.mid(1) : folder + target;
    QStringList out;
    for (const QString &seg : path.split(QLatin1Char('/'))) {
        // Each ".." takes back one folder, and one too many leaves the package: from "xl/",
        // "../a.xml" is "a.xml" while "../../a.xml" is refused.
        if (seg == QLatin1String("..")) {
            if (out.isEmpty())
                return std::nullopt;
            out.removeLast();
        } else if (!seg.isEmpty() && seg != QLatin1String(".")) {
            out << seg;
        }
    }
    if (out.isEmpty())
        return std::nullopt;
    return out.join(QLatin1Char('/'));
}

// An attribute that is missing gives an empty string, so callers cannot tell it from an empty one
// and treat both alike.
QString attr(const QXmlStreamReader &xml, QLatin1StringView name)
{
    return xml.attributes().value(name).toString();
}

// The relationship id of a <sheet>: an attribute "id" in a namespace.
QString relationshipId(const QXmlStreamReader &xml)
{
    // Matched by local name and the presence of a namespace, because the prefix before "id" is the
    // writer's own choice and need not be "r".
    for (const QXmlStreamAttribute &a : xml.attributes()) {
        if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
            return a.value().toString();
    }
    return QString();
}

// Reads an .xlsx package directly. The constructor takes in only the relationships and the list of
// sheets; shared texts and styles wait for the first usedRange(), and a sheet's cells are parsed
// anew on each call. The zip stays open as long as the object lives.
class XlsxWorkbook : public Workbook {
public:
    XlsxWorkbook(const QString &path, const Limits &limits) : m_limits(limits)
    {
        int err = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
        if (!m_zip)
            throw WorkbookError(QStringLiteral("The file is not a readable workbook: %1").arg(path));
        try {
            readStructure();
        } catch (...) {
            // No destructor runs for a constructor that throws.
            zip_discard(m_zip);
            throw;
        }
    }
    // Closes the archive without writing anything back to the file.
    ~XlsxWorkbook() override { zip_discard(m_zip); }

    QStringList sheetNames() const override
    {
        QStringList names;
        for (const Sheet &s : m_sheets)
            names << s.name;
        return names;
    }

    Range usedRange(int index) override
    {
        if (index < 0 || index >= int(m_sheets.size()))
            throw WorkbookError(QStringLiteral("The workbook has no worksheet %1.").arg(index + 1));
        // readSheet looks up shared texts and styles by their index, so both tables must be
        // complete before it runs. They are read once and serve all sheets.
        if (!m_stylesRead) {
            readSharedStrings();
            readStyles();
            m_stylesRead = true;
        }
        return readSheet(m_sheets.at(index));
    }

private:
    struct Sheet {
        QString name;
        QString part;
    };
    struct Relationship {
        QString type;
        QString target; // the part it names; empty when it leads outside the package
        QString written; // the target as the package writes it
    };

    // Counts texts kept or handed out against the limit of all texts of a read.
    void spend(qint64 &chars, qsizetype more) const
    {
        // The caller picks the total: m_keptChars for what stays with the workbook, a local copy
        // of it in readSheet for the texts of one sheet.
        chars += more;
        if (chars > m_limits.maxAllTextChars)
            unreadable(QStringLiteral("its texts hold more than %1 characters together.")
                           .arg(m_limits.maxAllTextChars));
    }
    // Counts items (texts, styles, relationships, sheets) against the cell limit.
    void countItem(qsizetype count, const QString &part) const
    {
        // Takes the number of items already held and is called before the next one is added: with
        // a limit of 3 the fourth call sees 3 and throws.
        if (count >= m_limits.maxCells)
            unreadable(QStringLiteral("its part %1 holds more than %2 items.").arg(part).arg(m_limits.maxCells));
    }

    bool hasPart(const QString &name) const
    {
        return zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
    }

    // Gives null for a missing part that is not required and throws for one that is. The result
    // reads from m_zip, so it must be gone before the workbook is.
    std::unique_ptr<XmlPart> openPart(const QString &name, bool required) const
    {
        const zip_int64_t idx = zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
        if (idx < 0) {
            if (required)
                throw WorkbookError(QStringLiteral("The workbook lacks its part %1.").arg(name));
            return nullptr;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        // Where the package states a size beyond the limit, the part is refused before a byte is
        // unpacked.
        if (zip_stat_index(m_zip, zip_uint64_t(idx), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)
            && st.size > zip_uint64_t(m_limits.maxPartBytes))
            unreadable(QStringLiteral("its part %1 unpacks to more than %2 bytes.")
                           .arg(name)
                           .arg(m_limits.maxPartBytes));
        zip_file_t *f = zip_fopen_index(m_zip, zip_uint64_t(idx), 0);
        if (!f)
            throw WorkbookError(QStringLiteral("The workbook's part %1 cannot be read.").arg(name));
        return std::make_unique<XmlPart>(std::make_unique<ZipPartDevice>(f, m_limits), name, m_limits);
    }

    // The part a relationship the reader follows names: one inside the
    // package that exists, or the workbook's error.
    QString followed(const Relationship &r) const
    {
        // The target is empty when resolveTarget found that it leads outside the package. The
        // message quotes it as written, since no resolved name exists.
        if (r.target.isEmpty())
            unreadable(QStringLiteral("it refers to a part outside it (%1).").arg(r.written));
        if (!hasPart(r.target))
            unreadable(QStringLiteral("it refers to a part it lacks (%1).").arg(r.written));
        return r.target;
    }

    // Returns the relationships of a part by their id. They lie in a "_rels" folder beside it:
    // "xl/workbook.xml" has "xl/_rels/workbook.xml.rels", and the empty name, which stands for the
    // package itself, has "_rels/.rels". Without such a part the result is empty.
    QHash<QString, Relationship> readRelationships(const QString &sourcePart)
    {
        QHash<QString, Relationship> rels;
        const QString folder = partFolder(sourcePart);
        const QString relsPart = folder + QStringLiteral("_rels/")
            + sourcePart.mid(folder.size()) + QStringLiteral(".rels");
        auto part = openPart(relsPart, false);
        if (!part)
            return rels;
        QXmlStreamReader &xml = part->xml();
        while (!part->atEnd()) {
            part->next();
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")
                && attr(xml, QLatin1StringView("TargetMode")) != QLatin1String("External")) {
                countItem(rels.size(), relsPart);
                Relationship r{attr(xml, QLatin1StringView("Type")), QString(),
                               attr(xml, QLatin1StringView("Target"))};
                // A target that leads outside is kept as an empty one and not refused here; only
                // followed() makes it an error, so a relationship the reader has no use for may
                // point anywhere.
                r.target = resolveTarget(folder, r.written).value_or(QString());
                spend(m_keptChars, r.type.size() + r.target.size() + r.written.size());
                rels.insert(attr(xml, QLatin1StringView("Id")), r);
            }
        }
        part->finish();
        return rels;
    }

    void readStructure()
    {
        // The package's own relationships name the workbook part.
        QString workbookPart = QStringLiteral("xl/workbook.xml");
        const auto root = readRelationships(QString());
        for (const Relationship &r : root) {
            // Only the end of the type is compared, as the strict and the transitional form of the
            // format put different prefixes before it.
            if (r.type.endsWith(QLatin1String("/officeDocument")))
                workbookPart = followed(r);
        }
        // Must come after the workbook part is settled, as its name decides which relationships
        // are read. The <sheet> elements further down look their ids up in the same table.
        const auto rels = readRelationships(workbookPart);
        for (const Relationship &r : rels) {
            if (r.type.endsWith(QLatin1String("/sharedStrings")))
                m_sharedPart = followed(r);
            else if (r.type.endsWith(QLatin1String("/styles")))
                m_stylesPart = followed(r);
        }
        auto part = openPart(workbookPart, true);
        QXmlStreamReader &xml = part->xml();
        while (!part->atEnd()) {
            part->next();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const QString v = attr(xml, QLatin1StringView("date1904"));
                m_date1904 = v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            } else if (xml.name() == QLatin1String("sheet")) {
                const auto it = rels.find(relationshipId(xml));
                if (it == rels.end() || !it->type.endsWith(QLatin1String("/worksheet")))
                    continue; // chart sheets and the like hold no cells
                // Sheets are kept in the order of the workbook part, and usedRange(int) counts by
                // that order. Skipped chart sheets take no index.
                countItem(qsizetype(m_sheets.size()), workbookPart);
                Sheet sheet{attr(xml, QLatin1StringView("name")), followed(*it)};
                spend(m_keptChars, sheet.name.size() + sheet.part.size());
                m_sheets.push_back(std::move(sheet));
            }
        }
        part->finish();
        // Comes after finish(), so a damaged part is reported as damage and not judged by the
        // names read up to there.
        refuseRepeatedNames(sheetNames());
    }

    // Text of a string item <si> or <is>: its <t>, or the <t> of its runs;
    // phonetic guides (<rPh>) are no part of the text.
    QString readStringItem(XmlPart &part) const
    {
        // Expects the reader on the start tag of the item and leaves it on its end tag. Runs are
        // joined as they come: two runs with the texts "ab" and "cd" give "abcd".
        QXmlStreamReader &xml = part.xml();
        QString text;
        int depth = 1;
        // Above 0 while inside a phonetic guide; a <t> met there is walked through without being
        // added.
        int skip = 0;
        while (depth > 0 && !part.atEnd()) {
            part.next();
            if (xml.isStartElement()) {
                ++depth;
                if (xml.name() == QLatin1String("rPh") || xml.name() == QLatin1String("phoneticPr")) {
                    ++skip;
                } else if (xml.name() == QLatin1String("t") && skip == 0) {
                    text += part.text();
                    // text() has already taken the end tag of the <t>, which this loop will
                    // therefore never see, so its level is given back here.
                    --depth;
                    // text() limits one <t> only; this limits the sum of all the runs.
                    if (text.size() > m_limits.maxTextChars)
                        unreadable(QStringLiteral("it holds a text longer than %1 characters.")
                                       .arg(m_limits.maxTextChars));
                }
            } else if (xml.isEndElement()) {
                --depth;
                if (xml.name() == QLatin1String("rPh") || xml.name() == QLatin1String("phoneticPr"))
                    --skip;
            }
        }
        return decodeEscapes(text);
    }

    void readSharedStrings()
    {
        // The usual name is tried when no relationship names the part. Without the part there are
        // no shared texts, and a cell that refers to one is then refused by sharedText().
        const QString name = m_sharedPart.isEmpty() ? QStringLiteral("xl/sharedStrings.xml") : m_sharedPart;
        auto part = openPart(name, false);
        if (!part)
            return;
        QXmlStreamReader &xml = part->xml();
        qint64 bytes = 0;
        auto tooMuch = [&] {
            unreadable(QStringLiteral("its part %1 holds shared texts that take more than %2 bytes.")
                           .arg(name)
                           .arg(m_limits.maxSharedBytes));
        };
        while (!part->atEnd()) {
            part->next();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("sst")) {
                // The count the table declares: one beyond the limits is
                // refused before a single text of it is read.
                bool ok = false;
                const qint64 declared = attr(xml, QLatin1StringView("uniqueCount")).toLongLong(&ok);
                if (ok && declared > m_limits.maxCells)
                    countItem(qsizetype(m_limits.maxCells), name);
                // Dividing the limit, instead of multiplying the declared count, keeps a huge
                // count from overflowing.
                if (ok && declared > m_limits.maxSharedBytes / sharedTextCost(0))
                    tooMuch();
            } else if (xml.name() == QLatin1String("si")) {
                countItem(qsizetype(m_shared.size()), name);
                QString text = readStringItem(*part);
                text.squeeze(); // the text's block no larger than the text
                bytes += sharedTextCost(text.size());
                if (bytes > m_limits.maxSharedBytes)
                    tooMuch();
                spend(m_keptChars, text.size());
                // A cell names a shared text by its position, so an item is added even when its
                // text is empty; leaving one out would shift all that follow.
                m_shared.push_back(std::move(text));
            }
        }
        part->finish();
    }

    void readStyles()
    {
        const QString name = m_stylesPart.isEmpty() ? QStringLiteral("xl/styles.xml") : m_stylesPart;
        auto part = openPart(name, false);
        if (!part)
            return;
        QXmlStreamReader &xml = part->xml();
        QHash<int, QString> codes;
        std::vector<int> xfFormats;
        // <xf> elements also occur in other lists of this part, such as cellStyleXfs. A cell's
        // style index counts those of cellXfs alone.
        bool inCellXfs = false;
        while (!part->atEnd()) {
            part->next();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("numFmt")) {
                    countItem(codes.size(), name);
                    const QString code = attr(xml, QLatin1StringView("formatCode"));
                    spend(m_keptChars, code.size());
                    codes.insert(attr(xml, QLatin1StringView("numFmtId")).toInt(), code);
                } else if (xml.name() == QLatin1String("cellXfs")) {
                    inCellXfs = true;
                } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                    countItem(qsizetype(xfFormats.size()), name);
                    xfFormats.push_back(attr(xml, QLatin1StringView("numFmtId")).toInt());
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
        part->finish();
        // Done only after the whole part is read, so it does not matter where the formats stand in
        // it. The result has one entry for each <xf> and in the same order. An id without a code
        // of its own gives an empty code and is judged by its number.
        for (int id : xfFormats)
            m_styleKinds.push_back(dateKindOfFormat(id, codes.value(id)));
    }

    // The shared text a cell names by its index; a text the table does not
    // hold is the workbook's error, never an empty cell.
    const QString &sharedText(const QString &value, const Sheet &sheet, int row, int column) const
    {
        // The index counts from 0. The returned reference points into m_shared, which does not
        // change while a sheet is read.
        bool ok = false;
        const qint64 i = value.trimmed().toLongLong(&ok);
        if (!ok || i < 0 || i >= qint64(m_shared.size()))
            unreadable(QStringLiteral("the cell %1%2 of the worksheet \"%3\" names the shared text \"%4\", "
                                      "which the workbook does not hold.")
                           .arg(columnName(column))
                           .arg(row)
                           .arg(sheet.name, value.left(40)));
        return m_shared[size_t(i)];
    }

    // A number cell's value that is no number (a comma for the decimal
    // point, as a writer under a German desktop may put it) is damage: read
    // as text it would be taken as another number. So is one that is no
    // finite number ("inf", "nan", a figure past the largest double): Excel
    // writes none, and a grid would show it as "#NUM!". An empty value is a
    // blank cell.
    QString cellText(const QString &type, const QString &value, int style, const Sheet &sheet, int row,
                     int column) const
    {
        // A boolean cell holds "1" for true; anything else is shown as FALSE.
        if (type == QLatin1String("b"))
            return value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        if (type == QLatin1String("str") || type == QLatin1String("e") || type == QLatin1String("inlineStr"))
            return decodeEscapes(value);
        if (type == QLatin1String("d")) {
            // An ISO date written as such (rare; Excel itself writes numbers).
            QString v = value;
            // "2024-03-05T00:00:00Z" becomes "2024-03-05": the "T" turns into a space, the "Z"
            // goes, and then a time of midnight, nine characters with its space, is cut off. Any
            // other time stays.
            v.replace(QLatin1Char('T'), QLatin1Char(' '));
            if (v.endsWith(QLatin1Char('Z')))
                v.chop(1);
            if (v.endsWith(QLatin1String(" 00:00:00")))
                v.chop(9);
            return v;
        }
        bool ok = false;
        const QString trimmed = value.trimmed();
        const double number = trimmed.toDouble(&ok);
        if (!ok || !std::isfinite(number)) {
            // A cell with no type, or with "n", is a number cell. Under any other type not handled
            // above, a value that is no number passes through as text.
            const bool numberCell = type.isEmpty() || type == QLatin1String("n");
            if (numberCell && !trimmed.isEmpty())
                unreadable(QStringLiteral("the number cell %1%2 of the worksheet \"%3\" holds \"%4\", which is "
                                          "not a number.")
                               .arg(columnName(column))
                               .arg(row)
                               .arg(sheet.name, value.left(40)));
            return value;
        }
        // A cell without a style comes in as -1, and an index past the table is treated the same
        // way: the value is then shown as a plain number.
        if (style >= 0 && style < int(m_styleKinds.size()) && m_styleKinds[size_t(style)].any()) {
            const DateKind kind = m_styleKinds[size_t(style)];
            const QString text = dateText(number, m_date1904, kind.date, kind.time);
            // A serial outside the calendar, such as a negative one, has no date text and is shown
            // as a number instead.
            if (!text.isEmpty())
                return text;
        }
        return numberText(number);
    }

    // Walks the rows and cells of one sheet part, keeping the current position in row and column,
    // and puts each cell that has a value into the builder. Positions may be left out in the file,
    // in which case they follow from what came before.
    Range readSheet(const Sheet &sheet) const
    {
        auto part = openPart(sheet.part, true);
        QXmlStreamReader &xml = part->xml();
        RangeBuilder builder(m_limits);
        // Starts from what the workbook already keeps, so both count together against the limit.
        // Being a copy, it starts afresh for the next sheet.
        qint64 chars = m_keptChars;
        int row = 0;
        int column = 0;
        while (!part->atEnd()) {
            part->next();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("row")) {
                const QString r = attr(xml, QLatin1StringView("r"));
                bool ok = true;
                // A row without a number is the one after the last.
                const qint64 number = r.isEmpty() ? qint64(row) + 1 : r.toLongLong(&ok);
                if (!ok || number < 1 || number > m_limits.maxRows)
                    unreadable(QStringLiteral("the worksheet \"%1\" names a row \"%2\" that cannot be.")
                                   .arg(sheet.name, r.isEmpty() ? QString::number(number) : r.left(40)));
                row = int(number);
                column = 0;
            } else if (xml.name() == QLatin1String("c")) {
                const QString ref = attr(xml, QLatin1StringView("r"));
                int r = row, c = column + 1;
                // A cell without a reference comes right after the one before it: after B2 it is
                // C2. One that stands before any row has r at 0 and is refused. When there is a
                // reference it sets the row as well, whatever the <row> element said.
                if (ref.isEmpty() ? (r < 1 || c > m_limits.maxColumns) : !parseCellRef(ref, m_limits, r, c))
                    unreadable(QStringLiteral("the worksheet \"%1\" names a cell \"%2\" that cannot be.")
                                   .arg(sheet.name,
                                        ref.isEmpty() ? columnName(c) + QString::number(r) : ref.left(40)));
                row = r;
                column = c;
                const QString type = attr(xml, QLatin1StringView("t"));
                const QString s = attr(xml, QLatin1StringView("s"));
                const int style = s.isEmpty() ? -1 : s.toInt();
                QString value;
                bool hasValue = false;
                // Children: <f> (formula), <v> (value), <is> (inline string).
                while (part->nextChild()) {
                    if (xml.name() == QLatin1String("v")) {
                        value = part->text();
                        hasValue = true;
                    } else if (xml.name() == QLatin1String("is")) {
                        value = readStringItem(*part);
                        hasValue = true;
                    } else {
                        // Formulas are not worked out; the value stored beside them is what gets
                        // shown.
                        part->skip();
                    }
                }
                // A cell with only a format has no value and is not added, so it does not stretch
                // the used range.
                if (hasValue) {
                    // An inline text was already decoded by readStringItem. Sending it through
                    // cellText would decode it twice and turn a literal "_x000D_" into a control
                    // character.
                    QString text = type == QLatin1String("inlineStr") ? value
                        : type == QLatin1String("s")                  ? sharedText(value, sheet, r, c)
                                                                      : cellText(type, value, style, sheet, r, c);
                    if (type != QLatin1String("s")) // a shared text is counted once, when it was read
                        spend(chars, text.size());
                    builder.add(r, c, std::move(text));
                }
            }
        }
        // Must come before the range is built: the loop above also ends on a damaged or cut-off
        // part, and the cells read until then would pass for the whole sheet.
        part->finish();
        return builder.build();
    }

    Limits m_limits;
    zip_t *m_zip = nullptr;
    std::vector<Sheet> m_sheets;
    QString m_sharedPart;
    QString m_stylesPart;
    bool m_date1904 = false;
    bool m_stylesRead = false;
    std::deque<QString> m_shared; // grows without moving what it holds, nor holding twice as much
    // Indexed by a cell's "s" attribute, one entry for each <xf> of cellXfs.
    std::vector<DateKind> m_styleKinds;
    qint64 m_keptChars = 0; // texts the workbook keeps: names, shared texts, formats
};

// -------------------------------------------------------------------- .xls

// The workbook as freexl reads it, in this process: only the helper program
// does this (see XlsReader.h), through xls::writeFrame.
class FreexlWorkbook : public Workbook {
public:
    FreexlWorkbook(const QString &path, const Limits &limits) : m_limits(limits)
    {
        const int rc = freexl_open(QFile::encodeName(path).constData(), &m_handle);
        if (rc != FREEXL_OK) {
            // A failed open can leave a handle behind, which must be closed here because no
            // destructor will run.
            if (m_handle)
                freexl_close(m_handle);
            m_handle = nullptr;
            throw WorkbookError(QStringLiteral("The file is not a readable workbook (%1): %2")
                                    .arg(rc)
                                    .arg(path));
        }
        unsigned int count = 0;
        if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
            count = 0;
        // freexl numbers sheets with 16 bits; a damaged file may claim more.
        count = std::min(count, 0x10000u);
        for (unsigned int i = 0; i < count; ++i) {
            const char *name = nullptr;
            // A name that cannot be had is entered as an empty one and not left out, since the
            // position in m_names is also freexl's number of the sheet.
            if (freexl_get_worksheet_name(m_handle, ushort(i), &name) == FREEXL_OK && name)
                m_names << QString::fromUtf8(name);
            else
                m_names << QString();
        }
        try {
            refuseRepeatedNames(m_names);
        } catch (...) {
            // No destructor runs for a constructor that throws.
            freexl_close(m_handle);
            throw;
        }
    }
    ~FreexlWorkbook() override
    {
        if (m_handle)
            freexl_close(m_handle);
    }

    QStringList sheetNames() const override { return m_names; }

    Range usedRange(int index) override
    {
        if (index < 0 || index >= m_names.size())
            throw WorkbookError(QStringLiteral("The workbook has no worksheet %1.").arg(index + 1));
        // The selection is kept inside the handle, and the calls for dimensions and cells below
        // refer to it, so it has to come first.
        if (freexl_select_active_worksheet(m_handle, ushort(index)) != FREEXL_OK)
            throw WorkbookError(QStringLiteral("The worksheet \"%1\" cannot be read.").arg(m_names.at(index)));
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_worksheet_dimensions(m_handle, &rows, &cols) != FREEXL_OK)
            throw WorkbookError(QStringLiteral("The worksheet \"%1\" cannot be read.").arg(m_names.at(index)));
        // The dimensions come from the file; checking them here keeps a false claim from sending
        // the loops over billions of cells.
        if (qint64(rows) * cols > m_limits.maxCells)
            throw WorkbookError(QStringLiteral("The workbook could not be read: the worksheet holds more than "
                                               "%1 cells.")
                                    .arg(m_limits.maxCells));
        RangeBuilder builder(m_limits);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                // A cell freexl cannot give is left blank and the rest of the sheet is still read.
                if (freexl_get_cell_value(m_handle, r, c, &v) != FREEXL_OK)
                    continue;
                QString text;
                switch (v.type) {
                case FREEXL_CELL_NULL:
                    // Leaves the switch and goes straight on to the next column, so blank cells
                    // never reach the builder.
                    continue;
                case FREEXL_CELL_INT:
                    text = QString::number(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    // A number record holds eight bytes of any double; one
                    // that is no finite number is damage, as in an .xlsx.
                    if (!std::isfinite(v.value.double_value))
                        unreadable(QStringLiteral("the number cell %1%2 of the worksheet \"%3\" holds \"%4\", "
                                                  "which is not a number.")
                                       .arg(columnName(int(c) + 1))
                                       .arg(r + 1)
                                       .arg(m_names.at(index), QString::number(v.value.double_value)));
                    text = numberText(v.value.double_value);
                    break;
                default: // texts, and dates and times as ISO text
                    text = v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
                    break;
                }
                // freexl counts rows and columns from 0, the builder from 1.
                builder.add(int(r) + 1, int(c) + 1, std::move(text));
            }
        }
        // The result covers only the cells that were added, so it may be smaller than the
        // dimensions asked for above.
        return builder.build();
    }

private:
    Limits m_limits;
    const void *m_handle = nullptr;
    QStringList m_names;
};

// The workbook as the helper handed it over. The frame is checked whole when
// it arrives; a sheet's cells are taken out of it only when asked for, so no
// more than one used range at a time is laid out in memory.
class XlsWorkbook : public Workbook {
public:
    // Walks the whole frame once, storing names and the offset of each sheet but no cells. A frame
    // that is cut short or carries anything extra is refused here, before a sheet is handed out.
    XlsWorkbook(const QByteArray &frame, const Limits &limits) : m_frame(frame), m_limits(limits)
    {
        QDataStream in(m_frame);
        // Has to be the version writeFrame sets, as it decides how texts are laid out in the
        // bytes.
        in.setVersion(QDataStream::Qt_6_0);
        quint32 magic = 0, count = 0;
        quint16 version = 0;
        in >> magic >> version >> count;
        // An item takes at least four bytes of what is left of the frame.
        check(in, magic == xls::frameMagic && version == xls::frameVersion && count <= 0x10000
                      && qint64(count) * 4 <= left(in));
        // The count was held against the size of the frame above, so a false one cannot cause a
        // large allocation here.
        m_sheets.resize(count);
        for (Sheet &sheet : m_sheets) {
            in >> sheet.name;
            check(in, true);
        }
        for (Sheet &sheet : m_sheets) {
            // Taken before the sheet is walked, so usedRange() can later start reading at its
            // first byte.
            sheet.offset = in.device()->pos();
            readSheet(in, nullptr);
        }
        quint32 end = 0;
        in >> end;
        check(in, end == xls::frameEnd && in.atEnd());
    }

    QStringList sheetNames() const override
    {
        QStringList names;
        for (const Sheet &s : m_sheets)
            names << s.name;
        return names;
    }

    Range usedRange(int index) override
    {
        if (index < 0 || index >= int(m_sheets.size()))
            throw WorkbookError(QStringLiteral("The workbook has no worksheet %1.").arg(index + 1));
        // Each call reads through a stream of its own, so calls may come in any order and as often
        // as wanted.
        QDataStream in(m_frame);
        in.setVersion(QDataStream::Qt_6_0);
        in.device()->seek(m_sheets[size_t(index)].offset);
        Range range;
        readSheet(in, &range);
        return range;
    }

private:
    struct Sheet {
        QString name;
        qint64 offset = 0; // of its part of the frame
    };

    qint64 left(const QDataStream &in) const { return m_frame.size() - in.device()->pos(); }
    static void check(const QDataStream &in, bool ok)
    {
        if (!ok || in.status() != QDataStream::Ok)
            throw WorkbookError(QStringLiteral("The workbook could not be read: its reader gave no usable answer."));
    }
    // Passes over a text, checking that it is whole.
    void skipText(QDataStream &in) const
    {
        // QDataStream writes a QString as its length in bytes and then two bytes for each UTF-16
        // unit, hence the test for an even number. 0xFFFFFFFF marks a null string, with nothing
        // after it. "AB" takes 4 + 4 bytes.
        quint32 bytes = 0;
        in >> bytes;
        check(in, bytes == 0xFFFFFFFF || (bytes % 2 == 0 && bytes <= left(in)));
        if (bytes != 0xFFFFFFFF)
            in.device()->seek(in.device()->pos() + bytes);
    }

    // One sheet's part of the frame: into `range`, or only checked when it is
    // null. A sheet the helper refused throws its reason when it is read.
    void readSheet(QDataStream &in, Range *range) const
    {
        quint8 kind = 0;
        in >> kind;
        check(in, kind == xls::SheetRange || kind == xls::SheetRefused);
        if (kind == xls::SheetRefused) {
            QString reason;
            in >> reason;
            check(in, !reason.isEmpty());
            // While the constructor walks the frame, range is null and a refusal is only checked
            // for its reason. So one sheet that could not be read leaves the others usable.
            if (range)
                throw WorkbookError(reason);
            return;
        }
        qint32 firstRow = 0, firstColumn = 0, rows = 0, columns = 0;
        in >> firstRow >> firstColumn >> rows >> columns;
        check(in, rows >= 0 && columns >= 0);
        // A sheet without cells is accepted only as four zeros; the caller's range is then left as
        // it was.
        if (rows == 0) {
            check(in, columns == 0 && firstRow == 0 && firstColumn == 0);
            return;
        }
        const qint64 cells = qint64(rows) * columns;
        // A text takes at least the four bytes of its length, so 1000 rows of 1000 columns need
        // 4,000,000 bytes still to come. This bounds the grid by the data at hand before any row
        // is allocated.
        check(in, columns > 0 && firstRow > 0 && firstColumn > 0 && cells <= m_limits.maxCells
                      && cells * 4 <= left(in));
        if (!range) {
            for (qint64 i = 0; i < cells; ++i)
                skipText(in);
            return;
        }
        range->firstRow = firstRow;
        range->firstColumn = firstColumn;
        range->columnCount = columns;
        range->rows.resize(rows);
        for (QStringList &row : range->rows) {
            row.resize(columns);
            for (QString &text : row)
                in >> text;
            // Checked after each row, so a broken stream stops the work there and does not fill
            // the remaining rows with blanks.
            check(in, true);
        }
    }

    QByteArray m_frame;
    Limits m_limits;
    std::vector<Sheet> m_sheets;
};

QString couldNotRead(const QString &path)
{
    return QStringLiteral("The workbook could not be read: %1").arg(path);
}

} // namespace

// ------------------------------------------------------ the .xls helper

namespace xls {

// Sheets take up maxPartBytes at most, as writeFrame keeps count of them; the 16 MiB on top leave
// room for the names, the refusals and the markers.
qint64 outputCap(const Limits &limits) { return limits.maxPartBytes + (16ll << 20); }

// Writes the frame XlsWorkbook reads: magic, version and number of sheets, then all the names,
// then one part for each sheet, then the end mark. The order and the integer widths must match
// that reader. Throws when the file cannot be opened as a workbook or the output takes less than
// it was given.
void writeFrame(const QString &path, const Limits &limits, QIODevice &out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError(QStringLiteral("The file cannot be opened: %1").arg(path));
    // The file's content decides which reader is used, not its name.
    const bool package = file.read(4) == QByteArrayLiteral("PK\x03\x04");
    file.close();
    std::unique_ptr<Workbook> opened;
    if (package)
        opened = std::make_unique<XlsxWorkbook>(path, limits);
    else
        opened = std::make_unique<FreexlWorkbook>(path, limits);
    Workbook &wb = *opened;
    const QStringList names = wb.sheetNames();
    auto put = [&out](const QByteArray &bytes) {
        if (out.write(bytes) != bytes.size())
            throw WorkbookError(QStringLiteral("The workbook's contents cannot be handed over."));
    };
    // Makes all the streams here, so none can miss the version the reading side expects.
    auto stream = [](QByteArray &bytes) {
        auto s = std::make_unique<QDataStream>(&bytes, QIODevice::WriteOnly);
        s->setVersion(QDataStream::Qt_6_0);
        return s;
    };

    QByteArray head;
    {
        auto s = stream(head);
        *s << frameMagic << frameVersion << quint32(names.size());
        for (const QString &name : names)
            *s << name;
    }
    put(head);

    // Bytes of the sheets handed over as ranges so far; refused ones are not counted.
    qint64 textBytes = 0;
    for (int i = 0; i < names.size(); ++i) {
        QByteArray sheet;
        // Clears what was written of the sheet first, so a refusal never follows half a range.
        auto refuse = [&](const QString &why) {
            sheet.clear();
            auto s = stream(sheet);
            *s << quint8(SheetRefused) << why;
        };
        // Caught sheet by sheet: an error in one becomes its refusal, and the loop goes on to the
        // next.
        try {
            const Range r = wb.usedRange(i);
            auto s = stream(sheet);
            *s << quint8(SheetRange) << qint32(r.firstRow) << qint32(r.firstColumn)
               << qint32(r.rowCount()) << qint32(r.columnCount);
            for (const QStringList &row : r.rows)
                for (const QString &text : row)
                    *s << text;
            // The stream is let go before refuse() may empty the same array and open another
            // stream on it.
            s.reset();
            // With a limit of 100 bytes and sheets of 60, 50 and 30, the second would make 110 and
            // is refused, while the third still fits at 90.
            if (textBytes + sheet.size() > limits.maxPartBytes)
                refuse(QStringLiteral("The worksheet \"%1\" is too large to read.").arg(names.at(i)));
            else
                textBytes += sheet.size();
        } catch (const WorkbookError &e) {
            refuse(e.message());
        }
        // Written sheet by sheet, so no more than one of them is held here in its written form.
        put(sheet);
    }

    QByteArray tail;
    *stream(tail) << frameEnd;
    put(tail);
}

std::unique_ptr<Workbook> readFrame(const QByteArray &frame, const Limits &limits)
{
    return std::make_unique<XlsWorkbook>(frame, limits);
}

// Runs the helper on the file and turns its outcome into a workbook or an exception. With a
// waiter, that waits for the run; without one the call blocks until the run is over.
std::unique_ptr<Workbook> openWith(const QString &tool, const QString &path, const Limits &limits, int timeout,
                                   const helper::Waiter &wait)
{
    const QFileInfo program(tool);
    if (tool.isEmpty() || !program.isFile() || !program.isExecutable())
        throw WorkbookError(QStringLiteral("The workbook could not be read: the program's reader for .xls "
                                           "files is missing (%1).")
                                .arg(tool.isEmpty() ? QString::fromLatin1(toolName) : tool));
    // Of the limits only these two are passed on the command line. The output is capped as well,
    // which ends up as TooMuchOutput below.
    helper::Run run(tool, {QString::number(limits.maxCells), QString::number(limits.maxPartBytes), path}, timeout,
                    outputCap(limits));
    run.start();
    if (wait)
        wait(run);
    else
        helper::waitBlocking(run);
    const helper::Outcome &o = run.outcome();
    switch (o.status) {
    case helper::Outcome::Status::Finished:
        break;
    case helper::Outcome::Status::Cancelled:
        throw WorkbookCancelled();
    case helper::Outcome::Status::NotStarted:
        throw WorkbookError(QStringLiteral("The workbook could not be read: the program's reader for .xls "
                                           "files cannot be started (%1).")
                                .arg(tool));
    case helper::Outcome::Status::TimedOut:
        throw WorkbookError(QStringLiteral("The workbook could not be read in time: %1").arg(path));
    case helper::Outcome::Status::TooMuchOutput:
        throw WorkbookError(QStringLiteral("The workbook is too large to read: %1").arg(path));
    default:
        throw WorkbookError(couldNotRead(path));
    }
    // The helper read the file and turned it down: its error output holds the reason for the user,
    // which replaces the general message when there is one.
    if (o.exitCode == helper::ExitRefused) {
        const QString reason = QString::fromUtf8(o.err).trimmed();
        throw WorkbookError(reason.isEmpty() ? couldNotRead(path) : reason);
    }
    if (o.exitCode != helper::ExitRead)
        throw WorkbookError(couldNotRead(path));
    try {
        return readFrame(o.out, limits);
    } catch (const WorkbookError &) {
        // A frame that fails its checks says nothing useful to the user, so the message names the
        // file instead.
        throw WorkbookError(couldNotRead(path));
    }
}

namespace {
QString &toolOverride()
{
    // A local static is made at the first call, so it does not depend on the order in which
    // globals are set up.
    static QString tool;
    return tool;
}
} // namespace

void setToolPathForTests(const QString &tool) { toolOverride() = tool; }

QString toolPath()
{
    if (!toolOverride().isEmpty())
        return toolOverride();
    // The program's folder is known only once the application object exists. Until then the path
    // is empty, which openWith reports as a missing reader.
    if (!QCoreApplication::instance())
        return QString();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(toolName));
}

} // namespace xls

// Chooses the reader by the first bytes of the file, so the extension plays no part. A file that
// matches neither signature, an empty one included, is refused.
std::unique_ptr<Workbook> Workbook::open(const QString &path, const Limits &limits, const helper::Waiter &wait)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError(QStringLiteral("The file cannot be opened: %1").arg(path));
    // Eight bytes are enough for the longer of the two signatures; a shorter file gives fewer and
    // then cannot match it.
    const QByteArray head = file.read(8);
    file.close();
    // A window that waits reads the package in the background too, with its
    // Cancel button; without one it is read here.
    if (head.startsWith("PK\x03\x04"))
        return wait ? xls::openWith(xls::toolPath(), path, limits, xls::timeoutMs, wait)
                    : std::make_unique<XlsxWorkbook>(path, limits);
    // The signature of the compound file that holds an .xls. This kind goes to the helper with or
    // without a waiter, so freexl parses it in a process of its own.
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return xls::openWith(xls::toolPath(), path, limits, xls::timeoutMs, wait);
    throw WorkbookError(QStringLiteral("The file is not an Excel workbook: %1").arg(path));
}

} // namespace workbook
