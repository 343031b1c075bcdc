/*
 * Runs the entry dialog for one cheque, issued or received, with its captions, sizes and optional
 * parts taken from Params. The hidden Label4 holds the row's key: with a key, Save updates that
 * row and closes; without one, Save adds a row and stays open for the next. The account, amount
 * and number boxes are checked or rewritten when the focus leaves them, and Command1_Click checks
 * the whole entry again before anything is written through reg::Writer. For issued cheques the
 * chosen account also sets the shared gRepFractionBase. m_closing is set before the dialog
 * unloads, so that the focus changes of closing start no more checks.
 */
#include "register/ChequeDialog.h"

#include "core/MainMod.h"
#include "core/Schema.h"
#include "core/SharedState.h"
#include "core/register/RegisterQueries.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/twips/Twips.h"
#include "register/Owners.h"
#include "register/frmRep.h"
#include "shell/ComboBoxes.h"
#include "shell/DateBox.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/modLang.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using formutil::arrayName;
using formutil::fontOf;
using formutil::make;
using formutil::setTwips;

namespace {

const QString invalidDetailsText = QStringLiteral("Enter valid Details") + QString(31, u' ');
const QString goneText = QStringLiteral("The cheque is no longer in the register.");

// The palette colour alone is not enough: a child widget paints its Window colour only when
// auto-fill is on.
void setBack(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The entries of a list box of the register, less "All" (the names
// themselves shared with the register's box).
QStringList entriesOf(const QComboBox *box)
{
    QStringList out = listNames(box);
    out.removeAll(reg::allText);
    return out;
}

void report(const db::DbError &e)
{
    // A refusal that keyGuardRefusal recognises is shown in its wording; other errors show the
    // database's own message.
    dialogs::msgBox(schema::keyGuardRefusal(e).value_or(e.message()), dialogs::Buttons::Ok, dialogs::Icon::Critical);
}

} // namespace

ChequeDialog::ChequeDialog(const Params &params)
    : m_params(params)
{
    setObjectName(params.formName);
    setWindowTitle(params.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    formutil::resizeTwips(this, params.width, params.height);
    setFixedSize(size());
    setBack(this, params.side == reg::ChequeSide::Issued ? QColor(Qt::white) : QColor(224, 224, 224));

    const QStringList captions{QStringLiteral("Cheque Date"), params.payeeCaption, params.bankCaption,
                               QStringLiteral("Amout"), QStringLiteral("Cheque Number"), QStringLiteral("Status"),
                               QStringLiteral("Ref.")};
    // Captions and tops pair up by control index, not by screen order: index 2, the bank caption,
    // sits at 240 in the first row, and index 0, the date, at 600 in the second. Each top must
    // match that of the box it names, set further down.
    const int tops[] = {600, 960, 240, 3120, 1320, 3480, 1680};
    for (int i = 0; i < 7; ++i) {
        Label1[size_t(i)] = make<QLabel>(this, arrayName(QStringLiteral("Label1"), i), captions[i]);
        Label1[size_t(i)]->setFont(fontOf("Arial", 8.25));
        setTwips(Label1[size_t(i)], 120, tops[i], 1755, 255);
    }
    Combo2 = make<QComboBox>(this, QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    // Text typed into the box is accepted as it stands, but Enter does not add it to the list.
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->setFont(fontOf("Tahoma", 8.25));
    setTwips(Combo2, 1920, 240, 3375, 315);
    dts = make<DateBox>(this, QStringLiteral("dts"));
    dts->setCalendarPopup(true);
    dts->setDisplayFormat(gFixedDateFormat);
    setTwips(dts, 1920, 600, 1695, 315);
    Combo1 = make<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    setTwips(Combo1, 1920, 960, 3375, 315);
    txtCno = make<QLineEdit>(this, QStringLiteral("txtCno"));
    setTwips(txtCno, 1920, 1320, 1695, 285);
    txtRef = make<QPlainTextEdit>(this, QStringLiteral("txtRef"));
    txtRef->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without this, Tab would type a tab character into the reference instead of moving to the
    // next box.
    txtRef->setTabChangesFocus(true);
    setTwips(txtRef, 1920, 1680, 3375, 1365);
    Text1 = make<QLineEdit>(this, QStringLiteral("Text1"));
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1->setFont(fontOf("Tahoma", 8.25, true));
    setTwips(Text1, 1920, 3120, 2055, 285);
    cmbStatus = make<QComboBox>(this, QStringLiteral("cmbStatus"));
    cmbStatus->addItems(params.side == reg::ChequeSide::Issued ? reg::issuedStatuses() : reg::receivedStatuses());
    setTwips(cmbStatus, 1920, 3480, 2055, 315);
    Label3 = make<QLabel>(this, QStringLiteral("Label3"));
    Label3->setFont(fontOf("Tahoma", 8.25, true));
    QPalette grey = Label3->palette();
    grey.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    Label3->setPalette(grey);
    // Only a sliver of width while empty; Command1_Click fits the label to its text after a cheque
    // is added.
    setTwips(Label3, 4080, 3600, 30, 255);
    // The check box exists only when Params asks for it, so code that uses chkSec tests the
    // pointer first.
    if (params.security) {
        chkSec = make<QCheckBox>(this, QStringLiteral("chkSec"), QStringLiteral("Security Cheque"));
        chkSec->setLayoutDirection(Qt::RightToLeft); // the caption left of the box
        setTwips(chkSec, 120, 3960, 2055, 255);
    }
    // Never shown: its text is the key of the cheque being edited, empty for a new one.
    Label4 = make<QLabel>(this, QStringLiteral("Label4"));
    Label4->hide();

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    setBack(Picture1, QColor(224, 224, 224));
    // The strip fills the bottom 615 twips, and the button positions below are relative to it.
    setTwips(Picture1, 0, params.height - 615, params.width, 615);
    Image1 = make<QFrame>(Picture1, QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::HLine);
    setTwips(Image1, 0, 0, 11040, 105);
    Command4 = make<QPushButton>(Picture1, QStringLiteral("Command4"), QStringLiteral("Print Cheque"));
    setTwips(Command4, params.printLeft, 160, 1215, 325);
    Command4->setVisible(params.printVisible);
    Command1 = make<QPushButton>(Picture1, QStringLiteral("Command1"), QStringLiteral("&Save"));
    setTwips(Command1, params.saveLeft, 160, 1335, 325);
    Command2 = make<QPushButton>(Picture1, QStringLiteral("Command2"), QStringLiteral("Close"));
    setTwips(Command2, params.closeLeft, 160, 1335, 325);
    // Buttons in a QDialog are auto-default, so Enter in a line edit would press one of them.
    // Switching that off leaves Enter to the status box, where eventFilter turns it into Save.
    for (QPushButton *b : {Command4, Command1, Command2}) {
        b->setFont(fontOf("Tahoma", 6.75, true));
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Shows any markup characters in a label's text literally. It must come after the labels are
    // made, because findChildren sees only those that exist by now.
    for (QLabel *l : findChildren<QLabel *>())
        l->setTextFormat(Qt::PlainText);

    installAutoComplete(Combo1);
    if (params.bankCompletes)
        installAutoComplete(Combo2);
    for (QObject *w : {static_cast<QObject *>(Combo2), static_cast<QObject *>(Text1), static_cast<QObject *>(txtCno),
                       static_cast<QObject *>(cmbStatus)})
        w->installEventFilter(this);
    // activated fires when the user picks an entry, not when code sets the text, so getData has to
    // call takeFractionBase itself.
    connect(Combo2, &QComboBox::activated, this, &ChequeDialog::Combo2_Click);
    // The account box is left when the focus goes from it, or from its
    // dropped list (the completion drops it while a clerk types), to another
    // box of this dialog; a list, menu or window of its own is no leaving.
    m_appTies.connect(qApp, &QApplication::focusChanged, [this](QWidget *old, QWidget *now) {
        if (m_closing || !old || !now || now->window() != this || now == Combo2 || Combo2->isAncestorOf(now))
            return;
        // The dropped list is a window of its own, so the focus may have been in its view rather
        // than in the combo box.
        QWidget *list = Combo2->view();
        // The check waits for the event loop, so the focus change is complete before accountLeft
        // looks at the focus or opens a message box. With this as the context object, the call is
        // dropped if the dialog is destroyed first.
        if (old == Combo2 || Combo2->isAncestorOf(old) || old == list || list->isAncestorOf(old))
            QTimer::singleShot(0, this, &ChequeDialog::accountLeft);
    });
    connect(Command1, &QPushButton::clicked, this, &ChequeDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ChequeDialog::Command2_Click);
}

ChequeDialog::~ChequeDialog() = default;

void ChequeDialog::loadDialog()
{
    OpenCon();
    adcmb1();
    adcmb2();
    // The lists are there to choose from; the boxes start empty.
    Combo1->setCurrentIndex(-1);
    // Filling a combo box can select its first entry; -1 clears that, so a new cheque is not saved
    // under an account nobody chose.
    Combo2->setCurrentIndex(-1);
    dts->setDisplayFormat(gFixedDateFormat);
    ApplyTheme(this, Picture1, gTheme, gLangName);
    ApplyLanguage(gLangIndex, this);
    if (chkSec) {
        // Runs after ApplyTheme, so the check box takes whatever background the dialog has by
        // then.
        QPalette p = chkSec->palette();
        p.setColor(QPalette::Window, palette().color(QPalette::Window));
        chkSec->setPalette(p);
    }
}

// Empty text converts to 0, which stands for a new cheque.
qint64 ChequeDialog::key() const { return Label4->text().toLongLong(); }

void ChequeDialog::setKey(qint64 key)
{
    // The label must be set before getData, which reads the key back from it. A key of 0 just
    // empties the label and leaves the other boxes as they are.
    Label4->setText(key ? QString::number(key) : QString());
    if (key)
        getData();
}

void ChequeDialog::showEdit(qint64 key, QWidget *owner)
{
    reg::setOwner(this, owner);
    setKey(key);
    reg::showOwnedBy(this, owner);
}

void ChequeDialog::adcmb1()
{
    // The names come from the register form's own box, so the dialog offers the same parties
    // without a query.
    setSortedNames(Combo1, entriesOf(frmRep::instance()->Combo1));
}

void ChequeDialog::adcmb2()
{
    setSortedNames(Combo2, entriesOf(frmRep::instance()->Combo2));
}

// Resets just the number and the amount after an add. Account, date, payee, reference and status
// stay, ready for a run of similar cheques.
void ChequeDialog::clr()
{
    txtCno->setText(QStringLiteral("0"));
    Text1->clear();
}

qint64 ChequeDialog::accountKey() const
{
    try {
        return GetAccAutokey(Combo2->currentText());
    } catch (const db::DbError &) {
        // A failed lookup gives 0, the same value the callers treat as an unknown account, so they
        // cannot tell the two apart.
        return 0;
    }
}

QString ChequeDialog::amountSymbol() const
{
    const qint64 acc = accountKey();
    try {
        // No account, or a failed read, gives an empty symbol rather than a message.
        return acc ? reg::symbolOf(gCon, acc) : QString();
    } catch (const db::DbError &) {
        return QString();
    }
}

void ChequeDialog::takeFractionBase()
{
    // The received side leaves the shared fraction base alone.
    if (m_params.side != reg::ChequeSide::Issued)
        return;
    const qint64 acc = Combo2->currentText().isEmpty() ? 0 : accountKey();
    if (Combo2->currentText().isEmpty()) {
        // An empty account box goes back to "100"; an unknown name, further down, keeps the
        // previous base instead.
        gRepFractionBase = QStringLiteral("100");
        return;
    }
    if (acc == 0)
        return;
    try {
        gRepFractionBase = reg::fractionBaseOf(gCon, acc);
    } catch (const db::DbError &e) {
        report(e);
    }
}

void ChequeDialog::Combo2_Click() { takeFractionBase(); }

reg::DialogEntry ChequeDialog::entry() const
{
    reg::DialogEntry e;
    e.bank = Combo2->currentText();
    e.chequeDate = dts->date();
    e.payee = Combo1->currentText();
    e.chequeNo = txtCno->text();
    e.reference = txtRef->toPlainText();
    e.amount = Text1->text();
    e.status = cmbStatus->currentText();
    // Without the check box the entry counts as not a security cheque.
    e.security = chkSec && chkSec->isChecked();
    return e;
}

// Built afresh for each save, so that it carries the connection, company, user and date of that
// moment.
reg::Writer ChequeDialog::writer() const { return reg::Writer{gCon, gCompAutokey, gUserAutokey, QDate::currentDate()}; }

void ChequeDialog::getData()
{
    std::optional<reg::StoredCheque> row;
    try {
        row = reg::loadCheque(gCon, key());
    } catch (const db::DbError &) {
    }
    // A failed read ends here like a missing row: the boxes keep what they held and no message
    // appears.
    if (!row)
        return;
    const bool issued = m_params.side == reg::ChequeSide::Issued;
    if (issued) {
        try {
            // Issued rows store the account's key, so its name is looked up; received rows below
            // store the bank as text. If the lookup fails, the box is left alone and the rest of
            // the row still loads.
            Combo2->setEditText(GetAccBank(row->accAutokey));
        } catch (const db::DbError &) {
        }
        takeFractionBase();
    } else {
        Combo2->setEditText(row->bank);
    }
    if (row->cdate.isValid())
        dts->setDate(row->cdate);
    Combo1->setEditText(row->party);
    txtCno->setText(reg::storedChequeNoText(row->cno));
    // The two sides keep their amounts in different fields: amt for issued, amtRec for received.
    Text1->setText((issued ? row->amt : row->amtRec).format(Money::decimalsForBase(amountBase())));
    txtRef->setPlainText(row->ref);
    // findText gives -1 for a status not in this side's list; max turns that into 0, so the first
    // status is shown.
    cmbStatus->setCurrentIndex(std::max(0, cmbStatus->findText(row->status, Qt::MatchExactly | Qt::MatchCaseSensitive)));
    if (chkSec) {
        chkSec->setChecked(row->security);
        // This comes after the stored date was set, so a security cheque shows 1 January 2000
        // whatever its row holds.
        if (row->security)
            dts->setDate(QDate(2000, 1, 1));
    }
}

void ChequeDialog::Command1_Click()
{
    const reg::DialogEntry e = entry();
    const qint64 acc = accountKey();
    // With no known account the base stays "100" and the symbol empty, so checkSave can still
    // judge the entry.
    QString base = QStringLiteral("100");
    QString symbol;
    try {
        if (acc != 0) {
            base = reg::fractionBaseOf(gCon, acc);
            symbol = reg::symbolOf(gCon, acc);
        }
    } catch (const db::DbError &err) {
        report(err);
        return;
    }
    // Each refusal returns before anything is written and leaves the dialog open with its entries.
    switch (reg::checkSave(m_params.side, e, acc, base, symbol)) {
    case reg::SaveRefusal::NoStatus:
        dialogs::msgBox(noStatusText());
        return;
    case reg::SaveRefusal::InvalidDetails:
        dialogs::msgBox(invalidDetailsText);
        return;
    case reg::SaveRefusal::TooLarge:
        dialogs::msgBox(Money::tooLargeMessage(Money::decimalsForBase(base)));
        Text1->setFocus();
        return;
    case reg::SaveRefusal::UnknownAccount:
        dialogs::msgBox(unknownAccountText());
        Combo2->setFocus();
        return;
    case reg::SaveRefusal::None:
        break;
    }
    const bool issued = m_params.side == reg::ChequeSide::Issued;
    std::optional<Money> amount;
    try {
        amount = reg::storedAmount(e.amount, base, symbol);
        // An amount that gives no stored value is refused here, so *amount below is always filled.
        if (!amount) {
            dialogs::msgBox(invalidDetailsText);
            return;
        }
        if (key()) {
            // False means the row was not there to update; the dialog stays open, so the typed
            // values are not lost.
            if (!updateDet(acc, *amount)) {
                dialogs::msgBox(goneText, dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
                return;
            }
            // Set before unloading, or the focus leaving a box could raise a message about a
            // cheque already saved.
            m_closing = true;
            unloadDialog();
            return;
        }
        // Only new cheques are tested for duplicates, since an update has already returned above.
        // A failed test writes nothing.
        if (!passesDuplicateTest(acc, *amount))
            return;
        reg::Writer w = writer();
        if (issued)
            w.addIssued(e, acc, *amount);
        else
            w.addReceived(e, acc, *amount);
    } catch (const db::DbError &err) {
        report(err);
        return;
    }
    // Reached only after an add: the label confirms the stored amount, then clr makes room for the
    // next cheque.
    Label3->setText(reg::lastAddedText(*amount));
    Label3->adjustSize();
    clr();
}

bool ChequeDialog::updateDet(qint64 accAutokey, const Money &amount)
{
    reg::Writer w = writer();
    // The side decides which update runs; the values are read from the controls again through
    // entry().
    return m_params.side == reg::ChequeSide::Issued ? w.updateIssued(key(), entry(), accAutokey, amount)
                                                     : w.updateReceived(key(), entry(), accAutokey, amount);
}

void ChequeDialog::Command2_Click()
{
    // Closes without saving or asking; the window's close button and Escape arrive here too.
    m_closing = true;
    unloadDialog();
}

void ChequeDialog::closeEvent(QCloseEvent *e)
{
    // The event is refused because unloadDialog does the closing, the same way as for the Close
    // button.
    e->ignore();
    Command2_Click();
}

// QDialog calls reject on Escape; this override sends it down the Close path instead of merely
// hiding the dialog.
void ChequeDialog::reject() { Command2_Click(); }

void ChequeDialog::accountLeft()
{
    // Only a move to another box of this dialog checks the account: not
    // closing, and not Save, which checks it itself.
    QWidget *next = QApplication::focusWidget();
    // The focus is read again because this runs from a timer, and it may have moved on or the
    // dialog begun closing since then.
    if (m_closing || !next || next->window() != this || next == Command2 || next == Command1 || next == Combo2
        || Combo2->isAncestorOf(next))
        return;
    const QString text = Combo2->currentText();
    if (text.isEmpty())
        return;
    // An unknown name is reported and the focus returned to the box; the fraction base changes
    // only once the account is found.
    if (accountKey() == 0) {
        dialogs::msgBox(unknownAccountText());
        Combo2->setFocus();
        return;
    }
    takeFractionBase();
}

void ChequeDialog::amountLeft()
{
    if (m_params.side == reg::ChequeSide::Issued) {
        Text1->setText(reg::issuedAmountOnLeave(Text1->text(), amountBase(), amountSymbol()));
        return;
    }
    const reg::ReceivedAmount r = reg::receivedAmountOnLeave(Text1->text(), amountBase(), amountSymbol());
    // The rewritten text is put in the box before the message, so the user sees the value it
    // speaks of.
    Text1->setText(r.text);
    if (r.zero)
        dialogs::msgBox(QStringLiteral("Cannot be Zero value"));
}

void ChequeDialog::numberLeft() { txtCno->setText(reg::chequeNoOnLeave(txtCno->text())); }

bool ChequeDialog::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && !m_closing) {
        // Leaving a box for another window or a menu is no leaving.
        const Qt::FocusReason why = static_cast<QFocusEvent *>(e)->reason();
        // This also covers the dialog's own message boxes: when one takes the focus, the box
        // behind it is not treated as left.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
            if (watched == Text1)
                amountLeft();
            else if (watched == txtCno)
                numberLeft();
        }
    } else if (e->type() == QEvent::KeyPress && watched == cmbStatus) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Command1_Click();
            // The key is consumed here so that QDialog does not handle Enter as well. Focus events
            // are not consumed and go on to the base class, so the boxes still see them.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}
