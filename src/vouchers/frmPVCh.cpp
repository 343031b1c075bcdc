/*
 * Runs the window that creates a cheque and its payment voucher together from one list of bills.
 * Form_Load takes payees and banks from the cheque screen; the chosen bank sets the decimals,
 * symbol and next cheque number, and the bill total becomes the cheque's amount. cmd_Click checks
 * the input step by step, then writes cheque, voucher and bill rows in one transaction. Between
 * those steps m_bills holds the checked bills, m_note the store's remark and lblNew the new
 * cheque's key, which the report is later opened by.
 */
#include "vouchers/frmPVCh.h"
#include "shell/WindowReturn.h"

#include <algorithm>

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/entry/AmountText.h"
#include "core/entry/ChequeInput.h"
#include "core/words/English.h"
#include "core/words/Indian.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "printing/EntryDriver.h"
#include "shell/ComboBoxes.h"
#include "shell/DateBox.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "vouchers/BillGrid.h"
#include "vouchers/VoucherPrinting.h"
#include "vouchers/frmRP.h"
#include "vouchers/frmReport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using formutil::make;
using formutil::setTwips;
using namespace vouchers;

namespace {

const QString amountZeroText = QStringLiteral("Cannot Save. Amount is Zero");
const QString bankAndPartyText = QStringLiteral("Please select bank name and Party Name");
const QString amountNumericText = QStringLiteral("Cannot Save. Amount Should be numeric");
// Starts with a space because the bill number is put in front: B12 gives "B12 Duplicate Entry.
// Continue".
const QString duplicateText = QStringLiteral(" Duplicate Entry. Continue");
const QString savedText = QStringLiteral("Saved");
const QString accountNotListedText = QStringLiteral("Please select the bank name from the list.");
const QString chequeNoText = QStringLiteral("Cannot Save. Cheque Number Should be numeric");

// Fifteen digits always fit a qint64, so the later toLongLong cannot overflow. Surrounding blanks
// are allowed, as the drafts trim them too; an empty text, "-5" and "12 3" are refused.
bool allDigits(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 15)
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

frmPVCh::frmPVCh()
    : VoucherWindow(Kind::Payment, QStringLiteral("frmPVCh"), QStringLiteral("Create Cheque+PV"), 10155, 7215, true)
{
    buildControls();
}

frmPVCh::~frmPVCh()
{
    // Save set the flag for the print that follows it; no print follows once
    // the window is gone.
    if (m_setChequePV)
        gChequePV = false;
}

void frmPVCh::buildControls()
{
    const QFont bold = formutil::fontOf("Tahoma", 8.25, true);
    const QFont entryFont = formutil::fontOf("MS Sans Serif", 8.25, true);

    addLabel(this, 1, "Voucher Date", 240, 270, 1545)->setFont(bold);
    dt = addDateBox(this, QStringLiteral("dt"));
    setTwips(dt, 1800, 240, 1455, 285);
    addLabel(this, 2, "Paid To", 240, 630, 1545);
    txtPay = make<QComboBox>(this, QStringLiteral("txtPay"));
    txtPay->setEditable(true);
    txtPay->setInsertPolicy(QComboBox::NoInsert);
    txtPay->setFont(entryFont);
    setTwips(txtPay, 1800, 600, 3855, 315);
    addLabel(this, 3, "Being For", 240, 990, 1545);
    txtBeing = make<QLineEdit>(this, QStringLiteral("txtBeing"));
    txtBeing->setFont(entryFont);
    setTwips(txtBeing, 1800, 960, 3855, 285);
    addLabel(this, 0, "Voucher Number", 6000, 270, 1845)->setFont(bold);
    txtNo = make<QLineEdit>(this, QStringLiteral("txtNo"));
    // The number cannot be typed over, so the draft carries the one getVno proposed.
    txtNo->setEnabled(false);
    txtNo->setAlignment(Qt::AlignRight);
    setTwips(txtNo, 7920, 240, 1815, 285);
    addAmount(6000, 630, 1845, 7920, 600, 1815);
    // getTot writes the amount from the bills; typing here would let the cheque differ from its
    // rows.
    txtAmount->setReadOnly(true);

    addDetailsFrame(240, 1440, 9675, 270);
    lblCNo = make<QLineEdit>(Frame1, QStringLiteral("lblCNo"), QStringLiteral("000000"));
    lblCNo->setAlignment(Qt::AlignRight);
    setTwips(lblCNo, 1560, 240, 1455, 285);
    lblDate = addDateBox(Frame1, QStringLiteral("lblDate"));
    setTwips(lblDate, 1560, 600, 1455, 285);
    lblBank = make<QComboBox>(Frame1, QStringLiteral("lblBank"));
    lblBank->setEditable(true);
    // A typed name must not join the list: it would have no account key as item data, yet would
    // pass the list check in cmd_Click.
    lblBank->setInsertPolicy(QComboBox::NoInsert);
    setTwips(lblBank, 1560, 945, 3615, 315);
    addCashBox(5400, 990);

    addDescriptionFrame(240, 2880, 9675, 3015);
    BillGridOptions options;
    // Seven columns are made, but setfg names and sizes the first five, and printOptions passes on
    // just those.
    options.columns = 7;
    addGrid(Frame2, options);
    setTwips(FG, 120, 300, 9435, 2250);
    QLabel *total = make<QLabel>(Frame2, QStringLiteral("Label3"), QStringLiteral("Total"));
    total->setFont(bold);
    setTwips(total, 6000, 2640, 1215, 255);
    lblTotal = make<QLabel>(Frame2, QStringLiteral("lblTotal"), QStringLiteral("0.00"));
    lblTotal->setFont(bold);
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTwips(lblTotal, 7440, 2640, 2115, 255);

    addRowButtons(7680, 8820, 5985, 1035);

    addBottomBar();
    const QFont barFont = formutil::fontOf("Tahoma", 6.75, true);
    Command10 = make<QPushButton>(Picture1, QStringLiteral("Command10"), QStringLiteral("Paste Excel"));
    cmd = make<QPushButton>(Picture1, QStringLiteral("cmd"), QStringLiteral("Save"));
    Command2 = make<QPushButton>(Picture1, QStringLiteral("Command2"), QStringLiteral("Close"));
    setTwips(Command10, 240, 120, 1575, 375);
    setTwips(cmd, 6480, 120, 1575, 375);
    setTwips(Command2, 8160, 120, 1575, 375);
    for (QPushButton *b : {Command10, cmd, Command2})
        b->setFont(barFont);

    // Hidden parts.
    Text2 = make<QPlainTextEdit>(this, QStringLiteral("Text2"));
    txtDesc = make<QPlainTextEdit>(this, QStringLiteral("txtDesc"));
    addLogoControls(QStringLiteral(">>"));
    addKeyLabels();
    Command5 = make<QPushButton>(this, QStringLiteral("Command5"), QStringLiteral("Delete"));
    Command5->setEnabled(false);
    Command8 = make<QPushButton>(this, QStringLiteral("Command8"), QStringLiteral("Command8"));
    Command1 = make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("Command1"));
    // These controls are out of sight but still needed: fillPrintInput reads txtPath and Check1,
    // draftOfVoucher reads txtDesc, recordCheque writes lblNew and finishControls connects
    // Command4.
    for (QWidget *w : std::initializer_list<QWidget *>{Text2, txtDesc, Label2, txtPath, Command4, Check1, lblRef,
                                                       lblNew, Command5, Command8, Command1})
        w->hide();

