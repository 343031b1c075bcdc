#pragma once
// Input the way a user gives it: a click goes to whatever widget lies under
// the point of the window where the user presses, keys go to the widget
// that has the focus.
#include <QString>

class QWidget;

namespace userinput {

// Clicks (left button) at the centre of `target`, as seen in its window:
// the press goes to the widget under that point.
void clickOn(QWidget *target);
// Types the text into the focus widget, key by key.
void type(const QString &text);

} // namespace userinput
