#include "RealInput.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace realinput {

namespace {

QWidget *receiver()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        qFatal("no widget has the keyboard focus");
    return w;
}

} // namespace

void type(const QString &text)
{
    for (const QChar c : text) {
        QTest::keyClick(receiver(), c.toLatin1());
        QCoreApplication::processEvents();
    }
}

void typeText(const QString &text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, receiver(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, receiver(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCoreApplication::processEvents();
    }
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(receiver(), key, modifiers);
    QCoreApplication::processEvents();
}

void click(QWidget *target)
{
    QWidget *window = target->window();
    const QPoint atWindow = target->mapTo(window, target->rect().center());
    QWidget *under = window->childAt(atWindow);
    if (!under)
        under = window;
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(window, atWindow));
    QCoreApplication::processEvents();
}

} // namespace realinput
