#include "shell/GridWidths.h"

#include "platform/settings/Settings.h"
#include "platform/twips/Twips.h"

#include <QAbstractItemModel>
#include <QTableView>

namespace {

const QString widthsApp = QStringLiteral("SaveFlexWidths");

QString columnKey(int column) { return QStringLiteral("Col") + QString::number(column); }

int columnCount(const QTableView *grid)
{
    return grid && grid->model() ? grid->model()->columnCount(grid->rootIndex()) : 0;
}

} // namespace

void SaveColumnWidths(QTableView *grid, const QString &formName)
{
    for (int i = 0; i < columnCount(grid); ++i) {
        const int width = grid->isColumnHidden(i) ? 0 : qRound(twips::fromPixelsX(grid->columnWidth(i)));
        settings::save(widthsApp, formName, columnKey(i), QString::number(width));
    }
}

void LoadColumnWidths(QTableView *grid, const QString &formName)
{
    for (int i = 0; i < columnCount(grid); ++i) {
        const int current = grid->isColumnHidden(i) ? 0 : qRound(twips::fromPixelsX(grid->columnWidth(i)));
        bool ok = false;
        const int width = settings::read(widthsApp, formName, columnKey(i), QString::number(current))
                              .trimmed()
                              .toInt(&ok);
        if (!ok || width < 0)
            continue;
        if (width == 0) {
            grid->setColumnHidden(i, true);
        } else {
            grid->setColumnHidden(i, false);
            grid->setColumnWidth(i, twips::toPixelsX(width));
        }
    }
}
