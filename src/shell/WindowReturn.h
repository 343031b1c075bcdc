#pragma once
// Where the keys go when one of the program's windows closes.
//
// A window that holds the keys and closes hands them back to the window it
// belongs to: a window it opened that is still open, else its owner, else the
// window that was active when it opened (a window without an owner). Where
// that window has gone too, its own owner or opener takes them, and so on.
// The window that takes them is made active, so its activation runs and its
// focus widget (the one it had, or the one its handlers set while it was
// inactive) takes the keys again. A modal window still open keeps them.
//
// Window managers have rules of their own for where the focus falls when a
// window goes or comes (openbox never falls back to a utility window such as
// the entry screen and prefers the window focused last; it gives a new main
// window the focus), and may act after the program has asked for the
// activation, with a later time: when the next window activated is another
// window of the program that nobody opened since, the program asks again.
class QWidget;

namespace shell {

// Installs the hand-back for every window of the program. Called once, at
// start-up (and by the tests' main).
void installWindowReturn();

// Whether `w` ever takes the keys: menus, tool tips, lists dropped from a
// box, the splash and windows shown without activating never do.
bool takesKeys(const QWidget *w);

// Makes `window` the active window, asking again where the window manager
// gives the keys to another window of the program right after.
void activate(QWidget *window);

} // namespace shell
