#pragma once
// The register's "To Excel": the grid as it shows, in a new workbook in the
// user's documents folder, opened with the desktop's program for it.
#include "core/register/ExportGrid.h"

#include <QDateTime>
#include <QString>

class QTableView;

namespace exportgrid {

// What the export reads of a table view and its model.
Grid gridOfView(const QTableView *view);

// title + " " + the moment + ".xlsx" in `folder`, a name no file has yet.
QString newWorkbookPath(const QString &folder, const QString &title, const QDateTime &now);
// The user's documents folder (made when missing).
QString documentsFolder();

// Writes the grid into a new workbook at `path`. Refuses a grid of more
// than maxColumns visible columns and reports a write that fails; no file is
// left then. True when the workbook was written.
bool Sheet2Excel(const QString &path, const Grid &grid, const QString &title, bool copyFormats, bool autoFit);

// The export: a new workbook named after the title in the documents folder,
// then opened with the desktop's program for it; a workbook that no program
// opens is named in a message and kept. The path written, or empty text.
QString GridToExcel(QTableView *grid, const QString &title, bool copyFormats, bool autoFit);

} // namespace exportgrid
