#pragma once
// Keys and clicks as a user gives them: each key goes to the widget that
// holds the keyboard focus at that moment (QApplication::focusWidget()),
// whichever widget that is, and a click goes to the widget under the point
// where the user presses, as the window system would deliver them.
#include <QPoint>
#include <QString>
#include <Qt>

class QComboBox;
class QWidget;

namespace realinput {

// Each key goes only to a widget that holds the focus (waited for a few
// seconds); where none does, the helper says so and returns false, which
// the caller checks: QVERIFY(realinput::type("12")).

// Types each character of text, one key press after the other: a
// character of plain ASCII as its own key, any other as a keyboard layout
// gives it (the character as the event's text, Qt::Key_unknown).
[[nodiscard]] bool type(const QString &text);
// Types each character as a key press without a key code of its own
// (Qt::Key_unknown, the character as the event's text), as dead keys,
// compose and input methods deliver letters.
[[nodiscard]] bool typeText(const QString &text);
// Presses one key (with modifiers).
[[nodiscard]] bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Clicks the left button at the middle of `target` as it shows in its
// window: on the widget under that point, the target or a widget inside it.
// Its window is made active first, as the window manager does; false when
// it never becomes active, or when another widget covers that point (the
// click is then not given).
[[nodiscard]] bool click(QWidget *target);
// Presses and releases (twice for a double click) the left button at `pos`
// of `window`, on the widget of that window under the point, with no wait
// for the window's activation (windows of the test's screen lie on one
// another, so the window is named, not found).
void clickAt(QWidget *window, QPoint pos, bool doubleClick = false);
// Makes the window of `target` active, clicks it and waits until it (or a
// widget inside it) holds the focus.
[[nodiscard]] bool clickInto(QWidget *target);

// Choosing an item of a list box, each in its own way; each is true when the
// box shows `text` at the end.
//
// With keys on the closed box: its window active and the box focused before
// each key (a message box that has just closed may leave no window active
// yet, or take the activation back a moment later), then Home and Down
// until the item shows.
[[nodiscard]] bool chooseByKeys(QComboBox *box, const QString &text);
// With the mouse: a click on the box's arrow drops its list down, a click
// on the item picks it (and closes the list).
[[nodiscard]] bool chooseByMouse(QComboBox *box, const QString &text);
// With keys in the dropped list: a click on the box (not covered by another
// widget) drops the list of a box that cannot be typed into (one that can
// is dropped as its arrow drops it), then Home, Down to the item and Enter
// in the list.
[[nodiscard]] bool chooseInDroppedList(QComboBox *box, const QString &text);

} // namespace realinput