    finishControls();
    installAutoComplete(txtPay);
    // A change of the text made by code fires this as well, so accountChanged can run while
    // Form_Load is still filling the window and has to bear being repeated.
    connect(lblBank, &QComboBox::editTextChanged, this, &frmPVCh::accountChanged);
    connect(lblBank, &QComboBox::activated, this, &frmPVCh::accountChanged);
    connect(Command8, &QPushButton::clicked, this, &frmPVCh::Command8_Click);
    connect(Command10, &QPushButton::clicked, this, &frmPVCh::Command10_Click);
}

void frmPVCh::Form_Load()
{
    ApplyTheme(this, Picture1, gTheme, gLangName);
    // The connection is opened before getVno and the bank lookups, which query through gCon.
    OpenCon();
    getVno();
    addParty();
    addBank();
    setfg();
    lblDate->setDate(QDate::currentDate());
    dt->setDate(QDate::currentDate());
    // Filling a combo box can leave its first item selected; clearing the text keeps a payee from
    // being taken without a choice.
    txtPay->setEditText(QString());
    // Without a cheque screen the lists stay empty and the bank is blank, which cmd_Click refuses.
    const printing::EntryDriver *screen = printing::entryDriver();
    const QString current = screen ? screen->accountLabel() : QString();
    lblBank->setEditText(current);
    // Called directly because setting the same text again sends no signal, and the decimals and
    // cheque number must be set in that case too.
    accountChanged();
}

