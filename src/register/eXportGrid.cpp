/*
 * Turns a table view into an .xlsx file and asks the desktop to open it. GridToExcel drives the
 * rest: it picks an unused path, has gridOfView collect the view's look and its model's cells, and
 * hands the result to Sheet2Excel, which checks the column count and writes. Sheet2Excel reports
 * its own failures, so GridToExcel adds no second message and returns empty text.
 */
#include "register/eXportGrid.h"

#include "platform/desktop/OpenUrl.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/twips/Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTableView>
#include <QUrl>

namespace exportgrid {

namespace {

int twipsX(int px) { return qRound(twips::fromPixelsX(px)); }
int twipsY(int px) { return qRound(twips::fromPixelsY(px)); }

const QString columnLimitText = QStringLiteral("Sheet2Excel: %1 columns specified.\r\n"
                                               "The maximum number of colums Excel can handle is 255");
const QString sheetErrorText = QStringLiteral("Error: %1 on line: %2\nDescription: %3\n"
                                              "in procedure Sheet2Excel of Form modFlexExcel");
const QString notOpenedText = QStringLiteral("The list was saved as\n%1\nbut no program on this desktop opened it.");

} // namespace

// Sizes go into the look in twips, and a hidden column or header gets 0. Without a model there are
// no columns or rows to measure, and the result is an empty Grid.
Grid gridOfView(const QTableView *view)
{
    GridLook look;
    const QAbstractItemModel *model = view->model();
    const int cols = model ? model->columnCount() : 0;
    for (int c = 0; c < cols; ++c)
        look.colWidth.push_back(view->isColumnHidden(c) ? 0 : twipsX(view->columnWidth(c)));
    const QHeaderView *header = view->horizontalHeader();
    look.headerHeight = header->isHidden() ? 0 : twipsY(std::max(1, header->height()));
    look.rowHeight = twipsY(std::max(1, view->verticalHeader()->defaultSectionSize()));
    const int rows = model ? model->rowCount() : 0;
    for (int r = 0; r < rows; ++r)
        if (view->isRowHidden(r))
            look.hiddenRows.push_back(r);
    look.fontName = view->font().family();
    look.fontSize = view->font().pointSizeF();
    look.fontBold = view->font().bold();
    look.headerFontName = header->font().family();
    look.headerFontSize = header->font().pointSizeF();
    look.headerFontBold = header->font().bold();
    look.backColor = oleOf(view->palette().color(QPalette::Base));
    look.backColorFixed = oleOf(header->palette().color(QPalette::Button));
    look.foreColorFixed = oleOf(header->palette().color(QPalette::ButtonText));
    return model ? gridOf(*model, look) : Grid();
}

QString newWorkbookPath(const QString &folder, const QString &title, const QDateTime &now)
{
    const QDir dir(folder);
    // The title without the characters a file name cannot hold.
    QString name = CleanSheetName(title);
    if (name.isEmpty())
        name = QStringLiteral("Grid");
    // The time is written with dashes because Windows file names cannot hold a colon.
    const QString stem = name + QLatin1Char(' ') + now.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    QString path = dir.filePath(stem + QStringLiteral(".xlsx"));
    // Two exports of one title within the same second share a stem: the first gets "stem.xlsx",
    // the second "stem (2).xlsx", the third "stem (3).xlsx".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).xlsx").arg(stem).arg(n));
    return path;
}

QString documentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QDir().mkpath(folder);
    return folder;
}

bool Sheet2Excel(const QString &path, const Grid &grid, const QString &title, bool copyFormats, bool autoFit)
{
    // Hidden columns do not count towards the limit, and the test comes before anything is
    // written.
    const int columns = visibleColumns(grid);
    if (columns > maxColumns) {
        dialogs::msgBox(columnLimitText.arg(columns), dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
        return false;
    }
    try {
        xlsx::writeWorkbook(path, buildSheet(grid, title, copyFormats, autoFit));
    } catch (const xlsx::WriteError &e) {
        dialogs::msgBox(sheetErrorText.arg(e.code()).arg(e.step()).arg(e.message()), dialogs::Buttons::Ok,
                        dialogs::Icon::Critical);
        return false;
    }
    return true;
}

QString GridToExcel(QTableView *grid, const QString &title, bool copyFormats, bool autoFit)
{
    const QString path = newWorkbookPath(documentsFolder(), title, QDateTime::currentDateTime());
    if (!Sheet2Excel(path, gridOfView(grid), title, copyFormats, autoFit))
        return QString();
    // The workbook is on disk by now, so a failure to open it does not change the path returned.
    if (!desktop::openUrl(QUrl::fromLocalFile(path).toString()))
        dialogs::msgBox(notOpenedText.arg(QDir::toNativeSeparators(path)), dialogs::Buttons::Ok,
                        dialogs::Icon::Exclamation);
    return path;
}

} // namespace exportgrid
