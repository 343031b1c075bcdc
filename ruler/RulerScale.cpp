#include "RulerScale.h"

#include <cmath>

namespace tessibar {

int pixelUnitLength(double twipsPerPixelX)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return int(std::nearbyint(100.0 * twipsPerPixelX));
}

int unitLengthFor(int rulerMode, double twipsPerPixelX, int current)
{
    switch (rulerMode) {
    case 0: return 570; // the centimetre of this ruler is 570 twips, not 567
    case 1: return 1440;
    case 2: return pixelUnitLength(twipsPerPixelX);
    case 3: return 1000;
    default: return current;
    }
}

Scale buildScale(int unitLength, int orientation, double innerWidth, double innerHeight)
{
    Scale scale;
    const double step = unitLength / 10.0;
    if (!(step > 0))
        return scale;
    const bool vertical = orientation != 0;
    const double w = innerWidth;
    const double h = innerHeight;
    const double extent = vertical ? h : w;

    // The position is kept in single precision, as the ruler always has; the
    // label counts whole units by group, so a unit that is not a multiple of
    // ten twips cannot round its first label down to 0.
    float p = float(step);
    int unit = 0;
    while (p < extent) {
        ++unit;
        for (int i = 1; i <= 10; ++i) {
            ScaleTick tick;
            tick.pos = p;
            if (i == 10) {
                tick.kind = ScaleTick::Unit;
                tick.line = vertical ? QLineF(0, p, w, p) : QLineF(p, 0, p, h);
                ScaleLabel label;
                label.pos = p;
                label.topLeft = vertical ? QPointF(0, p) : QPointF(p, 0);
                label.text = (vertical ? QString() : QStringLiteral(" ")) + QString::number(unit);
                scale.labels.append(label);
            } else {
                const double part = i == 5 ? 0.5 : 0.125;
                tick.kind = i == 5 ? ScaleTick::Half : ScaleTick::Short;
                tick.line = vertical ? QLineF(w - w * part, p, w, p) : QLineF(p, h - h * part, p, h);
            }
            scale.ticks.append(tick);
            p = float(double(p) + step);
        }
    }
    return scale;
}

} // namespace tessibar
