// Fills the register's period tabs over registers of 100,000, 1,000,000 and
// 4,000,000 cheques (or the sizes given as arguments): the period's rows with
// the brought-forward sums of everything before, into the grid's model with
// its running balance, for "All" accounts and for one account. Cheques come
// at the same rate a day whatever the register's size, so a bigger register
// is an older one: a month holds about 7,500 of the company's cheques at
// every size. In the same rounds a plain SQLite query reads the same rows and
// columns through the C API, without the brought-forward sums.
//
// Targets: every fill within 2 times its plain query; the month at the
// register's end within 0.25 s at 1,000,000 cheques, and at 4,000,000 within
// 2 times its time at 1,000,000. Each fill checks, after its timing, every
// row of the grid (key, dates, payee, amounts, running balance) against the
// plain query's rows, and its brought-forward and total rows against sums
// counted while the register was written.
#include "core/Schema.h"
#include "core/masters/Users.h"
#include "core/register/RegisterModel.h"
#include "core/register/RegisterQueries.h"
#include "platform/db/Connection.h"

#include "BenchData.h"
#include "BenchProcess.h"
#include "BenchReport.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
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

constexpr int accounts = 5;
constexpr int filteredAccount = 3; // the account of the filtered fills

// The fills of a period: every account ("All"), or one.
struct Filter {
    int account = 0; // 0: "All"
    std::string name() const { return account ? "account" + std::to_string(account) : "All"; }
    reg::AccountFilter filter() const
    {
        return account ? reg::AccountFilter::account(account) : reg::AccountFilter::any();
    }
};
const Filter filters[] = {{0}, {filteredAccount}};

struct Period {
    std::string name;
    QDate from, to;
    // By account (0: all of them): the company's cheques in the period, and
    // the sums brought forward, thousandths.
    int rows[accounts + 1] = {};
    qint64 issued[accounts + 1] = {};
    qint64 received[accounts + 1] = {};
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
// payees, three users of the company, and a second company's cheques (of an
// account of its own) among them, written through the register's own schema
// (its kept sums and key guards included) into a new database made as the
// program makes it, whose companies, accounts and users are added as their
// editors add them. The periods' row counts and brought-forward sums are
// counted on the way.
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
    bench::makeNewDatabase(con); // the company (key 1) and its first user
    const qint64 otherCompany = bench::addCompany(con, QStringLiteral("Other Company"));
    for (int a = 1; a <= accounts + 1; ++a) {
        const QString companyName = a <= accounts ? schema::defaultCompanyName : QStringLiteral("Other Company");
        const qint64 key = bench::addAccount(con, companyName, QStringLiteral("BANK%1").arg(a),
                                             QString::number(100000 + a));
        if (key != a)
            throw std::runtime_error("account " + std::to_string(a) + " got the key " + std::to_string(key));
    }
    const qint64 otherAccount = accounts + 1;
    std::vector<qint64> users{1}; // the company's first user, and two more
    for (const char *name : {"USER2", "USER3"}) {
        masters::User u;
        u.name = QString::fromLatin1(name);
        u.type = masters::adminType;
        const masters::SaveOutcome out = masters::saveUser(con, company, u, QString());
        if (out.result != masters::SaveResult::Saved)
            throw std::runtime_error(std::string("the user ") + name + " was not saved: " + bench::savedOrWhy(out));
        users.push_back(out.key);
    }
    db::Transaction tx(con);
    db::Statement insert = con.prepare(QStringLiteral(
        "INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, amt, bank, ref, amtRec, cno, "
        "userAutokey, spare, status, sec) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, '0')"));
    for (int i = 0; i < size; ++i) {
        const qint64 comp = i % 10 == 9 ? otherCompany : company;
        const int acc = comp == company ? 1 + i % accounts : otherAccount;
        const bool received = i % 7 == 0;
        const QDate d = reg->firstDay.addDays(qint64(i) * days / size);
        const qint64 amount = amountOf(i);
        insert.reset();
        insert.bindAll(qint64(acc), comp, QStringLiteral("Payee %1 Trading").arg(i % 20), d.addDays(-2).toString(iso),
                       d.toString(iso), received ? 0.0 : amount / 1000.0,
                       QStringLiteral("BANK%1-%2").arg(acc).arg(100000 + acc), QStringLiteral("Invoice %1").arg(i),
                       received ? amount / 1000.0 : 0.0, qint64(i % 900000), users[size_t(i % 3)],
                       QString::fromLatin1(received ? "Received" : "Printed"));
        insert.exec();
        if (comp != company)
            continue;
        for (Period &p : reg->periods)
            for (const int a : {0, acc}) {
                if (d < p.from) {
                    if (d != securityDate) // security cheques' date: never brought forward
                        (received ? p.received[a] : p.issued[a]) += amount;
                }
                else if (d <= p.to)
                    ++p.rows[a];
            }
    }
    tx.commit();
    return reg;
}

