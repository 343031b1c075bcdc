// Backs up a main database of 1,000,000 cheques (made as the program makes
// it, with the account its cheques name; keyed, its bytes copied
// under a read lock, with the image database beside it) and restores it with its checks,
// and copies the same file plainly in the same run. Prints the times and how
// backup and restore compare with the plain copy, each the median of three
// paired rounds (targets: within 3x and 6x). Each checks, untimed, the files
// it made: every page of the main file (the restore's own page check), its
// cheques with their amounts (cents and thousandths, compared exactly) and
// the image file beside it. In each round the restore is also
// handed a backup with one middle page zeroed, which it must refuse, leaving
// the live files whole.
#include "core/Schema.h"
#include "core/maintenance/Backup.h"
#include "platform/db/Backup.h"
#include "platform/db/Connection.h"

#include "BenchChecks.h"
#include "BenchData.h"
#include "BenchProcess.h"
#include "BenchReport.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

const int chequeCount = bench::sized(1'000'000, 20'000);
const QString key = QStringLiteral("bench key");

QTemporaryDir &live()
{
    static QTemporaryDir dir;
    return dir;
}

maintenance::DatabasePair livePair() { return maintenance::livePair(live().filePath("Vellumo.mdb")); }

// Cheque number n's amount: cents and thousandths, nearly always not exact
// in binary. The same in SQL for the checks, whose division is the same
// double division.
double amountOf(int n) { return double(qint64(n % 100000) * 1000 + 1 + qint64(n) * 37 % 999) / 1000.0; }
const QString chequesOfOtherAmounts =
    QStringLiteral("SELECT count(*) FROM tblChequeDet WHERE amt IS NOT (cno % 100000 * 1000 + 1 + cno * 37 % 999) / 1000.0");

void makeLive()
{
    schema::createMainDatabase(livePair().main, key);
    schema::createImageDatabase(livePair().image);
    db::Connection con;
    con.open(livePair().main, key);
    // The cheques' account, "HSBC-123" of the first company: key 1.
    if (bench::addAccount(con, schema::defaultCompanyName, QStringLiteral("HSBC"), QStringLiteral("123")) != 1)
        throw std::runtime_error("the account did not get the key 1");
    db::Transaction tx(con);
    db::Statement st = con.prepare(QStringLiteral(
        "INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, amt, bank, ref, amtRec, cno, "
        "userAutokey, spare, status, sec) VALUES (1, 1, ?, '2024-01-10', '2024-01-15', ?, 'HSBC-123', ?, 0, ?, 1, 0, "
        "'Printed', '0')"));
    for (int i = 0; i < chequeCount; ++i) {
        st.reset();
        st.bindAll(QStringLiteral("Payee %1 Trading").arg(i % 5000), amountOf(i),
                   QStringLiteral("ref %1").arg(i), qint64(i));
        st.exec();
    }
    tx.commit();
}

double timed(const std::function<void()> &f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What is wrong with the pair: a page of either file that fails its check
// (every page read), cheques missing from the main file or not of their
// amount, or nothing.
QString faultOf(const maintenance::DatabasePair &pair)
{
    try {
        for (const QString &path : {pair.main, pair.image}) {
            const QString fileKey = path == pair.main ? key : QString();
            db::Connection con;
            con.open(path, fileKey, db::Connection::Mode::ReadOnly);
            if (const QString fault = db::firstFault(con, path, fileKey); !fault.isEmpty())
                return QStringLiteral("%1 is damaged: %2").arg(QFileInfo(path).fileName(), fault);
            if (path == pair.main) {
                const int cheques = con.scalar(QStringLiteral("SELECT count(*) FROM tblChequeDet")).toInt();
                if (cheques != chequeCount)
                    return QStringLiteral("%1 cheques in %2").arg(cheques).arg(QFileInfo(path).fileName());
                if (const int other = con.scalar(chequesOfOtherAmounts).toInt(); other != 0)
                    return QStringLiteral("%1 cheques of another amount in %2").arg(other).arg(QFileInfo(path).fileName());
            }
            else if (!con.tableExists(QStringLiteral("tblimg")))
                return QStringLiteral("no tblimg in %1").arg(QFileInfo(path).fileName());
        }
    } catch (const db::DbError &e) {
        return e.message();
    }
    return QString();
}

bool failsCheck(benchmark::State &state, const maintenance::DatabasePair &pair, const QString &what)
{
    const QString fault = faultOf(pair);
    if (!fault.isEmpty())
        state.SkipWithError(qPrintable(what + QStringLiteral(": ") + fault));
    return !fault.isEmpty();
}

// A copy of a checked backup in `folder` with one page in the middle of its
// main file zeroed.
QString damagedBackup(const QString &backupFolder, const QString &folder)
{
    const QDir from(backupFolder), to(folder);
    for (const QString &name : {maintenance::backupMainName, maintenance::backupImageName})
        if (!QFile::copy(from.filePath(name), to.filePath(name)))
            throw std::runtime_error("the backup cannot be copied");
    const QString path = to.filePath(maintenance::backupMainName);
    qint64 pageSize = 0;
    {
        db::Connection con;
        con.open(path, key, db::Connection::Mode::ReadOnly);
        pageSize = con.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    }
    QFile f(path);
    const qint64 pages = pageSize > 0 ? f.size() / pageSize : 0;
    if (pages < 3 || !f.open(QIODevice::ReadWrite) || !f.seek(pages / 2 * pageSize)
        || f.write(QByteArray(int(pageSize), '\0')) != pageSize)
        throw std::runtime_error("a page of the backup cannot be zeroed");
    return path;
}

void plainCopy(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        const maintenance::DatabasePair copy{dir.filePath("Vellumo.mdb"), dir.filePath("imData.mdb")};
        state.SetIterationTime(timed([&] {
            QFile::copy(livePair().main, copy.main);
            QFile::copy(livePair().image, copy.image);
        }));
        if (failsCheck(state, copy, QStringLiteral("the copy")))
            break;
    }
}

void backup(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        try {
            state.SetIterationTime(timed([&] { maintenance::backupPair(livePair(), key, dir.path()); }));
        } catch (const maintenance::BackupError &e) {
            state.SkipWithError(qPrintable(e.message()));
            break;
        }
        if (failsCheck(state, {dir.filePath(maintenance::backupMainName), dir.filePath(maintenance::backupImageName)},
                       QStringLiteral("the backup")))
            break;
    }
}

