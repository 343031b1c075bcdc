/*
 * Edits one payee, either for the current company or for all companies, which is stored as company
 * key 0. As in the account editor, an empty lblRef means a new payee and a key means an existing
 * one, loaded by getDetails after the caller has set the label. Saving runs through store(), whose
 * result tells saveData and updateData whether to close. Esc drops the entries here, whereas the
 * account editor saves on Esc.
 */
#include "masters/frmAddParty.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/masters/Payees.h"
#include "masters/MasterUtil.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/modLang.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using formutil::make;
using formutil::setTwips;

frmAddParty::frmAddParty()
{
    setObjectName(QStringLiteral("frmAddParty"));
    setWindowTitle(QStringLiteral("New Party Name"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    formutil::resizeTwips(this, 6765, 2280);
    setFixedSize(size());

    Label1 = make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Party/Payee Name"));
    setTwips(Label1, 120, 240, 1600, 255);
    txtParty = make<QLineEdit>(this, QStringLiteral("txtParty"));
    QFont nameFont(QStringLiteral("MS Sans Serif"), 8);
    nameFont.setBold(true);
    txtParty->setFont(nameFont);
    setTwips(txtParty, 1800, 180, 4800, 315);
    CheckActive = make<QCheckBox>(this, QStringLiteral("CheckActive"), QStringLiteral("Active"));
    setTwips(CheckActive, 1800, 660, 1200, 255);
    // A new payee starts as active and, with the box below left unticked, belongs to the current
    // company only.
    CheckActive->setChecked(true);
    CheckAll = make<QCheckBox>(this, QStringLiteral("CheckAll"), QStringLiteral("Available in all Companies"));
    setTwips(CheckAll, 3120, 660, 3000, 255);
    lblRef = make<QLabel>(this, QStringLiteral("lblRef"));
    lblRef->hide();
    lbl1 = make<QLabel>(this, QStringLiteral("lbl1"));
    lbl1->hide();
    lbl2 = make<QLabel>(this, QStringLiteral("lbl2"), QStringLiteral("Please enter the payee's name."));
    lbl2->hide();

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    setTwips(Picture1, 0, 1620, 6765, 660);
    Command2 = make<QPushButton>(Picture1, QStringLiteral("Command2"), QStringLiteral("&Save"));
    setTwips(Command2, 3720, 120, 1335, 400);
    Command1 = make<QPushButton>(Picture1, QStringLiteral("Command1"), QStringLiteral("&Close"));
    setTwips(Command1, 5220, 120, 1335, 400);
    // Enter in the name box already saves through returnPressed. An automatic default button would
    // react to the same key press as well.
    for (QPushButton *b : {Command1, Command2})
        b->setAutoDefault(false);
    lblLong = masters::ui::addTooLongLabel(this);
    masters::ui::plainLabels(this);

    connect(Command1, &QPushButton::clicked, this, &frmAddParty::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmAddParty::Command2_Click);
    connect(txtParty, &QLineEdit::returnPressed, this, &frmAddParty::Command2_Click);

    ApplyTheme(this, Picture1, gTheme, gLangName);
    ApplyLanguage(gLangIndex, this);
    // lbl1 is created without a text, so the built-in message is used only if the label is still
    // empty at this point.
    if (lbl1->text().isEmpty())
        lbl1->setText(QStringLiteral("This party name exists already."));
    OpenCon();
    formutil::centreOnScreen(this);
}

void frmAddParty::getDetails()
{
    // An empty lblRef is not a number, so for a new payee the defaults stay.
    bool ok = false;
    const qint64 key = lblRef->text().toLongLong(&ok);
    if (!ok)
        return;
    try {
        const auto p = masters::loadPayee(gCon, key);
        // An unknown key leaves the entries unchanged, as does a database error.
        if (!p)
            return;
        CheckAll->setChecked(p->compKey == 0);
        txtParty->setText(p->name);
        CheckActive->setChecked(p->active);
    } catch (const db::DbError &) {
    }
}

// Returns true when the editor may close. On false a message has been shown and the entries stay
// for correction.
bool frmAddParty::store(qint64 key)
{
    masters::Payee p;
    p.key = key;
    p.name = txtParty->text();
    p.active = CheckActive->isChecked();
    // With company 3 current, ticked stores 0 and unticked stores 3. Unticking the box on a payee
    // of all companies therefore assigns it to the current one.
    p.compKey = CheckAll->isChecked() ? 0 : gCompAutokey;
    if (masters::ui::refuseTooLong(lblLong, {{Label1, txtParty}}))
        return false;
    // The current company is passed separately because p.compKey is 0 for a payee of all
    // companies.
    const masters::SaveOutcome out = masters::savePayee(gCon, p, gCompAutokey);
    switch (out.result) {
    case masters::SaveResult::Duplicate:
        dialogs::msgBox(lbl1->text());
        return false;
    case masters::SaveResult::Missing:
        dialogs::msgBox(lbl2->text());
        return false;
    case masters::SaveResult::Failed:
        dialogs::errorBox(dialogs::databaseErrorText, out.error);
        return false;
    case masters::SaveResult::TooLong: // said by the check above
        return false;
    // Results without a case of their own count as done and let the editor close, including a
    // payee that no longer exists.
    default:
        return true;
    }
}

void frmAddParty::saveData()
{
    // Key 0 stands for a new payee.
    if (store(0))
        unload();
}

void frmAddParty::updateData()
{
    // lblRef has to hold a number, since other text converts to 0, the key used for a new payee.
    if (store(lblRef->text().toLongLong()))
        unload();
}

void frmAddParty::Command2_Click()
{
    if (!lblRef->text().isEmpty())
        updateData();
    else
        saveData();
}

void frmAddParty::Command1_Click() { unload(); }

// QDialog calls this on Esc, so Esc closes without storing.
void frmAddParty::reject() { Command1_Click(); }

// Does not call QDialog's closeEvent, which would go through reject() and unload the form a second
// time.
void frmAddParty::closeEvent(QCloseEvent *e)
{
    e->accept();
    unload();
}
