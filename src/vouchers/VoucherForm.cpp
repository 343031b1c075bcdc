/*
 * Runs the window for the voucher of one cheque, laid out as a payment or as the other kind by its
 * shape. openFor stores the cheque's key in lblRef, from which the other methods read it, then
 * fills the controls from the stored voucher or, if there is none, from the cheque. A text in
 * lblNew marks the voucher as stored and decides whether saving updates or adds. cmd_Click turns
 * the controls into a draft, writes voucher and bills in one transaction, then reloads, prints and
 * closes. m_filled holds the contents as last loaded, and unsaved changes are found by comparing
 * with it.
 */
#include "vouchers/VoucherForm.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/entry/AmountText.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "shell/DateBox.h"
#include "shell/FormUtil.h"
#include "shell/GridWidths.h"
#include "shell/MODThm.h"
#include "shell/modLang.h"
#include "shell/WindowReturn.h"
#include "vouchers/BillGrid.h"
#include "vouchers/VoucherPrinting.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using formutil::make;
using formutil::setTwips;

namespace vouchers {

namespace {

const QString defaultDeleteQuestion = QStringLiteral("Do you want to Delete the Voucher ");
const QString defaultGridFormat = QStringLiteral("SN|Bill No|Date|Description|Amount");

} // namespace

// m_shape must be set before buildControls runs, since the layout is read from it.
VoucherForm::VoucherForm(const VoucherFormShape &shape)
    : VoucherWindow(shape.kind, shape.formName, shape.caption, shape.width, shape.height, shape.kind == Kind::Payment),
      m_shape(shape)
{
    m_logoCleared = shape.logoCleared;
    m_activationColours = shape.activationColours;
    buildControls();
}

VoucherForm::~VoucherForm() = default;

// Positions and sizes are in twips. Where the two kinds differ, pay picks the payment value first
// and the other kind's value second.
void VoucherForm::buildControls()
{
    const bool pay = m_shape.kind == Kind::Payment;
    const auto box = [&](const char *name, int l, int t, int w) {
        QLineEdit *e = make<QLineEdit>(this, QLatin1String(name));
        setTwips(e, l, t, w, 285);
        return e;
    };
    const QFont bold = formutil::fontOf("Tahoma", 8.25, true);

    addLabel(this, 1, "Voucher Date", 240, 480, 1455)->setFont(bold);
    dt = addDateBox(this, QStringLiteral("dt"));
    dt->setDate(QDate::currentDate());
    setTwips(dt, 1800, 480, 1455, 285);
    addLabel(this, 0, "Voucher Number", 6120, 840, 1785)->setFont(bold);
    txtNo = box("txtNo", 7920, 840, 1335);
    txtNo->setAlignment(Qt::AlignRight);
    // The UTF-8 copy of the caption lives until the end of this statement, which is long enough
    // for the call.
    addLabel(this, 2, m_shape.payerCaption.toUtf8().constData(), 240, 840, 1545)->setFont(bold);
    txtPay = box("txtPay", 1800, 840, 3855);
    addLabel(this, 3, "Being For", 240, 1200, 1545)->setFont(bold);
    txtBeing = box("txtBeing", 1800, 1200, 3855);
    const QFont entryFont = pay ? formutil::fontOf("MS Sans Serif", 8.25, true) : formutil::fontOf("Tahoma", 8.25);
    txtPay->setFont(pay ? entryFont : formutil::fontOf("Arial", 8.25, true));
    txtBeing->setFont(entryFont);
    addAmount(6120, 1200, 1785, 7920, 1200, 1335);
    if (pay)
        txtAmount->setFont(formutil::fontOf("Tahoma", 8.25, true));

    const int frameLeft = pay ? 240 : 120;
    const int frameWidth = pay ? 10455 : 10095;
    addDetailsFrame(frameLeft, 1560, frameWidth, 240);
    const auto value = [&](const char *name, int top) {
        QLabel *v = make<QLabel>(Frame1, QLatin1String(name));
        v->setFont(bold);
        setTwips(v, 1560, top, 3615, 255);
        return v;
    };
    lblCno = value("lblCno", 240);
    lblDate = value("lblDate", 600);
    lblBank = value("lblBank", 960);
    addCashBox(5280, 960);

    addDescriptionFrame(frameLeft, pay ? 3000 : 2880, frameWidth, pay ? 2295 : 2535);
    txtDesc = make<QPlainTextEdit>(Frame2, QStringLiteral("txtDesc"));
    setTwips(txtDesc, 120, pay ? 120 : 240, 150, pay ? 225 : 1215);
    // Hidden, but still in use: getDetails puts the stored description here, and contents() and
    // printPV read it back.
    txtDesc->hide();
    addLabel(Frame2, 8, pay ? "Total" : "Total ", pay ? 6120 : 6240, pay ? 2040 : 2280, 1215)->setFont(bold);
    lblTotal = make<QLabel>(Frame2, m_shape.totalName, QStringLiteral("0.00"));
    lblTotal->setFont(pay ? bold : formutil::fontOf("Arial", 8.25, true));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTwips(lblTotal, pay ? 8640 : 8640, pay ? 2040 : 2280, pay ? 1575 : 1215, 255);

    BillGridOptions options;
    options.columns = 6;
    options.editKeys = m_shape.editKeys;
    addGrid(this, options);
    setTwips(FG, pay ? 360 : 240, pay ? 3240 : 3120, pay ? 10095 : 9855, 1815);
    FG->setStyleSheet(QStringLiteral("QTableWidget { background: white; }"));

    addLogoControls(m_shape.logoButton);
    setTwips(Label2, 240, 5400, 975, 255);
    Label2->setVisible(m_shape.logoLabelShown);
    setTwips(txtPath, 1200, 5400, 2895, 285);
    setTwips(Command4, 4200, 5400, 495, 315);
    setTwips(Check1, 4800, pay ? 5400 : 5520, 3255, 255);
    addRowButtons(8100, 9180, pay ? 5400 : 5520, 1020);

    addBottomBar();
    QPalette barPalette = Picture1->palette();
    barPalette.setColor(QPalette::Window, QColor(0x85, 0xCD, 0x8E));
    Picture1->setPalette(barPalette);
    Image1 = make<QFrame>(Picture1, QStringLiteral("Image1"));
    setTwips(Image1, 0, 0, m_shape.width, 105);
    const QFont barFont = formutil::fontOf("Tahoma", 6.75, true);
    Command5 = make<QPushButton>(Picture1, QStringLiteral("Command5"), QStringLiteral("Delete"));
    cmd = make<QPushButton>(Picture1, QStringLiteral("cmd"), QStringLiteral("Save"));
    Command2 = make<QPushButton>(Picture1, QStringLiteral("Command2"), QStringLiteral("Close"));
    // Payment buttons start at 4440, 6120 and 7800, the others at 4680, 6240 and 7800, so Close
    // has the same place and width in both kinds.
    int left = pay ? 4440 : 4680;
    for (QPushButton *b : {Command5, cmd, Command2}) {
        setTwips(b, left, 160, b == Command2 ? 1575 : (pay ? 1575 : 1455), 375);
        b->setFont(barFont);
        left += pay ? 1680 : 1560;
    }
    Command5->setEnabled(m_shape.deleteAtStart);
    Command3 = make<QPushButton>(Picture1, QStringLiteral("Command3"), QStringLiteral("Command2"));
    Command3->hide();
    // Never shown; cmd_Click calls its click handler directly to print after a save.
    Command1 = make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("Command1"));
    Command1->hide();

