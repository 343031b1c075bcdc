#include "shell/MainWindows.h"

#include "core/SharedState.h"
#include "core/Reminder.h"
#include "entry/frmMain.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/FormUtil.h"
#include "shell/frmMdi.h"

#include <QDate>

namespace shell {

std::function<void(int days, QWidget *owner)> &reminderWindow()
{
    static std::function<void(int, QWidget *)> window;
    return window;
}

void showReminder(int days)
{
    // A reminder that cannot be read is said, and start-up goes on.
    try {
        if (reminderCount(days, QDate::currentDate(), gCompAutokey) == 0)
            return;
    } catch (const db::DbError &e) {
        dialogs::msgBox(e.message(), dialogs::Buttons::Ok, dialogs::Icon::Critical);
        return;
    }
    if (const auto &show = reminderWindow())
        show(days, frmMain::instance());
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
