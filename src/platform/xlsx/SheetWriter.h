#pragma once
// Writes one worksheet into a new .xlsx workbook with libxlsxwriter: text
// and date cells, one format per distinct cell style, merged ranges and
// column widths. The file is written under a temporary name beside its
// final name and renamed when complete, so a failure leaves no file.
#include <QColor>
#include <QDate>
#include <QHashFunctions>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

namespace xlsx {

// How a cell looks; cells of equal style share one format.
struct Style {
    std::optional<QRgb> fontColour;
    std::optional<QRgb> fillColour;
    bool bold = false;
    QString fontName;
    double fontSize = 0; // points; 0: the workbook's default
    bool date = false;   // shown as dd-mm-yyyy
    bool centreVertically = false;
    bool operator==(const Style &) const = default;
};

inline size_t qHash(const Style &s, size_t seed = 0)
{
    return qHashMulti(seed, s.fontColour.value_or(0xFF000000u), s.fillColour.value_or(0xFF000000u), s.bold,
                      s.fontName, s.fontSize, s.date, s.centreVertically);
}

struct Cell {
    QString text;  // a text cell (an empty text writes no value)
    QDate date;    // a date cell when valid
    int style = -1; // index into Sheet::styles; -1: no format
};

// A merged range, rows and columns from 0, both ends included.
struct Merge {
    int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
    bool operator==(const Merge &) const = default;
};

struct Sheet {
    QString name;      // empty, or a name a workbook cannot take: its own name ("Sheet1")
    int rowCount = 0;
    int columnCount = 0;
    std::vector<Cell> cells; // row by row, rowCount * columnCount
    std::vector<Style> styles;
    std::vector<double> columnWidths; // in characters; empty or below 0: the default width
    std::vector<Merge> merges;

    const Cell &cell(int row, int column) const { return cells[size_t(row) * size_t(columnCount) + size_t(column)]; }
};

class WriteError : public std::runtime_error {
public:
    WriteError(const QString &message, int code, int step)
        : std::runtime_error(message.toStdString()), m_message(message), m_code(code), m_step(step) {}
    QString message() const { return m_message; }
    int code() const { return m_code; } // the library's error number (0: not the library's)
    int step() const { return m_step; } // which step failed: 1 open, 2 sheet, 3 cells, 4 merges, 5 widths, 6 close, 7 rename

private:
    QString m_message;
    int m_code;
    int m_step;
};

// Writes the sheet into a new workbook at `path`, which must not exist.
// Throws WriteError; then no file is left at `path` nor under the temporary name.
void writeWorkbook(const QString &path, const Sheet &sheet);

} // namespace xlsx
