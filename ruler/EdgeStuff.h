#pragma once
// Edges around a widget in the seven styles of the ruler's BorderStyle.
//
// ApplyEdge reserves a border one or two pixels wide inside the widget (its
// contents margins) and keeps the style in the widget's property
// "SED_BORDERS"; the widget calls PaintEdge at the end of its paint event to
// draw the border. Nothing else is kept, so any number of widgets can carry
// an edge at once.
#include "TessibarExport.h"

#include <QPalette>
#include <QRect>

class QPainter;
class QWidget;

namespace tessibar::EdgeStuff {

// Border flags of an edge: the outer and the inner ring of the border.
enum : unsigned {
    BdrRaisedOuter = 0x1,
    BdrSunkenOuter = 0x2,
    BdrRaisedInner = 0x4,
    BdrSunkenInner = 0x8,
    EdgeRaised = BdrRaisedOuter | BdrRaisedInner, // 0x05
    EdgeSunken = BdrSunkenOuter | BdrSunkenInner, // 0x0A
    EdgeEtched = BdrSunkenOuter | BdrRaisedInner, // 0x06
    EdgeBump = BdrRaisedOuter | BdrSunkenInner,   // 0x09
};

struct Edge {
    int frameWidth = 0; // pixels reserved on each side: 0, 1 or 2
    unsigned edge = 0;  // border flags painted; 0 paints nothing
};

// 0 none, 1 sunken, 2 sunken outer, 3 raised, 4 raised inner, 5 bump,
// 6 etched; any other value (negative included) is treated as 0.
TESSIBAR_EXPORT Edge edgeFor(int style);

// Gives the widget the edge style. Returns true for a live widget.
TESSIBAR_EXPORT bool ApplyEdge(QWidget *window, int style);

// The style last applied to the widget; 0 when none was.
TESSIBAR_EXPORT int edgeStyleOf(const QWidget *window);

// Paints the widget's edge over its whole rectangle.
TESSIBAR_EXPORT void PaintEdge(const QWidget *window, QPainter &painter);

// Draws the border flags on the four sides of rect, lighting and shading
// taken from the palette.
TESSIBAR_EXPORT void drawEdge(QPainter &painter, const QRect &rect, unsigned edge,
                              const QPalette &palette);

} // namespace tessibar::EdgeStuff
