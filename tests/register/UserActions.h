#pragma once
// The user's input path for the register's tests: presses go to the widget
// under the point, keys to the widget that has the focus.
#include "InputCheck.h"
#include "RealInput.h"

#include <QDate>
#include <QPoint>
#include <QString>

class QDateEdit;
class QTabWidget;
class QTableView;
class QWidget;

namespace ui {

// Presses and releases the left button at a point of `window`, on the
// widget a user would hit there.
using realinput::clickAt;
// The centre of a widget.
void click(QWidget *w);
void doubleClick(QWidget *w);
// A cell of a grid (model row and column).
void clickCell(QTableView *grid, int row, int column, bool doubleClick = false);
void clickTab(QTabWidget *tabs, int index);
// Puts the focus into a box with a click (its window active, the focus
// waited for) and types the text.
[[nodiscard]] bool typeInto(QWidget *box, const QString &text);
// Clicks into a date box and picks the date.
void pickDate(QDateEdit *box, const QDate &date);
// (Keys and the choice of a list item: RealInput.h.)

} // namespace ui
