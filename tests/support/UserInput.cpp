#include "UserInput.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace userinput {

void clickOn(QWidget *target)
{
    QWidget *window = target->window();
    const QPoint at = target->mapTo(window, target->rect().center());
    QWidget *under = window->childAt(at);
    if (!under)
        under = window;
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(window, at));
}

void type(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus)
        QTest::keyClicks(focus, text);
}

} // namespace userinput
