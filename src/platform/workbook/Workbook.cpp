#include "platform/workbook/Workbook.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QIODevice>
#include <QMap>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <freexl.h>
#include <vector>
#include <zip.h>

namespace workbook {

// ------------------------------------------------------------------ helpers

QString Range::cell(int row, int column) const
{
    if (row < 0 || row >= rows.size() || column < 0 || column >= columnCount)
        return QString();
    return rows.at(row).value(column);
}

QString Range::address() const
{
    if (isEmpty())
        return QString();
    return columnName(firstColumn) + QString::number(firstRow) + QLatin1Char(':')
        + columnName(firstColumn + columnCount - 1) + QString::number(firstRow + rowCount() - 1);
}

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

QString numberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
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

QString dateText(double serial, bool date1904, bool withDate, bool withTime)
{
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466.0)
        return QString();
    double whole = std::floor(serial);
    qint64 seconds = qint64(std::llround((serial - whole) * 86400.0));
    if (seconds >= 86400) {
        whole += 1;
        seconds -= 86400;
    }
    QString datePart;
    if (withDate) {
        const qint64 day = qint64(whole);
        if (date1904) {
            datePart = QDate(1904, 1, 1).addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
        } else if (day == 60) {
            datePart = QStringLiteral("1900-02-29"); // the day Excel counts that never was
        } else {
            const QDate base = day < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
            datePart = base.addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
        }
    }
    QString timePart;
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
            ++i; // the next character is shown as it is (or is a fill/space width)
        } else if (c == QLatin1Char(';')) {
            break;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i);
            if (end < 0)
                break;
            const QString block = code.mid(i + 1, end - i - 1).toLower();
            if (!block.isEmpty()
                && std::all_of(block.begin(), block.end(), [](QChar b) {
                       return b == QLatin1Char('h') || b == QLatin1Char('m') || b == QLatin1Char('s');
                   }))
                kind.time = true;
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

    void add(int row, int column, QString text)
    {
        if (row < 1 || column < 1)
            return;
        if (qint64(m_cells.size()) >= m_limits.maxCells)
            throw WorkbookError(tooLarge());
        m_minRow = m_cells.empty() ? row : std::min(m_minRow, row);
        m_maxRow = m_cells.empty() ? row : std::max(m_maxRow, row);
        m_minCol = m_cells.empty() ? column : std::min(m_minCol, column);
        m_maxCol = m_cells.empty() ? column : std::max(m_maxCol, column);
        m_cells.push_back({row, column, std::move(text)});
    }

    Range build()
    {
        Range range;
        if (m_cells.empty())
            return range;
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
        return QStringLiteral("The worksheet is too large to read (more than %1 cells).")
            .arg(m_limits.maxCells);
    }

    Limits m_limits;
    std::vector<Cell> m_cells;
    int m_minRow = 0, m_maxRow = 0, m_minCol = 0, m_maxCol = 0;
};

// ------------------------------------------------------------------- .xlsx

// One part of the zip package, read as a stream with a limit on its size.
class ZipPartDevice : public QIODevice {
public:
    ZipPartDevice(zip_file_t *file, qint64 limit) : m_file(file), m_limit(limit)
    {
        open(QIODevice::ReadOnly);
    }
    ~ZipPartDevice() override
    {
        if (m_file)
            zip_fclose(m_file);
    }
    bool isSequential() const override { return true; }
    bool exceeded() const { return m_exceeded; }
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (!m_file)
            return -1;
        const zip_int64_t n = zip_fread(m_file, data, zip_uint64_t(maxSize));
        if (n < 0) {
            m_failed = true;
            return -1;
        }
        m_total += n;
        if (m_total > m_limit) {
            m_exceeded = true;
            return -1;
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *m_file;
    qint64 m_limit;
    qint64 m_total = 0;
    bool m_exceeded = false;
    bool m_failed = false;
};

// Excel writes characters that XML cannot hold as _xHHHH_.
QString decodeEscapes(const QString &text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('_') && i + 6 < text.size() && text.at(i + 1) == QLatin1Char('x')
            && text.at(i + 6) == QLatin1Char('_')) {
            bool ok = false;
            const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out.append(QChar(code));
                i += 6;
                continue;
            }
        }
        out.append(text.at(i));
    }
    return out;
}

