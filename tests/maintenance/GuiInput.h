#pragma once
// Driving a form the way a user does: a click goes to the widget under the
// point where the user would press, keys go to the focused widget. Each
// helper returns whether it could do so; callers check it with QVERIFY.
#include "InputCheck.h"

#include <QApplication>
#include <QComboBox>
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

// Types into the focused widget.
[[nodiscard]] inline bool type(const QString &text)
{
    for (const QChar c : text) {
        QWidget *focus = inputcheck::focused();
        INPUT_CHECK(focus);
        QTest::keyClicks(focus, QString(c));
    }
    return true;
}
[[nodiscard]] inline bool key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = inputcheck::focused();
    INPUT_CHECK(focus);
    QTest::keyClick(focus, k, modifiers);
    return true;
}

// Chooses an item of a list with the keyboard, as a user does: the list's
// window active and the list focused before each key (a message box that
// has just closed may leave no window active yet, or take the activation
// back a moment later), then Home and Down until the item shows.
[[nodiscard]] inline bool choose(QComboBox *box, const QString &text)
{
    const auto ready = [box] {
        if (!inputcheck::waitForActive(box))
            return false;
        if (QApplication::focusWidget() != box)
            box->setFocus();
        return inputcheck::waitForFocus(box);
    };
    INPUT_CHECK(ready());
    INPUT_CHECK(key(Qt::Key_Home));
    for (int i = 0; i < box->count() && box->currentText() != text; ++i) {
        INPUT_CHECK(ready());
        INPUT_CHECK(key(Qt::Key_Down));
    }
    return box->currentText() == text;
}

} // namespace guiinput
