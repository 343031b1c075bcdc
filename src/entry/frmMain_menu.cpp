// The entry screen's Bank menu and the commands behind its items and buttons.
#include "entry/frmMain.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/words/English.h"
#include "entry/EntryLinks.h"
#include "entry/frmFoil.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/MainWindows.h"
#include "shell/ProgramExit.h"
#include "shell/frmMdi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

// The menu owns the action, so nothing deletes it by hand. Items appear in the order of these
// calls, so moving a call in buildMenu moves the item on screen.
QAction *menuItem(QMenu *menu, const char *name, const QString &text)
{
    auto *a = new QAction(text, menu);
    a->setObjectName(QString::fromLatin1(name));
    menu->addAction(a);
    return a;
}

// A separator is an item with empty text and the separator flag. It still gets a name and is
// returned, so it can be hidden along with the items around it.
QAction *separator(QMenu *menu, const char *name)
{
    QAction *a = menuItem(menu, name, QString());
    a->setSeparator(true);
    return a;
}

QMenu *subMenu(QMenu *menu, const char *name, const QString &title)
{
    auto *m = new QMenu(title, menu);
    m->setObjectName(QString::fromLatin1(name));
    menu->addMenu(m);
    return m;
}

// These two texts double as the state of the tool-bar item: hideTool_Click compares the item's
// text with this one to choose what to do. Give the item no other text, or the next click takes
// the "show" branch.
const QString hideToolbarText = QStringLiteral("Hide Toolbar");

const QString showToolbarText = QStringLiteral("Show Toolbar");

} // namespace

