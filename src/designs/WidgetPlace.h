#pragma once
// The designer's view of a widget's place, in twips.
//
// Widgets sit on whole pixels; the designer keeps the twips it last gave a
// widget beside it, so that a 20-twip nudge is 20 twips in the stored design
// even where that is not a whole number of pixels. The kept value counts
// only while the widget still sits where it put it; a widget moved by other
// code reads from its pixels.
#include "core/designs/CRect.h"

#include <QRectF>

class QWidget;

namespace designs {

double twipsPerPixelX();
double twipsPerPixelY();

// The widget's place in twips of its parent's client area.
QRectF placeTwips(const QWidget *w);
ControlPlace placeOf(const QWidget *w);
// Moves and sizes the widget to a place in twips (one operation).
void setPlaceTwips(QWidget *w, const QRectF &tw);
void applyPlace(QWidget *w, const ControlPlace &place);
// Moves the widget by dx, dy twips, keeping its size.
void moveTwips(QWidget *w, double dx, double dy);

// Where the client area of the widget's parent (the form that holds the
// boxes) lies on the screen, with the screen's twips per pixel.
ScreenMapping mappingFor(const QWidget *client);

// A rectangle in twips to pixels and back, per axis.
QRect pixelsFromTwips(const QRect &tw);
QRect twipsFromPixels(const QRect &px);

} // namespace designs
