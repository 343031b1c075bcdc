#pragma once
// The user's input path for the register's tests: presses go to the widget
// under the point, keys to the widget that has the focus.
#include "InputCheck.h"

#include <QDate>
#include <QPoint>
#include <QString>

class QComboBox;
class QDateEdit;
class QTabWidget;
class QTableView;
class QWidget;

namespace ui {

// Presses and releases the left button at a point of `window`, on the
// widget a user would hit there.
void clickAt(QWidget *window, QPoint pos, bool doubleClick = false);
// The centre of a widget.
void click(QWidget *w);
void doubleClick(QWidget *w);
// A cell of a grid (model row and column).
void clickCell(QTableView *grid, int row, int column, bool doubleClick = false);
void clickTab(QTabWidget *tabs, int index);
// Drops the list of a combo box down and picks the item with this text.
[[nodiscard]] bool choose(QComboBox *box, const QString &text);
// Puts the focus into a box with a click (its window active, the focus
// waited for) and types the text.
[[nodiscard]] bool typeInto(QWidget *box, const QString &text);
// Clicks into a date box and picks the date.
void pickDate(QDateEdit *box, const QDate &date);
// A key, or text, to the widget with the focus (waited for a few seconds);
// false, with nothing sent, when no widget holds it.
[[nodiscard]] bool key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
[[nodiscard]] bool type(const QString &text);

} // namespace ui
