/*
 * Edits one bank account, with lblRef deciding what Save does: empty inserts, a key updates that
 * account. A caller that wants an existing account writes its key into lblRef and then calls
 * getDetails. Both ways of saving meet in store(), which closes the editor or shows a message and
 * leaves the entries as typed. The company is handled by name throughout, so the company list has
 * to be filled before an account is loaded.
 */
#include "masters/frmAccount.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/masters/Accounts.h"
#include "masters/MasterUtil.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/modLang.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using formutil::make;
using formutil::setTwips;

frmAccount::frmAccount()
{
    setObjectName(QStringLiteral("frmAccount"));
    setWindowTitle(QStringLiteral("Create Bank Account"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    formutil::resizeTwips(this, 6405, 2880);
    setFixedSize(size());

    Label1 = make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Select Company"));
    setTwips(Label1, 120, 210, 1500, 255);
    cmbComp = make<QComboBox>(this, QStringLiteral("cmbComp"));
    cmbComp->setEditable(false);
    setTwips(cmbComp, 1680, 150, 4560, 315);
    Label2 = make<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Bank Code"));
    setTwips(Label2, 120, 600, 1500, 255);
    txtBcode = make<QLineEdit>(this, QStringLiteral("txtBcode"));
    setTwips(txtBcode, 1680, 560, 1800, 315);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2->setFont(bold);
    Label3 = make<QLabel>(this, QStringLiteral("Label3"), QStringLiteral("Bank Name"));
    setTwips(Label3, 120, 990, 1500, 255);
    txtBankName = make<QLineEdit>(this, QStringLiteral("txtBankName"));
    setTwips(txtBankName, 1680, 950, 4560, 315);
    Label4 = make<QLabel>(this, QStringLiteral("Label4"), QStringLiteral("Account No"));
    setTwips(Label4, 120, 1380, 1500, 255);
    txtAccNo = make<QLineEdit>(this, QStringLiteral("txtAccNo"));
    setTwips(txtAccNo, 1680, 1340, 3000, 315);
    Check1 = make<QCheckBox>(this, QStringLiteral("Check1"), QStringLiteral("Active"));
    Check1->setLayoutDirection(Qt::RightToLeft);
    setTwips(Check1, 4800, 1370, 1300, 255);
    // A new account starts as active; getDetails overwrites this for an existing one.
    Check1->setChecked(true);

    lblRef = make<QLabel>(this, QStringLiteral("lblRef"));
    lblRef->hide();
    // This label and the hidden ones after it hold the texts of the message boxes in store(),
    // which reads them when a message is due.
    lbl1 = make<QLabel>(this, QStringLiteral("lbl1"), QStringLiteral("The account could not be saved."));
    lbl1->hide();
    lbl2 = make<QLabel>(this, QStringLiteral("lbl2"),
                        QStringLiteral("Choose the company and enter the bank code and the account number."));
    lbl2->hide();
    lbl3 = make<QLabel>(this, QStringLiteral("lbl3"),
                        QStringLiteral("Another account of this company has the same bank code and account number."));
    lbl3->hide();
    lbl4 = make<QLabel>(this, QStringLiteral("lbl4"), QStringLiteral("The chosen company does not exist."));
    lbl4->hide();

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    setTwips(Picture1, 0, 2220, 6405, 660);
    Command2 = make<QPushButton>(Picture1, QStringLiteral("Command2"), QStringLiteral("&Save"));
    setTwips(Command2, 3360, 120, 1335, 400);
    Command1 = make<QPushButton>(Picture1, QStringLiteral("Command1"), QStringLiteral("&Close"));
    setTwips(Command1, 4860, 120, 1335, 400);
    // Without this, Enter in a text box could press a button of the dialog, saving or closing by
    // accident.
    for (QPushButton *b : {Command1, Command2})
        b->setAutoDefault(false);
    lblLong = masters::ui::addTooLongLabel(this);
    masters::ui::plainLabels(this);

    connect(Command1, &QPushButton::clicked, this, &frmAccount::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmAccount::Command2_Click);

    ApplyTheme(this, Picture1, gTheme, gLangName);
    ApplyLanguage(gLangIndex, this);
    OpenCon();
    // Done in the constructor so that getDetails finds the company names already in the box.
    addcomp();
    formutil::centreOnScreen(this);
}

void frmAccount::addcomp()
{
    cmbComp->clear();
    try {
        cmbComp->addItems(masters::companyNames(gCon));
    } catch (const db::DbError &) {
    }
    // No company is preselected, although adding items makes the first one current. The user has
    // to choose one, or store() passes an empty company name.
    cmbComp->setCurrentIndex(-1);
}

void frmAccount::getDetails()
{
    bool ok = false;
    // An empty lblRef fails the conversion, so the entries of a new account stay as they are.
    const qint64 key = lblRef->text().toLongLong(&ok);
    if (!ok)
        return;
    try {
        const auto e = masters::loadAccount(gCon, key);
        // If no account has this key, the entries are left unchanged, and so they are after a
        // database error.
        if (!e)
            return;
        // findText gives -1 for a company that is not in the list, which leaves the box without a
        // choice.
        cmbComp->setCurrentIndex(cmbComp->findText(e->companyName, Qt::MatchExactly));
        txtBcode->setText(e->bankCode);
        txtBankName->setText(e->bank);
        txtAccNo->setText(e->accNo);
        Check1->setChecked(e->active);
    } catch (const db::DbError &) {
    }
}

// A database error gives the same empty result as an unknown name, so a caller cannot tell the two
// apart.
std::optional<qint64> frmAccount::getCompAuto()
{
    try {
        return masters::companyKeyByName(gCon, cmbComp->currentText());
    } catch (const db::DbError &) {
        return std::nullopt;
    }
}

void frmAccount::store(qint64 key)
{
    masters::AccountEntry e;
    // With no company chosen the name is passed as empty text.
    e.companyName = cmbComp->currentIndex() >= 0 ? cmbComp->currentText() : QString();
    e.bankCode = txtBcode->text();
    e.bank = txtBankName->text();
    e.accNo = txtAccNo->text();
    e.active = Check1->isChecked();
    // Checked before anything is written, because only this check can name the box at fault and
    // put the focus there.
    if (masters::ui::refuseTooLong(lblLong, {{Label2, txtBcode}, {Label3, txtBankName}, {Label4, txtAccNo}}))
        return;
    // The pictures of the image database count for a new key when it is open.
    const masters::SaveOutcome out =
        masters::saveAccount(gCon, key, e, gUserAutokey, QDateTime::currentDateTime(), &gImgCon);
    // There is no default case: a result added to the enum later would leave the editor open
    // without a message until it gets a case here.
    switch (out.result) {
    // These three results close the editor without a message; the ones below keep it open so that
    // the entries can be corrected.
    case masters::SaveResult::Saved:
    case masters::SaveResult::NotFound: // the account is gone: nothing to write
    case masters::SaveResult::NothingToSave:
        unload();
        return;
    case masters::SaveResult::TooLong: // said above
        return;
    case masters::SaveResult::Missing:
        dialogs::msgBox(lbl2->text());
        return;
    case masters::SaveResult::Duplicate:
        dialogs::msgBox(lbl3->text());
        return;
    case masters::SaveResult::UnknownCompany:
        dialogs::msgBox(lbl4->text());
        return;
    case masters::SaveResult::Failed:
        // The database's own error text is passed along with the form's message.
        dialogs::errorBox(lbl1->text(), out.error);
        return;
    }
}

// Key 0 stands for a new account.
void frmAccount::saveData() { store(0); }

// lblRef has to hold a number: toLongLong() gives 0 for other text, and store() would take that as
// a new account.
void frmAccount::updateData() { store(lblRef->text().toLongLong()); }

void frmAccount::Command2_Click()
{
    // With lblRef empty the entries are inserted; with "17" they are saved to account 17.
    if (lblRef->text().isEmpty())
        saveData();
    else
        updateData();
}

// Closes without saving or asking, so changed entries are dropped.
void frmAccount::Command1_Click() { unload(); }

void frmAccount::keyPressEvent(QKeyEvent *e)
{
    // Esc saves, as the Save button does.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Returning here keeps the key from QDialog, which would answer Esc with reject() and so
        // save a second time.
        Command2_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Other ways in which QDialog cancels end here, and they save just as Esc does.
void frmAccount::reject() { Command2_Click(); }

// The base handler is left out on purpose of this rule: QDialog's closeEvent calls reject() on a
// visible dialog, and reject() saves here.
void frmAccount::closeEvent(QCloseEvent *e)
{
    // The title bar's close stores nothing.
    e->accept();
    unload();
}
