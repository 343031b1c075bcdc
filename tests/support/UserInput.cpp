#include "UserInput.h"
#include "InputCheck.h"
#include "shell/WindowReturn.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace userinput {

namespace {

QPointer<QWindow> s_pressed; // the window that holds the press
QPointer<QWindow> s_last;    // the window pressed last
Qt::MouseButtons s_buttons;
int s_time = 100000;

QWindow *handleOf(QWidget *window)
{
    QWidget *top = window->window();
    if (!top->windowHandle())
        top->winId();
    return top->windowHandle();
}

// Where moves and releases go: the grabbing widget's window, else the window
// that holds the press.
QWindow *target()
{
    if (QWidget *grabber = QWidget::mouseGrabber())
        return handleOf(grabber);
    return s_pressed ? s_pressed.data() : s_last.data();
}

void send(QWindow *w, QPoint global, Qt::MouseButton button, QEvent::Type type)
{
    if (!w)
        return;
    s_time += type == QEvent::MouseButtonPress ? 1000 : 20; // no double clicks
    qt_handleMouseEvent(w, w->mapFromGlobal(global), global, s_buttons, button, type,
                        QApplication::keyboardModifiers(), s_time);
    QCoreApplication::processEvents();
}

} // namespace

QWidget *widgetAt(QWidget *window, QPoint global)
{
    QWidget *top = window->window();
    QWidget *child = top->childAt(top->mapFromGlobal(global));
    return child ? child : top;
}

void press(QWidget *window, QPoint global, Qt::MouseButton button)
{
    // The window manager gives the keyboard to the window clicked on.
    // A busy machine may take a moment: the press waits for it (a window
    // that never becomes active shows up in the checks of the keys that follow).
    // (A frame with nothing to type into passes the keys to the window it
    // holds, and the press goes to the frame all the same.)
    QWidget *top = window->window();
    QWidget *keys = shell::heldWindow(top) ? shell::heldWindow(top) : top;
    if (QApplication::activeWindow() != keys && !top->testAttribute(Qt::WA_ShowWithoutActivating)) {
        top->activateWindow();
        QCoreApplication::processEvents();
        if (top->windowType() != Qt::Popup)
            (void)QTest::qWaitFor([keys] { return QApplication::activeWindow() == keys; }, inputcheck::patience);
    }
    QWindow *w = handleOf(window);
    if (s_buttons == Qt::NoButton)
        s_pressed = w;
    s_last = w;
    s_buttons |= button;
    send(w, global, button, QEvent::MouseButtonPress);
}

void move(QPoint global)
{
    send(target(), global, Qt::NoButton, QEvent::MouseMove);
}

void release(QPoint global, Qt::MouseButton button)
{
    QWindow *w = target();
    s_buttons &= ~button;
    send(w, global, button, QEvent::MouseButtonRelease);
    if (s_buttons == Qt::NoButton)
        s_pressed = nullptr;
}

void drag(QWidget *window, QPoint from, QPoint to, int steps)
{
    press(window, from);
    for (int i = 1; i <= steps; ++i)
        move(from + (to - from) * i / steps);
    release(to);
}

void click(QWidget *window, QPoint global, Qt::MouseButton button)
{
    press(window, global, button);
    release(global, button);
}

QPoint centreOf(const QWidget *w) { return w->mapToGlobal(w->rect().center()); }

std::optional<QPoint> reachablePoint(const QWidget *target)
{
    QWidget *window = target->window();
    std::optional<QPoint> best;
    const QPoint middle = target->rect().center();
    for (int y = 0; y < target->height(); ++y) {
        for (int x = 0; x < target->width(); ++x) {
            const QPoint here(x, y);
            if (best && (here - middle).manhattanLength() >= (target->mapFromGlobal(*best) - middle).manhattanLength())
                continue;
            const QPoint atWindow = target->mapTo(window, here);
            if (!window->rect().contains(atWindow))
                continue;
            QWidget *under = widgetAt(window, window->mapToGlobal(atWindow));
            if (under == target || target->isAncestorOf(under))
                best = target->mapToGlobal(here);
        }
    }
    return best;
}

Landing middleLanding(QWidget *target)
{
    QWidget *window = target->window();
    const QPoint at = target->mapTo(window, target->rect().center());
    QWidget *under = window->childAt(at);
    if (!under)
        under = window;
    return {under, under->mapFrom(window, at)};
}

void clickOn(QWidget *target)
{
    const Landing l = middleLanding(target);
    QTest::mouseClick(l.under, Qt::LeftButton, {}, l.local);
}

} // namespace userinput
