#pragma once
// Driving a form the way a user does: a click goes to the widget under the
// point where the user would press, keys go to the focused widget.
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace guiinput {

// Clicks the middle of `w` through whatever widget of its window is there.
inline bool click(QWidget *w)
{
    QWidget *window = w->window();
    const QPoint inWindow = w->mapTo(window, w->rect().center());
    QWidget *target = window->childAt(inWindow);
    if (!target)
        target = window;
    if (target != w && !w->isAncestorOf(target))
        return false;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, inWindow));
    return true;
}

// Types into the focused widget.
inline void type(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }
inline void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

} // namespace guiinput
