// Stores 100,000 older cheques into the register through the upgrade's cheque
// copy, and the same rows with plain prepared inserts in one transaction on
// the same kind of database. Prints cheques per second for both and how the
// copy compares (target: within 2x of the plain inserts).
#include "core/Schema.h"
#include "core/maintenance/UpgradeCopy.h"
#include "platform/db/Connection.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>
#include <chrono>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

constexpr int chequeCount = 100000;
constexpr double target = 2.0;
std::map<std::string, double> seconds;

QList<QVariantList> oldCheques()
{
    QList<QVariantList> rows;
    const QDateTime day(QDate(2008, 1, 1), QTime(), Qt::UTC);
    for (int i = 0; i < chequeCount; ++i)
        rows.append({qint64(i + 1), QStringLiteral("Payee %1").arg(i % 500), day.addDays(i % 700),
                     day.addDays(i % 700 + 5), QVariant::fromValue(Money::fromThousandths(i * 1250LL)),
                     QStringLiteral("HSBC"), QStringLiteral("ref %1").arg(i), false,
                     QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))});
    return rows;
}

void freshDatabase(db::Connection &con, QTemporaryDir &dir)
{
    con.open(dir.filePath(QStringLiteral("bench.db")), QStringLiteral("bench key"),
             db::Connection::Mode::CreateIfMissing);
    db::Transaction tx(con);
    schema::createMainTables(con);
    schema::addStartRows(con);
    tx.commit();
}

// Times `store` on a fresh database per iteration; the best time counts.
void timeStoring(benchmark::State &state, const std::string &name,
                 const std::function<void(db::Connection &, const QList<QVariantList> &)> &store)
{
    const QList<QVariantList> rows = oldCheques();
    for (auto _ : state) {
        QTemporaryDir dir;
        db::Connection con;
        freshDatabase(con, dir);
        const auto start = std::chrono::steady_clock::now();
        store(con, rows);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        seconds[name] = seconds.count(name) ? std::min(seconds[name], s) : s;
    }
    state.counters["cheques/s"] = benchmark::Counter(chequeCount, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CopyData(benchmark::State &state)
{
    timeStoring(state, "copy", [](db::Connection &con, const QList<QVariantList> &rows) {
        maintenance::copyCheques(con, rows, {1, QStringLiteral("HSBC-123"), 1, 1});
    });
}

void BM_PlainInserts(benchmark::State &state)
{
    timeStoring(state, "plain", [](db::Connection &con, const QList<QVariantList> &rows) {
        db::Transaction tx(con);
        db::Statement st = con.prepare(QStringLiteral(
            "INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, amt, bank, ref, cno, "
            "userAutokey, spare) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
        for (const QVariantList &r : rows) {
            st.reset();
            st.bindAll(qint64(1), qint64(1), r.at(1).toString(), r.at(2).toDateTime().date().toString(Qt::ISODate),
                       r.at(3).toDateTime().date().toString(Qt::ISODate),
                       double(r.at(4).value<Money>().thousandths()) / 1000.0, QStringLiteral("HSBC-123"),
                       r.at(6).toString(), r.at(8).toString().toLongLong(), qint64(1));
            st.exec();
        }
        tx.commit();
    });
}

} // namespace

BENCHMARK(BM_PlainInserts)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyData)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!seconds.count("copy") || !seconds.count("plain"))
        return 0; // filtered
    const double ratio = seconds["copy"] / seconds["plain"];
    std::printf("copyData: %.0f cheques/s, plain inserts: %.0f cheques/s, %.2fx the plain time (target within %.0fx)\n",
                chequeCount / seconds["copy"], chequeCount / seconds["plain"], ratio, target);
    return ratio <= target ? 0 : 1;
}