// Creates the items from top to bottom, then connects them. The code that reads or changes the
// action pointers, such as hideTool_Click, relies on this having run first.
void frmMain::buildMenu()
{
    bank = new QMenu(QStringLiteral("Bank"), this);
    bank->setObjectName(QStringLiteral("bank"));
    newbank = menuItem(bank, "newbank", QStringLiteral("New Cheque Design"));
    ren = menuItem(bank, "ren", QStringLiteral("Clear"));
    addParty = menuItem(bank, "addParty", QStringLiteral("Add Party"));
    chpv = menuItem(bank, "chpv", QStringLiteral("Print Cheque+ PV"));
    ln1 = separator(bank, "ln1");
    sssss = subMenu(bank, "sssss", QStringLiteral("Select Bank"));
    // Two slots are made but only slot 0 is filled here; slot 1 stays null when this function
    // ends, so test a slot before using it.
    bankname.assign(2, nullptr);
    bankname[0] = menuItem(sssss, "bankname(0)", QStringLiteral("Bank Names"));
    connect(bankname[0], &QAction::triggered, this, [this] { bankname_Click(0); });
    ln2 = separator(bank, "ln2");
    createacc = menuItem(bank, "createacc", QStringLiteral("Create Bank Accounts"));
    chkAutoformat = menuItem(bank, "chkAutoformat", QStringLiteral("Select Cheque Design"));
    // Hidden, yet connected below like the others, so making it visible is enough to bring it into
    // use. The same goes for mbatch.
    chkAutoformat->setVisible(false);
    upData = menuItem(bank, "upData", QStringLiteral("Upgrade Data"));
    mnuSettings = menuItem(bank, "mnuSettings", QStringLiteral("Settings"));
    chDate = menuItem(bank, "chDate", QStringLiteral("Change Date Format"));
    // A single ampersand in a menu text marks the access key; the doubled one shows as one plain
    // "&".
    backup = menuItem(bank, "backup", QStringLiteral("Backup && Restore"));
    CompDet = menuItem(bank, "CompDet", QStringLiteral("Company Details"));
    ins = subMenu(bank, "ins", QStringLiteral("Insert"));
    apay = menuItem(ins, "apay", QStringLiteral("Account Payee"));
    noneg = menuItem(ins, "noneg", QStringLiteral("Non Negotiable"));
    // The keys themselves reach the screen's key handling; the menu only
    // shows them.
    apay->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    noneg->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    for (QAction *a : {apay, noneg}) {
        // Limits the shortcut to the widget that holds the action. Under Qt's default window
        // context, one key press could set off the action as well as the screen's own key
        // handling.
        a->setShortcutContext(Qt::WidgetShortcut);
        a->setCheckable(true);
    }
    rpt = menuItem(bank, "rpt", QStringLiteral("Reports"));
    ln5 = separator(bank, "ln5");
    mnuUser = subMenu(bank, "mnuUser", QStringLiteral("Manage User"));
    chgpass = menuItem(mnuUser, "chgpass", QStringLiteral("Change Password"));
    lnuser = separator(mnuUser, "lnuser");
    addUser = menuItem(mnuUser, "addUser", QStringLiteral("Add User"));
    bpr = subMenu(bank, "bpr", QStringLiteral("Batch Printing"));
    cbatch = menuItem(bpr, "cbatch", QStringLiteral("Create Batch") + QString(17, QLatin1Char(' ')));
    bprint = menuItem(bpr, "bprint", QStringLiteral("Batch Print"));
    impExcel = menuItem(bpr, "impExcel", QStringLiteral("Import From Excel"));
    mbatch = menuItem(bpr, "mbatch", QStringLiteral("Manual Batch "));
    mbatch->setVisible(false);
    ln12 = separator(bank, "ln12");
    hideTool = menuItem(bank, "hideTool", hideToolbarText);
    max = menuItem(bank, "max", QStringLiteral("Maximize") + QString(9, QLatin1Char(' ')));
    min = menuItem(bank, "min", QStringLiteral("Minimize"));
    abt = menuItem(bank, "abt", QStringLiteral("Contact Us"));
    ln11 = separator(bank, "ln11");
    // The padding is part of the text: 4 letters and 51 spaces make 55 characters. A comparison
    // with plain "Exit" would therefore fail; cbatch and max are padded in the same way.
    ext = menuItem(bank, "ext", QStringLiteral("Exit") + QString(51, QLatin1Char(' ')));

    connect(newbank, &QAction::triggered, this, &frmMain::newbank_Click);
    connect(ren, &QAction::triggered, this, &frmMain::ren_Click);
    connect(addParty, &QAction::triggered, this, &frmMain::addParty_Click);
    connect(chpv, &QAction::triggered, this, &frmMain::chpv_Click);
    connect(createacc, &QAction::triggered, this, &frmMain::createacc_Click);
    connect(chkAutoformat, &QAction::triggered, this, &frmMain::chkAutoformat_Click);
    connect(upData, &QAction::triggered, this, &frmMain::upData_Click);
    connect(mnuSettings, &QAction::triggered, this, &frmMain::mnuSettings_Click);
    connect(chDate, &QAction::triggered, this, &frmMain::chDate_Click);
    connect(backup, &QAction::triggered, this, &frmMain::backup_Click);
    connect(CompDet, &QAction::triggered, this, &frmMain::CompDet_Click);
    // A menu click has already switched the tick; the handlers decide it.
    connect(apay, &QAction::triggered, this, [this] {
        // Qt flips a checkable action before it emits triggered. Example: the item is unticked,
        // the click ticks it, this line unticks it, and apay_Click starts from the state before
        // the click. setChecked does not emit triggered, so this does not call itself again.
        apay->setChecked(!apay->isChecked());
        apay_Click();
    });
    connect(noneg, &QAction::triggered, this, [this] {
        noneg->setChecked(!noneg->isChecked());
        noneg_Click();
    });
    connect(rpt, &QAction::triggered, this, &frmMain::rpt_Click);
    connect(chgpass, &QAction::triggered, this, &frmMain::chgpass_Click);
    connect(addUser, &QAction::triggered, this, &frmMain::addUser_Click);
    connect(cbatch, &QAction::triggered, this, &frmMain::cbatch_Click);
    connect(bprint, &QAction::triggered, this, &frmMain::bprint_Click);
    connect(impExcel, &QAction::triggered, this, &frmMain::impExcel_Click);
    connect(mbatch, &QAction::triggered, this, &frmMain::mbatch_Click);
    connect(hideTool, &QAction::triggered, this, &frmMain::hideTool_Click);
    connect(max, &QAction::triggered, this, &frmMain::max_Click);
    connect(min, &QAction::triggered, this, &frmMain::min_Click);
    connect(abt, &QAction::triggered, this, &frmMain::abt_Click);
    connect(ext, &QAction::triggered, this, &frmMain::ext_Click);
}

