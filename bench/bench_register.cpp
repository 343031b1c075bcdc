// Fills the register's period tabs over registers of 100,000, 1,000,000 and
// 4,000,000 cheques (or the sizes given as arguments): the period's rows with
// the brought-forward sums of everything before, into the grid's model with
// its running balance. Cheques come at the same rate a day whatever the
// register's size, so a bigger register is an older one: a month holds about
// 7,500 of the company's cheques at every size. In the same rounds a plain
// SQLite query reads the same rows and columns through the C API, without
// the brought-forward sums.
//
// Targets: every fill within 2 times its plain query; the month at the
// register's end within 0.25 s at 1,000,000 cheques, and at 4,000,000 within
// 2 times its time at 1,000,000. Each fill checks its rows and its
// brought-forward sums against the register's own.
#include "core/Schema.h"
#include "core/register/RegisterModel.h"
#include "core/register/RegisterQueries.h"
#include "platform/db/Connection.h"
#include "platform/memory/Heap.h"

#include "BenchReport.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double target = 2.0;
constexpr double monthAt1M = 0.25;   // seconds
constexpr double growthTo4M = 2.0;  // month at 4,000,000 against 1,000,000
constexpr qint64 company = 1;
constexpr int chequesPerDay = 274;
const QDate lastDay(2024, 12, 31);
const QDate securityDate(2000, 1, 1);
const QString iso = QStringLiteral("yyyy-MM-dd");

struct Period {
    std::string name;
    QDate from, to;
    int rows = 0;         // the company's cheques in the period
    qint64 issued = 0;    // brought forward, thousandths
    qint64 received = 0;
};

struct Register {
    int size = 0;
    QDate firstDay;
    std::vector<Period> periods;
    QTemporaryDir dir;
    db::Connection con;
};

qint64 amountOf(int i) { return qint64(1000 + (i * 37) % 250000) * 10; } // thousandths

// A register of `size` cheques ending on lastDay: five accounts, twenty
// payees, three users of the company, and a second company's cheques among
// them, written through the register's own schema (its kept sums included).
// The periods' row counts and brought-forward sums are counted on the way.
std::unique_ptr<Register> build(int size)
{
    auto reg = std::make_unique<Register>();
    reg->size = size;
    const int days = std::max(1, size / chequesPerDay);
    reg->firstDay = lastDay.addDays(1 - days);
    const QDate firstMonth = QDate(reg->firstDay.year(), reg->firstDay.month(), 1).addMonths(1);
    reg->periods = {{"year", QDate(2024, 1, 1), lastDay},
                    {"month-end", QDate(2024, 11, 1), QDate(2024, 11, 30)},
                    {"month-start", firstMonth, firstMonth.addMonths(1).addDays(-1)}};
    db::Connection &con = reg->con;
    con.open(reg->dir.filePath(QStringLiteral("register.db")), QStringLiteral("bench-key"),
             db::Connection::Mode::CreateIfMissing);
    db::Transaction tx(con);
    schema::createMainTables(con);
    for (int u = 1; u <= 3; ++u)
        con.exec(QStringLiteral("INSERT INTO tblLogin (compAutokey, username1, userType) VALUES (?, ?, 'Admin')"),
                 company, QStringLiteral("USER%1").arg(u));
    db::Statement insert = con.prepare(QStringLiteral(
        "INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, amt, bank, ref, amtRec, cno, "
        "userAutokey, spare, status, sec) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, '0')"));
    for (int i = 0; i < size; ++i) {
        const int acc = 1 + i % 5;
        const bool received = i % 7 == 0;
        const qint64 comp = i % 10 == 9 ? 2 : company;
        const QDate d = reg->firstDay.addDays(qint64(i) * days / size);
        const qint64 amount = amountOf(i);
        insert.reset();
        insert.bindAll(qint64(acc), comp, QStringLiteral("Payee %1 Trading").arg(i % 20), d.addDays(-2).toString(iso),
                       d.toString(iso), received ? 0.0 : amount / 1000.0,
                       QStringLiteral("BANK%1-%2").arg(acc).arg(100000 + acc), QStringLiteral("Invoice %1").arg(i),
                       received ? amount / 1000.0 : 0.0, qint64(i % 900000), qint64(1 + i % 3),
                       QString::fromLatin1(received ? "Received" : "Printed"));
        insert.exec();
        if (comp != company)
            continue;
        for (Period &p : reg->periods) {
            if (d < p.from) {
                if (d != securityDate) // security cheques' date: never brought forward
                    (received ? p.received : p.issued) += amount;
            }
            else if (d <= p.to)
                ++p.rows;
        }
    }
    tx.commit();
    return reg;
}

void fillPeriodTab(benchmark::State &state, Register &book, const Period &p)
{
    reg::RegisterModel model;
    for (auto _ : state) {
        reg::GridFill fill = reg::intervalRows(book.con, company, p.from, p.to, reg::PayeeFilter::fromBox("All"),
                                               reg::AccountFilter::any());
        const bool sums = fill.broughtForward && fill.broughtForward->issued.thousandths() == p.issued
            && fill.broughtForward->received.thousandths() == p.received;
        model.setFill(std::move(fill), 2);
        if (!sums || model.dataRowCount() != p.rows) {
            state.SkipWithError("wrong rows or brought-forward sums");
            break;
        }
        benchmark::DoNotOptimize(model.cellText(model.totalRow(), reg::ColBalance));
    }
    state.SetItemsProcessed(state.iterations() * p.rows);
}

