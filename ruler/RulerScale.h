#pragma once
// The scale of a ruler, worked out in twips before anything is painted.
#include "TessibarExport.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>

namespace tessibar {

// Twips of one labelled unit for a ruler mode (0 centimetres, 1 inches,
// 2 hundreds of pixels, 3 thousands of twips). A mode outside 0..3 keeps
// `current`. twipsPerPixelX is the screen's horizontal twips per pixel.
TESSIBAR_EXPORT int unitLengthFor(int rulerMode, double twipsPerPixelX, int current);

// A hundred pixels in twips, to the nearest whole twip with halves to even.
TESSIBAR_EXPORT int pixelUnitLength(double twipsPerPixelX);

struct ScaleTick {
    enum Kind { Short, Half, Unit };
    double pos = 0;   // along the ruler
    Kind kind = Short;
    QLineF line;      // in twips, inside the drawing box
};

struct ScaleLabel {
    double pos = 0;
    QPointF topLeft;  // in twips
    QString text;
};

struct Scale {
    QList<ScaleTick> ticks;
    QList<ScaleLabel> labels;
};

// Ticks and labels for a drawing box of innerWidth x innerHeight twips.
// Orientation 0 is horizontal, every other value vertical. Ticks come in
// groups of ten a tenth of a unit apart, starting one tenth in; a group is
// begun while its first tick lies inside the extent and is always finished,
// so the last one may run past the edge.
TESSIBAR_EXPORT Scale buildScale(int unitLength, int orientation, double innerWidth,
                                 double innerHeight);

} // namespace tessibar
