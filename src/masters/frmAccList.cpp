/*
 * Shows the accounts of the company in gCompAutokey and passes the chosen key on, either to the
 * account editor or through gSelAccAutokey to the caller of openSelect. The key travels in grid
 * column 0 and as the data of each search box item. Whether Command4 is enabled is the only record
 * of the mode. gListRow carries a row number across refills: handlers set it before they leave the
 * list, and formActivate highlights that row after filling the grid again.
 */
#include "masters/frmAccList.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/masters/Accounts.h"
#include "masters/EntryHooks.h"
#include "masters/MasterUtil.h"
#include "masters/frmAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/WindowReturn.h"
#include "shell/modLang.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using formutil::make;
using formutil::setTwips;

namespace {
// Section and key under which the Show All choice is kept, as "1" or "0".
const QString showSection = QStringLiteral("SecShow");
const QString showKey = QStringLiteral("Key");
} // namespace

frmAccList::frmAccList()
{
    setObjectName(QStringLiteral("frmAccList"));
    setWindowTitle(QStringLiteral("Account List"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(formutil::fontOf("Tahoma", 8.25));
    formutil::resizeTwips(this, 8760, 5280);
    setFixedSize(size());

    Label1 = make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Search"));
    setTwips(Label1, 120, 180, 900, 255);
    Combo1 = make<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    setTwips(Combo1, 1080, 120, 4200, 315);
    Command5 = make<QPushButton>(this, QStringLiteral("Command5"), QStringLiteral("Find"));
    setTwips(Command5, 5400, 105, 1000, 345);

    FG = make<QTableWidget>(this, QStringLiteral("FG"));
    setTwips(FG, 60, 540, 8640, 4020);
    lbl1 = make<QLabel>(this, QStringLiteral("lbl1"), QStringLiteral("Select a bank account from the list."));
    lbl1->hide();
    lbl2 = make<QLabel>(this, QStringLiteral("lbl2"));
    lbl2->hide();

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    setTwips(Picture1, 0, 4620, 8760, 660);
    chkAll = make<QCheckBox>(Picture1, QStringLiteral("chkAll"), QStringLiteral("Show All"));
    setTwips(chkAll, 120, 180, 1300, 255);
    Command4 = make<QPushButton>(Picture1, QStringLiteral("Command4"), QStringLiteral("&Select"));
    setTwips(Command4, 2640, 120, 1335, 400);
    Command3 = make<QPushButton>(Picture1, QStringLiteral("Command3"), QStringLiteral("&Add New"));
    setTwips(Command3, 4140, 120, 1335, 400);
    Command2 = make<QPushButton>(Picture1, QStringLiteral("Command2"), QStringLiteral("&Edit"));
    setTwips(Command2, 5640, 120, 1335, 400);
    Command1 = make<QPushButton>(Picture1, QStringLiteral("Command1"), QStringLiteral("&Close"));
    setTwips(Command1, 7140, 120, 1335, 400);
    // Keeps Enter from pressing one of these buttons just because the dialog made it its default.
    for (QPushButton *b : {Command1, Command2, Command3, Command4, Command5})
        b->setAutoDefault(false);
    masters::ui::plainLabels(this);

    connect(Command1, &QPushButton::clicked, this, &frmAccList::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmAccList::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmAccList::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmAccList::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmAccList::Command5_Click);
    connect(FG, &QTableWidget::cellDoubleClicked, this, &frmAccList::FG_DblClick);
    connect(chkAll, &QCheckBox::clicked, this, &frmAccList::chkAll_Click);
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, &frmAccList::Combo1_Click);

    // Loading
    ApplyTheme(this, Picture1, gTheme, gLangName);
    ApplyLanguage(gLangIndex, this);
    // The built-in titles serve only if the label is still empty here. They have to be in place
    // before addFG, because setfg takes the column titles from this label.
    if (lbl2->text().isEmpty())
        lbl2->setText(QStringLiteral("Key|No.|Bank Code|Bank Name|Account No|Active||"));
    OpenCon();
    addFG();
    masters::ui::clearSelection(FG);
    // Any stored value other than "1" counts as off. setChecked() does not emit clicked(), so the
    // handler is called by hand to fill the grid again with the restored choice.
    const bool all = settings::read(showSection, showKey) == QLatin1String("1");
    if (all != chkAll->isChecked()) {
        chkAll->setChecked(all);
        chkAll_Click();
    }
}

void frmAccList::openManaging(QWidget *owner)
{
    frmAccList *list = instance();
    // This is what puts the list into managing mode, as selectMode() looks at nothing else.
    list->Command4->setEnabled(false);
    masters::ui::setOwner(list, owner);
    list->show();
    shell::activate(list);
}

void frmAccList::setSelectMode()
{
    // The text is added to the present caption, so call this once per instance. Select keeps the
    // enabled state it has from the constructor, which makes selectMode() true.
    setWindowTitle(windowTitle() + QStringLiteral("- Select a Bank"));
    Command2->setEnabled(false);
    Command3->setEnabled(false);
}

qint64 frmAccList::openSelect(QWidget *owner)
{
    // Cleared first, so that closing without a choice returns 0 and not the key of an earlier
    // selection.
    gSelAccAutokey = 0;
    frmAccList *list = instance();
    list->setSelectMode();
    masters::ui::setOwner(list, owner);
    list->setWindowModality(Qt::ApplicationModal);
    // Blocks until the list has closed. The result is then read from the global, so the list
    // itself is not needed any more.
    list->exec();
    return gSelAccAutokey;
}

bool frmAccList::selectMode() const { return Command4->isEnabled(); }

void frmAccList::setfg()
{
    // Column 0 holds the key and is one twip wide, which keeps it practically out of sight. There
    // are eight widths for the eight titles of the default text, the last two of which are empty.
    masters::ui::setupGrid(FG, lbl2->text(), {1, 600, 1500, 2800, 2200, -1, -1, 800}, 300);
}

void frmAccList::addFG()
{
    // setfg also empties the grid, so a refill never doubles rows, but it drops the selection too.
    // A database error is swallowed without a message.
    setfg();
    try {
        // "No." is a running number in list order, not the key: accounts with keys 7 and 12 show
        // as 1 and 2.
        int n = 0;
        for (const masters::AccountRow &r : masters::listAccounts(gCon, gCompAutokey, chkAll->isChecked())) {
            masters::ui::appendRow(FG, {QString::number(r.key), QString::number(++n), r.bankCode, r.bank, r.accNo,
                                        r.active ? QStringLiteral("Yes") : QStringLiteral("No")});
        }
    } catch (const db::DbError &) {
    }
}

void frmAccList::addCombo()
{
    Combo1->clear();
    try {
        for (const auto &choice : masters::accountChoices(gCon, gCompAutokey))
            Combo1->addItem(choice.first, choice.second);
    } catch (const db::DbError &) {
    }
    // Each item carries its key as data, so sorting moves text and key together.
    Combo1->model()->sort(0);
    // A combo box makes its first added item current, so the choice is taken back to none.
    Combo1->setCurrentIndex(-1);
}

void frmAccList::formActivate()
{
    // The refill has to come before the highlight, because it drops the selection. If gListRow is
    // 5 and only 4 rows are left, no row is highlighted.
    addFG();
    addCombo();
    masters::ui::highlightRow(FG, gListRow);
    // Show All stands on the bottom bar in white.
    QPalette pal = chkAll->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    chkAll->setPalette(pal);
}

void frmAccList::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    formutil::centreOnScreen(this);
    formActivate();
}

