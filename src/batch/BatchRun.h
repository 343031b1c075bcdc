#pragma once
// Unattended printing of a batch grid: one row at a time is put into the
// cheque entry screen, whose Words and Print handle it exactly as a typed
// cheque (printing::EntryDriver). A row is done completely (filled, words,
// printed, recorded) before the pacing timer starts towards the next one,
// so no row can fall due while another is in hand or a dialog is open.
//
// The row counter cntr walks the grid from its first row; the rows that
// printed leave the grid when the run ends, however it ends. The first row
// that cannot be printed stops the run there; it and the rows after it stay
// (it leaves too when its cheque reached the printer; it stays, unrecorded,
// when the print system may still print it), so that starting
// again prints only the rest. gBatchMode and gAddToReport are on only while the
// run prints: from start() to the end of the run, whatever ends it.
#include "core/batch/BatchRows.h"
#include "printing/PrintFailure.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace batch {

// The pause before each row (and after the last, before the run ends), in
// milliseconds: 1000 in the program; tests and the benchmark set 0.
int pacingMs();
void setPacingMs(int ms);

// The grid a run prints from: its data rows from the first.
class RunGrid {
public:
    virtual ~RunGrid() = default;
    virtual int runRowCount() const = 0;
    virtual Row runRow(int index) const = 0;
    virtual void removeRunRow(int index) = 0; // the row has printed
};

struct RunEnd {
    enum Kind {
        Done,    // every row printed
        Failed,  // a row could not be printed; it and the rows after it stay
        Stopped, // stopped by the form (Close) after the row in hand
    };
    Kind kind = Done;
    bool recording = false; // the printed rows were recorded ("Add to Report")
    QStringList printed;  // serials of the rows that printed
    QString failedSerial; // Failed: the row that stopped the run
    QString failedPayee;
    QString reason;       // Failed: why, as the user saw it
    QString detail;       // Failed: the details part of that message, if any
    // Failed: what the failed row's print left: nothing, a cheque printed
    // but not recorded, or one the print system may still print.
    printing::FailedPrint failedRow = printing::FailedPrint::NotPrinted;
};

class BatchRun : public QObject {
    Q_OBJECT
public:
    explicit BatchRun(RunGrid &grid, QObject *parent = nullptr);
    ~BatchRun() override;

    bool running() const { return m_running; }
    // Some run of some batch form is printing.
    static bool anyRunning();
    // A row is being printed at this moment (a dialog of the print may be open).
    bool inRow() const { return m_inRow; }
    // The grid row, from 1, that the next tick prints.
    int row() const { return cntr; }

    // Starts printing for the account the entry screen shows now: the
    // flags go on, "Security Cheque" is unticked, and the first row follows
    // after the pacing.
    void start(qint64 accAutokey, bool addToReport);
    // Ends the run: at once between rows, otherwise once the row in hand is
    // done. finished() tells it (Stopped), unless the row in hand failed.
    void stop();

Q_SIGNALS:
    void finished(const batch::RunEnd &end);

private:
    void tick();
    void fail(const Row &row, const QString &reason,
              printing::FailedPrint left = printing::FailedPrint::NotPrinted, const QString &detail = QString());
    void end(RunEnd::Kind kind);
    void removePrintedRows();

    RunGrid &m_grid;
    QTimer m_timer;
    // The row counter: the grid row, from 1, that the next tick prints; the
    // rows above it have printed.
    int cntr = 0;
    bool m_running = false;
    bool m_inRow = false;
    bool m_stopAsked = false;
    qint64 m_account = 0;
    bool m_recording = false;
    RunEnd m_end;
};

} // namespace batch
