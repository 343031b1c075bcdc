#include "batch/BatchForm.h"

#include "batch/BatchUi.h"
#include "core/SharedState.h"
#include "core/batch/BatchStore.h"
#include "core/batch/RowCheck.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/FormUtil.h"

#include <QEvent>
#include <QTableWidget>

namespace batch {

BatchForm::BatchForm() : m_run(new BatchRun(*this, this))
{
    connect(m_run, &BatchRun::finished, this, &BatchForm::runFinished);
}

BatchForm::~BatchForm() = default;

int BatchForm::runRowCount() const { return m_grid ? m_grid->rowCount() : 0; }

Row BatchForm::runRow(int index) const { return ui::gridRow(m_grid, index); }

void BatchForm::removeRunRow(int index)
{
    if (m_grid && index >= 0 && index < m_grid->rowCount())
        m_grid->removeRow(index);
}

QList<Row> BatchForm::rows() const { return ui::gridRows(m_grid); }

void BatchForm::setRows(const QList<Row> &rows) { ui::setGridRows(m_grid, rows); }

bool BatchForm::checkValid(const QString &invalidText, const CheckRules &rules) const
{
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
    if (BatchRun::anyRunning()) {
        dialogs::msgBox(QStringLiteral("Another batch is printing. Start this one when it has finished."));
        return;
    }
    if (dialogs::msgBox(texts.printAsk, dialogs::Buttons::YesNo) != dialogs::Answer::Yes)
        return;
    lockForRun(true);
    m_run->start(account, addToReport);
}

bool BatchForm::addToRegister(const Texts &texts)
{
    if (printing())
        return false;
    const QList<Row> all = rows();
    CheckRules rules;
    rules.symbol = gSymbol;
    rules.fractionBase = gFractionBase;
    rules.recording = true;
    if (!checkValid(texts.invalid, rules) || all.isEmpty())
        return false;
    const qint64 account = ui::screenAccount();
    if (account == 0) {
        dialogs::msgBox(ui::noAccountText(), dialogs::Buttons::Ok, dialogs::Icon::Information);
        return false;
    }
    if (dialogs::msgBox(texts.addAsk, dialogs::Buttons::YesNo) != dialogs::Answer::Yes)
        return false;
    RecordContext context;
    context.accAutokey = account;
    context.accBank = ui::screenAccountText();
    context.compAutokey = gCompAutokey;
    context.userAutokey = gUserAutokey;
    context.decimals = decimalsFor(gFractionBase);
    try {
        addRegisterRows(gCon, all, context);
    } catch (const db::DbError &e) {
        dialogs::msgBox(ui::withDetails(texts.addFailed, e.message()), dialogs::Buttons::Ok,
                        dialogs::Icon::Critical);
        return false;
    }
    dialogs::msgBox(texts.added);
    return true;
}

bool BatchForm::closeNow()
{
    if (m_run->inRow()) {
        m_closeAsked = true;
        m_run->stop();
        return false;
    }
    m_run->stop();
    return true;
}

void BatchForm::runFinished(const RunEnd &end)
{
    lockForRun(false);
    switch (end.kind) {
    case RunEnd::Done:
        runDone();
        break;
    case RunEnd::Failed:
        dialogs::errorBox(stopMessage(end), end.detail, dialogs::Icon::Exclamation);
        break;
    case RunEnd::Stopped:
        break;
    }
    if (m_closeAsked) {
        m_closeAsked = false;
        unloadForm();
    }
}

QString stopMessage(const RunEnd &end)
{
    QStringList lines;
    lines << QStringLiteral("Printing stopped at row %1 (%2): %3").arg(end.failedSerial, end.failedPayee, end.reason);
    if (end.failedRowPrinted)
        lines << QStringLiteral("Its cheque printed but could not be recorded, so it has left the grid: "
                                "record it in the register by hand.");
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
    const bool first = !isVisible();
    show();
    if (first)
        formutil::centreOnScreen(this);
    raise();
    activateWindow();
}

void BatchForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    formActivate();
}

void BatchForm::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        formActivate();
}

} // namespace batch
