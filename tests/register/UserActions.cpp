#include "UserActions.h"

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

void choose(QComboBox *box, const QString &text)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    clickAt(box->window(), box->mapTo(box->window(), arrow.center()));
    QAbstractItemView *list = box->view();
    QTRY_VERIFY(list->isVisible());
    const int row = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(row >= 0, qPrintable(text));
    const QModelIndex index = list->model()->index(row, box->modelColumn());
    list->scrollTo(index);
    const QPoint centre = list->visualRect(index).center();
    // The list takes no click in the first moment after it drops down (the
    // release of the click that dropped it); a user's next click comes later.
    for (int tries = 0; tries < 5 && list->isVisible(); ++tries) {
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        clickAt(list->window(), list->viewport()->mapTo(list->window(), centre));
    }
    QVERIFY(!list->isVisible());
}

void typeInto(QWidget *box, const QString &text)
{
    click(box);
    // What was there goes first: a box that completes what is typed takes
    // no Ctrl+A, so it loses its text letter by letter from the end.
    if (auto *combo = qobject_cast<QComboBox *>(box)) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        for (qsizetype i = combo->currentText().size(); i > 0; --i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    }
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void pickDate(QDateEdit *box, const QDate &date)
{
    // The box takes the focus as a click gives it; the date is set as its
    // calendar sets it (typing into its sections is the box's own affair).
    click(box);
    box->setDate(date);
}

void key(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

void type(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }

} // namespace ui
