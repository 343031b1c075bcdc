#pragma once
// Which of the program's windows takes the keys.
//
// One rule, decided by the windows' owners and kinds, never by waiting:
//  - A window that closes while it holds the keys hands them back once, at
//    its close: to the newest window it opened that is still open, else to
//    its owner (the window it was made for: its parent widget, or for a
//    window shown without one, the window that opened it), else to that
//    window's owner, and so on. A modal window still open keeps them.
//  - A window that is to take the keys hands them on to the newest window it
//    owns that opened since it last had them and is still open (the settings
//    dialog the entry screen opens while it loads).
//  - A frame that holds another window (the tool-bar window holds the entry
//    screen) and has nothing of its own to type into passes the keys to the
//    window it holds while that one is shown: when the window manager gives
//    the frame the keys (a click, Alt+Tab, its fall-back after a close) and
//    when the program would.
//  - A window that takes no keys (the title strip, a ruler, a preview shown
//    without activating) takes them only from the clerk's click in it: when
//    it becomes active otherwise (a window manager's choice after a close, a
//    platform that activates every window it shows), the keys go where its
//    owner has them, once the events at hand are through. So do the keys of
//    a window that closed before its activation came.
// That holds whichever window the window manager makes active first after
// the close (some fall back to the window under the closed one before they
// take the program's request). A window that was open before the close and
// is made active before the window the close handed the keys to is looked
// at once the events at hand are through: if it still has the window
// system's focus, the close's request is made once more; if the answer to
// that request is on its way, or came already, nothing is asked. What the
// clerk or the window manager activates after that stands, as do a click
// and a switch to another program.
// The window that takes the keys is made active, so its activation runs and
// its focus widget (the one it had, or the one its handlers set while it was
// inactive) takes them. The request carries the window system's current
// time, so window managers that turn down older requests take it; for a
// window not on the screen yet, it is made again as the window shows.
//
// A window shown without an owner gets the window that opened it as its
// transient parent before it maps, so the window manager knows it too: it
// keeps the window above its opener and, when it closes, falls back to the
// window the program chooses. (The window manager's fall-back can only
// agree with the program where the windows are of kinds it falls back to:
// the entry screen is a dialog window, not a utility window.)
class QWidget;

namespace shell {

// Installs the hand-back for every window of the program, and the check of
// where the windows stand (WindowPlaces.h). Called once, at start-up (and by
// the tests' main).
void installWindowReturn();

// Whether `w` ever takes the keys: menus, tool tips, lists dropped from a
// box, the splash and windows shown without activating never do.
bool takesKeys(const QWidget *w);

// `frame` holds `held`: while `held` is shown, the keys that `frame` would
// take go to `held` unless `frame` has something of its own to type into.
void holdWindow(QWidget *frame, QWidget *held);

// The window that `window` passes the keys to whenever it gets them: the
// window it holds, while that is shown and `window` has nothing of its own to
// type into; null otherwise.
QWidget *heldWindow(const QWidget *window);

// Whether `window` has a box of its own, shown and enabled, that takes typed
// text.
bool hasTypingPlace(const QWidget *window);

// The window that takes the keys when `window` is to have them (the rule
// above); `window` itself in the usual case.
QWidget *keysWindow(QWidget *window);

// The window that has the keys, or the one the program asked for that is
// about to have them (also while a window the window manager made active
// after a close, before the close's window, is active): the window a
// message raised now belongs to.
QWidget *keysHolder();

// Brings the window that takes the keys for `window` (keysWindow) to the
// front and makes it the active window. Asked once (and again as it shows,
// for a window not on the screen yet): what the window manager or the clerk
// does afterwards stands.
void activate(QWidget *window);

} // namespace shell