// The same rows, filter and order, read column by column through the C API.
void plainQuery(benchmark::State &state, Register &book, const Period &p)
{
    sqlite3 *h = book.con.handle();
    const QByteArray from = p.from.toString(iso).toUtf8();
    const QByteArray after = p.to.addDays(1).toString(iso).toUtf8();
    sqlite3_stmt *list = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT c.CAutokey, c.odate, c.party, c.cdate, c.bank, c.cno, c.amt, l.username1, c.ref, "
                       "c.amtRec, c.status FROM tblChequeDet c CROSS JOIN tblLogin l ON c.userAutokey = l.UserAutokey "
                       "WHERE c.compAutokey = ? AND c.cdate >= ? AND c.cdate < ? ORDER BY c.cdate, c.CAutokey",
                       -1, &list, nullptr);
    for (auto _ : state) {
        sqlite3_reset(list);
        sqlite3_bind_int64(list, 1, company);
        sqlite3_bind_text(list, 2, from.constData(), int(from.size()), SQLITE_STATIC);
        sqlite3_bind_text(list, 3, after.constData(), int(after.size()), SQLITE_STATIC);
        int n = 0;
        qint64 bytes = 0;
        double issued = 0, received = 0;
        while (sqlite3_step(list) == SQLITE_ROW) {
            ++n;
            for (int c : {1, 2, 3, 4, 7, 8, 10})
                bytes += sqlite3_column_bytes(list, c) + (sqlite3_column_text(list, c) ? 1 : 0);
            issued += sqlite3_column_double(list, 6);
            received += sqlite3_column_double(list, 9);
            bytes += sqlite3_column_int64(list, 0) + sqlite3_column_int64(list, 5);
        }
        if (n != p.rows) {
            state.SkipWithError("wrong rows");
            break;
        }
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(issued + received);
    }
    sqlite3_finalize(list);
    state.SetItemsProcessed(state.iterations() * p.rows);
}

std::string nameOf(const Register &reg, const char *what, const Period &p)
{
    return std::to_string(reg.size) + "/" + what + "/" + p.name;
}

// The register sizes among the arguments (plain numbers); the others stay
// for the benchmark library.
std::vector<int> takeSizes(int &argc, char **argv)
{
    std::vector<int> sizes;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        char *end = nullptr;
        const long n = std::strtol(argv[i], &end, 10);
        if (*argv[i] && !*end && n > 0 && n <= 100'000'000)
            sizes.push_back(int(n));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (sizes.empty())
        sizes = {100'000, 1'000'000, 4'000'000};
    return sizes;
}

} // namespace

int main(int argc, char **argv)
{
    memory::keepFreedMemory(); // as the program does at its start
    const std::vector<int> sizes = takeSizes(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    bench::Report report;
    bool met = true;
    std::map<int, double> monthEnd; // median seconds of the month at the end, by size
    for (const int size : sizes) {
        std::printf("Building a register of %d cheques...\n", size);
        std::fflush(stdout);
        std::unique_ptr<Register> reg = build(size);
        if (!reg->dir.isValid())
            return 1;
        std::vector<std::pair<std::string, bench::Body>> list;
        for (const Period &p : reg->periods) {
            list.push_back({nameOf(*reg, "fill", p), [&, p](benchmark::State &s) { fillPeriodTab(s, *reg, p); }});
            list.push_back({nameOf(*reg, "plain", p), [&, p](benchmark::State &s) { plainQuery(s, *reg, p); }});
        }
        bench::registerRounds(list, [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); });
        report.runRegistered();

        std::printf("\nPeriod tabs over %d cheques from %s (median of %d rounds)\n", size,
                    qPrintable(reg->firstDay.toString(iso)), bench::rounds);
        for (const Period &p : reg->periods) {
            const auto fill = report.median(nameOf(*reg, "fill", p));
            const auto ratio = report.ratio(nameOf(*reg, "fill", p), nameOf(*reg, "plain", p));
            if (!fill || !ratio)
                continue;
            if (p.name == "month-end")
                monthEnd[size] = *fill;
            std::printf("%-12s %6d rows: fill %8.1f ms (%9.0f rows/s), %.2fx the plain query (target: at most "
                        "%.0fx): %s\n",
                        p.name.c_str(), p.rows, *fill * 1000, p.rows / *fill, *ratio, target,
                        bench::verdict(*ratio <= target));
            met = met && *ratio <= target;
        }
        reg->con.close();
    }
    benchmark::Shutdown();

    if (monthEnd.count(1'000'000)) {
        const double s = monthEnd[1'000'000];
        std::printf("month at the end of 1,000,000 cheques: %.1f ms (target: at most %.0f ms): %s\n", s * 1000,
                    monthAt1M * 1000, bench::verdict(s <= monthAt1M));
        met = met && s <= monthAt1M;
        if (monthEnd.count(4'000'000)) {
            const double growth = monthEnd[4'000'000] / s;
            std::printf("month at the end of 4,000,000 cheques: %.1f ms, %.2fx its time at 1,000,000 (target: at "
                        "most %.0fx): %s\n",
                        monthEnd[4'000'000] * 1000, growth, growthTo4M, bench::verdict(growth <= growthTo4M));
            met = met && growth <= growthTo4M;
        }
    }
    return report.status(met);
}
