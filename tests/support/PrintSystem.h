#pragma once
// A print system of the test's own: a CUPS scheduler (cupsd) started in a
// temporary folder with its own configuration, spool, logs and socket, with
// CUPS_SERVER pointing at that socket while it runs. The program prints
// through it as through the desktop's: its printer list, its hand-over and
// the answer. Nothing of the machine's print system is read or changed, so
// tests running side by side each have their own.
//
// Its queues print nowhere (raw, into /dev/null, so no filter runs) and
// keep each job's document: a test counts the jobs a queue got, reads what
// was printed and what the job was told (copies, media, ...).
#include "Patience.h"
#include "platform/printqueue/PrintQueue.h"
#include "printing/PrinterHost.h"

#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>

class PrintSystem {
public:
    PrintSystem() = default;
    // Stops the scheduler; CUPS_SERVER is back as it was.
    ~PrintSystem();
    PrintSystem(const PrintSystem &) = delete;
    PrintSystem &operator=(const PrintSystem &) = delete;

    // Starts the scheduler with these queues, each accepting jobs and
    // enabled; false (with error()) when it could not. Its waits, and the
    // one for its end, take the caller's patience.
    [[nodiscard]] bool start(const QStringList &queues, const testsupport::Patience &patience);
    QString error() const { return m_error; }

    // Puts the queue into a state as its administrator would: "accepting"
    // (cupsaccept and cupsenable), "refusing" (cupsreject), "paused"
    // (cupsdisable: it takes jobs and holds them), "gone" (lpadmin -x) or
    // "stopped" (the scheduler ends; CUPS_SERVER still names its socket),
    // "silent" (the scheduler stops, SIGSTOP: it takes connections and
    // answers nothing), "resumed" (it goes on, SIGCONT) or "killed" (it
    // ends at once, SIGKILL, as a crash; the queue keeps the count it had).
    // Safe to call from the print's own thread while the test's waits.
    [[nodiscard]] bool set(const QString &queue, const QString &state);

    // The documents of the jobs the queue got, in job order: printed or
    // held (a job cancelled or aborted prints nothing and does not count).
    // A queue that is gone keeps the count it had.
    QStringList documents(const QString &queue);
    int jobs(const QString &queue);
    // What the print system holds of the queue's job `index` (from 0 in job
    // order): its options by name, as text ("copies" -> "2").
    QMap<QString, QString> jobOptions(const QString &queue, int index);

private:
    QList<int> jobIds(const QString &queue);
    bool administer(int operation, const QString &queue);
    void stop();

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_error;
    std::optional<testsupport::Patience> m_patience;
    std::optional<QByteArray> m_oldServer; // CUPS_SERVER before the start
    bool m_started = false;
    QMap<QString, int> m_goneJobs;
};

// The desktop's own printer host, printing on the print system that
// CUPS_SERVER names, installed for its lifetime: the printer dialog is never
// shown (as if cancelled), and `onSelect` runs when the program has chosen a
// printer by name (`chosen` counts them), as the clerk, the printer dialog
// or the print system might act then.
class SystemHost : public printing::PrinterHost {
public:
    SystemHost();
    ~SystemHost() override;
    SystemHost(const SystemHost &) = delete;
    SystemHost &operator=(const SystemHost &) = delete;

    int chosen = 0;
    std::function<void(int chosen)> onSelect;

    void select(QPrinter &printer, const QString &name) override;
    bool chooseInDialog(QPrinter &, QWidget *) override { return false; }

private:
    printing::PrinterHost *m_old;
};

// The program's printer as the queue "Cheques" of a print system of the
// test's own: the settings name it, and the desktop's printer host chooses
// it.
struct ChequesQueue {
    ~ChequesQueue();
    PrintSystem system;
    SystemHost host;
    // Why the queue could not be put into the state changeAt() names; empty
    // when it was (or no change was asked for).
    QString changed;

    // Starts the print system; false (with system.error()) when it could not.
    [[nodiscard]] bool start(const testsupport::Patience &patience);
    // Its administrator puts the queue into `state` (PrintSystem::set) as
    // the program chooses it for the `at`-th time; or, for "STATE at the
    // hand-over", "STATE after the job" and "STATE after the document", at
    // that step of the hand-over that follows.
    void changeAt(int at, const QString &state);
};

// How the program's message of a cheque that the queue "Cheques" did not
// take begins, after the cause.
inline QString notTakenMessage(const QString &cause)
{
    return QStringLiteral("The printer \"Cheques\" did not take the cheque, so it was not printed.\n") + cause;
}
// How its message of a cheque that the print system may still print begins.
inline QString mayPrintMessage(const QString &cause)
{
    return QStringLiteral("The cheque may still print on the printer \"Cheques\": the print system has a job for "
                          "it but did not confirm how the job ended.\n")
        + cause;
}

// The states a queue is put into (PrintSystem::set, ChequesQueue::changeAt)
// with what the program says of each, as a test's data: the columns
// "state", "message" (how the print's message begins; empty when the cheque
// is printed) and "mayPrint" (the print system holds a job that it may
// still print), and a row for each.
inline void addQueueStateRows()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("mayPrint");
    QTest::newRow("accepted") << "accepting" << "" << false;
    QTest::newRow("paused") << "paused" << "" << false;
    QTest::newRow("refused") << "refusing" << notTakenMessage("The printer is not accepting jobs.") << false;
    QTest::newRow("gone") << "gone" << notTakenMessage("The print system has no printer of that name.") << false;
    // It stops answering once the printer is chosen: the page is drawn and
    // the hand-over waits no longer than its bound.
    QTest::newRow("never answers, once the printer is chosen")
        << "silent"
        << notTakenMessage(QStringLiteral("The print system did not answer within %1 seconds.")
                               .arg(printqueue::Bounds().answerMs / 1000))
        << false;
    // The print system stops answering once it has made the job: the
    // document is sent, and neither it nor the job's cancel is answered.
    QTest::newRow("silent after the job")
        << "silent after the job"
        << mayPrintMessage(QStringLiteral("The print system did not answer within %1 seconds.")
                               .arg(printqueue::Bounds().answerMs / 1000))
        << true;
    QTest::newRow("gone mid-job") << "killed after the job"
                                  << mayPrintMessage("The print system broke off the connection") << true;
}