// "B3" -> row 3, column 2; false for anything else.
bool parseCellRef(QStringView ref, int &row, int &column)
{
    qsizetype i = 0;
    qint64 col = 0;
    while (i < ref.size() && ref.at(i).isLetter()) {
        col = col * 26 + (ref.at(i).toUpper().unicode() - 'A' + 1);
        if (col > 16384)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1 || r > 1048576)
        return false;
    row = r;
    column = int(col);
    return true;
}

// The directory of a part name, with its trailing '/'.
QString partFolder(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash + 1);
}

// A relationship target resolved against the folder of its source part.
QString resolveTarget(const QString &folder, const QString &target)
{
    QString path = target.startsWith(QLatin1Char('/')) ? target.mid(1) : folder + target;
    QStringList out;
    for (const QString &seg : path.split(QLatin1Char('/'))) {
        if (seg == QLatin1String(".."))
            out.removeLast();
        else if (!seg.isEmpty() && seg != QLatin1String("."))
            out << seg;
    }
    return out.join(QLatin1Char('/'));
}

QString attr(const QXmlStreamReader &xml, QLatin1StringView name)
{
    return xml.attributes().value(name).toString();
}

// The relationship id of a <sheet>: an attribute "id" in a namespace.
QString relationshipId(const QXmlStreamReader &xml)
{
    for (const QXmlStreamAttribute &a : xml.attributes()) {
        if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
            return a.value().toString();
    }
    return QString();
}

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
        if (!m_stylesRead) {
            readSharedStrings();
            readStyles();
            m_stylesRead = true;
        }
        return readSheet(m_sheets.at(index).part);
    }

