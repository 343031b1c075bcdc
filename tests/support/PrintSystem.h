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
    // "stopped" (the scheduler ends; CUPS_SERVER still names its socket).
    [[nodiscard]] bool set(const QString &queue, const QString &state);

    // The documents of the jobs the queue got, in job order: printed or
    // held. A queue that is gone keeps the count it had.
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
    PrintSystem system;
    SystemHost host;
    // Why the queue could not be put into the state changeAt() names; empty
    // when it was (or no change was asked for).
    QString changed;

    // Starts the print system; false (with system.error()) when it could not.
    [[nodiscard]] bool start(const testsupport::Patience &patience);
    // Its administrator puts the queue into `state` (PrintSystem::set) as
    // the program chooses it for the `at`-th time.
    void changeAt(int at, const QString &state);
};

// The states a queue is put into (PrintSystem::set) with what the program
// says of each, as a test's data: the columns "state" and "cause" (empty
// when the cheque is printed) and a row for each.
inline void addQueueStateRows()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("cause");
    QTest::newRow("accepted") << "accepting" << "";
    QTest::newRow("paused") << "paused" << "";
    QTest::newRow("refused") << "refusing" << "The printer is not accepting jobs.";
    QTest::newRow("gone") << "gone" << "The print system has no printer of that name.";
}
