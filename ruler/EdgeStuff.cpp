/*
 * Gives a widget a border of one or two rings. ApplyEdge turns a style number into contents
 * margins and stores the number as a property of the widget; PaintEdge reads it back at paint
 * time, so the two meet only through the widget. drawEdge then paints the outer and the inner ring
 * from the edge flags and four palette shades.
 */
#include "EdgeStuff.h"

#include <QPainter>
#include <QVariant>
#include <QWidget>

namespace tessibar::EdgeStuff {

namespace {

constexpr char stylePropertyName[] = "SED_BORDERS";

// One ring of a border: the top and left sides in one colour, the bottom and
// right sides in the other.
void drawRing(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // The top and left sides stop one pixel short, so the top-right and bottom-left corners take
    // the other colour. In a rectangle 10 wide and 6 high the top line covers columns 0 to 8, and
    // the right line fills column 9 in all six rows.
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

} // namespace

Edge edgeFor(int style)
{
    switch (style) {
    case 1: return {2, EdgeSunken};
    case 2: return {1, BdrSunkenOuter};
    case 3: return {2, EdgeRaised};
    case 4: return {1, BdrRaisedInner};
    case 5: return {2, EdgeBump};
    case 6: return {2, EdgeEtched};
    default: return {0, 0};
    }
}

bool ApplyEdge(QWidget *window, int style)
{
    if (!window)
        return false;
    const Edge e = edgeFor(style);
    // The number is kept as given: style 9 reads back as 9, though edgeFor gives it no margin and
    // no flags.
    window->setProperty(stylePropertyName, style);
    window->setContentsMargins(e.frameWidth, e.frameWidth, e.frameWidth, e.frameWidth);
    window->update();
    return true;
}

int edgeStyleOf(const QWidget *window)
{
    return window ? window->property(stylePropertyName).toInt() : 0;
}

void PaintEdge(const QWidget *window, QPainter &painter)
{
    if (!window)
        return;
    const Edge e = edgeFor(edgeStyleOf(window));
    if (e.edge != 0)
        drawEdge(painter, window->rect(), e.edge, window->palette());
}

void drawEdge(QPainter &painter, const QRect &rect, unsigned edge, const QPalette &palette)
{
    const QColor highlight = palette.color(QPalette::Light);   // button highlight
    const QColor light = palette.color(QPalette::Midlight);    // 3D light
    const QColor shadow = palette.color(QPalette::Dark);       // button shadow
    const QColor darkShadow = palette.color(QPalette::Shadow); // 3D dark shadow

    const unsigned outer = edge & (BdrRaisedOuter | BdrSunkenOuter);
    const unsigned inner = edge & (BdrRaisedInner | BdrSunkenInner);
    QRect r = rect;
    if (outer & BdrRaisedOuter)
        drawRing(painter, r, light, darkShadow);
    else if (outer & BdrSunkenOuter)
        drawRing(painter, r, shadow, highlight);
    // The outer ring takes one pixel on each side, so a 20 by 10 rectangle leaves 18 by 8 for the
    // inner ring.
    if (outer)
        r.adjust(1, 1, -1, -1);
    // An inner ring without an outer one is drawn on the outside.
    if (inner & BdrRaisedInner)
        drawRing(painter, r, highlight, shadow);
    else if (inner & BdrSunkenInner)
        drawRing(painter, r, darkShadow, light);
}

} // namespace tessibar::EdgeStuff
