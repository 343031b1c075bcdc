#pragma once
// The hand-over at the end of start-up.

namespace shell {

// The post-dated-cheque reminder over the next `days` days (modal; returns
// when the user has closed it, or at once when nothing is due).
void showReminder(int days);

// Shows the tool-bar window and the cheque entry screen it owns.
void showMainWindows();

} // namespace shell
