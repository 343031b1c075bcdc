/*
 * Paints a cheque, or the items picked from it, through a QPainter whose unit is one twip.
 * scaleToTwips must run on the painter first; twipsFont then sizes fonts to suit that scale, so
 * text metrics and item rectangles share one unit. drawPageImage paints a whole cheque with
 * alignment and backgrounds, and renderImage uses it to make a picture. The landscape path instead
 * turns a surface into a list with landscapeItems, which drawItems paints.
 */
#include "core/printing/ChequeDraw.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace printing {

QFont twipsFont(const RenderFont &f, const QPaintDevice *device)
{
    QFont font(f.name);
    // With 96 dpi, 8.25 points become 8.25 * 15 = 123.75 points, which is 165 pixels of the
    // unscaled device. Read as twips, 165 is 8.25 points again, since a point has 20 twips.
    const double dpi = device ? device->logicalDpiY() : 96.0;
    // On a painter scaled by dpi/1440, a font of p points must be asked for
    // at p*1440/dpi points of the device to come out at p points.
    font.setPointSizeF((f.size > 0 ? f.size : 8.25) * 1440.0 / dpi);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

void scaleToTwips(QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    // The axes are scaled apart because a device may have different resolutions across and down.
    // At 600 dpi the factor is 600/1440, so 1440 units cover 600 dots. The factor multiplies the
    // current transform, so a second call would shrink the drawing again.
    const double sx = device ? device->logicalDpiX() / 1440.0 : 96.0 / 1440.0;
    const double sy = device ? device->logicalDpiY() / 1440.0 : 96.0 / 1440.0;
    painter.scale(sx, sy);
}

namespace {

void drawPicture(QPainter &painter, const QRectF &rect, const QImage &picture)
{
    if (picture.isNull() || rect.isEmpty())
        return;
    painter.drawImage(rect, picture);
}

// A text with its top at topLeft, kept within its box's width: nothing of it
// is drawn left or right of the box. The text's own script sets its
// direction (an Arabic payee is written right to left, its padding blanks
// standing left of it), on every device alike.
void drawText(QPainter &painter, const QFont &font, const QPointF &topLeft, const QString &text, double boxLeft,
              double boxWidth)
{
    if (text.isEmpty())
        return;
    painter.save();
    // Only the sides are to be narrowed, so the box takes its top and height from the clip in
    // force. Without a clip that rectangle is empty, and a band from -1e7 to 1e7 stands in for "no
    // limit". Text may thus run below its label's height.
    const QRectF clip = painter.clipBoundingRect();
    const double top = clip.isEmpty() ? -1e7 : clip.top();
    const double height = clip.isEmpty() ? 2e7 : clip.height();
    painter.setClipRect(QRectF(boxLeft, top, boxWidth, height), Qt::IntersectClip);
    painter.setLayoutDirection(Qt::LayoutDirectionAuto);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    // QPainter places text given a point by its baseline; adding the ascent makes topLeft the top
    // of the line.
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    painter.restore();
}

} // namespace

void drawPageImage(QPainter &painter, const ChequeRender &cheque, QPointF origin)
{
    painter.save();
    painter.translate(origin);
    // Set after the translation, so the rectangle is measured from the cheque's own corner.
    // drawText intersects with this clip and so stays inside the cheque.
    painter.setClipRect(QRectF(QPointF(0, 0), cheque.size), Qt::IntersectClip);
    // Backgrounds first, so that no label's background covers another's text.
    for (const RenderItem &item : cheque.items)
        if (item.visible && item.background.isValid())
            painter.fillRect(item.rect, item.background);
    for (const RenderItem &item : cheque.items) {
        if (!item.visible)
            continue;
        if (item.kind == RenderItem::Picture) {
            drawPicture(painter, item.rect, item.picture);
            continue;
        }
        if (item.text.isEmpty())
            continue;
        const QFont font = twipsFont(item.font, painter.device());
        const QFontMetricsF metrics(font, painter.device());
        double x = item.rect.left();
        if (item.align != TextAlign::Left) {
            // In a label 1815 wide, a text of 1215 leaves 600 free: right-aligned it starts 600
            // in, centred 300 in. A text wider than the label makes this negative, so it starts
            // left of the label and drawText cuts off its beginning.
            const double free = item.rect.width() - metrics.horizontalAdvance(item.text);
            x += item.align == TextAlign::Right ? free : free / 2;
        }
        painter.setPen(item.color);
        drawText(painter, font, QPointF(x, item.rect.top()), item.text, item.rect.left(), item.rect.width());
    }
    painter.restore();
}

std::vector<PrintedItem> landscapeItems(const ChequeRender &surface, QPointF offset)
{
    std::vector<PrintedItem> out;
    // Walks the fixed order, not the surface's own item order; an item whose name is not listed
    // there is not printed.
    for (const QString &name : surfaceOrder()) {
        const RenderItem *item = surface.find(name);
        if (!item)
            continue;
        // Labels obey their visible flag, while a picture is judged by whether it holds an image.
        // Alignment, colour and background are not carried over.
        if (item->kind == RenderItem::Text) {
            if (!item->visible)
                continue;
            PrintedItem p;
            p.name = item->name;
            p.kind = RenderItem::Text;
            p.text = item->text;
            p.pos = offset + item->rect.topLeft();
            p.size = item->rect.size();
            p.font = item->font;
            out.push_back(p);
        } else if (!item->picture.isNull()) {
            PrintedItem p;
            p.name = item->name;
            p.kind = RenderItem::Picture;
            p.pos = offset + item->rect.topLeft();
            p.size = item->rect.size();
            p.picture = item->picture;
            out.push_back(p);
        }
    }
    return out;
}

void drawPrintedItem(QPainter &painter, const PrintedItem &item)
{
    if (item.kind == RenderItem::Picture)
        drawPicture(painter, QRectF(item.pos, item.size), item.picture);
    else
        drawText(painter, twipsFont(item.font, painter.device()), item.pos, item.text, item.pos.x(), item.size.width());
}

void drawItems(QPainter &painter, const std::vector<PrintedItem> &items)
{
    painter.save();
    painter.setPen(Qt::black);
    for (const PrintedItem &item : items)
        drawPrintedItem(painter, item);
    painter.restore();
}

QImage renderImage(const ChequeRender &cheque, double dpi)
{
    // A cheque 11520 by 5040 twips gives 768 by 336 pixels at 96 dpi. The lower bound of 1 keeps
    // an empty cheque from asking for an image without pixels.
    const int w = std::max(1, int(std::lround(cheque.size.width() * dpi / 1440.0)));
    const int h = std::max(1, int(std::lround(cheque.size.height() * dpi / 1440.0)));
    QImage image(w, h, QImage::Format_RGB32);
    // Has to be set before painting starts: scaleToTwips and twipsFont read the resolution back
    // from the image. 96 dpi is stored as 3780 dots per metre.
    const int dpm = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    scaleToTwips(painter);
    drawPageImage(painter, cheque);
    painter.end();
    return image;
}

void imgCr(QImage &picture)
{
    if (picture.isNull())
        return;
    // setPixel below passes a colour value, which an indexed image would take for a palette index.
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    // Halves go to the even neighbour.
    auto average = [](int a, int b) {
        // 3 and 4 sum to 7, half is 3 and odd, so the result is 4; 2 and 3 sum to 5, half is 2 and
        // even, so it stays 2.
        const int sum = a + b;
        const int half = sum / 2;
        return (sum % 2 == 0 || half % 2 == 0) ? half : half + 1;
    };
    const int width = picture.width();
    QRgb right = qRgb(0, 0, 0);
    // Columns must run left to right, because column x + 1 written here is the left neighbour of
    // the next round. In a longer row starting 0, 90, 40, 80, column 1 becomes (0 + 40) / 2 = 20,
    // then column 2 becomes (20 + 80) / 2 = 50.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            const QRgb left = picture.pixel(x, y);
            if (width - 3 > x)
                right = picture.pixel(x + 2, y);
            if (x + 1 >= width)
                continue;
            picture.setPixel(x + 1, y,
                             qRgb(average(qRed(left), qRed(right)), average(qGreen(left), qGreen(right)),
                                  average(qBlue(left), qBlue(right))));
        }
    }
}

} // namespace printing