    // lbl1 and lbl2 are hidden stores for text: Command5_Click reads the delete question from lbl1
    // for a payment, and setfg reads the grid titles from lbl2. Both fall back to the defaults
    // when the label is empty.
    lbl1 = make<QLabel>(this, QStringLiteral("lbl1"), defaultDeleteQuestion);
    lbl2 = make<QLabel>(this, QStringLiteral("lbl2"), defaultGridFormat);
    addKeyLabels();
    for (QLabel *l : {lbl1, lbl2, lblRef, lblNew})
        l->hide();

    finishControls();
    connect(Command1, &QPushButton::clicked, this, &VoucherForm::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &VoucherForm::Command5_Click);
}

// setfg comes last because it takes the grid titles from lbl2, which must have its final text once
// ApplyLanguage has gone over the form.
void VoucherForm::Form_Load()
{
    ApplyLanguage(gLangIndex, this);
    ApplyTheme(this, Picture1, gTheme, gLangName);
    OpenCon();
    setfg();
}

// The shape's widths go in first and LoadColumnWidths runs after them, under the same form name
// that closeForm saves with. The single empty row gives the clerk a line to type in.
void VoucherForm::setfg()
{
    m_grid->setHeaderFormat(lbl2->text().isEmpty() ? defaultGridFormat : lbl2->text());
    m_grid->setWidthsTwips(m_shape.gridWidths);
    LoadColumnWidths(FG, m_shape.formName);
    m_grid->setRows({BillCells{}});
}

// The key is kept only as the label's text. Empty text or text that is not a number gives 0.
qint64 VoucherForm::chequeKey() const { return lblRef->text().trimmed().toLongLong(); }

