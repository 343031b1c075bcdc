#pragma once
// The user's input path for the voucher form tests: keys go to the widget
// that has the focus, a click goes to the widget under the point.
#include "InputCheck.h"

#include <QPoint>
#include <QString>
#include <Qt>

class QTableWidget;
class QWidget;

namespace gui {

// Shows the window and makes it the active one.
[[nodiscard]] bool activate(QWidget *window);
// Clicks the point `at` of `target`, delivered to whatever widget of its
// window lies under that point.
void click(QWidget *target, QPoint at);
void click(QWidget *target); // its centre
void doubleClick(QWidget *target, QPoint at);
// Clicks a cell of a grid.
void clickCell(QTableWidget *grid, int row, int column);
void doubleClickCell(QTableWidget *grid, int row, int column);
// (Keys: RealInput.h.)
QWidget *focused();

// The visible captions of a window that their controls cut ("name: text").
QStringList cutCaptions(QWidget *window);

} // namespace gui
