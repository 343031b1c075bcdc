/*
 * Raises stored cheque measures to the smallest leaf and converts that leaf from twips to whole
 * pixels.
 */
#include "core/ChequeSize.h"

#include <cmath>

namespace chequesize {

namespace {

QVariant atLeast(const QVariant &stored, int smallest)
{
    if (!stored.isValid() || stored.isNull())
        return stored;
    bool ok = false;
    const double value = stored.toString().trimmed().toDouble(&ok);
    // Only a number below the limit is replaced, and then by an int even if it was stored as text;
    // everything else keeps its stored type.
    return ok && value < smallest ? QVariant(smallest) : stored;
}

} // namespace

QVariant usableWidthValue(const QVariant &stored) { return atLeast(stored, smallestWidth); }
QVariant usableHeightValue(const QVariant &stored) { return atLeast(stored, smallestHeight); }

QSize smallestPixels(double twipsPerPixelX, double twipsPerPixelY)
{
    // A hair below a whole pixel counts as that pixel (1620 / 15 is 108).
    const auto pixels = [](int twips, double perPixel) { return int(std::ceil(twips / perPixel - 1e-6)); };
    return QSize(pixels(smallestWidth, twipsPerPixelX), pixels(smallestHeight, twipsPerPixelY));
}

} // namespace chequesize
