#pragma once
// Keys and clicks as a user gives them: each key goes to the widget that
// holds the keyboard focus at that moment (QApplication::focusWidget()),
// whichever widget that is, and a click goes to the widget under the point
// where the user presses, as the window system would deliver them.
#include <QString>
#include <Qt>

class QWidget;

namespace realinput {

// Types each character of text, one key press after the other.
void type(const QString &text);
// Types each character as a key press without a key code of its own
// (Qt::Key_unknown, the character as the event's text), as dead keys,
// compose and input methods deliver letters.
void typeText(const QString &text);
// Presses one key (with modifiers).
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Clicks the left button at the middle of `target` as it shows in its
// window: on whatever widget is under that point.
void click(QWidget *target);

} // namespace realinput
