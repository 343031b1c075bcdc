/*
 * Keeps a grid's column widths in the settings store and widens columns whose titles or texts are
 * cut. Widths are stored in twips and applied in pixels, so a column keeps its physical size when
 * the screen's resolution changes. The two fitting functions only ever widen, so they can run in
 * either order and repeatedly, whereas loading may also narrow, hide or show a column.
 */
#include "shell/GridWidths.h"

#include "platform/settings/Settings.h"
#include "platform/twips/Twips.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace {

const QString widthsApp = QStringLiteral("SaveFlexWidths");

QString columnKey(int column) { return QStringLiteral("Col") + QString::number(column); }

int columnCount(const QTableView *grid)
{
    // A missing grid or model counts as no columns, which is why the save and load loops need no
    // check of their own.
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
        // The current width serves as the fallback for a missing entry, so a hidden column without
        // one reads 0 and stays hidden. A stored width also decides visibility: 0 hides a shown
        // column, and a positive one shows a hidden column.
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
        // With a title of 70 pixels and a margin of 4 the need is 78: a section of 60 grows to 78,
        // one of 80 is left alone.
        const int need = QFontMetrics(font).horizontalAdvance(title) + 2 * margin;
        if (!title.isEmpty() && need > header->sectionSize(c))
            header->resizeSection(c, need);
    }
}

int cellWidthFor(const QTableView *grid, const QString &text, const QFont &font)
{
    // The style's margin on either side and a grid line; never less than
    // 90 twips on either side, as the register has always given its texts.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    // At 96 dots per inch 180 twips are 12 pixels. A style margin of 2 makes 2 * 3 + 1 = 7, so 12
    // wins and a text of 50 pixels needs 62.
    const int room = std::max(2 * margin + 1, twips::toPixelsX(180));
    return QFontMetrics(font).horizontalAdvance(text) + room;
}

void fitColumnsToContents(QTableView *grid, int firstRow, int rowCount)
{
    const QAbstractItemModel *model = grid ? grid->model() : nullptr;
    if (!model)
        return;
    // Every row of a grid this long is measured; past it, only a text
    // longer than any measured before in its column.
    constexpr int measuredRows = 10000;
    const int allRows = model->rowCount(grid->rootIndex());
    // The range is cut to the rows that exist: of 100 rows, a start of 90 and a count of 20
    // measure rows 90 to 99. An empty range leaves need at 0 and the widths unchanged.
    const int first = std::clamp(firstRow, 0, allRows);
    const int end = rowCount < 0 ? allRows : std::min(allRows, first + rowCount);
    const int columns = model->columnCount(grid->rootIndex());
    const QFont gridFont = grid->font();
    for (int c = 0; c < columns; ++c) {
        if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 2)
            continue;
        int need = 0;
        qsizetype longest = 0;
        for (int r = first; r < end; ++r) {
            const QModelIndex index = model->index(r, c, grid->rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            // Length in characters is a cheap test that spares measuring the font: once 12 is the
            // longest, a later text of 12 is skipped and one of 13 is measured.
            if (text.isEmpty() || (r - first >= measuredRows && text.size() <= longest))
                continue;
            longest = std::max(longest, text.size());
            const QVariant font = index.data(Qt::FontRole);
            need = std::max(need, cellWidthFor(grid, text, font.isValid() ? font.value<QFont>() : gridFont));
        }
        if (need > grid->columnWidth(c))
            grid->setColumnWidth(c, need);
    }
}
