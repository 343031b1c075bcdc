#pragma once
// Keys and clicks as a user gives them: each key goes to the widget that
// holds the keyboard focus at that moment (QApplication::focusWidget()),
// whichever widget that is, and a click goes to the widget under the point
// where the user presses, as the window system would deliver them.
#include <QString>
#include <Qt>

class QWidget;

namespace realinput {

// Each key goes only to a widget that holds the focus (waited for a few
// seconds); where none does, the helper says so and returns false, which
// the caller checks: QVERIFY(realinput::type("12")).

// Types each character of text, one key press after the other.
[[nodiscard]] bool type(const QString &text);
// Types each character as a key press without a key code of its own
// (Qt::Key_unknown, the character as the event's text), as dead keys,
// compose and input methods deliver letters.
[[nodiscard]] bool typeText(const QString &text);
// Presses one key (with modifiers).
[[nodiscard]] bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Clicks the left button at the middle of `target` as it shows in its
// window: on whatever widget is under that point. Its window is made active
// first, as the window manager does; false when it never becomes active.
[[nodiscard]] bool click(QWidget *target);
// Makes the window of `target` active, clicks it and waits until it (or a
// widget inside it) holds the focus.
[[nodiscard]] bool clickInto(QWidget *target);

} // namespace realinput
