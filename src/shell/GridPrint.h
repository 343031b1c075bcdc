#pragma once
// Printing a whole grid, however long: the picture of its rows (the header
// row first, when the grid shows one) is cut into bands of whole rows that
// fit a page (see core/GridBands.h), each printed at the margins.
#include <QtGlobal>

class QPrinter;
class QTableView;

// Prints grid on printer in the orientation (1 portrait, 2 landscape);
// rowsPerPage bounds the rows of a page (-1: only the page height does);
// margins in twips; the first headerRows rows are printed above every band.
// On a printer each band is a document of its own; into a file the bands
// are the pages of one document. False when printing stopped on an error
// (bands already finished have been sent).
bool PrintFlexGrid(QTableView *grid, int orientation, int rowsPerPage, int topMargin, int leftMargin,
                   int headerRows, QPrinter &printer);
