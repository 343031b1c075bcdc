/*
 * Takes a grid of cheque rows either through a timed print run or into the register in one step.
 * Both paths check the rows first, then need an account from the entry screen and a Yes from the
 * user. Printing is handed to m_run, which reads and removes rows through runRow and removeRunRow
 * and reports back to runFinished; the controls stay locked from startPrinting until that report.
 * A derived form must make the controls before it calls connectControls.
 */
#include "batch/BatchForm.h"

#include "batch/BatchUi.h"
#include "core/Schema.h"
#include "core/SharedState.h"
#include "core/batch/BatchStore.h"
#include "core/batch/RowCheck.h"
#include "core/entry/AmountText.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/memory/Heap.h"
#include "shell/ComboBoxes.h"
#include "shell/FormUtil.h"
#include "shell/WindowReturn.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace batch {

// The run gets the form twice: as the grid it reads rows from, and as the QObject parent that
// deletes it.
BatchForm::BatchForm() : m_run(new BatchRun(*this, this))
{
    connect(m_run, &BatchRun::finished, this, &BatchForm::runFinished);
}

BatchForm::~BatchForm() = default;

// Without a grid the count is 0, so a run would find no row left and end as done.
int BatchForm::runRowCount() const { return m_grid ? m_grid->rowCount() : 0; }

Row BatchForm::runRow(int index) const { return ui::gridRow(m_grid, index); }

void BatchForm::removeRunRow(int index)
{
    if (m_grid && index >= 0 && index < m_grid->rowCount())
        m_grid->removeRow(index);
}

QList<Row> BatchForm::rows() const { return ui::gridRows(m_grid); }

void BatchForm::setRows(const QList<Row> &rows) { ui::setGridRows(m_grid, rows); }

void BatchForm::connectControls()
{
    connect(Command1, &QPushButton::clicked, this, &BatchForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &BatchForm::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &BatchForm::Command3_Click);
    // Command4 shares the close handler of Command5, so both follow the same rules during a run.
    connect(Command4, &QPushButton::clicked, this, &BatchForm::Command5_Click);
    connect(Command5, &QPushButton::clicked, this, &BatchForm::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &BatchForm::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &BatchForm::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &BatchForm::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &BatchForm::Command9_Click);
    // The interval and the start number take nothing that is not a number.
    connect(txtInt, &QLineEdit::textChanged, this, [this](const QString &t) {
        // setText emits textChanged again, so this handler runs a second time with "1" and then
        // leaves the box alone.
        if (!wholeNumber(t))
            txtInt->setText(QStringLiteral("1"));
    });
    connect(txtCno, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!startNumber(t))
            GetNewNos();
    });
}

void BatchForm::GetNewNos() { txtCno->setText(ui::nextChequeNo()); }

void BatchForm::AddBatch()
{
    QStringList names;
    // The names are assigned inside the lambda, so a query that throws leaves the list empty.
    ui::tryDb([&] { names = batchNames(gCon, gCompAutokey); });
    setListNames(cmbBatch, names);
    cmbBatch->setCurrentIndex(-1);
}

bool BatchForm::openWorkbook(const QString &path)
{
    // Read before any control is touched, so that a workbook that fails to open leaves the earlier
    // path and sheets in place.
    const std::unique_ptr<workbook::Workbook> wb = ui::readWorkbook(path);
    if (!wb)
        return false;
    Text1->setText(path);
    Combo1->clear();
    Combo1->addItems(wb->sheetNames());
    // Filling an empty combo box selects its first entry; this undoes that, so the user has to
    // choose the sheet.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    return true;
}

Series BatchForm::series() const
{
    // Boxes that do not parse fall back instead of failing: start number 1, a zero amount, an
    // interval of 1. The decimals are set first because reading the amount uses them.
    Series s;
    s.decimals = decimalsFor(gFractionBase);
    s.startNo = startNumber(txtCno->text()).value_or(1);
    const MoneyParse amount = entry::readAmount(txtAmt->text(), gSymbol, s.decimals);
    s.amount = amount.ok() ? *amount.value : Money();
    s.reference = txtRef->text();
    s.account = ui::screenAccountText();
    s.today = QDate::currentDate();
    s.firstDate = dt->date();
    s.interval = wholeNumber(txtInt->text()).value_or(1);
    // Days and Month are one choice, so only Option1 is read: unchecked means the interval counts
    // months.
    s.months = !Option1->isChecked();
    return s;
}

