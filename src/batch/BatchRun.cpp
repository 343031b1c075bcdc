/*
 * Prints the rows of a grid one at a time through the cheque entry screen, paced by a timer. Each
 * tick handles one row: it checks the entry screen, fills it, has the words made, prints, and then
 * either arms the timer again or ends the run. Printed rows stay in the grid until end() removes
 * them together and emits finished. The running count and the global batch flags are shared by the
 * whole process, so both end() and the destructor must give them back.
 */
#include "batch/BatchRun.h"

#include "core/SharedState.h"
#include "platform/dialogs/Dialogs.h"
#include "printing/EntryDriver.h"
#include "printing/PrintService.h"

#include <QPointer>

namespace batch {

namespace {

int &runningCount()
{
    static int n = 0;
    return n;
}

int &pacingSlot()
{
    static int ms = 1000;
    return ms;
}

// Keeps the text of the last message box shown while the entry screen
// handles a row: when the row fails, that is the reason the user saw.
class ShownMessages {
public:
    // The handler captures this object, hence no copying. It must live on the stack around one
    // row, so that the earlier handler comes back in the right order.
    ShownMessages()
    {
        m_previous = dialogs::setMessageHandler([this](const dialogs::Message &m) {
            last = m.text;
            lastDetail = m.detail;
            if (m_previous)
                return m_previous(m);
            // No box of its own installed: the default answer.
            dialogs::MessageHandler self = dialogs::setMessageHandler({});
            // The own handler is taken out while the box is shown, since msgBox would otherwise
            // call it again without end.
            const dialogs::Answer a = dialogs::msgBox(m.text, m.buttons, m.icon, m.title);
            dialogs::setMessageHandler(std::move(self));
            return a;
        });
    }
    ~ShownMessages() { dialogs::setMessageHandler(std::move(m_previous)); }
    ShownMessages(const ShownMessages &) = delete;
    ShownMessages &operator=(const ShownMessages &) = delete;

