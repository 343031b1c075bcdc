#pragma once
// Where the two main windows stand: the tool-bar window and the cheque entry
// screen it owns, placed so that neither covers the other's controls. The
// entry screen cannot be moved by the user (it has no title bar), so the
// program places it: centred on the screen where it stays clear of the
// tool-bar window, else beside it. With the vertical button column at the
// screen's right edge and too little room to its left, the tool-bar window
// narrows to its button column and the entry screen stands beside it. With
// the horizontal strip along the top, the entry screen stands below it.
// Everything in pixels of the desktop.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace placement {

// Frame margins assumed while the window manager has not framed the tool-bar
// window yet (no title bar known).
inline const QMargins assumedFrame{4, 30, 4, 4};
// The room a desktop's window frame is taken to need round a window (its
// borders and title bar), for a window that sizes itself to the screen before
// it is framed: with this room left it fits the screen.
inline const QMargins frameAllowance{6, 32, 6, 6};
// The space kept between the two windows.
inline constexpr int gap = 8;

struct Input {
    QRect screen;              // the screen's available area
    bool verticalToolbar = true;
    QSize toolbarClient;       // the tool-bar window's inside, as its layout sizes it
    QMargins toolbarFrame;     // what the window manager adds round it
    int toolbarControls = 0;   // vertical: width of the inside's left part with the buttons, captions and web pane
    QSize entry;               // the entry screen (it has no frame)
    QMargins entryOutside;     // what stands outside the entry screen: the title strip above, the rulers at left
    // Where the entry screen stands now, when it is to stay there as long as
    // it is on the screen and clear of the tool-bar window; unset: centred.
    std::optional<QPoint> entryNow;
};

struct Result {
    QPoint toolbarPos;   // the tool-bar window's frame, top-left
    QSize toolbarClient; // its inside
    QPoint entryPos;     // the entry screen's top-left

    // The tool-bar window's frame with the given margins.
    QRect toolbarFrame(const QMargins &frame) const
    {
        return QRect(toolbarPos, toolbarClient.grownBy(frame));
    }
};

Result place(const Input &in);

} // namespace placement
