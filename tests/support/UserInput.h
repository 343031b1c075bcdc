#pragma once
// The mouse as a user drives it. Every event goes through the window system's
// path of the window it reaches: a press reaches the window the user presses
// on, and Qt gives it to the widget under the point; moves and the release
// reach the window that holds the press (or the widget that grabbed the
// mouse), as the X server sends them. So a widget that hides while it holds
// the press, or a grab that is never taken, shows up as it does on a desktop.
// A press on a window that is not active activates it first, as the window
// manager does. Keys go to the widget that has the focus.
#include <QPoint>
#include <QString>
#include <Qt>
#include <optional>

class QWidget;

namespace userinput {

// The widget of `window` that a press at the screen point reaches (the
// window itself where no child is there).
QWidget *widgetAt(QWidget *window, QPoint global);

void press(QWidget *window, QPoint global, Qt::MouseButton button = Qt::LeftButton);
void move(QPoint global);
void release(QPoint global, Qt::MouseButton button = Qt::LeftButton);

// Press at `from` on `window`, move in `steps` even steps to `to`, release there.
void drag(QWidget *window, QPoint from, QPoint to, int steps = 4);
// Press and release at one point.
void click(QWidget *window, QPoint global, Qt::MouseButton button = Qt::LeftButton);

// The screen point at the middle of a widget.
QPoint centreOf(const QWidget *w);
// What a press at the middle of `target`, as it shows in its window, lands
// on: the widget under that point (the window where there is none) and the
// point in that widget.
struct Landing {
    QWidget *under;
    QPoint local;
};
Landing middleLanding(QWidget *target);
// The screen point of `target`, nearest its middle, where a press on its
// window reaches it (or a widget inside it); none where other widgets hide
// all of it or none of it lies inside its window.
std::optional<QPoint> reachablePoint(const QWidget *target);

// Clicks (left button) at the centre of `target`, as seen in its window:
// the press goes to the widget under that point.
void clickOn(QWidget *target);
// (Keys: RealInput.h.)

} // namespace userinput
