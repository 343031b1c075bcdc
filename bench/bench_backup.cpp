// Backs up a main database of 1,000,000 cheques (keyed, its bytes copied
// under a read lock, with the image database beside it) and restores it with its checks,
// and copies the same file plainly in the same run. Prints the times and how
// backup and restore compare with the plain copy (targets: within 3x and 6x).
#include "core/Schema.h"
#include "core/maintenance/Backup.h"
#include "platform/db/Connection.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int chequeCount = 1'000'000;
const QString key = QStringLiteral("bench key");
std::map<std::string, double> seconds;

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

void BM_PlainCopy(benchmark::State &state)
{
    makeLive();
    for (auto _ : state) {
        QTemporaryDir dir;
        const double s = timed([&] {
            QFile::copy(livePair().main, dir.filePath("Vellumo.mdb"));
            QFile::copy(livePair().image, dir.filePath("imData.mdb"));
        });
        state.SetIterationTime(s);
        seconds["plain"] = std::min(seconds.count("plain") ? seconds["plain"] : 1e9, s);
    }
}

void BM_Backup(benchmark::State &state)
{
    makeLive();
    for (auto _ : state) {
        QTemporaryDir dir;
        const double s = timed([&] { maintenance::backupPair(livePair(), key, dir.path()); });
        state.SetIterationTime(s);
        seconds["backup"] = std::min(seconds.count("backup") ? seconds["backup"] : 1e9, s);
    }
}

void BM_Restore(benchmark::State &state)
{
    makeLive();
    QTemporaryDir saved;
    maintenance::backupPair(livePair(), key, saved.path());
    const QString source = QDir(saved.path()).filePath("Vellumo.mdb");
    for (auto _ : state) {
        const double s = timed([&] {
            const maintenance::RestoreResult kept = maintenance::restorePair(source, livePair(), key);
            QFile::remove(kept.keptMain);
            QFile::remove(kept.keptImage);
        });
        state.SetIterationTime(s);
        seconds["restore"] = std::min(seconds.count("restore") ? seconds["restore"] : 1e9, s);
    }
}

} // namespace

BENCHMARK(BM_PlainCopy)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Backup)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!seconds.count("plain") || !seconds.count("backup") || !seconds.count("restore"))
        return 0; // filtered
    const double backup = seconds["backup"] / seconds["plain"];
    const double restore = seconds["restore"] / seconds["plain"];
    std::printf("database of %d cheques, %.0f MB: plain copy %.3f s, backup %.3f s (%.2fx, target 3x), "
                "restore with checks %.3f s (%.2fx, target 6x)\n",
                chequeCount, QFileInfo(livePair().main).size() / 1e6, seconds["plain"], seconds["backup"], backup,
                seconds["restore"], restore);
    return backup <= 3.0 && restore <= 6.0 ? 0 : 1;
}