void frmMain::addUser_Click() { entry::showUserList(); }
void frmMain::chgpass_Click() { entry::showPasswordChange(); }
void frmMain::chDate_Click() { entry::showDateFormat(this); }
// Opens the same list as addParty_Click, but passes null where the menu item passes this screen.
void frmMain::Command3_Click() { entry::showPartyList(nullptr); }
void frmMain::addParty_Click() { entry::showPartyList(this); }
void frmMain::createacc_Click() { entry::showAccountList(this); }
void frmMain::rpt_Click() { entry::showRegister(frmMdi::instance()); }
void frmMain::chpv_Click() { entry::showChequeAndVoucher(); }
void frmMain::chkAutoformat_Click() { entry::showDesignLibrary(); }
void frmMain::upData_Click() { entry::showUpgrade(); }
// A true result is taken to mean that the data was replaced, so what the windows show is out of
// date and has to be loaded again.
void frmMain::backup_Click()
{
    if (entry::showBackup(this))
        reloadAfterRestore();
}

// Only queues the work and returns before any of it has run. The queued function captures nothing
// and hangs on qApp rather than on this screen, because it deletes the screen halfway through.
void frmMain::reloadAfterRestore()
{
    // Not from within the screen's own menu, which is still on the stack.
    QTimer::singleShot(0, qApp, [] {
        // Every window was filled from the data the restore replaced. Those
        // that list data close, each by its own way out (a batch between two
        // rows finishes the row first).
        QList<QPointer<QWidget>> others;
        // Windows are collected first and closed afterwards, since closing one can delete or hide
        // others. The tool-bar window stays open, and the entry screen and its strip are left out
        // because they are unloaded separately below.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != frmMdi::instance() && !(frmMain::isLoaded() && w == frmMain::instance())
                && !(frmFoil::isLoaded() && w == frmFoil::instance()))
                others.append(w);
        // A QPointer turns null when its window is deleted, and a window may have been hidden by
        // an earlier close in this loop, so both are tested again just before closing.
        for (const QPointer<QWidget> &w : others)
            if (w && w->isVisible())
                w->close();
        // The screen and its title strip load again as after a login: the
        // remembered account when the restored data holds it, else none,
        // and the payees and totals of the restored data.
        frmFoil::unload();
        if (frmMain::isLoaded())
            delete frmMain::instance(); // its unload closes both connections
        // Has to follow the delete above: the old screen closes both connections as it goes, and
        // would close freshly opened ones too. It also has to come before showMainWindows, whose
        // windows load from the restored data.
        OpenCon();
        OpenImageCon();
        shell::showMainWindows();
    });
}
void frmMain::cbatch_Click() { entry::showBatches(this); }
void frmMain::bprint_Click() { entry::showBatchPrint(frmMdi::instance()); }
// Import opens through the same call as Batch Print; only the argument differs, this screen here
// and the tool-bar window there.
void frmMain::impExcel_Click() { entry::showBatchPrint(this); }
void frmMain::mbatch_Click() { entry::showManualBatch(); }
void frmMain::abt_Click() { entry::showAbout(this); }

// The item is not disabled for users without the right. The right is asked for at each click, so a
// changed gUserType counts at once.
void frmMain::CompDet_Click()
{
    if (!entry::mayOpenCompanyDetails(gUserType)) {
        dialogs::msgBox(QStringLiteral("Sorry....No permission to access the Company Details"));
        return;
    }
    entry::showCompanyList();
}

void frmMain::mnuSettings_Click()
{
    // An empty Label6 means that no account is shown; the dialog then gets the name "Default" and
    // key 0 in place of an account's name and key.
    if (!Label6->text().isEmpty())
        entry::showSettingsDialog(this, Label6->text(), shownAccAutokey);
    else
        entry::showSettingsDialog(this, QStringLiteral("Default"), 0);
}

