#include "shell/MainWindows.h"

#include "core/SharedState.h"
#include "core/Reminder.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/EntryScreenLink.h"
#include "shell/WindowReturn.h"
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
        dialogs::errorBox(QStringLiteral("The post-dated cheques could not be read for the reminder."), e.message(),
                          dialogs::Icon::Exclamation);
        return;
    }
    if (const auto &show = reminderWindow())
        show(days, entryscreen::load());
}

void showMainWindows()
{
    // The cheque entry screen, owned by the tool-bar window; creating it
    // loads it (and picks the last account, which places both windows).
    QWidget *screen = entryscreen::load();
    if (entryscreen::currentAccount() == 0)
        placeMainWindows();
    frmMdi *toolbar = frmMdi::instance();
    toolbar->show();
    if (!screen)
        return;
    // The tool-bar window is the frame that holds the entry screen: the keys
    // it would take go to the screen.
    holdWindow(toolbar, screen);
    screen->show();
    // The keys go to the entry screen (its load sets its focus), or to a
    // window it opened while it loaded (the settings dialog when no cheque
    // printer is set), which hands them to the screen when it closes.
    activate(screen);
}

} // namespace shell
