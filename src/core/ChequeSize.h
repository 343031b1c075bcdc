#pragma once
// The smallest cheque leaf the program lays out, in twips: the one that
// holds the entry screen's own fixed controls (core/entry/FixedControls.h),
// the bottom bar's buttons and the Menu button. The screen's size is the
// cheque's, and the bar's controls keep their lefts at every size, so a
// smaller cheque would put them beyond the screen's edge. A stored design of
// a smaller cheque (older databases hold some, a few hundred twips across)
// is raised to it wherever one is loaded, copied or applied; the entry
// screen is never made smaller either (its smallest size, which the window
// manager is told too), and design mode stores no smaller one.
#include "core/entry/FixedControls.h"

#include <QSize>
#include <QVariant>

#include <algorithm>

namespace chequesize {

inline constexpr int smallestWidth = entry::fixed::smallestScreenWidth();
inline constexpr int smallestHeight = entry::fixed::smallestScreenHeight();

inline int usableWidth(int twips) { return std::max(twips, smallestWidth); }
inline int usableHeight(int twips) { return std::max(twips, smallestHeight); }

// The smallest cheque in whole pixels at a screen's twips per pixel, rounded
// up: the least window that shows all of it.
QSize smallestPixels(double twipsPerPixelX, double twipsPerPixelY);

// A stored width or height (a number, or a text that is one) raised the same
// way; any other value (none, NULL, a text that is no number) stays as it is.
QVariant usableWidthValue(const QVariant &stored);
QVariant usableHeightValue(const QVariant &stored);

} // namespace chequesize