// The item's text and the tool bar have to change together. Example: with "Hide Toolbar" showing,
// a click hides the bar and sets "Show Toolbar", so the next click takes the other branch. Code
// that shows the bar by another way must reset the text, as minimiseWithoutTray does.
void frmMain::hideTool_Click()
{
    // The tool-bar window stores "mdi"/"hide" itself.
    if (hideTool->text() == hideToolbarText) {
        frmMdi::instance()->hideToolbar();
        hideTool->setText(showToolbarText);
    } else {
        frmMdi::instance()->showToolbar();
        hideTool->setText(hideToolbarText);
    }
}

// All three must hold: the icon object exists, it is shown, and the desktop has a tray at all.
// Callers hide the windows outright only when this is true, since the tray icon is then still
// there for the user.
bool frmMain::hasTray() const
{
    return Tray && Tray->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void frmMain::min_Click()
{
    frmFoil *f = frmFoil::instance();
    if (hasTray()) {
        f->hide();
        hide();
        return;
    }
    minimiseWithoutTray();
}

// Without a tray the tool-bar window is minimised, which leaves the program
// in the task bar and under Alt+Tab; the entry screen and its strip hide with
// it and come back when it is restored. A hidden tool-bar window is shown
// minimised.
void frmMain::minimiseWithoutTray()
{
    // A true result means that a hidden tool bar has been brought back, so the item must offer to
    // hide it again.
    if (frmMdi::instance()->minimizeToolbar())
        hideTool->setText(hideToolbarText);
}

// Restores the screen to its normal size rather than filling the display, and so undoes min_Click
// and Command4_Click. The state is cleared before show(), because a screen still flagged as
// minimised would come back minimised.
void frmMain::max_Click()
{
    setWindowState(Qt::WindowNoState);
    show();
    showFoil();
}

// Does nothing in design mode. With a tray it differs from min_Click in also setting the minimised
// flag, added with OR so that other state flags survive; max_Click clears it.
void frmMain::Command4_Click()
{
    if (designMode)
        return;
    if (!hasTray()) {
        minimiseWithoutTray();
        return;
    }
    frmFoil::instance()->hide();
    setWindowState(windowState() | Qt::WindowMinimized);
    hide();
}

void frmMain::ext_Click()
{
    shell::exitWithQuestion(lblExit->text());
}

words::WordsResult frmMain::GetFigures(const QString &digits) { return words::GetFigures(digits); }

void frmMain::SetComboBoxHeight(QComboBox *combo, int height)
{
    if (combo)
        combo->setGeometry(combo->x(), combo->y(), combo->width(), height);
}

// Only schedules a repaint; no data is read again. The list type is spelled out because the
// pointers are of different widget classes, from which a bare braced list could not deduce one
// type.
void frmMain::cmbRefresh()
{
    for (QWidget *w : std::initializer_list<QWidget *>{Command1, Command2, Command3, txtCno})
        w->update();
}

// Removes at most one row, whatever the letter case of the name: if three rows match, two remain.
// With no match the inner SELECT yields NULL, which equals no rowid, so nothing is deleted. A
// database error ends in a message box and is not passed on to the caller.
void frmMain::deleteSet(const QString &bankName)
{
    try {
        gCon.exec(QStringLiteral("DELETE FROM settings WHERE rowid = (SELECT rowid FROM settings "
                                 "WHERE settings = ? COLLATE NOCASE_U LIMIT 1)"),
                  bankName);
    } catch (const db::DbError &e) {
        dialogs::errorBox(dialogs::databaseErrorText, e.message());
    }
}

// Tells whether det holds at least one row for the bank; LIMIT 1 stops at the first, as the number
// does not matter. After a database error the message is shown and the answer is false.
bool frmMain::checkTrans(const QString &bankName)
{
    try {
        return gCon.scalar(QStringLiteral("SELECT 1 FROM det WHERE bank = ? COLLATE NOCASE_U LIMIT 1"), bankName)
            .isValid();
    } catch (const db::DbError &e) {
        dialogs::errorBox(dialogs::databaseErrorText, e.message());
        return false;
    }
}
