#pragma once
// Reading Excel workbooks: `.xlsx` (the zip package with its XML parts) and
// `.xls` (the older binary format). A workbook lists its worksheet names and
// gives a worksheet's used range as text cells.
//
// A cell's text is what Excel shows for it in a cell formatted "General",
// except that dates are written as ISO text:
//   text        as stored
//   number      up to 15 significant digits, no trailing ".0" (3 -> "3",
//               0.1 -> "0.1", 1e20 -> "1E+20")
//   boolean     "TRUE" or "FALSE"
//   date        by the cell's number format: "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss"
//               when the format shows a time too, "HH:mm:ss" for a time alone
//   error       its code, e.g. "#DIV/0!"
//   formula     its last computed value, as above
//   blank       empty text
//
// The used range is the rectangle from the first to the last cell that holds
// a value (cells that carry only formatting do not count).
//
// Reading is limited (Limits), so that a damaged or hostile file can neither
// exhaust memory nor take long: the cells of a used range; the rows and
// columns of a sheet (Excel's own sheet size); the unpacked size of each part
// of an .xlsx package (a zip bomb); the nesting of its XML elements; the
// characters of one text and of all texts read together; and the bytes of
// one piece of markup or text between two markup characters; the memory the
// shared texts of an .xlsx take (also by the count its table declares, so
// that such a table is refused before it is read). A limit reached is a
// WorkbookError "The workbook could not be read: " with the reason.
//
// An .xls is read by a helper program beside this one (XlsReader.h), so that
// a damaged file cannot bring the program down: there the texts of the
// sheets together are held to Limits::maxPartBytes as well.
#include "platform/process/HelperRun.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace workbook {

class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Reading was cancelled by the user (only a wait with a Cancel button does that).
class WorkbookCancelled : public WorkbookError {
public:
    WorkbookCancelled() : WorkbookError(QStringLiteral("Reading the workbook was cancelled.")) {}
};

struct Limits {
    qint64 maxCells = 5'000'000;        // cells of one used range (rows x columns); also
                                        // the shared texts, styles and relationships of a package
    qint64 maxPartBytes = 256ll << 20;  // one unpacked part of an .xlsx package
    int maxRows = 1'048'576;            // the highest row number of a sheet
    int maxColumns = 16'384;            // the highest column number (XFD)
    int maxDepth = 64;                  // nesting of XML elements in a part
    qint64 maxTextChars = 32'767;       // one text (Excel's own limit for a cell)
    qint64 maxAllTextChars = 64ll << 20; // the texts of one read together
    qint64 maxTokenBytes = 1ll << 20;   // bytes between two markup characters '<' and '>'
    qint64 maxSharedBytes = 96ll << 20; // the memory the shared texts of an .xlsx package
                                        // take together (sharedTextCost each)
};

// The memory one shared text of `chars` characters takes while a workbook
// is read: its entry, its text's own block with the allocator's share (72
// bytes together, as measured for millions of one-letter texts) and two
// bytes a character, so that many tiny texts count for what they take and
// not for their length.
constexpr qint64 sharedTextCost(qint64 chars) { return 72 + 2 * chars; }

// A rectangle of a worksheet as text, row by row.
struct Range {
    int firstRow = 0;    // 1-based sheet row of the first line; 0 when the sheet is empty
    int firstColumn = 0; // 1-based sheet column of the first column (1 = A)
    int columnCount = 0;
    QList<QStringList> rows; // every row holds columnCount texts

    int rowCount() const { return int(rows.size()); }
    bool isEmpty() const { return rows.isEmpty(); }
    // The text at a position within the range (0-based); empty outside it.
    QString cell(int row, int column) const;
    // The range as Excel writes it, "B3:D10"; empty text for an empty sheet.
    QString address() const;
};

class Workbook {
public:
    virtual ~Workbook() = default;

    // Opens a workbook by its content (a zip package or a compound file),
    // whatever its file name ends with. Throws WorkbookError when the file
    // cannot be read or is no workbook. The file is only read. An .xls is
    // read by the helper program, waited for with `wait` (blocking when
    // empty), which may cancel it (WorkbookCancelled); so is an .xlsx when a
    // `wait` is given (without one it is read in this process).
    static std::unique_ptr<Workbook> open(const QString &path, const Limits &limits = Limits(),
                                          const helper::Waiter &wait = {});

    // The worksheet names in workbook order.
    virtual QStringList sheetNames() const = 0;
    // The used range of the worksheet at that position. Throws WorkbookError.
    virtual Range usedRange(int sheetIndex) = 0;
    // The used range of the worksheet of that name (exact name first, then
    // without regard to case, as Excel finds sheets). Throws WorkbookError.
    Range usedRange(const QString &sheetName);

protected:
    Workbook() = default;
};

// "A" for column 1, "Z" for 26, "AA" for 27.
QString columnName(int column);
// Excel's "General" text of a number (see above).
QString numberText(double value);
// The ISO text of an Excel date serial number (1900 or 1904 date system);
// `withDate`/`withTime` choose the parts. Empty text for a value outside
// Excel's date range.
QString dateText(double serial, bool date1904, bool withDate, bool withTime);
// Whether a number format (built-in id and, for custom ids, its code) shows a
// date, a time or both. Both false for a plain number format.
struct DateKind {
    bool date = false;
    bool time = false;
    bool any() const { return date || time; }
};
DateKind dateKindOfFormat(int numFmtId, const QString &formatCode);

} // namespace workbook
