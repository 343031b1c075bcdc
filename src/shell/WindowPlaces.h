#pragma once
// Where the program's windows stand, as the window system has them.
//
// Qt keeps its own idea of where each window stands: the place it asked for
// and the places the window manager reports. A window the window manager
// places or moves without Qt hearing of it (a window positioned before it
// was mapped, a frameless one) leaves that idea wrong, and everything placed
// from it goes astray: a box's drop-down list or calendar opens away from
// the box, a dialog away from its owner. So each window's place is checked
// against the window system's whenever the window becomes active, is moved
// or resized by the window manager, and before a press of the mouse in it
// acts; where they differ, the window system's place stands.
#include <QPoint>
#include <functional>
#include <optional>

class QWindow;
class QWidget;

namespace shell {

// Installs the check for every window of the program. Called by
// installWindowReturn (WindowReturn.h).
void installWindowPlaces();

// Checks the place of `window` (a top-level window) now.
void checkPlace(QWidget *window);

// Puts `window` (a top-level window about to show) centred over `owner`'s
// window as the window system has it now, inside the room of the owner's
// screen.
void centreOver(QWidget *window, QWidget *owner);

// Where the window system has a window's inside on the screen (nothing
// where it cannot say, as on the tests' offscreen platform). Tests may put
// their own in its place; installing returns the one there before (an empty
// function stands for the window system's).
using PlaceSource = std::function<std::optional<QPoint>(const QWindow *)>;
PlaceSource setPlaceSource(PlaceSource source);

} // namespace shell
