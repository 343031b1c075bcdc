// Stores 100,000 older cheques into the register through the upgrade's cheque
// copy, and the same rows with plain prepared inserts in one transaction on
// the same kind of database. Prints cheques per second for both and how the
// copy compares, the median of three paired rounds (target: within 2x of the
// plain inserts). Each checks, outside the timing, every row it stored
// against the older cheque it was given, value by value and in order: the
// account, company and user, payee, both dates, amount, bank, reference,
// number, spare, status and security flag.
#include "core/Schema.h"
#include "core/maintenance/UpgradeCopy.h"
#include "platform/db/Connection.h"
#include "platform/mdb/MdbFrame.h"

#include "BenchChecks.h"
#include "BenchReport.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>
#include <chrono>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr int chequeCount = 100000;
constexpr double target = 2.0;

maintenance::OldCheques oldCheques()
{
    maintenance::OldCheques rows;
    rows.table = QStringLiteral("det");
    rows.columns = QStringList{"ID", "party", "edate", "cdate", "amount", "bank", "ref", "printed", "chequeno"};
    const QDateTime day(QDate(2008, 1, 1), QTime(), Qt::UTC);
    for (int i = 0; i < chequeCount; ++i) {
        rows.append({qint64(i + 1), QStringLiteral("Payee %1").arg(i % 500), day.addDays(i % 700),
                     day.addDays(i % 700 + 5), QVariant::fromValue(mdb::Currency{i * 12500LL}),
                     QStringLiteral("HSBC"), QStringLiteral("ref %1").arg(i), false,
                     QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))});
        rows.rowNumbers.append(i + 1);
    }
    return rows;
}

// The older amount in thousandths (the bench's amounts have no fourth decimal).
qint64 thousandthsOf(const QVariant &amount) { return amount.value<mdb::Currency>().tenThousandths / 10; }

void freshDatabase(db::Connection &con, QTemporaryDir &dir)
{
    con.open(dir.filePath(QStringLiteral("bench.db")), QStringLiteral("bench key"),
             db::Connection::Mode::CreateIfMissing);
    db::Transaction tx(con);
    schema::createMainTables(con);
    schema::addStartRows(con);
    tx.commit();
}

const QStringList storedColumns = {"AccAutokey", "compAutokey", "userAutokey", "party", "odate", "cdate",
                                   "amt (thousandths)", "bank", "ref", "cno", "spare", "status", "sec"};

// The register's rows in the order stored.
bench::Rows storedRows(db::Connection &con)
{
    bench::Rows rows;
    rows.reserve(chequeCount);
    db::Statement st = con.query(QStringLiteral(
        "SELECT AccAutokey, compAutokey, userAutokey, party, odate, cdate, CAST(round(amt * 1000) AS INTEGER), "
        "bank, ref, cno, spare, status, sec FROM tblChequeDet ORDER BY CAutokey"));
    while (st.next()) {
        QStringList row;
        for (int c = 0; c < storedColumns.size(); ++c)
            row << (st.isNull(c) ? QStringLiteral("(none)") : st.text(c));
        rows.push_back(row);
    }
    return rows;
}

// The row each older cheque must become: the target's account ("HSBC-123",
// key 1), company and user 1, its payee, dates, amount, reference and number
// as given, spare 0, no status and no security flag.
bench::Rows expectedRows(const QList<QVariantList> &given)
{
    bench::Rows rows;
    rows.reserve(given.size());
    const QString one = QStringLiteral("1"), none = QStringLiteral("(none)");
    for (const QVariantList &r : given)
        rows.push_back({one, one, one, r.at(1).toString(), r.at(2).toDateTime().date().toString(Qt::ISODate),
                        r.at(3).toDateTime().date().toString(Qt::ISODate),
                        QString::number(thousandthsOf(r.at(4))), QStringLiteral("HSBC-123"),
                        r.at(6).toString(), QString::number(r.at(8).toString().toLongLong()), QStringLiteral("0"),
                        none, none});
    return rows;
}

// Times `store` on a fresh database per iteration, and checks what it stored.
void timeStoring(benchmark::State &state, const char *check,
                 const std::function<void(db::Connection &, const maintenance::OldCheques &)> &store)
{
    const maintenance::OldCheques rows = oldCheques();
    const bench::Rows expected = expectedRows(rows);
    for (auto _ : state) {
        QTemporaryDir dir;
        db::Connection con;
        freshDatabase(con, dir);
        const auto start = std::chrono::steady_clock::now();
        store(con, rows);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!bench::check(state, check, bench::firstDifference(storedRows(con), expected, storedColumns)))
            break;
    }
    state.counters["cheques/s"] = benchmark::Counter(chequeCount, benchmark::Counter::kIsIterationInvariantRate);
}

void copyData(benchmark::State &state)
{
    timeStoring(state, "cheques stored by the copy", [](db::Connection &con, const maintenance::OldCheques &rows) {
        maintenance::copyCheques(con, rows, {1, QStringLiteral("HSBC-123"), 1, 1});
    });
}

void plainInserts(benchmark::State &state)
{
    timeStoring(state, "cheques stored by plain inserts", [](db::Connection &con, const maintenance::OldCheques &rows) {
        db::Transaction tx(con);
        db::Statement st = con.prepare(QStringLiteral(
            "INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, amt, bank, ref, cno, "
            "userAutokey, spare) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
        for (const QVariantList &r : rows) {
            st.reset();
            st.bindAll(qint64(1), qint64(1), r.at(1).toString(), r.at(2).toDateTime().date().toString(Qt::ISODate),
                       r.at(3).toDateTime().date().toString(Qt::ISODate),
                       double(thousandthsOf(r.at(4))) / 1000.0, QStringLiteral("HSBC-123"),
                       r.at(6).toString(), r.at(8).toString().toLongLong(), qint64(1));
            st.exec();
        }
        tx.commit();
    });
}

} // namespace

int main(int argc, char **argv)
{
    bench::registerRounds({{"plain", plainInserts}, {"copy", copyData}}, [](benchmark::internal::Benchmark *b) {
        b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    });
    bench::Report report;
    if (!report.run(argc, argv))
        return 2;
    bool met = true;
    if (const auto ratio = report.ratio("copy", "plain")) {
        met = *ratio <= target;
        std::printf("copyData: %.0f cheques/s, plain inserts: %.0f cheques/s, %.2fx the plain time, median of %d "
                    "rounds (target within %.0fx): %s\n",
                    chequeCount / *report.median("copy"), chequeCount / *report.median("plain"), *ratio,
                    bench::rounds, target, bench::verdict(met));
    }
    return report.status(met);
}
