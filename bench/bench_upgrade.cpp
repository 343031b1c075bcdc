// Stores 100,000 older cheques (or the number given as an argument, e.g.
// 600000) into the register through the upgrade's cheque copy, into a new
// database made as the program makes it (its company and the account the
// cheques are copied for), and compares it with two baselines in the same
// rounds:
//  - plain prepared inserts of the same rows in one transaction into the
//    same database without the key guards (the triggers that refuse a row
//    of a company or account the database lacks): the floor a user would
//    compare the copy with; target: the copy within 2 times its time;
//  - the same copy into that database without the key guards: what the
//    guards themselves cost; target: the copy within 1.25 times its time.
// Prints cheques per second for each and the two ratios, each the median of
// three paired rounds. Each checks, outside the timing, every row it stored
// against the older cheque it was given, value by value and in order: the
// account, company and user, payee, both dates, amount, bank, reference,
// number, spare, status and security flag. The account takes three decimals
// and every amount has cents and thousandths, stored exactly: an amount that
// went through a float or lost a digit shows.
#include "core/Schema.h"
#include "core/designs/DesignStore.h"
#include "core/maintenance/UpgradeCopy.h"
#include "core/settingsdlg/AccountSettings.h"
#include "platform/db/Connection.h"
#include "platform/mdb/MdbFrame.h"

#include "BenchChecks.h"
#include "BenchData.h"
#include "BenchProcess.h"
#include "BenchReport.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

int chequeCount = 0; // set from the arguments
constexpr double target = 2.0;      // the copy against plain inserts without the guards
constexpr double guardTarget = 1.25; // the copy against the same copy without the guards

// Cheque i's amount in thousandths: whole units up to 999,999,999 and a
// fraction of .001 to .999, nearly always one not exact in binary.
qint64 amountThousandths(int i) { return qint64(i) * 7919 % 1'000'000'000 * 1000 + 1 + qint64(i) * 37 % 999; }

maintenance::OldCheques oldCheques()
{
    maintenance::OldCheques rows;
    rows.table = QStringLiteral("det");
    rows.columns = QStringList{"ID", "party", "edate", "cdate", "amount", "bank", "ref", "printed", "chequeno"};
    const QDateTime day(QDate(2008, 1, 1), QTime(), Qt::UTC);
    for (int i = 0; i < chequeCount; ++i) {
        rows.append({qint64(i + 1), QStringLiteral("Payee %1").arg(i % 500), day.addDays(i % 700),
                     day.addDays(i % 700 + 5), QVariant::fromValue(mdb::Currency{amountThousandths(i) * 10}),
                     QStringLiteral("HSBC"), QStringLiteral("ref %1").arg(i), false,
                     QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))});
        rows.rowNumbers.append(i + 1);
    }
    return rows;
}

// The older amount in thousandths (the bench's amounts have no fourth decimal).
qint64 thousandthsOf(const QVariant &amount) { return amount.value<mdb::Currency>().tenThousandths / 10; }

// The account's settings as a new design gives them (copyrow), then the
// fraction base 1000 saved by the settings dialog: the cheques are copied at
// three decimals.
void settingsAtThreeDecimals(db::Connection &con, qint64 account)
{
    if (!designs::copyrow(con, account))
        throw std::runtime_error("the new database has no settings template");
    settingsdlg::DialogState state = settingsdlg::load(con, account);
    state.fractionBase = QStringLiteral("1000");
    if (const auto failed = settingsdlg::save(state, con, QString()))
        throw std::runtime_error("the settings were not saved: " + failed->text.toStdString());
    if (maintenance::accountDecimals(con, account) != 3)
        throw std::runtime_error("the account does not take three decimals");
}

// A new database as the program makes it, with the account the cheques are
// copied for ("HSBC-123" of the first company, the first account: key 1) at
// three decimals; with `guarded` false, the key guards dropped.
void freshDatabase(db::Connection &con, QTemporaryDir &dir, bool guarded)
{
    con.open(dir.filePath(QStringLiteral("bench.db")), QStringLiteral("bench key"),
             db::Connection::Mode::CreateIfMissing);
    bench::makeNewDatabase(con);
    const qint64 account = bench::addAccount(con, schema::defaultCompanyName, QStringLiteral("HSBC"),
                                             QStringLiteral("123"));
    if (account != 1)
        throw std::runtime_error("the account got key " + std::to_string(account) + ", not 1");
    settingsAtThreeDecimals(con, account);
    int guards = 0;
    for (const QString &name : schema::keyGuardNames()) {
        if (!guarded)
            con.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name));
        guards += con.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name = ?"),
                             name)
                      .toInt();
    }
    if (guards != (guarded ? int(schema::keyGuardNames().size()) : 0))
        throw std::runtime_error("the database holds " + std::to_string(guards) + " key guards");
}