void frmPVCh::showForm()
{
    frmPVCh *f = instance();
    f->show();
    formutil::centreOnScreen(f);
    shell::activate(f);
}

void frmPVCh::addParty()
{
    if (const printing::EntryDriver *screen = printing::entryDriver())
        setListNames(txtPay, screen->payeeNames());
}

// Each item carries its account key as data; accountChanged, chequeDraft and printCheque read the
// key back from there.
void frmPVCh::addBank()
{
    if (const printing::EntryDriver *screen = printing::entryDriver())
        for (const printing::BankItem &item : screen->bankItems())
            lblBank->addItem(item.caption, item.accAutokey);
}

void frmPVCh::setfg()
{
    m_grid->setHeaderFormat(QStringLiteral("SN|Bill No|Date|Description|Amount"));
    m_grid->setWidthsTwips({500, 1800, 1200, 3500, 2000});
    m_grid->setRows({});
}

void frmPVCh::accountChanged()
{
    GetNewNo();
    qint64 acc = 0;
    // A half-typed name finds no item, so acc stays 0 and the default amount settings apply, as
    // they do when the query fails.
    const int index = lblBank->findText(lblBank->currentText(), Qt::MatchExactly);
    if (index >= 0)
        acc = lblBank->itemData(index).toLongLong();
    AmountSettings amounts;
    try {
        if (acc)
            amounts = amountSettingsOfAccount(gCon, acc);
    } catch (const db::DbError &) {
    }
    m_fractionBase = amounts.fractionBase;
    m_symbol = amounts.symbol;
    // The decimals and symbol must reach the grid before getTot, so that the total is worked out
    // in the new account's format.
    m_grid->setAmountFormat(decimals(), m_symbol);
    getTot();
}

void frmPVCh::GetNewNo()
{
    // While this flag is set the cheque number stays as it stands, whatever bank is picked.
    if (gAddToReport)
        return;
    qint64 acc = 0;
    try {
        acc = GetAccAutokey(lblBank->currentText());
    } catch (const db::DbError &) {
    }
    // Without an account key, or after a failed query, the number shown is 1. The box is
    // overwritten at every change of the bank text, so a number typed by hand lasts only until
    // then.
    qint64 next = 1;
    try {
        if (acc != 0)
            next = entry::nextChequeNo(gCon, acc);
    } catch (const db::DbError &) {
    }
    lblCNo->setText(formatChequeNo(next));
}

void frmPVCh::getTot()
{
    const QString total = billTotalText(m_grid->rows(), decimals());
    lblTotal->setText(total);
    txtAmount->setText(total);
}

