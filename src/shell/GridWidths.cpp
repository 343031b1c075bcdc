#include "shell/GridWidths.h"

#include "platform/settings/Settings.h"
#include "platform/twips/Twips.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyle>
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

void fitColumnTitles(QTableView *grid)
{
    QHeaderView *header = grid ? grid->horizontalHeader() : nullptr;
    if (!header || !header->model())
        return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) <= 2)
            continue;
        const QString title = header->model()->headerData(c, Qt::Horizontal).toString();
        QFont font = header->font();
        if (const QVariant f = header->model()->headerData(c, Qt::Horizontal, Qt::FontRole); f.isValid())
            font = f.value<QFont>();
        const int need = QFontMetrics(font).horizontalAdvance(title) + 2 * margin;
        if (!title.isEmpty() && need > header->sectionSize(c))
            header->resizeSection(c, need);
    }
}
