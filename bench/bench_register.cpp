// Fills the register's period tab over a register of 1,000,000 cheques: the
// period's rows with the brought-forward sums, into the grid's model with
// its running balance. In the same run a plain SQLite query with the same
// filter and sums reads the same columns through the C API. Prints rows per
// second for both and how the fill compares (target: within 3x).
#include "core/Schema.h"
#include "core/register/RegisterModel.h"
#include "core/register/RegisterQueries.h"
#include "platform/db/Connection.h"

#include "RunSeconds.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QDate>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int chequeCount = 1'000'000;
constexpr double target = 3.0;
constexpr qint64 company = 1;
const QDate firstDay(2015, 1, 1);
constexpr int days = 3650; // ten years of cheques

struct Period {
    const char *name;
    QDate from, to;
};
// A year and a month at the end of the register: most cheques lie before them.
const Period periods[] = {{"year", QDate(2024, 1, 1), QDate(2024, 12, 31)},
                          {"month", QDate(2024, 6, 1), QDate(2024, 6, 30)}};

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

db::Connection &connection()
{
    static db::Connection con;
    return con;
}

// A register of a million cheques: five accounts, twenty payees, three users
// of the company, and a second company's cheques among them.
void build()
{
    db::Connection &con = connection();
    con.open(folder().filePath(QStringLiteral("register.db")), QStringLiteral("bench-key"),
             db::Connection::Mode::CreateIfMissing);
    db::Transaction tx(con);
    schema::createMainTables(con);
    for (int u = 1; u <= 3; ++u)
        con.exec(QStringLiteral("INSERT INTO tblLogin (compAutokey, username1, userType) VALUES (?, ?, 'Admin')"),
                 company, QStringLiteral("USER%1").arg(u));
    db::Statement insert = con.prepare(QStringLiteral(
        "INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, amt, bank, ref, amtRec, cno, "
        "userAutokey, spare, status, sec) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, '0')"));
    const QString iso = QStringLiteral("yyyy-MM-dd");
    for (int i = 0; i < chequeCount; ++i) {
        const int acc = 1 + i % 5;
        const bool received = i % 7 == 0;
        const QDate d = firstDay.addDays(qint64(i) * days / chequeCount);
        const double amount = double(1000 + (i * 37) % 250000) / 100.0;
        insert.reset();
        insert.bindAll(qint64(acc), qint64(i % 10 == 9 ? 2 : company), QStringLiteral("Payee %1 Trading").arg(i % 20),
                       d.addDays(-2).toString(iso), d.toString(iso), received ? 0.0 : amount,
                       QStringLiteral("BANK%1-%2").arg(acc).arg(100000 + acc), QStringLiteral("Invoice %1").arg(i),
                       received ? amount : 0.0, qint64(i % 900000), qint64(1 + i % 3),
                       QString::fromLatin1(received ? "Received" : "Printed"));
        insert.exec();
    }
    tx.commit();
}

int rowsIn(const Period &p)
{
    return connection()
        .scalar(QStringLiteral("SELECT count(*) FROM tblChequeDet WHERE compAutokey = ? AND cdate >= ? AND cdate <= ?"),
                company, p.from.toString(QStringLiteral("yyyy-MM-dd")), p.to.toString(QStringLiteral("yyyy-MM-dd")))
        .toInt();
}

void fillPeriodTab(benchmark::State &state, const Period &p)
{
    reg::RegisterModel model;
    const int expected = rowsIn(p);
    for (auto _ : state) {
        reg::GridFill fill = reg::intervalRows(connection(), company, p.from, p.to, reg::PayeeFilter::fromBox("All"),
                                               reg::AccountFilter::any());
        model.setFill(std::move(fill), 2);
        if (model.dataRowCount() != expected || !model.totals().received.thousandths())
            state.SkipWithError("wrong rows");
        benchmark::DoNotOptimize(model.cellText(model.totalRow(), reg::ColBalance));
    }
    state.SetItemsProcessed(state.iterations() * expected);
}

