#pragma once
// Drawing a cheque with QPainter on any paint device (printer, PDF, picture,
// window), in twips: the painter is scaled so that 1440 units are one inch of
// the device, and fonts are sized so that a label's points stay points.
#include "core/printing/ChequeRender.h"

#include <QFont>
#include <QPointF>
#include <vector>

class QPainter;
class QPaintDevice;

namespace printing {

// The font of a label for a painter that draws in twips on `device`: its
// metrics on that device are twips.
QFont twipsFont(const RenderFont &font, const QPaintDevice *device);

// Scales the painter (from its current transform) so that one unit is one
// twip of its device.
void scaleToTwips(QPainter &painter);

// The cheque as its form shows it, with its top-left corner at `origin`
// (twips): the backgrounds of the visible items, then every visible item, a
// text from its label's top edge and aligned in the label's width (left,
// right or centred) and cut at the label's left and right edges, a picture
// stretched to its rectangle; nothing outside the cheque. A text runs in the
// direction of its own script. The painter must be scaled to twips.
void drawPageImage(QPainter &painter, const ChequeRender &cheque, QPointF origin = {});

// One item that a landscape feed prints, in the order the feed visits them.
struct PrintedItem {
    QString name;
    RenderItem::Kind kind = RenderItem::Text;
    QString text;
    QPointF pos;  // twips on the page, from the drawing origin
    QSizeF size;  // a picture's size painted; a label's width and height
    RenderFont font;
    QImage picture;
};

// What a landscape feed prints of the surface with its offset: each visible
// label's text from the label's left edge (whatever its alignment) at the
// label's place plus the offset, each image that holds a picture at its place
// plus the offset and at its size. Hidden labels print nothing.
std::vector<PrintedItem> landscapeItems(const ChequeRender &surface, QPointF offset);

// Draws one item: a text with its top at its place, in the label's font and
// the painter's pen, within the label's width; a picture at its place and
// size. The painter must be scaled to twips.
void drawPrintedItem(QPainter &painter, const PrintedItem &item);
// Draws the items in their order, texts in black.
void drawItems(QPainter &painter, const std::vector<PrintedItem> &items);

// The surface as a picture at `dpi` dots per inch (white background), in
// place of a picture of the shown window.
QImage renderImage(const ChequeRender &cheque, double dpi = 96.0);

// The smoothing pass over a picture's pixels: each pixel from the second
// column on becomes the average of its left neighbour and the pixel two
// columns to the right of that neighbour, running from left to right, so each
// written pixel feeds the next average. Halves go to the even neighbour.
void imgCr(QImage &picture);

} // namespace printing
