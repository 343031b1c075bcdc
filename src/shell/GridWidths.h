#pragma once
// Column widths of a form's grid, kept per form in the settings store
// (application "SaveFlexWidths", section = the form's name, key "Col" and the
// column index, value = the width in twips; 0 for a hidden column).
#include <QString>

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
