/*
 * Narrows the container's free span to the nearest neighbour on each side, then widens the control
 * within it, or gives nothing if both sides together fall short.
 */
#include "core/CaptionFit.h"

#include <algorithm>

namespace captionfit {

std::optional<QRect> grow(const QRect &control, int missing, const QRect &room, const QList<QRect> &others, int gap)
{
    if (missing <= 0)
        return control;
    int leftBound = room.left();
    int rightBound = room.right() + 1; // one past the last free column
    for (const QRect &o : others) {
        const bool sideBySide = o.top() <= control.bottom() && o.bottom() >= control.top();
        if (!sideBySide || o.intersects(control))
            continue;
        if (o.left() > control.right())
            rightBound = std::min(rightBound, o.left() - gap);
        else if (o.right() < control.left())
            leftBound = std::max(leftBound, o.right() + 1 + gap);
    }
    // A neighbour closer than the gap would make this negative; it counts as no room.
    const int freeRight = std::max(0, rightBound - (control.right() + 1));
    const int freeLeft = std::max(0, control.left() - leftBound);
    if (freeRight + freeLeft < missing)
        return std::nullopt;
    // With 10 missing, 6 free on the right and 20 on the left, the control grows 6 to the right
    // and 4 to the left.
    const int toRight = std::min(missing, freeRight);
    const int toLeft = missing - toRight;
    return control.adjusted(-toLeft, 0, toRight, 0);
}

} // namespace captionfit
