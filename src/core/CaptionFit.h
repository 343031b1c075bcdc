#pragma once
// Room for a caption that its control cuts: the control grows sideways into
// the free space beside it, first to the right, then to the left, never over
// another control of the same container and never out of the container.
#include <QList>
#include <QRect>
#include <optional>

namespace captionfit {

// `control` needs `missing` more pixels of width. `room` is the container's
// inner area; `others` are the places of the container's other visible
// controls. Controls beside it are those that share some of its height; a
// control that already overlaps it (a frame behind it) is not in the way.
// `gap` pixels stay free between two controls. Gives the control's new
// place, or nothing when there is not room enough for the whole caption.
std::optional<QRect> grow(const QRect &control, int missing, const QRect &room, const QList<QRect> &others,
                          int gap = 2);

} // namespace captionfit