    QString last;
    QString lastDetail;

private:
    dialogs::MessageHandler m_previous;
};

} // namespace

int pacingMs() { return pacingSlot(); }
// A negative pause becomes 0, which still returns to the event loop between rows.
void setPacingMs(int ms) { pacingSlot() = ms < 0 ? 0 : ms; }

BatchRun::BatchRun(RunGrid &grid, QObject *parent) : QObject(parent), m_grid(grid)
{
    // Single shot, so a dialog's event loop inside a row cannot start the next row; tick arms the
    // timer again when its row is finished.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &BatchRun::tick);
}

// Gives back the shared state without emitting finished or touching the grid: the form deletes
// this object as its child, when its own grid part is already gone.
BatchRun::~BatchRun()
{
    if (m_running) {
        --runningCount();
        gBatchMode = false;
        gAddToReport = false;
    }
}

bool BatchRun::anyRunning() { return runningCount() > 0; }

void BatchRun::start(qint64 accAutokey, bool addToReport)
{
    m_end = RunEnd();
    m_account = accAutokey;
    m_recording = addToReport;
    m_stopAsked = false;
    // Counts rows from 1; cntr - 1 is the number of rows that have left for the printer.
    cntr = 1;
    if (!m_running)
        ++runningCount();
    m_running = true;
    gBatchMode = true;
    gAddToReport = addToReport;
    if (printing::EntryDriver *d = printing::entryDriver())
        d->setSecurity(false);
    m_timer.start(pacingMs());
}

void BatchRun::stop()
{
    if (!m_running)
        return;
    // A row in hand cannot be broken off, so tick acts on the flag after the row.
    if (m_inRow) {
        m_stopAsked = true;
        return;
    }
    m_timer.stop();
    end(RunEnd::Stopped);
}

void BatchRun::removePrintedRows()
{
    // Removes from the top because the remaining rows move up. With cntr at 4, three rows go and
    // cntr ends at 1.
    for (; cntr > 1; --cntr)
        m_grid.removeRunRow(0);
}

void BatchRun::end(RunEnd::Kind kind)
{
    m_timer.stop();
    removePrintedRows();
    if (m_running)
        --runningCount();
    m_running = false;
    m_stopAsked = false;
    gBatchMode = false;
    gAddToReport = false;
    m_end.kind = kind;
    m_end.recording = m_recording;
    // The state is reset and the result copied before the signal, because a slot may unload the
    // form and this object with it. Nothing may touch a member after the emit.
    const RunEnd done = m_end;
    m_end = RunEnd();
    Q_EMIT finished(done);
}

void BatchRun::fail(const Row &row, const QString &reason, printing::FailedPrint left, const QString &detail)
{
    m_end.failedSerial = row.serial;
    m_end.failedPayee = row.payee;
    m_end.reason = reason;
    m_end.detail = detail;
    m_end.failedRow = left;
    end(RunEnd::Failed);
}

void BatchRun::tick()
{
    if (!m_running)
        return;
    if (m_stopAsked) {
        end(RunEnd::Stopped);
        return;
    }
    // With three rows, cntr reaches 4 after the last one and the run is done.
    if (cntr > m_grid.runRowCount()) {
        end(RunEnd::Done);
        return;
    }
    const Row row = m_grid.runRow(cntr - 1);
    printing::EntryDriver *d = printing::entryDriver();
    if (!d) {
        fail(row, QStringLiteral("The cheque entry screen is closed."));
        return;
    }
    if (d->designing()) {
        fail(row, QStringLiteral("The cheque entry screen is designing a cheque."));
        return;
    }
    // Checked for every row, since the user can switch the account between ticks and the cheque
    // would go to the wrong one.
    if (d->currentAccount() != m_account || d->shownAccount() != m_account) {
        fail(row, QStringLiteral("The cheque entry screen shows another account (%1) than the one the "
                                 "printing started with.")
                      .arg(d->accountLabel().isEmpty() ? QStringLiteral("none") : d->accountLabel()));
        return;
    }
    const std::optional<QDate> date = readDate(row.chequeDate);
    if (!date) {
        fail(row, QStringLiteral("The cheque date \"%1\" is not a date.").arg(row.chequeDate));
        return;
    }

    // The form may go while a dialog of the print is open.
    const QPointer<BatchRun> alive(this);
    QString reason;
    QString detail;
    bool printed = false;
    printing::FailedPrint failedLeft = printing::FailedPrint::NotPrinted;
    m_inRow = true;
    {
        // The block ends before any failure is reported, so the report's own message box is not
        // caught here.
        ShownMessages shown;
        d->fill({row.payee, *date, row.amount, row.reference, row.chequeNo});
        if (!d->words()) {
            reason = shown.last.isEmpty() ? QStringLiteral("Words refused the amount.") : shown.last;
        } else {
            switch (d->print()) {
            case printing::PrintOutcome::Printed:
                printed = true;
                break;
            // failedLeft stays NotPrinted here, so a cheque that was only previewed keeps its row.
            case printing::PrintOutcome::Previewed:
                reason = QStringLiteral("The cheque entry screen did not print at once.");
                break;
            case printing::PrintOutcome::Refused:
            case printing::PrintOutcome::Failed:
                failedLeft = printing::lastFailure();
                reason = shown.last.isEmpty() ? QStringLiteral("The cheque did not print.") : shown.last;
                detail = shown.lastDetail;
                break;
            }
        }
    }
    // The destructor has already reset the shared flags in this case, and no member may be used
    // any more.
    if (!alive)
        return;
    m_inRow = false;

    // A cheque that reached the printer leaves the grid, recorded or not,
    // so that it is never printed twice.
    if (printed || failedLeft == printing::FailedPrint::Printed)
        ++cntr;
    // A failure wins over a stop asked for during the row, so the user still learns the reason.
    if (!printed) {
        fail(row, reason, failedLeft, detail);
        return;
    }
    // Only rows that succeeded fully are listed; one that printed without being recorded is
    // reported as the failed row instead.
    m_end.printed << row.serial;
    if (m_stopAsked) {
        end(RunEnd::Stopped);
        return;
    }
    m_timer.start(pacingMs());
}

} // namespace batch