const QStringList storedColumns = {"AccAutokey", "compAutokey", "userAutokey", "party", "odate", "cdate",
                                   "amt", "bank", "ref", "cno", "spare", "status", "sec"};
constexpr int amountColumn = 6;

// The register's rows in the order stored, the amount as the shortest figure
// of the double stored.
bench::Rows storedRows(db::Connection &con)
{
    bench::Rows rows;
    rows.reserve(chequeCount);
    db::Statement st = con.query(QStringLiteral(
        "SELECT AccAutokey, compAutokey, userAutokey, party, odate, cdate, amt, "
        "bank, ref, cno, spare, status, sec FROM tblChequeDet ORDER BY CAutokey"));
    while (st.next()) {
        QStringList row;
        for (int c = 0; c < storedColumns.size(); ++c)
            row << (st.isNull(c)            ? QStringLiteral("(none)")
                    : c == amountColumn ? bench::storedFigure(st.value(c).toDouble())
                                        : st.text(c));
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
                        bench::decimalFigure(thousandthsOf(r.at(4))), QStringLiteral("HSBC-123"),
                        r.at(6).toString(), QString::number(r.at(8).toString().toLongLong()), QStringLiteral("0"),
                        none, none});
    return rows;
}

// Times `store` on a fresh database per iteration, with or without the key
// guards, and checks what it stored.
void timeStoring(benchmark::State &state, const char *check, bool guarded,
                 const std::function<void(db::Connection &, const maintenance::OldCheques &)> &store)
{
    const maintenance::OldCheques rows = oldCheques();
    const bench::Rows expected = expectedRows(rows);
    for (auto _ : state) {
        QTemporaryDir dir;
        db::Connection con;
        freshDatabase(con, dir, guarded);
        bench::timeSpan(state, [&] { store(con, rows); });
        if (!bench::check(state, check, bench::firstDifference(storedRows(con), expected, storedColumns)))
            break;
    }
    state.counters["cheques/s"] = benchmark::Counter(chequeCount, benchmark::Counter::kIsIterationInvariantRate);
}

void copy(db::Connection &con, const maintenance::OldCheques &rows)
{
    maintenance::copyCheques(con, rows, {1, QStringLiteral("HSBC-123"), 1, 1});
}

void copyData(benchmark::State &state) { timeStoring(state, "cheques stored by the copy", true, copy); }

void copyUnguarded(benchmark::State &state)
{
    timeStoring(state, "cheques stored by the copy without the guards", false, copy);
}

// The same rows as plain prepared inserts in one transaction.
void plainStore(db::Connection &con, const maintenance::OldCheques &rows)
{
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
}

void plainInserts(benchmark::State &state)
{
    timeStoring(state, "cheques stored by plain inserts", false, plainStore);
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const std::vector<int> sizes = bench::takeSizes(argc, argv, {100'000}, {2'000});
    if (sizes.size() != 1) {
        std::fprintf(stderr, "bench_upgrade: give one number of cheques at most\n");
        return 2;
    }
    chequeCount = sizes.front();
    bench::registerRounds({{"plain", plainInserts}, {"copy", copyData}, {"copy-unguarded", copyUnguarded}},
                          [](benchmark::internal::Benchmark *b) {
                              b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
                          });
    bench::Report report;
    if (!report.run(argc, argv))
        return 2;
    bool met = true;
    const auto ratio = report.ratio("copy", "plain");
    const auto guardShare = report.ratio("copy", "copy-unguarded");
    if (ratio && guardShare) {
        met = *ratio <= target && *guardShare <= guardTarget;
        std::printf("%d cheques, median of %d rounds: copyData %.0f cheques/s; plain inserts without the guards "
                    "%.0f cheques/s; copyData without the guards %.0f cheques/s\n",
                    chequeCount, bench::rounds, chequeCount / *report.median("copy"),
                    chequeCount / *report.median("plain"), chequeCount / *report.median("copy-unguarded"));
        std::printf("copyData: %.2fx the plain inserts without the guards (target within %.0fx): %s\n", *ratio, target,
                    bench::verdict(*ratio <= target));
        std::printf("the guards' share: copyData %.2fx the same copy without them (target within %.2fx): %s\n",
                    *guardShare, guardTarget, bench::verdict(*guardShare <= guardTarget));
    }
    report.grossGuard("copyData against plain inserts", "copy", "plain", target);
    report.grossGuard("the guards' share", "copy", "copy-unguarded", guardTarget);
    return report.status(met);
}