// The order matters: getSub and checkPV find the cheque through lblRef, and checkPV formats
// amounts with the settings that getSub has loaded.
void VoucherForm::openFor(qint64 key, QWidget *owner)
{
    lblRef->setText(QString::number(key));
    getSub();
    checkPV();
    // Passing the window flags keeps the form a window of its own under the new owner. Qt hides a
    // widget when its parent changes, so show() has to follow.
    setParent(owner, windowFlags());
    show();
    // In the middle of the screen, whatever the desktop would choose.
    formutil::centreOnScreen(this);
    shell::activate(this);
}

// If the settings cannot be read, the defaults of AmountSettings apply and the form still opens.
void VoucherForm::getSub()
{
    AmountSettings amounts;
    try {
        amounts = amountSettingsOfCheque(gCon, chequeKey());
    } catch (const db::DbError &) {
    }
    m_fractionBase = amounts.fractionBase;
    m_symbol = amounts.symbol;
    m_grid->setAmountFormat(decimals(), m_symbol);
}

void VoucherForm::checkPV()
{
    std::optional<Voucher> stored;
    try {
        stored = findVoucher(gCon, m_shape.kind, chequeKey());
    } catch (const db::DbError &e) {
        dialogs::msgBox(QStringLiteral("The voucher could not be read:\n") + e.message(), dialogs::Buttons::Ok,
                        dialogs::Icon::Critical);
    }
    if (stored) {
        // Any text here means "stored"; cmd_Click tests only whether the label is empty.
        lblNew->setText(lblRef->text());
        getDetails();
    } else {
        lblNew->clear();
        getData();
    }
    // Taken after the filling, so that a proposed number, today's date or an amount copied from
    // the cheque does not count as the clerk's change.
    m_filled = contents();
}

// Flattens the voucher into a list that can be compared as a whole. Because the grid's rows()
// includes an open edit, text still being typed counts as a change, while an added row that stays
// empty does not.
QStringList VoucherForm::contents() const
{
    QStringList c{txtNo->text(),      dt->date().toString(Qt::ISODate), txtPay->text(), txtBeing->text(),
                  txtAmount->text(), txtDesc->toPlainText()};
    // A row left empty stores nothing.
    for (const BillCells &row : m_grid->rows())
        if (row != BillCells{})
            c << row.billNo << row.date << row.descr << row.amount;
    return c;
}

bool VoucherForm::hasUnsavedChanges() const { return contents() != m_filled; }

// Returns true when the form has closed and the caller may go on, false when it stays open.
bool VoucherForm::closeForAnother(ClosingFor why)
{
    if (!hasUnsavedChanges()) {
        closeForm();
        return true;
    }
    shell::activate(this);
    const QString question = QStringLiteral("The %1 of cheque %2 has changes that are not saved.\n"
                                            "Save them before %3?")
                                 .arg(m_shape.caption.toLower(), lblCno->text(),
                                      why == ClosingFor::Owner ? QStringLiteral("the register closes")
                                                               : QStringLiteral("another voucher opens"));
    switch (dialogs::msgBox(question, dialogs::Buttons::YesNoCancel, dialogs::Icon::Question)) {
    case dialogs::Answer::Yes:
        cmd_Click(); // a refused or failed save keeps the form open
        // cmd_Click returns no result. m_closing is set by closeForm, which it reaches only after
        // a successful save, so the flag tells whether the save went through.
        return m_closing;
    case dialogs::Answer::No:
        closeForm();
        return true;
    default:
        // The clerk keeps the form: it comes back in front of the window the
        // click came from.
        shell::activate(this);
        return false;
    }
}

void VoucherForm::getDetails()
{
    std::optional<Voucher> v;
    try {
        // The voucher is assigned before the cheque is read, so a failure in the second read still
        // leaves the voucher to be shown. m_accAutokey is needed later by printPV for the Arabic
        // names.
        v = findVoucher(gCon, m_shape.kind, chequeKey());
        if (const auto c = readCheque(gCon, chequeKey()))
            m_accAutokey = c->accAutokey;
    } catch (const db::DbError &) {
    }
    if (v) {
        txtNo->setText(formatNumber(v->number));
        lblBank->setText(v->bank);
        txtDesc->setPlainText(v->descr);
        lblCno->setText(formatChequeNo(v->cno));
        txtAmount->setText(v->amount.format(decimals()));
        txtBeing->setText(v->ref);
        txtPay->setText(v->party);
        lblDate->setText(showDate(v->cdate));
        // A voucher stored without a valid date shows today's date.
        dt->setDate(v->vdate.isValid() ? v->vdate : QDate::currentDate());
        Command5->setEnabled(true);
    }
    // addFG fills the grid through setRows, which does not announce the change, so the total is
    // worked out explicitly afterwards.
    addFG();
    getTot();
}

