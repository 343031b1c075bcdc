#pragma once
// The hand-over at the end of start-up: the tool-bar window (frmMdi.h, which
// also places both main windows) and the entry screen.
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



} // namespace shell