private:
    struct Sheet {
        QString name;
        QString part;
    };
    struct Relationship {
        QString type;
        QString target;
    };

    std::unique_ptr<ZipPartDevice> openPart(const QString &name, bool required) const
    {
        const zip_int64_t idx = zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
        if (idx < 0) {
            if (required)
                throw WorkbookError(QStringLiteral("The workbook lacks its part %1.").arg(name));
            return nullptr;
        }
        zip_file_t *f = zip_fopen_index(m_zip, zip_uint64_t(idx), 0);
        if (!f)
            throw WorkbookError(QStringLiteral("The workbook's part %1 cannot be read.").arg(name));
        return std::make_unique<ZipPartDevice>(f, m_limits.maxPartBytes);
    }

    void finish(QXmlStreamReader &xml, const ZipPartDevice &dev, const QString &part) const
    {
        if (dev.exceeded())
            throw WorkbookError(QStringLiteral("The workbook's part %1 is too large to read.").arg(part));
        if (dev.failed() || xml.hasError())
            throw WorkbookError(QStringLiteral("The workbook's part %1 is damaged: %2")
                                    .arg(part, xml.errorString()));
    }

    QHash<QString, Relationship> readRelationships(const QString &sourcePart) const
    {
        QHash<QString, Relationship> rels;
        const QString folder = partFolder(sourcePart);
        const QString relsPart = folder + QStringLiteral("_rels/")
            + sourcePart.mid(folder.size()) + QStringLiteral(".rels");
        auto dev = openPart(relsPart, false);
        if (!dev)
            return rels;
        QXmlStreamReader xml(dev.get());
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")
                && attr(xml, QLatin1StringView("TargetMode")) != QLatin1String("External")) {
                rels.insert(attr(xml, QLatin1StringView("Id")),
                            {attr(xml, QLatin1StringView("Type")),
                             resolveTarget(folder, attr(xml, QLatin1StringView("Target")))});
            }
        }
        finish(xml, *dev, relsPart);
        return rels;
    }

    void readStructure()
    {
        // The package's own relationships name the workbook part.
        QString workbookPart = QStringLiteral("xl/workbook.xml");
        const auto root = readRelationships(QString());
        for (const Relationship &r : root) {
            if (r.type.endsWith(QLatin1String("/officeDocument")))
                workbookPart = r.target;
        }
        const auto rels = readRelationships(workbookPart);
        for (const Relationship &r : rels) {
            if (r.type.endsWith(QLatin1String("/sharedStrings")))
                m_sharedPart = r.target;
            else if (r.type.endsWith(QLatin1String("/styles")))
                m_stylesPart = r.target;
        }
        auto dev = openPart(workbookPart, true);
        QXmlStreamReader xml(dev.get());
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const QString v = attr(xml, QLatin1StringView("date1904"));
                m_date1904 = v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            } else if (xml.name() == QLatin1String("sheet")) {
                const auto it = rels.find(relationshipId(xml));
                if (it == rels.end() || !it->type.endsWith(QLatin1String("/worksheet")))
                    continue; // chart sheets and the like hold no cells
                m_sheets.push_back({attr(xml, QLatin1StringView("name")), it->target});
            }
        }
        finish(xml, *dev, workbookPart);
    }

    // Text of a string item <si> or <is>: its <t>, or the <t> of its runs;
    // phonetic guides (<rPh>) are no part of the text.
    QString readStringItem(QXmlStreamReader &xml) const
    {
        QString text;
        int depth = 1;
        int skip = 0;
        while (depth > 0 && !xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                ++depth;
                if (xml.name() == QLatin1String("rPh") || xml.name() == QLatin1String("phoneticPr"))
                    ++skip;
                else if (xml.name() == QLatin1String("t") && skip == 0) {
                    text += xml.readElementText();
                    --depth;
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
        const QString part = m_sharedPart.isEmpty() ? QStringLiteral("xl/sharedStrings.xml") : m_sharedPart;
        auto dev = openPart(part, false);
        if (!dev)
            return;
        QXmlStreamReader xml(dev.get());
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
                if (qint64(m_shared.size()) >= m_limits.maxCells)
                    throw WorkbookError(QStringLiteral("The workbook holds too many texts to read."));
                m_shared.push_back(readStringItem(xml));
            }
        }
        finish(xml, *dev, part);
    }

    void readStyles()
    {
        const QString part = m_stylesPart.isEmpty() ? QStringLiteral("xl/styles.xml") : m_stylesPart;
        auto dev = openPart(part, false);
        if (!dev)
            return;
        QXmlStreamReader xml(dev.get());
        QHash<int, QString> codes;
        std::vector<int> xfFormats;
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("numFmt")) {
                    codes.insert(attr(xml, QLatin1StringView("numFmtId")).toInt(),
                                 attr(xml, QLatin1StringView("formatCode")));
                } else if (xml.name() == QLatin1String("cellXfs")) {
                    inCellXfs = true;
                } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                    xfFormats.push_back(attr(xml, QLatin1StringView("numFmtId")).toInt());
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
        finish(xml, *dev, part);
        for (int id : xfFormats)
            m_styleKinds.push_back(dateKindOfFormat(id, codes.value(id)));
    }

    QString cellText(const QString &type, const QString &value, int style) const
    {
        if (type == QLatin1String("s")) {
            bool ok = false;
            const qint64 i = value.toLongLong(&ok);
            return ok && i >= 0 && i < qint64(m_shared.size()) ? m_shared.at(size_t(i)) : QString();
        }
        if (type == QLatin1String("b"))
            return value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        if (type == QLatin1String("str") || type == QLatin1String("e") || type == QLatin1String("inlineStr"))
            return decodeEscapes(value);
        if (type == QLatin1String("d")) {
            // An ISO date written as such (rare; Excel itself writes numbers).
            QString v = value;
            v.replace(QLatin1Char('T'), QLatin1Char(' '));
            if (v.endsWith(QLatin1Char('Z')))
                v.chop(1);
            if (v.endsWith(QLatin1String(" 00:00:00")))
                v.chop(9);
            return v;
        }
        bool ok = false;
        const double number = value.trimmed().toDouble(&ok);
        if (!ok)
            return value;
        if (style >= 0 && style < int(m_styleKinds.size()) && m_styleKinds[size_t(style)].any()) {
            const DateKind kind = m_styleKinds[size_t(style)];
            const QString text = dateText(number, m_date1904, kind.date, kind.time);
            if (!text.isEmpty())
                return text;
        }
        return numberText(number);
    }

    Range readSheet(const QString &part) const
    {
        auto dev = openPart(part, true);
        QXmlStreamReader xml(dev.get());
        RangeBuilder builder(m_limits);
        int row = 0;
        int column = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("row")) {
                const QString r = attr(xml, QLatin1StringView("r"));
                row = r.isEmpty() ? row + 1 : r.toInt();
                column = 0;
            } else if (xml.name() == QLatin1String("c")) {
                const QString ref = attr(xml, QLatin1StringView("r"));
                int r = row, c = column + 1;
                if (!ref.isEmpty() && !parseCellRef(ref, r, c))
                    throw WorkbookError(QStringLiteral("The worksheet names a cell \"%1\" that cannot be.").arg(ref));
                row = r;
                column = c;
                const QString type = attr(xml, QLatin1StringView("t"));
                const QString s = attr(xml, QLatin1StringView("s"));
                const int style = s.isEmpty() ? -1 : s.toInt();
                QString value;
                bool hasValue = false;
                // Children: <f> (formula), <v> (value), <is> (inline string).
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("v")) {
                        value = xml.readElementText();
                        hasValue = true;
                    } else if (xml.name() == QLatin1String("is")) {
                        value = readStringItem(xml);
                        hasValue = true;
                    } else {
                        xml.skipCurrentElement();
                    }
                }
                if (hasValue)
                    builder.add(r, c, type == QLatin1String("inlineStr") ? value : cellText(type, value, style));
            }
        }
        finish(xml, *dev, part);
        return builder.build();
    }

    Limits m_limits;
    zip_t *m_zip = nullptr;
    std::vector<Sheet> m_sheets;
    QString m_sharedPart;
    QString m_stylesPart;
    bool m_date1904 = false;
    bool m_stylesRead = false;
    std::vector<QString> m_shared;
    std::vector<DateKind> m_styleKinds;
};

