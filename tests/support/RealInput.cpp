#include "RealInput.h"
#include "InputCheck.h"
#include "UserInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWidget>

namespace realinput {

namespace {

// Clicks the middle of `target` as it shows in its window, on the widget
// under that point; false, saying so, when that is not the target or a
// widget inside it (another widget covers it).
bool clickMiddle(QWidget *target)
{
    const userinput::Landing l = userinput::middleLanding(target);
    if (l.under != target && !target->isAncestorOf(l.under)) {
        inputcheck::complain(
            __FILE__, __LINE__,
            QStringLiteral("%1 is covered by %2").arg(inputcheck::describe(target), inputcheck::describe(l.under)));
        return false;
    }
    QTest::mouseClick(l.under, Qt::LeftButton, Qt::NoModifier, l.local);
    return true;
}

} // namespace

bool type(const QString &text)
{
    for (const QChar c : text) {
        QWidget *receiver = inputcheck::focused();
        INPUT_CHECK(receiver);
        if (c.unicode() < 0x80)
            QTest::keyClick(receiver, char(c.unicode()));
        else // a key beyond ASCII, as a keyboard layout gives it
            QTest::sendKeyEvent(QTest::Click, receiver, Qt::Key_unknown, QString(c), Qt::NoModifier);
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

void clickAt(QWidget *window, QPoint pos, bool doubleClick)
{
    QWidget *target = window->childAt(pos);
    if (!target)
        target = window;
    const QPoint local = target->mapFrom(window, pos);
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, local);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, local);
    if (doubleClick) {
        QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, local);
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, local);
    }
    QCoreApplication::processEvents();
}

bool clickInto(QWidget *target)
{
    INPUT_CHECK(click(target));
    return inputcheck::waitForFocus(target);
}

bool click(QWidget *target)
{
    INPUT_CHECK(inputcheck::activateForClick(target));
    INPUT_CHECK(clickMiddle(target));
    QCoreApplication::processEvents();
    return true;
}

bool chooseByKeys(QComboBox *box, const QString &text)
{
    const auto ready = [box] {
        if (!inputcheck::waitForActive(box))
            return false;
        if (QApplication::focusWidget() != box)
            box->setFocus();
        return inputcheck::waitForFocus(box);
    };
    INPUT_CHECK(ready());
    INPUT_CHECK(press(Qt::Key_Home));
    for (int i = 0; i < box->count() && box->currentText() != text; ++i) {
        INPUT_CHECK(ready());
        INPUT_CHECK(press(Qt::Key_Down));
    }
    return box->currentText() == text;
}

bool chooseByMouse(QComboBox *box, const QString &text)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    clickAt(box->window(), box->mapTo(box->window(), arrow.center()));
    QAbstractItemView *list = box->view();
    INPUT_CHECK(QTest::qWaitFor([list] { return list->isVisible(); }, inputcheck::patience));
    const int row = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    INPUT_CHECK(row >= 0);
    const QModelIndex index = list->model()->index(row, box->modelColumn());
    list->scrollTo(index);
    const QPoint centre = list->visualRect(index).center();
    // The list takes no click in the first moment after it drops down (the
    // release of the click that dropped it); a user's next click comes later.
    for (int tries = 0; tries < 5 && list->isVisible(); ++tries) {
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        clickAt(list->window(), list->viewport()->mapTo(list->window(), centre));
    }
    INPUT_CHECK(!list->isVisible());
    return true;
}

bool chooseInDroppedList(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    INPUT_CHECK(index >= 0);
    if (box->isEditable()) {
        box->showPopup(); // the arrow at the box's right edge
    } else {
        // A dialog that closed goes first (its going may leave no window active).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        INPUT_CHECK(inputcheck::waitForActive(box));
        INPUT_CHECK(clickMiddle(box));
    }
    QAbstractItemView *view = box->view();
    INPUT_CHECK(QTest::qWaitFor([view] { return view->isVisible(); }, inputcheck::patience));
    // The list takes the keyboard: from its first item down to the one wanted.
    INPUT_CHECK(inputcheck::waitForFocus(view));
    INPUT_CHECK(press(Qt::Key_Home));
    for (int i = 0; i < index; ++i)
        INPUT_CHECK(press(Qt::Key_Down));
    INPUT_CHECK(press(Qt::Key_Return));
    INPUT_CHECK(QTest::qWaitFor([view] { return !view->isVisible(); }, inputcheck::patience));
    INPUT_CHECK(box->currentText() == text);
    return true;
}

} // namespace realinput
