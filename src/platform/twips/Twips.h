#pragma once
// Positions and sizes are kept in twips: 1440 to the inch.
#include <QtGlobal>

namespace twips {

constexpr int perInch = 1440;

// Logical DPI of the primary screen (96 when no screen is there).
double screenDpiX();
double screenDpiY();

int toPixelsX(double tw);
int toPixelsY(double tw);
double fromPixelsX(int px);
double fromPixelsY(int px);

// Conversions at an explicit resolution (printer, PDF, tests).
inline double toUnits(double tw, double dpi) { return tw * dpi / perInch; }
inline double fromUnits(double units, double dpi) { return units * perInch / dpi; }

} // namespace twips