bool BatchForm::checkValid(const QString &invalidText, const CheckRules &rules) const
{
    // Only the first fault is shown. An empty grid has none and passes, so callers test for
    // missing rows themselves.
    if (const std::optional<RowFault> fault = checkRows(rows(), rules)) {
        dialogs::msgBox(ui::withDetails(invalidText, QStringLiteral("Row %1: %2").arg(fault->serial, fault->reason)));
        return false;
    }
    return true;
}

void BatchForm::startPrinting(const Texts &texts, bool addToReport)
{
    if (printing())
        return;
    const QList<Row> all = rows();
    CheckRules rules;
    rules.symbol = gSymbol;
    rules.fractionBase = gFractionBase;
    rules.wordsLanguage = gAmtLang;
    // The rows are checked for the register as well only when the run is going to record them.
    rules.recording = addToReport;
    if (!checkValid(texts.invalid, rules))
        return;
    if (all.isEmpty()) {
        dialogs::msgBox(texts.noRows);
        return;
    }
    const qint64 account = ui::screenAccount();
    if (account == 0) {
        dialogs::msgBox(ui::noAccountText(), dialogs::Buttons::Ok, dialogs::Icon::Information);
        return;
    }
    // One run at a time in the whole process, because every run fills the same entry screen and
    // sets the same global batch flags.
    if (BatchRun::anyRunning()) {
        dialogs::msgBox(QStringLiteral("Another batch is printing. Start this one when it has finished."));
        return;
    }
    if (dialogs::msgBox(texts.printAsk, dialogs::Buttons::YesNo) != dialogs::Answer::Yes)
        return;
    // Locked before the run starts; runFinished unlocks again however the run ends.
    lockForRun(true);
    m_run->start(account, addToReport);
}

bool BatchForm::addRC(qint64 accAutokey)
{
    const Texts t = texts();
    RecordContext context;
    context.accAutokey = accAutokey;
    context.accBank = ui::screenAccountText();
    context.compAutokey = gCompAutokey;
    context.userAutokey = gUserAutokey;
    context.decimals = decimalsFor(gFractionBase);
    try {
        // The grid is emptied only after this has succeeded, so a refused batch can be corrected
        // and added again.
        addRegisterRows(gCon, rows(), context);
    } catch (const db::DbError &e) {
        // A key guard's own wording is preferred to the plain database message when the error
        // comes from one.
        dialogs::msgBox(ui::withDetails(t.addFailed, schema::keyGuardRefusal(e).value_or(e.message())),
                        dialogs::Buttons::Ok, dialogs::Icon::Critical);
        return false;
    }
    dialogs::msgBox(t.added);
    setfg();
    return true;
}

void BatchForm::Command1_Click() { startPrinting(texts(), Check1->isChecked()); }

void BatchForm::Command2_Click()
{
    if (!printing())
        runDone();
}

void BatchForm::Command6_Click()
{
    if (printing())
        return;
    const Texts t = texts();
    CheckRules rules;
    rules.symbol = gSymbol;
    rules.fractionBase = gFractionBase;
    // These rows go to the register without being printed, so the recording checks apply whatever
    // Check1 says.
    rules.recording = true;
    // An empty grid ends here without a message, unlike Start Printing, which tells the user.
    if (!checkValid(t.invalid, rules) || rows().isEmpty())
        return;
    const qint64 account = ui::screenAccount();
    if (account == 0) {
        dialogs::msgBox(ui::noAccountText(), dialogs::Buttons::Ok, dialogs::Icon::Information);
        return;
    }
    if (dialogs::msgBox(t.addAsk, dialogs::Buttons::YesNo) == dialogs::Answer::Yes)
        addRC(account);
}

// Serves both a completed run and Clear Data. It does not itself touch the first date, the period
// or the interval.
void BatchForm::runDone()
{
    setfg();
    txtAmt->setText(QStringLiteral("0.00"));
    txtRef->clear();
    GetNewNos();
}