// -------------------------------------------------------------------- .xls

class XlsWorkbook : public Workbook {
public:
    XlsWorkbook(const QString &path, const Limits &limits) : m_limits(limits)
    {
        const int rc = freexl_open(QFile::encodeName(path).constData(), &m_handle);
        if (rc != FREEXL_OK) {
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
        for (unsigned short i = 0; i < count; ++i) {
            const char *name = nullptr;
            if (freexl_get_worksheet_name(m_handle, i, &name) == FREEXL_OK && name)
                m_names << QString::fromUtf8(name);
            else
                m_names << QString();
        }
    }
    ~XlsWorkbook() override
    {
        if (m_handle)
            freexl_close(m_handle);
    }

    QStringList sheetNames() const override { return m_names; }

    Range usedRange(int index) override
    {
        if (index < 0 || index >= m_names.size())
            throw WorkbookError(QStringLiteral("The workbook has no worksheet %1.").arg(index + 1));
        if (freexl_select_active_worksheet(m_handle, ushort(index)) != FREEXL_OK)
            throw WorkbookError(QStringLiteral("The worksheet \"%1\" cannot be read.").arg(m_names.at(index)));
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_worksheet_dimensions(m_handle, &rows, &cols) != FREEXL_OK)
            throw WorkbookError(QStringLiteral("The worksheet \"%1\" cannot be read.").arg(m_names.at(index)));
        if (qint64(rows) * cols > m_limits.maxCells)
            throw WorkbookError(QStringLiteral("The worksheet is too large to read (more than %1 cells).")
                                    .arg(m_limits.maxCells));
        RangeBuilder builder(m_limits);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(m_handle, r, c, &v) != FREEXL_OK)
                    continue;
                QString text;
                switch (v.type) {
                case FREEXL_CELL_NULL:
                    continue;
                case FREEXL_CELL_INT:
                    text = QString::number(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    text = numberText(v.value.double_value);
                    break;
                default: // texts, and dates and times as ISO text
                    text = v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
                    break;
                }
                builder.add(int(r) + 1, int(c) + 1, std::move(text));
            }
        }
        return builder.build();
    }

private:
    Limits m_limits;
    const void *m_handle = nullptr;
    QStringList m_names;
};

} // namespace

std::unique_ptr<Workbook> Workbook::open(const QString &path, const Limits &limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError(QStringLiteral("The file cannot be opened: %1").arg(path));
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith("PK\x03\x04"))
        return std::make_unique<XlsxWorkbook>(path, limits);
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return std::make_unique<XlsWorkbook>(path, limits);
    throw WorkbookError(QStringLiteral("The file is not an Excel workbook: %1").arg(path));
}

} // namespace workbook
