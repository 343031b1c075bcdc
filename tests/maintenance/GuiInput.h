#pragma once
// Driving a form the way a user does: a click goes to the widget under the
// point where the user would press, keys go to the focused widget. Each
// helper returns whether it could do so; callers check it with QVERIFY.
#include "InputCheck.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace guiinput {

// Clicks the middle of `w` through whatever widget of its window is there;
// false when another widget covers that point.
[[nodiscard]] inline bool click(QWidget *w)
{
    QWidget *window = w->window();
    const QPoint inWindow = w->mapTo(window, w->rect().center());
    QWidget *target = window->childAt(inWindow);
    if (!target)
        target = window;
    if (target != w && !w->isAncestorOf(target)) {
        inputcheck::complain(__FILE__, __LINE__,
                             QStringLiteral("%1 covers %2").arg(inputcheck::describe(target), inputcheck::describe(w)));
        return false;
    }
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, inWindow));
    return true;
}

// Clicks into a box as a user does to type there: its window made active
// first, then the click, then the focus in the box, waited for.
[[nodiscard]] inline bool clickInto(QWidget *w)
{
    return inputcheck::waitForActive(w) && click(w) && inputcheck::waitForFocus(w);
}

// Keys and the choice of a list item: RealInput.h.

} // namespace guiinput