// The plain query: the period's rows, filter and order, through the C API.
const char *const plainSql =
    "SELECT c.CAutokey, c.odate, c.party, c.cdate, c.bank, c.cno, c.amt, l.username1, c.ref, "
    "c.amtRec, c.status FROM tblChequeDet c CROSS JOIN tblLogin l ON c.userAutokey = l.UserAutokey "
    "WHERE c.compAutokey = ?1 AND c.cdate >= ?2 AND c.cdate < ?3 AND (?4 = 0 OR c.AccAutokey = ?4) "
    "ORDER BY c.cdate, c.CAutokey";

sqlite3_stmt *preparePlain(Register &book, const Period &p, const Filter &f, QByteArray &from, QByteArray &after)
{
    from = p.from.toString(iso).toUtf8();
    after = p.to.addDays(1).toString(iso).toUtf8();
    sqlite3_stmt *list = nullptr;
    if (sqlite3_prepare_v2(book.con.handle(), plainSql, -1, &list, nullptr) != SQLITE_OK) {
        sqlite3_finalize(list);
        throw std::runtime_error(std::string("the plain query does not prepare: ") + sqlite3_errmsg(book.con.handle()));
    }
    sqlite3_bind_int64(list, 1, company);
    sqlite3_bind_text(list, 2, from.constData(), int(from.size()), SQLITE_STATIC);
    sqlite3_bind_text(list, 3, after.constData(), int(after.size()), SQLITE_STATIC);
    sqlite3_bind_int64(list, 4, f.account);
    return list;
}

Money moneyOf(double value) { return Money::fromThousandths(std::llround(value * 1000)); }
QString text(sqlite3_stmt *s, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, column)),
                             sqlite3_column_bytes(s, column));
}
QString gridDateOf(const QString &isoText) { return QDate::fromString(isoText, iso).toString("dd-MM-yyyy"); }

// What a grid row must show, read by the plain query.
struct ExpectedRow {
    qint64 key = 0;
    QString odate, party, cdate; // dates as the grid shows them
    Money issued, received;
};

std::vector<ExpectedRow> expectedRows(Register &book, const Period &p, const Filter &f)
{
    QByteArray from, after;
    sqlite3_stmt *list = preparePlain(book, p, f, from, after);
    std::vector<ExpectedRow> rows;
    while (sqlite3_step(list) == SQLITE_ROW)
        rows.push_back({sqlite3_column_int64(list, 0), gridDateOf(text(list, 1)), text(list, 2),
                        gridDateOf(text(list, 3)), moneyOf(sqlite3_column_double(list, 6)),
                        moneyOf(sqlite3_column_double(list, 9))});
    sqlite3_finalize(list);
    return rows;
}

// Every row of the filled grid against the plain query's rows: its key, dates,
// payee, amounts and running balance; the brought-forward row and the total
// row against the sums counted while the register was written. The first
// difference, or nothing.
QString gridDifference(const reg::RegisterModel &model, const std::vector<ExpectedRow> &rows, const Period &p,
                       const Filter &f)
{
    const int decimals = model.decimals();
    auto amount = [&](qint64 thousandths) { return Money::fromThousandths(thousandths).format(decimals); };
    if (model.dataRowCount() != p.rows[f.account] || int(rows.size()) != p.rows[f.account])
        return QStringLiteral("%1 rows in the grid, %2 from the plain query, %3 written")
            .arg(model.dataRowCount())
            .arg(rows.size())
            .arg(p.rows[f.account]);
    struct Want {
        int column;
        const char *name;
        QString text;
    };
    auto differs = [&](int row, const std::vector<Want> &wants) -> QString {
        for (const Want &w : wants)
            if (model.cellText(row, w.column) != w.text)
                return QStringLiteral("grid row %1: %2 \"%3\", expected \"%4\"")
                    .arg(row)
                    .arg(QLatin1String(w.name), model.cellText(row, w.column), w.text);
        return QString();
    };
    qint64 balance = p.received[f.account] - p.issued[f.account];
    if (QString d = differs(0, {{reg::ColPayee, "payee", reg::broughtForwardText},
                                {reg::ColReceived, "received", amount(p.received[f.account])},
                                {reg::ColIssued, "issued", amount(p.issued[f.account])},
                                {reg::ColBalance, "balance", amount(balance)}});
        !d.isEmpty())
        return d;
    qint64 issued = p.issued[f.account], received = p.received[f.account];
    for (size_t i = 0; i < rows.size(); ++i) {
        const ExpectedRow &e = rows[i];
        balance += e.received.thousandths() - e.issued.thousandths();
        issued += e.issued.thousandths();
        received += e.received.thousandths();
        if (QString d = differs(int(i) + 1, {{reg::ColKey, "key", QString::number(e.key)},
                                              {reg::ColEntryDate, "entry date", e.odate},
                                              {reg::ColPayee, "payee", e.party},
                                              {reg::ColChequeDate, "cheque date", e.cdate},
                                              {reg::ColReceived, "received", e.received.format(decimals)},
                                              {reg::ColIssued, "issued", e.issued.format(decimals)},
                                              {reg::ColBalance, "balance", amount(balance)}});
            !d.isEmpty())
            return d;
    }
    return differs(model.totalRow(), {{reg::ColPayee, "payee", reg::totalText},
                                      {reg::ColReceived, "received", amount(received)},
                                      {reg::ColIssued, "issued", amount(issued)},
                                      {reg::ColBalance, "balance", amount(balance)}});
}