// Goes through the rows in order and stops at the first refusal. A Yes covers just the row asked
// about; the next stored bill number asks again.
bool frmPVCh::CHECKVal()
{
    for (const BillCells &row : m_grid->rows()) {
        if (!readBillAmount(row.amount, decimals())) {
            dialogs::msgBox(amountNumericText);
            return false;
        }
        bool stored = false;
        try {
            // Rows without a bill number are not looked up. A failed lookup counts as not stored,
            // so it does not hold up the save; numbers repeated within the grid are not compared
            // here.
            stored = !row.billNo.isEmpty() && billNoStored(gCon, row.billNo);
        } catch (const db::DbError &) {
        }
        if (stored && dialogs::msgBox(row.billNo + duplicateText, dialogs::Buttons::YesNo) != dialogs::Answer::Yes)
            return false;
    }
    return true;
}

ChequeDraft frmPVCh::chequeDraft() const
{
    ChequeDraft c;
    const int index = lblBank->findText(lblBank->currentText(), Qt::MatchExactly);
    c.accAutokey = index >= 0 ? lblBank->itemData(index).toLongLong() : 0;
    c.company = gCompAutokey;
    c.user = gUserAutokey;
    c.party = txtPay->currentText();
    c.odate = QDate::currentDate();
    c.cdate = lblDate->date();
    // The fallback to zero is not reached from cmd_Click, which has already refused a missing
    // total. voucherDraft computes its amount from the same rows, so cheque and voucher agree.
    c.amount = billTotal(m_grid->rows(), decimals()).value_or(Money());
    c.bank = lblBank->currentText();
    c.ref = txtBeing->text();
    // Leading zeros go: "000123" is stored as 123.
    c.cno = lblCNo->text().trimmed().toLongLong();
    return c;
}

VoucherDraft frmPVCh::voucherDraft(const QList<Bill> &bills) const
{
    VoucherDraft d = draftOfVoucher();
    d.bank = lblBank->currentText();
    d.cno = lblCNo->text().trimmed().toLongLong();
    d.amount = billTotal(m_grid->rows(), decimals()).value_or(Money());
    d.party = txtPay->currentText();
    d.cdate = lblDate->date();
    d.bills = bills;
    return d;
}

// Must run inside the transaction of cmd_Click. The cheque comes first because the voucher and the
// bill rows are stored under its key.
void frmPVCh::recordCheque()
{
    const qint64 key = addPreparedCheque(gCon, chequeDraft(), decimals());
    lblNew->setText(QString::number(key));
    addDetails(key);
}

void frmPVCh::addDetails(qint64 chequeKey)
{
    VoucherDraft d = voucherDraft(m_bills);
    d.chequeKey = chequeKey;
    // The remark is only kept here; cmd_Click shows it once the commit has gone through, so no
    // number is announced that was not stored.
    m_note = addVoucher(gCon, d).note;
    saveGrid(chequeKey);
}

void frmPVCh::saveGrid(qint64 chequeKey) { vouchers::saveGrid(gCon, Kind::Payment, chequeKey, m_bills, decimals()); }

