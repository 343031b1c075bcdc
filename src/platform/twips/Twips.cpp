/*
 * Converts between twips and pixels by the primary screen's logical DPI, taken separately for each
 * axis and read afresh on every call.
 */
#include "platform/twips/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace twips {

double screenDpiX()
{
    if (auto *s = QGuiApplication::primaryScreen())
        return s->logicalDotsPerInchX();
    // Used when there is no primary screen.
    return 96.0;
}

double screenDpiY()
{
    if (auto *s = QGuiApplication::primaryScreen())
        return s->logicalDotsPerInchY();
    return 96.0;
}

// Halves round away from zero.
int toPixelsX(double tw) { return int(std::lround(toUnits(tw, screenDpiX()))); }
int toPixelsY(double tw) { return int(std::lround(toUnits(tw, screenDpiY()))); }
double fromPixelsX(int px) { return fromUnits(px, screenDpiX()); }
double fromPixelsY(int px) { return fromUnits(px, screenDpiY()); }

} // namespace twips
