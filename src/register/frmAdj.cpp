/*
 * Supplies what the shared cheque dialog leaves to the issued side: its measures and captions, its
 * messages, the duplicate question and printing. One instance serves both uses: openNew runs it
 * modally without an owner, openEdit shows it modeless for a row. After a duplicate,
 * passesDuplicateTest may store the cheque itself through goAdd, and it still returns false so
 * that the caller does not store it again.
 */
#include "register/frmAdj.h"

#include "core/SharedState.h"
#include "platform/dialogs/Dialogs.h"
#include "register/Owners.h"
#include "register/Reprint.h"
#include "shell/FormUtil.h"
#include "shell/WindowReturn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using formutil::make;

namespace {

const ChequeDialog::Params params{reg::ChequeSide::Issued, QStringLiteral("frmAdj"), QStringLiteral("Cheque Issued"),
                                  6315, 5010, QStringLiteral("Bank Name"), QStringLiteral("Pay Against"),
                                  1800, 3120, 4560, true, true, true};

QLabel *hiddenLabel(QWidget *form, const QString &name, const QString &text)
{
    QLabel *l = make<QLabel>(form, name, text);
    l->setTextFormat(Qt::PlainText);
    l->hide();
    return l;
}

} // namespace

frmAdj::frmAdj()
    : ChequeDialog(params)
{
    lbl1 = hiddenLabel(this, QStringLiteral("lbl1"), QStringLiteral("Enter a valid bank name"));
    lbl2 = hiddenLabel(this, QStringLiteral("lbl2"), QStringLiteral("Please select a status"));
    lbl3 = hiddenLabel(this, QStringLiteral("lbl3"),
                       QStringLiteral("This cheque number is already recorded for this account. "
                                      "Store the cheque with the number 0?"));
    connect(Command4, &QPushButton::clicked, this, &frmAdj::Command4_Click);
    connect(chkSec, &QCheckBox::clicked, this, &frmAdj::chkSec_Click);
}

void frmAdj::Form_Load() { loadDialog(); }

void frmAdj::openNew(const QDate &date)
{
    // A nonzero key means an edit is under way. Setting the date below would change that row's
    // boxes, so the edit only comes forward.
    if (isLoaded() && instance()->key() != 0) {
        shell::activate(instance());
        return;
    }
    frmAdj *f = instance();
    f->dts->setDate(date);
    reg::setOwner(f, nullptr);
    f->exec();
}

void frmAdj::openEdit(qint64 key, QWidget *owner) { instance()->showEdit(key, owner); }

QString frmAdj::unknownAccountText() const { return lbl1->text(); }
QString frmAdj::noStatusText() const { return lbl2->text(); }
QString frmAdj::amountBase() const { return gRepFractionBase; }

bool frmAdj::passesDuplicateTest(qint64 accAutokey, const Money &amount)
{
    if (!reg::issuedNumberExists(gCon, gCompAutokey, accAutokey, reg::chequeNoValue(txtCno->text())))
        return true;
    // Yes keeps the cheque with the number 0; the boxes stay as they are.
    if (dialogs::msgBox(lbl3->text(), dialogs::Buttons::YesNo) == dialogs::Answer::Yes)
        goAdd(accAutokey, amount);
    return false;
}

void frmAdj::goAdd(qint64 accAutokey, const Money &amount) { writer().addIssued(entry(), accAutokey, amount, true); }

// Ticking the box sets the date that frmRep's Security Cheque tab asks for. Unticking it does not
// bring the earlier date back.
void frmAdj::chkSec_Click()
{
    if (chkSec->isChecked())
        dts->setDate(QDate(2000, 1, 1));
}

void frmAdj::Command4_Click()
{
    if (Combo2->currentText().isEmpty() && Combo1->currentText().isEmpty() && txtRef->toPlainText().isEmpty())
        return;
    // reprintCheque makes this test too, but by then the dialog would be gone and its boxes lost.
    if (reg::entryDesigning()) {
        dialogs::msgBox(reg::designModeMessage);
        return;
    }
    // The boxes are copied out before unload, after which the form must not be touched. The amount
    // goes as typed text, so cheque.amount stays unset.
    reg::Reprint cheque;
    cheque.accBank = Combo2->currentText();
    cheque.payee = Combo1->currentText();
    cheque.date = dts->date();
    cheque.amountText = Text1->text();
    cheque.reference = txtRef->toPlainText();
    cheque.chequeNo = txtCno->text();
    // The dialog goes first; what was not saved is dropped.
    done(QDialog::Rejected);
    unload();
    reg::reprintCheque(cheque);
}
