#include "shell/MainWindows.h"

#include "core/SharedState.h"
#include "core/Reminder.h"
#include "entry/frmMain.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/FormUtil.h"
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
    // The cheque entry screen, owned by the tool-bar window; creating it
    // loads it (and picks the last account).
    frmMain *screen = frmMain::instance();
    if (!screen->isVisible() && screen->MBankauto == 0)
        formutil::centreOnScreen(screen);
    screen->show();
}

bool exitWithQuestion(const QString &question)
{
    if (dialogs::msgBox(question, dialogs::Buttons::YesNo) != dialogs::Answer::Yes)
        return false;
    gImgCon.close();
    gCon.close();
    dialogs::endProgram(0);
    return true;
}

} // namespace shell
