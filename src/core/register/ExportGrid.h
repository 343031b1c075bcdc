#pragma once
// The grid export's logic: what a grid shows, turned into one worksheet.
// Visible cells only (a column or row of size 0 is left out); a text that
// reads as a number stays text, so cheque numbers keep their zeros and
// amounts their decimals; a "dd-MM-yyyy" text becomes a date shown alike;
// everything else is text. With formats, each cell keeps its colours and
// font, merged header cells are merged; with fitting, each column is as
// wide as its longest text.
//
// Colours are colour values as the grid stores them: &HBBGGRR (blue in the
// high byte), a value with the high bit set naming a system colour.
#include "platform/xlsx/SheetWriter.h"

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <vector>

namespace exportgrid {

using OleColour = qint64;

// &HBBGGRR of a colour, and back.
OleColour oleOf(const QColor &colour);
QRgb rgbOf(OleColour colour);

struct GridCell {
    QString text;
    OleColour backColor = 0; // the cell's own colour; 0: none
    OleColour foreColor = 0; // 0: none
    QString fontName;
    double fontSize = 0;
    bool fontBold = false;
};

// What the export reads of a grid.
struct Grid {
    int rows = 0;
    int cols = 0;
    int fixedRows = 0;
    int fixedCols = 0;
    std::vector<int> colWidth;  // twips; 0: hidden
    std::vector<int> rowHeight; // twips; 0: hidden
    std::vector<GridCell> cells; // row by row
    OleColour backColor = 0xFFFFFF;
    OleColour backColorFixed = 0;
    OleColour foreColorFixed = 0;
    std::vector<bool> mergeRow; // per row; missing: false
    std::vector<bool> mergeCol; // per column; missing: false

    const GridCell &cell(int row, int col) const { return cells[size_t(row) * size_t(cols) + size_t(col)]; }
    bool merges(const std::vector<bool> &flags, int i) const { return size_t(i) < flags.size() && flags[size_t(i)]; }
};

// How a table view shows its model: what gridOf needs beside the model.
struct GridLook {
    std::vector<int> colWidth; // twips per column; 0: hidden
    int headerHeight = 0;      // twips; 0: no header row
    int rowHeight = 300;       // twips of every row
    std::vector<int> hiddenRows;
    QString fontName;
    double fontSize = 0;
    bool fontBold = false;
    QString headerFontName;
    double headerFontSize = 0;
    bool headerFontBold = false;
    OleColour backColor = 0xFFFFFF;
    OleColour backColorFixed = 0;
    OleColour foreColorFixed = 0;
};
// The grid that a table model shows: the horizontal header as the one fixed
// row (when it has a height), then the model's rows; texts of the display
// role, the cells' own colours of the background and foreground roles.
Grid gridOf(const QAbstractItemModel &model, const GridLook &look);

// The worksheet name of a title: without \ / [ ] ? * : and double quotes,
// trimmed, at most 31 characters.
QString CleanSheetName(const QString &title);

// The distinct colours of a grid, in the order first met, each once.
struct Palette {
    QList<OleColour> colours;
};
void AddPaletteColor(Palette &palette, OleColour colour);
// The grid's colours: its back, fixed back and fixed fore colour, then the
// fore and back colours of the cells outside the fixed rows and columns that
// differ from the grid's own; at most 56 (an older workbook's palette).
QList<OleColour> GridPalette(const Grid &grid);

// A plain colour: a system colour (high bit set) becomes the desktop's
// default value for it; a value it cannot translate is returned unchanged.
OleColour ToRgbColor(OleColour colour, qint64 paletteHandle = 0);

// Whether the text reads as one number (an optional sign, digits with
// optional thousands separators, at most one decimal point, blanks around).
bool IsNumericText(const QString &text);

// The most visible columns a sheet takes from a grid.
inline constexpr int maxColumns = 254;

// Counts of the grid's visible columns (the export refuses more than maxColumns).
int visibleColumns(const Grid &grid);

// The worksheet that the grid gives.
xlsx::Sheet buildSheet(const Grid &grid, const QString &title, bool copyFormats, bool autoFit);

} // namespace exportgrid
