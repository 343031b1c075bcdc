#include "UserActions.h"
#include "InputCheck.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace ui {

void clickAt(QWidget *window, QPoint pos, bool doubleClick)
{
    // The widget of this window under the point (windows of the test's
    // screen lie on one another, so the window is named, not found).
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

void click(QWidget *w) { clickAt(w->window(), w->mapTo(w->window(), w->rect().center())); }
void doubleClick(QWidget *w) { clickAt(w->window(), w->mapTo(w->window(), w->rect().center()), true); }

void clickCell(QTableView *grid, int row, int column, bool doubleClick)
{
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    const QPoint centre = grid->visualRect(index).center();
    clickAt(grid->window(), grid->viewport()->mapTo(grid->window(), centre), doubleClick);
}

void clickTab(QTabWidget *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    clickAt(tabs->window(), bar->mapTo(tabs->window(), bar->tabRect(index).center()));
}

bool choose(QComboBox *box, const QString &text)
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

bool typeInto(QWidget *box, const QString &text)
{
    INPUT_CHECK(inputcheck::waitForActive(box));
    click(box);
    INPUT_CHECK(inputcheck::waitForFocus(box));
    // What was there goes first: a box that completes what is typed takes
    // no Ctrl+A, so it loses its text letter by letter from the end.
    if (auto *combo = qobject_cast<QComboBox *>(box)) {
        INPUT_CHECK(key(Qt::Key_End));
        for (qsizetype i = combo->currentText().size(); i > 0; --i)
            INPUT_CHECK(key(Qt::Key_Backspace));
    } else {
        INPUT_CHECK(key(Qt::Key_A, Qt::ControlModifier));
    }
    return type(text);
}

void pickDate(QDateEdit *box, const QDate &date)
{
    // The box takes the focus as a click gives it; the date is set as its
    // calendar sets it (typing into its sections is the box's own affair).
    click(box);
    box->setDate(date);
}

bool key(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *focus = inputcheck::focused();
    INPUT_CHECK(focus);
    QTest::keyClick(focus, Qt::Key(key), modifiers);
    return true;
}

bool type(const QString &text)
{
    for (const QChar c : text) {
        QWidget *focus = inputcheck::focused();
        INPUT_CHECK(focus);
        QTest::keyClicks(focus, QString(c));
    }
    return true;
}

} // namespace ui
