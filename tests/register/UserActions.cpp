#include "UserActions.h"
#include "InputCheck.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace ui {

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

bool typeInto(QWidget *box, const QString &text)
{
    INPUT_CHECK(inputcheck::waitForActive(box));
    click(box);
    INPUT_CHECK(inputcheck::waitForFocus(box));
    // What was there goes first: a box that completes what is typed takes
    // no Ctrl+A, so it loses its text letter by letter from the end.
    if (auto *combo = qobject_cast<QComboBox *>(box)) {
        INPUT_CHECK(realinput::press(Qt::Key_End));
        for (qsizetype i = combo->currentText().size(); i > 0; --i)
            INPUT_CHECK(realinput::press(Qt::Key_Backspace));
    } else {
        INPUT_CHECK(realinput::press(Qt::Key_A, Qt::ControlModifier));
    }
    return realinput::type(text);
}

void pickDate(QDateEdit *box, const QDate &date)
{
    // The box takes the focus as a click gives it; the date is set as its
    // calendar sets it (typing into its sections is the box's own affair).
    click(box);
    box->setDate(date);
}

} // namespace ui
