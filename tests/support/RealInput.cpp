#include "RealInput.h"
#include "InputCheck.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace realinput {

bool type(const QString &text)
{
    for (const QChar c : text) {
        QWidget *receiver = inputcheck::focused();
        INPUT_CHECK(receiver);
        QTest::keyClick(receiver, c.toLatin1());
        QCoreApplication::processEvents();
    }
    return true;
}

bool typeText(const QString &text)
{
    for (const QChar c : text) {
        QWidget *receiver = inputcheck::focused();
        INPUT_CHECK(receiver);
        QTest::sendKeyEvent(QTest::Press, receiver, Qt::Key_unknown, QString(c), Qt::NoModifier);
        // The press may have moved the focus (or closed its window).
        receiver = inputcheck::focused();
        INPUT_CHECK(receiver);
        QTest::sendKeyEvent(QTest::Release, receiver, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCoreApplication::processEvents();
    }
    return true;
}

bool press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *receiver = inputcheck::focused();
    INPUT_CHECK(receiver);
    QTest::keyClick(receiver, key, modifiers);
    QCoreApplication::processEvents();
    return true;
}

bool clickInto(QWidget *target)
{
    INPUT_CHECK(click(target));
    return inputcheck::waitForFocus(target);
}

bool click(QWidget *target)
{
    INPUT_CHECK(inputcheck::activateForClick(target));
    QWidget *window = target->window();
    const QPoint atWindow = target->mapTo(window, target->rect().center());
    QWidget *under = window->childAt(atWindow);
    if (!under)
        under = window;
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(window, atWindow));
    QCoreApplication::processEvents();
    return true;
}

} // namespace realinput
