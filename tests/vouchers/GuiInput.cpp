/*
 * Sends Qt Test mouse events to the widget that lies under a point of the window, so a widget
 * covering the target receives the click in its place. The cell functions first turn a row and
 * column into a point of the grid and then take the same path. cutCaptions() sends nothing: it
 * compares the width of each caption with the room its control leaves.
 */
#include "GuiInput.h"
#include "InputCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

namespace gui {

namespace {

// The widget of the window under a point of `target`, and that point in its own coordinates.
std::pair<QWidget *, QPoint> under(QWidget *target, QPoint at)
{
    QWidget *window = target->window();
    const QPoint inWindow = target->mapTo(window, at);
    QWidget *hit = window->childAt(inWindow);
    // childAt() finds nothing on the window's bare background, so the window itself takes the
    // event.
    if (!hit)
        hit = window;
    return {hit, hit->mapFrom(window, inWindow)};
}

QPoint cellCentre(QTableWidget *grid, int row, int column)
{
    // Scrolling comes first, since the cell's rectangle depends on the scroll position. That
    // rectangle is in viewport coordinates; mapping it to the grid adds the headers and frame, so
    // (50, 15) in a viewport placed at (20, 25) becomes (70, 40).
    grid->scrollTo(grid->model()->index(row, column));
    const QRect r = grid->visualRect(grid->model()->index(row, column));
    return grid->viewport()->mapTo(grid, r.center());
}

} // namespace

bool activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return inputcheck::waitForActive(window);
}

void click(QWidget *target, QPoint at)
{
    const auto [hit, point] = under(target, at);
    QTest::mouseClick(hit, Qt::LeftButton, {}, point);
}

void click(QWidget *target) { click(target, target->rect().center()); }

void doubleClick(QWidget *target, QPoint at)
{
    const auto [hit, point] = under(target, at);
    QTest::mouseDClick(hit, Qt::LeftButton, {}, point);
}

void clickCell(QTableWidget *grid, int row, int column) { click(grid, cellCentre(grid, row, column)); }

void doubleClickCell(QTableWidget *grid, int row, int column)
{
    // The point is worked out once, but the widget under it is looked up again for the double
    // click, so an editor opened by the first click would receive it.
    const QPoint at = cellCentre(grid, row, column);
    click(grid, at);
    doubleClick(grid, at);
}

QWidget *focused() { return QApplication::focusWidget(); }

QStringList cutCaptions(QWidget *window)
{
    QStringList cut;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Asks whether the widget would show if `window` were shown, so the window need not be on
        // the screen.
        if (!w->isVisibleTo(window))
            continue;
        QString text;
        int room = w->width();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            text = label->text();
        } else if (auto *box = qobject_cast<QCheckBox *>(w)) {
            text = box->text();
            room -= w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w)
                  + w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            text = button->text();
            room -= 6;
        } else if (auto *frame = qobject_cast<QGroupBox *>(w)) {
            text = frame->title();
        }
        // Mnemonic marks take no width: "&Save" is measured as "Save". Widgets of other kinds have
        // no text here and are skipped.
        text.remove(u'&');
        if (text.isEmpty())
            continue;
        const int need = w->fontMetrics().horizontalAdvance(text);
        if (need > room)
            cut << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(w->objectName(), text).arg(need).arg(room);
    }
    return cut;
}

} // namespace gui
