#include "shell/MainWindows.h"

#include "core/SharedState.h"
#include "core/Reminder.h"
#include "shell/frmMdi.h"

#include <QDate>

namespace shell {

void showReminder(int days)
{
    const auto rows = reminderRows(days, QDate::currentDate(), gCompAutokey);
    Q_UNUSED(rows); // the register shows them once it is part of the program
}

void showMainWindows()
{
    frmMdi::instance()->show();
}

} // namespace shell