void frmPVCh::cmd_Click()
{
    // An open cell edit is ended first, since all checks and drafts below work from the grid's
    // rows.
    m_grid->endEdit(true);
    getTot();
    // A bill above the largest amount, or bills whose total (the cheque's
    // amount) passes it, are refused by naming the largest.
    const QList<BillCells> rows = m_grid->rows();
    const std::optional<Money> total = billTotal(rows, decimals());
    // Only the TooLarge error sets this flag; an amount unreadable for another reason does not.
    const bool billTooLarge = std::any_of(rows.cbegin(), rows.cend(), [&](const BillCells &r) {
        return entry::readAmount(r.amount, QString(), decimals()).error == MoneyError::TooLarge;
    });
    if (billTooLarge || !total || !total->isCarried()) {
        dialogs::msgBox(Money::tooLargeMessage(decimals()));
        return;
    }
    if (total->isZero()) {
        dialogs::msgBox(amountZeroText);
        return;
    }
    // Empty boxes are caught before the list check, so that a blank bank gets the message that
    // names both fields.
    if (lblBank->currentText().isEmpty() || txtPay->currentText().isEmpty()) {
        dialogs::msgBox(bankAndPartyText);
        return;
    }
    // The payee may be any text, but the bank must be a list item, because the account key comes
    // from the item's data.
    if (lblBank->findText(lblBank->currentText(), Qt::MatchExactly) < 0) {
        dialogs::msgBox(accountNotListedText);
        return;
    }
    if (!allDigits(lblCNo->text())) {
        dialogs::msgBox(chequeNoText);
        return;
    }
    // Comes after the simpler checks, as it queries the database and may put questions to the
    // user.
    if (!CHECKVal())
        return;
    // One row with a problem refuses the whole save. m_bills is set only from a faultless read, so
    // the store never gets part of a list.
    const BillsRead read = billsFromCells(m_grid->rows(), decimals());
    if (!read.ok()) {
        dialogs::msgBox(QStringLiteral("Cannot Save.\n") + read.problems.join(u'\n'));
        return;
    }
    m_bills = read.bills;
    m_note.clear();
    try {
        // An exception from recordCheque skips the commit, so cheque, voucher and bills are kept
        // together or not at all.
        db::Transaction tx(gCon);
        recordCheque();
        tx.commit();
    } catch (const SaveRefused &e) {
        // recordCheque may already have put the key here; it belongs to a cheque that was not
        // kept. The window stays open with the typed values for another try.
        lblNew->clear();
        dialogs::msgBox(e.message(), dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
        return;
    } catch (const db::DbError &e) {
        lblNew->clear();
        dialogs::msgBox(QStringLiteral("The cheque and its voucher were not saved:\n") + e.message(),
                        dialogs::Buttons::Ok, dialogs::Icon::Critical);
        return;
    }
    // Whatever prints next closes the preview after its copies.
    gChequePV = true;
    m_setChequePV = true;
    if (!m_note.isEmpty())
        dialogs::msgBox(m_note, dialogs::Buttons::Ok, dialogs::Icon::Information);
    dialogs::msgBox(savedText);
    closeWindow();
}

void frmPVCh::printCheque()
{
    printing::EntryDriver *screen = printing::entryDriver();
    if (!screen) {
        dialogs::msgBox(QStringLiteral("The cheque screen is not open: the cheque was not printed."));
        return;
    }
    // Both globals are kept and put back after the cheque, before the voucher's turn, so other
    // screens find them unchanged.
    const bool batchMode = gBatchMode, addToReport = gAddToReport;
    gBatchMode = true;
    gAddToReport = false;
    const int index = lblBank->findText(lblBank->currentText(), Qt::MatchExactly);
    // The account's layout is loaded before the fields are filled, and words() runs after fill
    // because it works on the filled cheque.
    if (index >= 0)
        screen->loadLayout(lblBank->itemData(index).toLongLong());
    screen->fill({txtPay->currentText(), lblDate->date(), txtAmount->text(), txtBeing->text(), lblCNo->text()});
    // If words() returns false the cheque is not printed, but the flags are still restored and
    // printPV still runs.
    if (screen->words())
        screen->print();
    gBatchMode = batchMode;
    gAddToReport = addToReport;
    if (m_setChequePV) {
        gChequePV = false;
        m_setChequePV = false;
    }
    printPV();
}

PrintOptions frmPVCh::printOptions() const
{
    PrintOptions o;
    o.logo = logoPicture(txtPath->text());
    o.hideCompany = Check1->isChecked();
    o.cash = CheckCash->isChecked();
    o.amtLang = gAmtLang;
    o.langName = gLangName;
    // Headers and widths are cut to the same five columns so that they stay matched.
    o.headers = m_grid->headers().mid(0, 5);
    o.widths = m_grid->widthsTwips().mid(0, 5);
    return o;
}

bool frmPVCh::showSavedReport()
{
    try {
        // The report is opened by the key in lblNew, not from the boxes on screen; an empty label
        // gives key 0. On an error nothing is shown, and the false result makes printPV leave this
        // window open.
        modReport::OpenReport(lblNew->text().toLongLong(), printOptions());
    } catch (const modReport::ReportError &e) {
        dialogs::msgBox(e.message());
        return false;
    }
    frmReport::instance()->showReport();
    return true;
}

void frmPVCh::printPV()
{
    if (showSavedReport())
        closeWindow();
}

void frmPVCh::printPV1()
{
    // The payment print-out, filled from this window and kept hidden.
    VoucherPrintInput in;
    fillPrintInput(in);
    in.payee = txtPay->currentText();
    in.cno = lblCNo->text();
    in.cdate = showDate(lblDate->date());
    in.bank = lblBank->currentText();
    // The symbol is passed along so that an amount shown with it can be read; an unreadable amount
    // counts as zero.
    const MoneyParse amount = entry::readAmount(txtAmount->text(), m_symbol, decimals());
    const Money value = amount.ok() ? *amount.value : Money();
    // One setting has the whole amount worded from its two-decimal form. Otherwise only the whole
    // part is worded and the fraction follows in figures: 125.50 at two decimals gives the words
    // for 125 and then "50/100 Only", while three decimals end in "/1000 Only".
    if (gLng == QLatin1String("A")) {
        const words::WordsResult w = words::RupeesInWords(value.format(2));
        in.words = w.ok() ? w.text : QString();
    } else {
        const words::WordsResult w = words::NumToWords(value.wholeText(decimals()));
        in.words = (w.ok() ? w.text : QString()) + u' ' + value.fractionText(decimals())
                 + (decimals() == 3 ? QStringLiteral("/1000 Only") : QStringLiteral("/100 Only"));
    }
    frmRP *layout = frmRP::instance();
    layout->setVoucher(in);
    layout->hide();
    showSavedReport();
}

// Appends to the text already there, so a second click adds the lines again. The first four
// columns are joined without a separator and the amount, the fifth, is left out: serial 1 and bill
// B7 begin a line as "1B7".
void frmPVCh::Command8_Click()
{
    QString text = txtDesc->toPlainText();
    const QStringList headers = m_grid->headers();
    text += headers.mid(0, 4).join(QString()) + u'\n';
    for (const QStringList &row : m_grid->printRows())
        text += row.mid(0, 4).join(QString()) + u'\n';
    txtDesc->setPlainText(text);
}

void frmPVCh::Command10_Click()
{
    const QString text = QGuiApplication::clipboard()->text();
    Text2->setPlainText(text);
    // All or nothing: a single unreadable line leaves the grid as it was, while a good paste
    // replaces the rows instead of adding to them. Text2 keeps the raw text either way.
    const PastedBills pasted = parseBillLines(text, decimals(), m_symbol);
    if (!pasted.ok()) {
        // At most 20 problems are listed; 25 give the first 20 and then "...".
        dialogs::msgBox(QStringLiteral("Nothing was pasted: these lines are not bill lines.\n")
                            + pasted.problems.mid(0, 20).join(u'\n')
                            + (pasted.problems.size() > 20 ? QStringLiteral("\n...") : QString()),
                        dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
        return;
    }
    m_grid->setRows(pasted.rows);
    // Called directly, so the total does not depend on setRows sending a change signal.
    getTot();
}

void frmPVCh::closeWindow()
{
    // Clears the shared flag only if this window set it; one set elsewhere is left alone.
    if (m_setChequePV) {
        gChequePV = false;
        m_setChequePV = false;
    }
    unload();
}
