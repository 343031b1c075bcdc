// Backs up a main database of 1,000,000 cheques (keyed, its bytes copied
// under a read lock, with the image database beside it) and restores it with its checks,
// and copies the same file plainly in the same run. Prints the times and how
// backup and restore compare with the plain copy, each the median of three
// paired rounds (targets: within 3x and 6x). Each checks the files it made.
#include "core/Schema.h"
#include "core/maintenance/Backup.h"
#include "platform/db/Connection.h"

#include "BenchReport.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr int chequeCount = 1'000'000;
const QString key = QStringLiteral("bench key");

QTemporaryDir &live()
{
    static QTemporaryDir dir;
    return dir;
}

maintenance::DatabasePair livePair() { return maintenance::livePair(live().filePath("Vellumo.mdb")); }

void makeLive()
{
    static bool made = false;
    if (made)
        return;
    made = true;
    schema::createMainDatabase(livePair().main, key);
    schema::createImageDatabase(livePair().image);
    db::Connection con;
    con.open(livePair().main, key);
    db::Transaction tx(con);
    db::Statement st = con.prepare(QStringLiteral(
        "INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, amt, bank, ref, amtRec, cno, "
        "userAutokey, spare, status, sec) VALUES (1, 1, ?, '2024-01-10', '2024-01-15', ?, 'HSBC-123', ?, 0, ?, 1, 0, "
        "'Printed', '0')"));
    for (int i = 0; i < chequeCount; ++i) {
        st.reset();
        st.bindAll(QStringLiteral("Payee %1 Trading").arg(i % 5000), double(i % 100000) / 4.0,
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

// The cheques of the main file at `path`; -1 when it does not open.
int chequesIn(const QString &path)
{
    try {
        db::Connection con;
        con.open(path, key);
        return con.scalar(QStringLiteral("SELECT count(*) FROM tblChequeDet")).toInt();
    } catch (const db::DbError &) {
        return -1;
    }
}

// Both files of the pair are there, the main one whole.
bool complete(const maintenance::DatabasePair &pair)
{
    return QFileInfo(pair.image).size() > 0 && chequesIn(pair.main) == chequeCount;
}

void plainCopy(benchmark::State &state)
{
    makeLive();
    for (auto _ : state) {
        QTemporaryDir dir;
        const maintenance::DatabasePair copy{dir.filePath("Vellumo.mdb"), dir.filePath("imData.mdb")};
        state.SetIterationTime(timed([&] {
            QFile::copy(livePair().main, copy.main);
            QFile::copy(livePair().image, copy.image);
        }));
        if (!complete(copy)) {
            state.SkipWithError("the copy is not complete");
            break;
        }
    }
}

void backup(benchmark::State &state)
{
    makeLive();
    for (auto _ : state) {
        QTemporaryDir dir;
        try {
            state.SetIterationTime(timed([&] { maintenance::backupPair(livePair(), key, dir.path()); }));
        } catch (const maintenance::BackupError &e) {
            state.SkipWithError(qPrintable(e.message()));
            break;
        }
        if (!complete({dir.filePath(maintenance::backupMainName), dir.filePath(maintenance::backupImageName)})) {
            state.SkipWithError("the backup is not complete");
            break;
        }
    }
}

void restore(benchmark::State &state)
{
    makeLive();
    QTemporaryDir saved;
    maintenance::backupPair(livePair(), key, saved.path());
    const QString source = QDir(saved.path()).filePath("Vellumo.mdb");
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
        if (!complete(livePair())) {
            state.SkipWithError("the restored files are not complete");
            break;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    bench::registerRounds({{"plain", plainCopy}, {"backup", backup}, {"restore", restore}},
                          [](benchmark::internal::Benchmark *b) {
                              b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
                          });
    bench::Report report;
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
    return report.status(met);
}
