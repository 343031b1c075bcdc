#pragma once
// The smallest cheque leaf the program lays out, in twips. A stored design
// of a smaller cheque (older databases hold some, a few hundred twips
// across) gives an entry screen too small to reach its Menu button and a page
// too small to print on, so a design is raised to it wherever one is loaded,
// copied or applied; the entry screen's border does not let the screen be
// made smaller either.
#include <QVariant>

#include <algorithm>

namespace chequesize {

inline constexpr int smallestWidth = 2880;  // 2 inches
inline constexpr int smallestHeight = 1800; // 1.25 inches

inline int usableWidth(int twips) { return std::max(twips, smallestWidth); }
inline int usableHeight(int twips) { return std::max(twips, smallestHeight); }

// A stored width or height (a number, or a text that is one) raised the same
// way; any other value (none, NULL, a text that is no number) stays as it is.
QVariant usableWidthValue(const QVariant &stored);
QVariant usableHeightValue(const QVariant &stored);

} // namespace chequesize
