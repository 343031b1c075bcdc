#pragma once
// The smallest cheque leaf the program lays out, in twips: the one that
// holds the entry screen's own fixed controls (core/entry/FixedControls.h),
// the bottom bar's buttons and the Menu button. The screen's size is the
// cheque's, and the bar's controls keep their lefts at every size, so a
// smaller cheque would put them beyond the screen's edge. A stored design of
// a smaller cheque (older databases hold some, a few hundred twips across)
// is raised to it wherever one is loaded, copied or applied; the entry
// screen's border does not let the screen be made smaller either.
#include "core/entry/FixedControls.h"

#include <QVariant>

#include <algorithm>

namespace chequesize {

inline constexpr int smallestWidth = entry::fixed::smallestScreenWidth();
inline constexpr int smallestHeight = entry::fixed::smallestScreenHeight();

inline int usableWidth(int twips) { return std::max(twips, smallestWidth); }
inline int usableHeight(int twips) { return std::max(twips, smallestHeight); }

// A stored width or height (a number, or a text that is one) raised the same
// way; any other value (none, NULL, a text that is no number) stays as it is.
QVariant usableWidthValue(const QVariant &stored);
QVariant usableHeightValue(const QVariant &stored);

} // namespace chequesize