void BatchForm::lockForRun(bool locked)
{
    // Command4 and Command5 are left out so that closing the form can still stop a run. The casts
    // give the list a single element type.
    for (QWidget *w : {static_cast<QWidget *>(Command1), static_cast<QWidget *>(Command2),
                       static_cast<QWidget *>(Command3), static_cast<QWidget *>(Command6),
                       static_cast<QWidget *>(Command7), static_cast<QWidget *>(Command8),
                       static_cast<QWidget *>(Command9), static_cast<QWidget *>(Check1)})
        w->setEnabled(!locked);
}

void BatchForm::Command5_Click()
{
    memory::giveBackWhenGone(this); // what a workbook import took, once the form is gone
    // During a row the print code is still on the call stack, so the form must not be unloaded
    // here. The wish is noted, stop() only sets a flag, and runFinished unloads the form once the
    // row has ended.
    if (m_run->inRow()) {
        // The form goes once the row in hand is done.
        m_closeAsked = true;
        m_run->stop();
        return;
    }
    // Between rows stop() ends the run at once and runFinished is called before it returns.
    // m_closeAsked is still false then, so the form is unloaded only by the next line.
    m_run->stop();
    unloadForm();
}

// QDialog's own reject would hide the form at once, even in the middle of a row.
void BatchForm::reject() { Command5_Click(); }

void BatchForm::closeEvent(QCloseEvent *e)
{
    // Ignored so that Qt does not close the window itself; Command5_Click decides when the form
    // goes.
    e->ignore();
    Command5_Click();
}

void BatchForm::runFinished(const RunEnd &end)
{
    lockForRun(false);
    switch (end.kind) {
    case RunEnd::Done:
        runDone();
        break;
    case RunEnd::Failed:
        // Shown before a pending close is carried out, so a failure is still reported when the
        // user has already asked to close.
        dialogs::errorBox(stopMessage(end), end.detail, dialogs::Icon::Exclamation);
        break;
    case RunEnd::Stopped:
        break;
    }
    if (m_closeAsked) {
        // Cleared before unloading, because the form's members may be gone once unloadForm
        // returns.
        m_closeAsked = false;
        unloadForm();
    }
}

// Builds three lines: where the run stopped, what became of that row's cheque, and which rows went
// before it. If rows 1 and 2 printed and row 3 was refused, it names row 3, says its cheque stays
// on the grid, and lists 1 and 2 as gone.
QString stopMessage(const RunEnd &end)
{
    QStringList lines;
    lines << QStringLiteral("Printing stopped at row %1 (%2): %3").arg(end.failedSerial, end.failedPayee, end.reason);
    switch (end.failedRow) {
    case printing::FailedPrint::Printed:
        lines << QStringLiteral("Its cheque printed but could not be recorded, so it has left the grid: "
                                "record it in the register by hand.");
        break;
    case printing::FailedPrint::MayPrint:
        lines << QStringLiteral("Its cheque may still print: it stays on the grid, unrecorded. Look at the "
                                "printer's queue before you print it again.");
        break;
    case printing::FailedPrint::NotPrinted:
        lines << QStringLiteral("Its cheque was not printed and stays on the grid.");
        break;
    }
    if (end.printed.isEmpty())
        lines << QStringLiteral("No row printed before it.");
    else
        lines << QStringLiteral("Rows %1 %2 and have left the grid; Start Printing prints the rest.")
                     .arg(serialList(end.printed),
                          end.recording ? QStringLiteral("printed and were recorded") : QStringLiteral("printed"));
    return lines.join(QStringLiteral("\n"));
}

void BatchForm::bringUp()
{
    // Read before show(), which makes the form visible. A form that was hidden is centred again;
    // one already on screen keeps its place.
    const bool first = !isVisible();
    show();
    if (first)
        formutil::centreOnScreen(this);
    shell::activate(this);
}

void BatchForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    formActivate();
}

void BatchForm::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    // The event comes both when the window gains and when it loses activation; only the gain
    // counts. Showing the form can lead here after showEvent, so formActivate must bear being
    // called twice.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        formActivate();
}

} // namespace batch