// The same filter, order and sums, read column by column through the C API.
void plainQuery(benchmark::State &state, const Period &p)
{
    sqlite3 *h = connection().handle();
    const QByteArray from = p.from.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    const QByteArray after = p.to.addDays(1).toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    const int expected = rowsIn(p);
    sqlite3_stmt *list = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT c.CAutokey, c.odate, c.party, c.cdate, c.bank, c.cno, c.amt, l.username1, c.ref, "
                       "c.amtRec, c.status FROM tblChequeDet c CROSS JOIN tblLogin l ON c.userAutokey = l.UserAutokey "
                       "WHERE c.compAutokey = ? AND c.cdate >= ? AND c.cdate < ? ORDER BY c.cdate, c.CAutokey",
                       -1, &list, nullptr);
    sqlite3_stmt *sums = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT SUM(c.amt), SUM(c.amtRec) FROM tblChequeDet c CROSS JOIN tblLogin l ON "
                       "c.userAutokey = l.UserAutokey WHERE c.compAutokey = ? AND c.cdate < ? AND NOT "
                       "(c.cdate >= '2000-01-01' AND c.cdate < '2000-01-02')",
                       -1, &sums, nullptr);
    for (auto _ : state) {
        sqlite3_reset(sums);
        sqlite3_bind_int64(sums, 1, company);
        sqlite3_bind_text(sums, 2, from.constData(), int(from.size()), SQLITE_STATIC);
        double issued = 0, received = 0;
        if (sqlite3_step(sums) == SQLITE_ROW) {
            issued = sqlite3_column_double(sums, 0);
            received = sqlite3_column_double(sums, 1);
        }
        sqlite3_reset(list);
        sqlite3_bind_int64(list, 1, company);
        sqlite3_bind_text(list, 2, from.constData(), int(from.size()), SQLITE_STATIC);
        sqlite3_bind_text(list, 3, after.constData(), int(after.size()), SQLITE_STATIC);
        int n = 0;
        qint64 bytes = 0;
        while (sqlite3_step(list) == SQLITE_ROW) {
            ++n;
            for (int c : {1, 2, 3, 4, 7, 8, 10})
                bytes += sqlite3_column_bytes(list, c) + (sqlite3_column_text(list, c) ? 1 : 0);
            issued += sqlite3_column_double(list, 6);
            received += sqlite3_column_double(list, 9);
            bytes += sqlite3_column_int64(list, 0) + sqlite3_column_int64(list, 5);
        }
        if (n != expected)
            state.SkipWithError("wrong rows");
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(issued + received);
    }
    sqlite3_finalize(list);
    sqlite3_finalize(sums);
    state.SetItemsProcessed(state.iterations() * expected);
}

} // namespace

int main(int argc, char **argv)
{
    if (!folder().isValid())
        return 1;
    std::printf("Building a register of %d cheques...\n", chequeCount);
    std::fflush(stdout);
    build();
    for (const Period &p : periods) {
        benchmark::RegisterBenchmark((std::string("fill/") + p.name).c_str(), fillPeriodTab, p)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("plain/") + p.name).c_str(), plainQuery, p)
            ->Unit(benchmark::kMillisecond);
    }
    RunSeconds reporter;
    if (!reporter.run(argc, argv))
        return 2;

    bool met = true;
    std::printf("\nPeriod tab over %d cheques (brought forward included)\n", chequeCount);
    for (const Period &p : periods) {
        const auto fill = reporter.seconds.find(std::string("fill/") + p.name);
        const auto plain = reporter.seconds.find(std::string("plain/") + p.name);
        if (fill == reporter.seconds.end() || plain == reporter.seconds.end())
            continue;
        const int rows = rowsIn(p);
        const double ratio = fill->second / plain->second;
        std::printf("%-6s %7d rows: fill %8.1f ms (%10.0f rows/s), plain query %8.1f ms: %.2fx (target: at most "
                    "%.0fx): %s\n",
                    p.name, rows, fill->second * 1000, rows / fill->second, plain->second * 1000, ratio, target,
                    ratio <= target ? "met" : "NOT met");
        met = met && ratio <= target;
    }
    connection().close();
    return met ? 0 : 1;
}