void restore(benchmark::State &state)
{
    // A backup to restore, checked, and a damaged copy of it.
    QTemporaryDir saved, damaged;
    QString damagedSource;
    try {
        maintenance::backupPair(livePair(), key, saved.path());
    } catch (const maintenance::BackupError &e) {
        state.SkipWithError(qPrintable(QStringLiteral("the backup to restore cannot be made: ") + e.message()));
        return;
    }
    if (failsCheck(state, {QDir(saved.path()).filePath(maintenance::backupMainName),
                           QDir(saved.path()).filePath(maintenance::backupImageName)},
                   QStringLiteral("the backup to restore")))
        return;
    damagedSource = damagedBackup(saved.path(), damaged.path());
    const QString source = QDir(saved.path()).filePath(maintenance::backupMainName);
    for (auto _ : state) {
        maintenance::RestoreResult kept;
        try {
            state.SetIterationTime(timed([&] { kept = maintenance::restorePair(source, livePair(), key); }));
        } catch (const maintenance::BackupError &e) {
            state.SkipWithError(qPrintable(e.message()));
            break;
        }
        QFile::remove(kept.keptMain);
        QFile::remove(kept.keptImage);
        if (failsCheck(state, livePair(), QStringLiteral("the restored files")))
            break;
        // The damaged backup is refused and the live files stay whole.
        bool refused = false;
        try {
            kept = maintenance::restorePair(damagedSource, livePair(), key);
            QFile::remove(kept.keptMain);
            QFile::remove(kept.keptImage);
        } catch (const maintenance::RestoreSourceError &) {
            refused = true;
        } catch (const maintenance::BackupError &e) {
            state.SkipWithError(qPrintable(QStringLiteral("the damaged backup failed otherwise than by its check: ")
                                           + e.message()));
            break;
        }
        if (!refused) {
            state.SkipWithError("a backup with a page zeroed was restored: the restore's check let it pass");
            break;
        }
        if (failsCheck(state, livePair(), QStringLiteral("the live files after the damaged backup was refused")))
            break;
    }
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    bench::Report report;
    std::printf("Writing a database of %d cheques...\n", chequeCount);
    std::fflush(stdout);
    if (!report.setUp("live database", [] {
            if (!live().isValid())
                throw std::runtime_error("no temporary folder");
            makeLive();
        }))
        return report.status(false);
    bench::registerRounds({{"plain", plainCopy}, {"backup", backup}, {"restore", restore}},
                          [](benchmark::internal::Benchmark *b) {
                              b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
                          });
    if (!report.run(argc, argv))
        return 2;
    bool met = true;
    const auto plain = report.median("plain");
    const auto backupRatio = report.ratio("backup", "plain");
    const auto restoreRatio = report.ratio("restore", "plain");
    if (plain && backupRatio && restoreRatio) {
        met = *backupRatio <= 3.0 && *restoreRatio <= 6.0;
        std::printf("database of %d cheques, %.0f MB, median of %d rounds: plain copy %.3f s, backup %.3f s (%.2fx, "
                    "target 3x), restore with checks %.3f s (%.2fx, target 6x): %s\n",
                    chequeCount, QFileInfo(livePair().main).size() / 1e6, bench::rounds, *plain,
                    *report.median("backup"), *backupRatio, *report.median("restore"), *restoreRatio,
                    bench::verdict(met));
    }
    // No gross guard for the checks alone (BenchReport.h): on their small
    // file backup and restore are mostly the fixed cost of opening a keyed
    // database and flushing it to disk, not the copying the targets weigh.
    return report.status(met);
}
