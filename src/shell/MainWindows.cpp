#include "shell/MainWindows.h"

#include "core/SharedState.h"
#include "core/Reminder.h"
#include "core/ToolbarLayout.h"
#include "core/WindowPlacement.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "platform/twips/Twips.h"
#include "shell/EntryScreenLink.h"
#include "shell/FormUtil.h"
#include "shell/frmMdi.h"

#include <QDate>
#include <QGuiApplication>
#include <QScreen>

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
    frmMdi::instance()->show();
    if (screen)
        screen->show();
}

namespace {

// What the window manager adds round a window: known once it has framed
// it, assumed before; none where the platform frames nothing.
QMargins frameOf(const QWidget *w)
{
    const QRect f = w->frameGeometry(), g = w->geometry();
    if (!w->isVisible() && f == g)
        return placement::assumedFrame;
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

} // namespace

void placeMainWindows(bool keepEntry)
{
    if (!frmMdi::isLoaded())
        return;
    frmMdi *mdi = frmMdi::instance();
    if (mdi->isMinimized())
        return;
    QWidget *entry = entryscreen::window();
    const QScreen *screen = mdi->screen() ? mdi->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;

    placement::Input in;
    in.screen = screen->availableGeometry();
    in.verticalToolbar = toolbar::isVertical(settings::read(QStringLiteral("settings"), QStringLiteral("bar")));
    in.toolbarClient = mdi->layoutClientSize();
    in.toolbarFrame = frameOf(mdi);
    in.toolbarControls = twips::toPixelsX(toolbar::controlsWidth());
    if (entry) {
        in.entry = entry->frameGeometry().size();
        // The title strip above it, the rulers of design mode at its left.
        in.entryOutside = QMargins(twips::toPixelsX(400), twips::toPixelsY(1200), 0, 0);
        if (keepEntry && entry->isVisible())
            in.entryNow = entry->frameGeometry().topLeft();
    }
    const placement::Result r = placement::place(in);
    mdi->move(r.toolbarPos);
    mdi->resize(r.toolbarClient);
    if (entry)
        entry->move(r.entryPos); // its title strip and rulers follow it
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