// Fills a new voucher from its cheque. If the cheque cannot be read, the other fields stay as they
// are and only the date, the total and whatever getVno sets are renewed.
void VoucherForm::getData()
{
    getVno();
    dt->setDate(QDate::currentDate());
    std::optional<ChequeInfo> c;
    try {
        c = readCheque(gCon, chequeKey());
    } catch (const db::DbError &) {
    }
    if (c) {
        m_accAutokey = c->accAutokey;
        lblCno->setText(formatChequeNo(c->cno));
        lblDate->setText(showDate(c->cdate));
        // Has its own try so that a failed bank lookup blanks just this label and the party,
        // amount and reference are still filled in.
        try {
            lblBank->setText(GetBankName(c->accAutokey));
        } catch (const db::DbError &) {
            lblBank->clear();
        }
        txtPay->setText(c->party);
        // A payment takes the cheque's amt, the other kind its amtRec.
        txtAmount->setText((m_shape.kind == Kind::Payment ? c->amt : c->amtRec).format(decimals()));
        txtBeing->setText(c->ref);
    }
    getTot();
}

// A voucher without bills still gets one empty row, in keeping with removeCurrentRow, which never
// takes the last one.
void VoucherForm::addFG()
{
    QList<Bill> bills;
    try {
        bills = readBills(gCon, m_shape.kind, chequeKey());
    } catch (const db::DbError &) {
    }
    QList<BillCells> rows = cellsFromBills(bills, decimals());
    if (rows.isEmpty())
        rows << BillCells{};
    m_grid->setRows(rows);
}

// Works from the displayed rows, open edit included, and not from the database.
void VoucherForm::getTot() { lblTotal->setText(billTotalText(m_grid->rows(), decimals())); }