void frmAccList::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    // ActivationChange arrives on losing the activation as well; only gaining it, while visible,
    // refills the list.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        formActivate();
}

void frmAccList::Combo1_Click()
{
    if (Combo1->currentIndex() < 0)
        return;
    const qint64 key = Combo1->currentData().toLongLong();
    // Rows are matched by key, not by text. If the grid does not show the account, the present
    // selection stays.
    for (int row = 1; row <= FG->rowCount(); ++row) {
        if (masters::ui::cellText(FG, row, 0).toLongLong() == key) {
            masters::ui::highlightRow(FG, row);
            return;
        }
    }
}

void frmAccList::openEditor(qint64 key)
{
    frmAccount *editor = frmAccount::instance();
    // getDetails reads the key from lblRef, so the label is set first.
    editor->lblRef->setText(QString::number(key));
    editor->getDetails();
    // Changing the owner can hide the editor, so it is done before showEditor. The callback may
    // capture `this`, as it runs only while the list still exists.
    masters::ui::setOwner(editor, nullptr);
    masters::ui::showEditor(editor, this, [this] { formActivate(); });
}

void frmAccList::Command5_Click()
{
    if (Combo1->currentIndex() < 0)
        return;
    const qint64 key = Combo1->currentData().toLongLong();
    // May be 0 when no row is selected; highlightRow then does nothing on the next activation.
    gListRow = masters::ui::selectedRow(FG);
    if (selectMode()) {
        // Stored before the list unloads, since openSelect returns this value afterwards.
        gSelAccAutokey = key;
        unload();
    } else {
        openEditor(key);
    }
}

void frmAccList::Command2_Click()
{
    const int row = masters::ui::selectedRow(FG);
    if (row == 0)
        return;
    gListRow = row;
    openEditor(masters::ui::cellText(FG, row, 0).toLongLong());
}

void frmAccList::Command3_Click()
{
    // lblRef is not set here. In a newly built editor it is empty, which makes Save insert a new
    // account.
    frmAccount *editor = frmAccount::instance();
    masters::ui::showEditor(editor, this, [this] { formActivate(); });
}

void frmAccList::Command4_Click()
{
    const int row = masters::ui::selectedRow(FG);
    if (row == 0) {
        dialogs::msgBox(lbl1->text());
        return;
    }
    gSelAccAutokey = masters::ui::cellText(FG, row, 0).toLongLong();
    unload();
}

void frmAccList::FG_DblClick()
{
    // In managing mode a double click does nothing.
    if (!selectMode())
        return;
    const int row = masters::ui::selectedRow(FG);
    if (row == 0)
        return;
    gListRow = row;
    gSelAccAutokey = masters::ui::cellText(FG, row, 0).toLongLong();
    unload();
}

void frmAccList::chkAll_Click()
{
    // Saved at every click, so the next list that is built starts with the same choice.
    settings::save(showSection, showKey, chkAll->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    addFG();
}

void frmAccList::Command1_Click()
{
    unload();
    // Uses nothing of this object, so it can run after the unload.
    masters::entry::callAdmenu();
}

// QDialog turns Esc into reject(), which thus acts as the Close button.
void frmAccList::reject() { Command1_Click(); }

// The base handler is not called: QDialog's own closeEvent calls reject() on a visible dialog, and
// that would rebuild the menu.
void frmAccList::closeEvent(QCloseEvent *e)
{
    // The title bar's close: no menu rebuild.
    e->accept();
    unload();
}
