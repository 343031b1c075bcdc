/*
 * Prints a table view in three stages: its shown columns and rows are measured into a picture in
 * twips, gridprint::bands divides the row heights into bands, and each band is drawn cell by cell
 * from the model. Row heights, picture rows and bands share one index, which differs from the
 * model's row number once a header or a hidden row is involved. Drawing relies on the painter
 * being scaled so that one unit is one twip.
 */
#include "shell/GridPrint.h"

#include "core/GridBands.h"
#include "platform/twips/Twips.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QTableView>
#include <vector>

namespace {

constexpr int cellPadding = 60; // twips inside a cell's left and right edges

// One row of the grid's picture: the header row (-1) or a model row.
struct PictureRow {
    int modelRow;
    int height; // twips
};

struct PictureColumn {
    int column;
    int width; // twips
};

struct GridPicture {
    std::vector<PictureRow> rows;
    std::vector<PictureColumn> columns;
    int width = 0;
};

// Columns go in the order they stand on screen, so a moved column prints where it is seen. The
// total adds the rounded widths, so it matches where drawRow's last cell ends; at 96 dots per inch
// a 64 pixel column counts 960 twips.
GridPicture pictureOf(const QTableView *grid)
{
    GridPicture pic;
    const QAbstractItemModel *model = grid->model();
    const QHeaderView *header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (column < 0 || grid->isColumnHidden(column))
            continue;
        const int width = qRound(twips::fromPixelsX(grid->columnWidth(column)));
        pic.columns.push_back({column, width});
        pic.width += width;
    }
    if (!header->isHidden())
        pic.rows.push_back({-1, qRound(twips::fromPixelsY(header->height()))});
    const int rowCount = model->rowCount(grid->rootIndex());
    for (int row = 0; row < rowCount; ++row) {
        if (grid->isRowHidden(row))
            continue;
        pic.rows.push_back({row, qRound(twips::fromPixelsY(grid->rowHeight(row)))});
    }
    return pic;
}

// A font sized in twips, for a painter that counts in twips.
QFont twipsFont(QFont font)
{
    // A font sized in pixels reports a point size of -1 and goes through the screen's resolution:
    // 12 pixels at 96 dots per inch are 9 points, giving 180 here. The floor of 1 is there because
    // Qt refuses a pixel size of 0.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / twips::screenDpiY();
    font.setPixelSize(qMax(1, qRound(points * 20)));
    return font;
}

void drawRow(QPainter &p, const QTableView *grid, const GridPicture &pic, const PictureRow &row, int left, int top)
{
    const QAbstractItemModel *model = grid->model();
    const bool header = row.modelRow < 0;
    int x = left;
    for (const PictureColumn &col : pic.columns) {
        const QRect cell(x, top, col.width, row.height);
        x += col.width;
        if (col.width <= 0)
            continue;
        QVariant text, align, font, fore, back;
        if (header) {
            text = model->headerData(col.column, Qt::Horizontal, Qt::DisplayRole);
            align = model->headerData(col.column, Qt::Horizontal, Qt::TextAlignmentRole);
            font = model->headerData(col.column, Qt::Horizontal, Qt::FontRole);
        } else {
            const QModelIndex index = model->index(row.modelRow, col.column, grid->rootIndex());
            text = index.data(Qt::DisplayRole);
            align = index.data(Qt::TextAlignmentRole);
            font = index.data(Qt::FontRole);
            fore = index.data(Qt::ForegroundRole);
            back = index.data(Qt::BackgroundRole);
        }
        if (header)
            p.fillRect(cell, QColor(0xE0, 0xE0, 0xE0));
        else if (back.canConvert<QBrush>() && back.value<QBrush>().style() != Qt::NoBrush)
            p.fillRect(cell, back.value<QBrush>());
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 10));
        p.drawRect(cell);
        QFont f = font.canConvert<QFont>() ? font.value<QFont>() : grid->font();
        if (header)
            f.setBold(true);
        p.setFont(twipsFont(f));
        p.setPen(fore.canConvert<QBrush>() ? fore.value<QBrush>().color() : QColor(Qt::black));
        Qt::Alignment a = align.isValid() ? Qt::Alignment(align.toInt()) : Qt::Alignment();
        // The two directions are completed separately: a cell whose model gives only AlignRight
        // keeps it and still gets AlignVCenter.
        if (!(a & Qt::AlignHorizontal_Mask))
            a |= header ? Qt::AlignHCenter : Qt::AlignLeft;
        if (!(a & Qt::AlignVertical_Mask))
            a |= Qt::AlignVCenter;
        p.drawText(cell.adjusted(cellPadding, 0, -cellPadding, 0), int(a) | Qt::TextSingleLine, text.toString());
    }
}

} // namespace

bool PrintFlexGrid(QTableView *grid, int orientation, int rowsPerPage, int topMargin, int leftMargin,
                   int headerRows, QPrinter &printer)
{
    if (!grid || !grid->model())
        return false;
    grid->scrollToTop();
    const GridPicture pic = pictureOf(grid);
    std::vector<int> heights;
    heights.reserve(pic.rows.size());
    for (const PictureRow &r : pic.rows)
        heights.push_back(r.height);
    // This counts picture rows, so with the grid's header hidden a value of 1 repeats the first
    // shown model row. The clamp keeps the loop over pic.rows within its end.
    headerRows = qBound(0, headerRows, int(heights.size()));

    printer.setFullPage(true);
    printer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A point is 20 twips, so an upright A4 page of 842 points gives 16840. The orientation has to
    // be set first, as it swaps height and width.
    const int pageHeight = qRound(printer.pageLayout().fullRectPoints().height() * 20.0);
    const std::vector<gridprint::Band> bands =
        gridprint::bands(heights, pageHeight, topMargin, rowsPerPage, headerRows);

    // Into a file every new document would replace the last one.
    const bool oneDocument = !printer.outputFileName().isEmpty();
    QPainter painter;
    for (size_t b = 0; b < bands.size(); ++b) {
        const gridprint::Band &band = bands[b];
        if (!oneDocument || b == 0) {
            printer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
            if (!painter.begin(&printer))
                return false;
        } else if (!printer.newPage()) {
            painter.end();
            return false;
        }
        painter.save();
        // At 600 dots per inch the factor is 600 / 1440, about 0.417. The save and restore around
        // each band matter in a single document, where the painter lives on and the factors would
        // otherwise multiply from page to page.
        const double scale = printer.resolution() / double(twips::perInch);
        painter.scale(scale, scale);
        int y = topMargin;
        for (int r = 0; r < headerRows; ++r) {
            drawRow(painter, grid, pic, pic.rows[r], leftMargin, y);
            y += heights[r];
        }
        // The clip begins below the repeated rows, so it is set only once they are drawn. The
        // extra 10 twips leave room for the right and bottom lines, which straddle the cell edges.
        painter.setClipRect(QRect(leftMargin, y, pic.width + 10, band.height + 10));
        for (int r = band.firstRow; r < band.firstRow + band.rowCount; ++r) {
            drawRow(painter, grid, pic, pic.rows[r], leftMargin, y);
            y += heights[r];
        }
        painter.restore();
        if (!oneDocument || b + 1 == bands.size()) {
            if (!painter.end() || printer.printerState() == QPrinter::Error)
                return false;
        }
    }
    return true;
}
