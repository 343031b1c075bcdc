#pragma once
// Column widths of a form's grid, kept per form in the settings store
// (application "SaveFlexWidths", section = the form's name, key "Col" and the
// column index, value = the width in twips; 0 for a hidden column).
#include <QString>

class QFont;
class QTableView;

// Stores the width of every column of grid under formName.
void SaveColumnWidths(QTableView *grid, const QString &formName);
// Gives every column its stored width; a column without one keeps its
// current width. Call it after setting the default widths.
void LoadColumnWidths(QTableView *grid, const QString &formName);

// Widens every shown column whose title its header cuts to the width the
// title needs; columns of a pixel or two (keys kept out of sight) stay.
// Call it after setting the titles and the default widths.
void fitColumnTitles(QTableView *grid);

// The width a cell of grid needs to show text whole, on one line, in font:
// the text and the room around it.
int cellWidthFor(const QTableView *grid, const QString &text, const QFont &font);

// Widens every shown column whose cells' texts its width cuts to the width
// the widest needs, so that each cell shows whole on one line; no column
// gets narrower, and columns of a pixel or two (keys kept out of sight)
// stay. Call it when the grid has been filled, or for the rows just set
// (rowCount -1: every row from firstRow on). Grids of many rows are
// measured on their first rows and on every longer text after them.
void fitColumnsToContents(QTableView *grid, int firstRow = 0, int rowCount = -1);
