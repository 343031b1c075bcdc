#pragma once
// The hand-over at the end of start-up, and the end of the program.
#include <QString>
#include <functional>

class QWidget;

namespace shell {

// The post-dated-cheque reminder over the next `days` days (modal, owned by
// the entry screen; returns when the user has closed it, or at once when
// nothing is due). Throws db::DbError when the cheques cannot be read.
void showReminder(int days);

// The window that shows the reminder: the register, which fills it in
// (nothing is shown while it is unset).
std::function<void(int days, QWidget *owner)> &reminderWindow();

// Shows the tool-bar window and the cheque entry screen it owns.
void showMainWindows();

// The entry screen's "Exit": asks the question with Yes and No; on Yes closes
// the image connection, then the main connection, and ends the program at
// once (no window's close or unload handler runs). False on any other answer.
bool exitWithQuestion(const QString &question);

} // namespace shell
