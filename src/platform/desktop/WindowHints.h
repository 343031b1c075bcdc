#pragma once
// What a window tells the window manager beyond Qt's own window flags, and
// what the window system says of a window's place. On X11 only; on other
// platforms (the tests' offscreen one among them) these do nothing.
#include <QPoint>
#include <functional>
#include <optional>

class QWindow;

namespace desktop {

// Leaves `window` out of the task bar and the pager. Asked for before the
// window is mapped, it holds from its next showing on.
void keepOutOfTaskbar(QWindow *window);

// Where the inside of `window` stands on the screen as the X server has it
// now (the window manager's frame counted, whatever Qt was told); nothing
// for a window not shown, or off X11.
std::optional<QPoint> serverPosition(const QWindow *window);

// Asks the window manager to make `window` active as of now: the request
// carries the window system's current time, so a window manager that turns
// down requests older than the user's last action (metacity) takes it too.
// False where it cannot ask (off X11, a window not on the screen yet); the
// caller then asks Qt.
bool activateNow(QWindow *window);

// Whether the X server has its input focus on another window than `window`
// now: the window manager has made another window active since, and that
// activation is on its way to the program. False off X11, and while the
// focus is on no window.
bool focusMovedFrom(const QWindow *window);

// Whether the X server has its input focus on `window` now. False off X11.
bool hasServerFocus(const QWindow *window);

// What answers activateNow for a window on the screen: the window manager,
// or a test's stand-in for one (given the window asked for, it answers as
// activateNow does; it may pass the request on to the window system's own
// request, the second argument, as activateNow would make it without a
// stand-in). Installing returns the one there before; an empty function
// stands for the window system's.
using WindowSystemRequest = bool (*)(QWindow *);
using ActivationAnswer = std::function<bool(QWindow *, WindowSystemRequest)>;
ActivationAnswer setActivationAnswer(ActivationAnswer answer);

} // namespace desktop
