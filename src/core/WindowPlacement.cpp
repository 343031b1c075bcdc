#include "core/WindowPlacement.h"

#include <algorithm>

namespace placement {

namespace {

// A start in [lo, hi - size] that centres a length `size` in [lo, hi), or lo
// when it does not fit.
int centred(int lo, int hi, int size) { return std::max(lo, lo + (hi - lo - size) / 2); }

} // namespace

Result place(const Input &in)
{
    const QRect &s = in.screen;
    const QMargins &m = in.toolbarFrame;
    Result r;
    // The entry screen with what stands outside it.
    const QSize footprint = in.entry.grownBy(in.entryOutside);

    QRect toolbar; // its frame
    if (in.verticalToolbar) {
        r.toolbarClient = in.toolbarClient;
        // Too little room to its left: the window narrows to its button column.
        const int room = s.width() - (r.toolbarClient.width() + m.left() + m.right());
        if (room < footprint.width() + 2 * gap && in.toolbarControls > 0)
            r.toolbarClient.setWidth(std::min(r.toolbarClient.width(), in.toolbarControls));
        const int frameWidth = r.toolbarClient.width() + m.left() + m.right();
        r.toolbarPos = QPoint(s.left() + s.width() - frameWidth, s.top()); // at the right edge
    } else {
        // The strip along the top, as wide as the screen.
        r.toolbarClient = QSize(s.width() - m.left() - m.right(), in.toolbarClient.height());
        r.toolbarPos = s.topLeft();
    }
    toolbar = r.toolbarFrame(m);

    const QRect kept = toolbar.adjusted(-gap, -gap, gap, gap);
    const QPoint outside(in.entryOutside.left(), in.entryOutside.top());
    if (in.entryNow) {
        const QRect now(*in.entryNow - outside, footprint);
        if (s.contains(now) && !now.intersects(kept)) {
            r.entryPos = *in.entryNow;
            return r;
        }
    }
    // Centred on the screen, then moved clear of the tool-bar window.
    QRect spot(QPoint(centred(s.left(), s.left() + s.width(), footprint.width()),
                      centred(s.top(), s.top() + s.height(), footprint.height())),
               footprint);
    if (spot.intersects(kept)) {
        if (in.verticalToolbar)
            spot.moveLeft(centred(s.left(), kept.left(), footprint.width()));
        else
            spot.moveTop(centred(kept.bottom() + 1, s.top() + s.height(), footprint.height()));
    }
    r.entryPos = spot.topLeft() + outside;
    return r;
}

} // namespace placement