void fillPeriodTab(benchmark::State &state, Register &book, const Period &p, const Filter &f)
{
    const std::vector<ExpectedRow> expected = expectedRows(book, p, f);
    reg::RegisterModel model;
    for (auto _ : state) {
        reg::GridFill fill = reg::intervalRows(book.con, company, p.from, p.to, reg::PayeeFilter::fromBox("All"),
                                               f.filter());
        model.setFill(std::move(fill), 2);
        benchmark::DoNotOptimize(model.cellText(model.totalRow(), reg::ColBalance));
    }
    // The last fill, cell by cell, untimed.
    if (const QString d = gridDifference(model, expected, p, f); !d.isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("wrong grid: ") + d));
    state.SetItemsProcessed(state.iterations() * p.rows[f.account]);
}

// The same rows, filter and order, read column by column through the C API.
void plainQuery(benchmark::State &state, Register &book, const Period &p, const Filter &f)
{
    QByteArray from, after;
    sqlite3_stmt *list = preparePlain(book, p, f, from, after);
    for (auto _ : state) {
        sqlite3_reset(list);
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
        if (n != p.rows[f.account]) {
            state.SkipWithError("wrong rows");
            break;
        }
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(issued + received);
    }
    sqlite3_finalize(list);
    state.SetItemsProcessed(state.iterations() * p.rows[f.account]);
}

std::string nameOf(const Register &reg, const char *what, const Period &p, const Filter &f)
{
    return std::to_string(reg.size) + "/" + what + "/" + p.name + "/" + f.name();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const std::vector<int> sizes = bench::takeSizes(argc, argv, {100'000, 1'000'000, 4'000'000}, {30'000});
    if (!bench::initialize(argc, argv))
        return 2;
    bench::Report report;
    bool met = true;
    std::map<int, double> monthEnd; // median seconds of the month at the end, by size
    for (const int size : sizes) {
        std::printf("Building a register of %d cheques...\n", size);
        std::fflush(stdout);
        std::unique_ptr<Register> reg;
        if (!report.setUp("register of " + std::to_string(size), [&] {
                reg = build(size);
                if (!reg->dir.isValid())
                    throw std::runtime_error("no folder for the register");
            }))
            continue;
        std::vector<std::pair<std::string, bench::Body>> list;
        for (const Period &p : reg->periods)
            for (const Filter &f : filters) {
                list.push_back({nameOf(*reg, "fill", p, f),
                                [&, p, f](benchmark::State &s) { fillPeriodTab(s, *reg, p, f); }});
                list.push_back({nameOf(*reg, "plain", p, f),
                                [&, p, f](benchmark::State &s) { plainQuery(s, *reg, p, f); }});
            }
        bench::registerRounds(list, [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); });
        report.runRegistered();

        std::printf("\nPeriod tabs over %d cheques from %s (median of %d rounds)\n", size,
                    qPrintable(reg->firstDay.toString(iso)), bench::rounds);
        for (const Period &p : reg->periods)
            for (const Filter &f : filters) {
                const auto fill = report.median(nameOf(*reg, "fill", p, f));
                const auto ratio = report.ratio(nameOf(*reg, "fill", p, f), nameOf(*reg, "plain", p, f));
                if (!fill || !ratio)
                    continue;
                if (p.name == "month-end" && !f.account)
                    monthEnd[size] = *fill;
                std::printf("%-12s %-9s %6d rows: fill %8.1f ms (%9.0f rows/s), %.2fx the plain query (target: at "
                            "most %.0fx): %s\n",
                            p.name.c_str(), f.name().c_str(), p.rows[f.account], *fill * 1000,
                            p.rows[f.account] / *fill, *ratio, target, bench::verdict(*ratio <= target));
                met = met && *ratio <= target;
            }
        for (const Period &p : reg->periods)
            for (const Filter &f : filters)
                report.grossGuard(nameOf(*reg, "fill", p, f) + " against its plain query", nameOf(*reg, "fill", p, f),
                                  nameOf(*reg, "plain", p, f), target);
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
    if (monthEnd.count(4'000'000) && !monthEnd.count(1'000'000))
        report.fail("month at the end of 4,000,000 cheques against 1,000,000",
                    "no month-end fill at 1,000,000 cheques to compare with (give both sizes)");
    return report.status(met);
}
