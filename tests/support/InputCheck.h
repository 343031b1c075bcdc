#pragma once
// What an input helper checks before it sends a key: which widget holds the
// keyboard focus, waited for as a busy machine needs it. Nothing here ends
// the program: a check that fails says why in the test's output and gives a
// false (or null) result, which the helper hands on to its caller, whose
// QVERIFY fails the test.
#include <QString>
#include <QtGlobal>

class QWidget;

namespace inputcheck {

// How long a caller that names its own wait waits for the focus, a window's
// activation or a window to show, in milliseconds.
constexpr int patience = 5000;
// The helpers' own wait: as long as the test function (data row) that runs
// may wait (Patience.h), so that a machine loaded past any fixed figure
// still gets there, and a wait that runs out fails the row by name.
constexpr int rowPatience = -1;

// The widget that holds the keyboard focus, waited for; null, with a
// warning, when no widget takes it in time.
[[nodiscard]] QWidget *focused(int ms = rowPatience);
// Waits until `w`, a widget inside it or the widget it passes its focus to
// (its focus proxy) holds the focus; false, with a
// warning naming the widget that holds it instead, when it never does.
[[nodiscard]] bool waitForFocus(QWidget *w, int ms = rowPatience);
// Waits until `window` (the top-level window of it) is the active window,
// asking for it again while it waits.
[[nodiscard]] bool waitForActive(QWidget *window, int ms = rowPatience);
// Before a click: makes the window of `w` active, as the window manager does
// for the window a user clicks on, and waits for it; a pop-up (a list that
// dropped down) or a window shown without activating is left as it is.
[[nodiscard]] bool activateForClick(QWidget *w, int ms = rowPatience);
// "QLineEdit txtPass" for a message; "no widget" for null.
QString describe(const QWidget *w);
// Says in the test's output why a check failed, with the place it failed.
void complain(const char *file, int line, const QString &what);

} // namespace inputcheck

// Inside a helper that returns bool (or a pointer): when the condition does
// not hold, says so and returns false (null) to the caller.
#define INPUT_CHECK(cond)                                                                  \
    do {                                                                                   \
        if (!(cond)) {                                                                     \
            inputcheck::complain(__FILE__, __LINE__, QStringLiteral("failed: " #cond));   \
            return {};                                                                     \
        }                                                                                  \
    } while (false)
