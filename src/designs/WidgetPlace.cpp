/*
 * Converts between twips and pixels and keeps a widget's exact twips beside its whole-pixel
 * geometry. Writers go through setPlaceTwips, which stores the twips as a property; readers go
 * through placeTwips, which uses them only while they still match the geometry.
 */
#include "designs/WidgetPlace.h"

#include "platform/twips/Twips.h"

#include <QVariant>
#include <QWidget>

namespace designs {

namespace {

const char kept[] = "vellumoDesignTwips";

QRect pixelsOf(const QRectF &tw)
{
    // Rounds the edges, not the size, so boxes sharing an edge in twips also share it in pixels.
    // At 15 twips per pixel, left 20 and width 20 give edges 1 and 3, a width of 2.
    const int l = roundHalfEven(tw.left() / twipsPerPixelX());
    const int t = roundHalfEven(tw.top() / twipsPerPixelY());
    const int r = roundHalfEven((tw.left() + tw.width()) / twipsPerPixelX());
    const int b = roundHalfEven((tw.top() + tw.height()) / twipsPerPixelY());
    return QRect(l, t, r - l, b - t);
}

} // namespace

double twipsPerPixelX() { return twips::perInch / twips::screenDpiX(); }
double twipsPerPixelY() { return twips::perInch / twips::screenDpiY(); }

QRectF placeTwips(const QWidget *w)
{
    const QVariant k = w->property(kept);
    if (k.isValid()) {
        const QRectF tw = k.toRectF();
        // A widget moved or resized elsewhere, or held to another size by its own limits, fails
        // this test and is read from its pixels.
        if (pixelsOf(tw) == w->geometry())
            return tw;
    }
    const QRect g = w->geometry();
    return QRectF(g.x() * twipsPerPixelX(), g.y() * twipsPerPixelY(), g.width() * twipsPerPixelX(),
                  g.height() * twipsPerPixelY());
}

ControlPlace placeOf(const QWidget *w)
{
    const QRectF tw = placeTwips(w);
    return ControlPlace::box(tw.x(), tw.y(), tw.width(), tw.height());
}

void setPlaceTwips(QWidget *w, const QRectF &tw)
{
    w->setGeometry(pixelsOf(tw));
    w->setProperty(kept, tw);
}

void applyPlace(QWidget *w, const ControlPlace &p)
{
    // Parts not set in p keep their present twips, without a rounding through pixels.
    const QRectF now = placeTwips(w);
    setPlaceTwips(w, QRectF(p.left.value_or(now.x()), p.top.value_or(now.y()), p.width.value_or(now.width()),
                            p.height.value_or(now.height())));
}

void moveTwips(QWidget *w, double dx, double dy)
{
    setPlaceTwips(w, placeTwips(w).translated(dx, dy));
}

ScreenMapping mappingFor(const QWidget *client)
{
    ScreenMapping m;
    m.twipsPerPixelX = twipsPerPixelX();
    m.twipsPerPixelY = twipsPerPixelY();
    m.clientOrigin = client->mapToGlobal(QPoint(0, 0));
    return m;
}

QRect pixelsFromTwips(const QRect &tw) { return pixelsOf(QRectF(tw)); }

QRect twipsFromPixels(const QRect &px)
{
    return QRect(roundHalfEven(px.x() * twipsPerPixelX()), roundHalfEven(px.y() * twipsPerPixelY()),
                 roundHalfEven(px.width() * twipsPerPixelX()), roundHalfEven(px.height() * twipsPerPixelY()));
}

} // namespace designs