// Collects the controls into a draft without writing anything. Returns nothing when the amount or
// a bill cannot be read; the clerk has been told why by then, so the caller just stops.
std::optional<VoucherDraft> VoucherForm::draft(bool stored)
{
    // Closes the open cell first, so that the grid shows the same checked text that goes into the
    // draft.
    m_grid->endEdit(true);
    // Read as the bill cells and the entry screen read amounts: the
    // account's symbol, every "," and every blank left out.
    const MoneyParse amount = entry::readAmount(txtAmount->text(), m_symbol, decimals());
    // An amount that is too large has its own message, since calling it "not a number" would
    // mislead the clerk.
    if (!amount.ok()) {
        dialogs::msgBox(amount.error == MoneyError::TooLarge
                            ? QStringLiteral("The voucher cannot be saved: ") + amount.message
                            : QStringLiteral("The voucher cannot be saved: the amount \"%1\" is not a number.")
                                  .arg(txtAmount->text()),
                        dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
        txtAmount->setFocus();
        return std::nullopt;
    }
    const BillsRead bills = billsFromCells(m_grid->rows(), decimals());
    if (!bills.ok()) {
        dialogs::msgBox(QStringLiteral("The voucher cannot be saved:\n") + bills.problems.join(u'\n'),
                        dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
        return std::nullopt;
    }
    // draftOfVoucher supplies the starting values; the assignments below set what this form knows
    // itself.
    VoucherDraft d = draftOfVoucher();
    d.chequeKey = chequeKey();
    d.stored = stored;
    d.bank = lblBank->text();
    d.cno = lblCno->text().trimmed().toLongLong();
    d.amount = *amount.value;
    d.party = txtPay->text();
    // The cheque's date is read back from the label's text; text that is not a date becomes an
    // invalid QDate.
    d.cdate = readBillDate(lblDate->text()).value_or(QDate());
    d.bills = bills.bills;
    return d;
}

// Runs inside cmd_Click's transaction, so a voucher is not committed without its bills. The new
// key goes to tmpVno and the note is kept for display after the commit.
void VoucherForm::addDetails()
{
    const WrittenVoucher v = addVoucher(gCon, m_draft);
    tmpVno = v.key;
    m_note = v.note;
    saveGrid();
}

void VoucherForm::updateDetails()
{
    m_note = updateVoucher(gCon, m_draft).note;
    saveGrid();
}

void VoucherForm::delGrid()
{
    // The vouchers:: prefix is needed because this method hides the free function of the same
    // name.
    if (!lblRef->text().isEmpty())
        vouchers::delGrid(gCon, m_shape.kind, chequeKey());
}

// Replaces the whole set of bills: the old ones are deleted and those of the draft written anew,
// so removed rows need no tracking. Call it only within a transaction, so that deletion and
// writing are committed together.
void VoucherForm::saveGrid()
{
    delGrid();
    vouchers::saveGrid(gCon, m_shape.kind, chequeKey(), m_draft.bills, m_draft.decimals);
}

void VoucherForm::cmd_Click()
{
    tmpVno = 0;
    // Read before checkPV runs again below, as that sets lblNew anew.
    const bool stored = !lblNew->text().isEmpty();
    const std::optional<VoucherDraft> d = draft(stored);
    if (!d)
        return;
    m_draft = *d;
    m_note.clear();
    try {
        // An exception from either branch leaves this block before the commit.
        db::Transaction tx(gCon);
        if (stored)
            updateDetails();
        else
            addDetails();
        tx.commit();
    } catch (const SaveRefused &e) {
        // addDetails may already have set the key when saving the bills failed, so it is reset
        // along with the voucher.
        tmpVno = 0;
        dialogs::msgBox(e.message(), dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
        return;
    } catch (const db::DbError &e) {
        tmpVno = 0;
        dialogs::msgBox(QStringLiteral("The voucher was not saved:\n") + e.message(), dialogs::Buttons::Ok,
                        dialogs::Icon::Critical);
        return;
    }
    if (!m_note.isEmpty())
        dialogs::msgBox(m_note, dialogs::Buttons::Ok, dialogs::Icon::Information);
    // Reloads before printing, so that the printout shows the voucher as stored. It also renews
    // m_filled, after which the form has no unsaved changes. Printing must come before closeForm
    // because it reads the controls.
    checkPV();
    Command1_Click();
    closeForm();
}

void VoucherForm::Command1_Click()
{
    const qint64 key = lblRef->text().isEmpty() ? tmpVno : chequeKey();
    printPV(key);
}

// Builds the printout mainly from what the controls show, so they must be filled when it is
// called.
void VoucherForm::printPV(qint64)
{
    // A reference to the member and not a local copy, because copyFlex writes headers, widths and
    // rows straight into m_print. The reset removes what an earlier printout left there.
    VoucherPrintInput &in = m_print;
    in = VoucherPrintInput();
    fillPrintInput(in);
    try {
        // The Arabic names are optional: if they cannot be read, the voucher prints without them.
        in.arabic = arabicNamesOfAccount(gCon, m_accAutokey);
    } catch (const db::DbError &) {
    }
    in.payee = txtPay->text();
    in.cno = lblCno->text();
    in.cdate = lblDate->text();
    in.bank = lblBank->text();
    in.amtLang = gAmtLang;
    in.total = lblTotal->text();
    in.descr = txtDesc->toPlainText();
    copyFlex();
    showPrintout(in);
}

// With six grid columns there are six headers and widths but five cells in a row. The sixth column
// is hidden and has width 0.
void VoucherForm::copyFlex()
{
    m_print.headers = m_grid->headers();
    m_print.widths = m_grid->widthsTwips();
    m_print.rows = m_grid->printRows();
}

void VoucherForm::Command5_Click()
{
    const QString question = m_shape.kind == Kind::Payment && !lbl1->text().isEmpty() ? lbl1->text()
                                                                                     : defaultDeleteQuestion;
    if (dialogs::msgBox(question, dialogs::Buttons::YesNo) != dialogs::Answer::Yes)
        return;
    try {
        // The form closes only if deleteVoucher reports success. closeForm does not ask about
        // unsaved changes, which have no use once the voucher is gone.
        if (deleteVoucher(gCon, m_shape.kind, chequeKey()))
            closeForm();
    } catch (const db::DbError &e) {
        dialogs::msgBox(QStringLiteral("The voucher was not deleted:\n") + e.message(), dialogs::Buttons::Ok,
                        dialogs::Icon::Critical);
    }
}

QString VoucherForm::logoSection() const { return QString::number(gCompAutokey); }

void VoucherForm::formActivate()
{
    VoucherWindow::formActivate();
    // Changes only the font family and keeps the point size that the base class's activation left.
    Text1->setFont(QFont(QStringLiteral("MS Sans Serif"), Text1->font().pointSize()));
}

// Closes without asking; checking for changes is up to the caller. The widths are saved while the
// grid still exists. The form object has to outlive unloadForm, because closeForAnother reads
// m_closing after cmd_Click returns.
void VoucherForm::closeForm()
{
    m_closing = true;
    SaveColumnWidths(FG, m_shape.formName);
    unloadForm();
}

} // namespace vouchers
