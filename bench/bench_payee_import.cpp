// Reads a workbook of 100,000 payee names and stores them the way the payee
// import does (one prepared statement in one transaction), and stores the same
// names with plain SQLite prepared inserts in one transaction on the same
// connection, turning the names into UTF-8 inside the timing as the import
// does. Prints names per second for reading and for storing, and how the
// import's storing compares with the plain inserts, the median of three
// paired rounds (target: within 2x). Each checks what it read or stored,
// outside the timing: every name read from the workbook, and every row
// stored (company, name, active), compared one by one with the workbook's
// names in their order.
#include "core/Schema.h"
#include "core/masters/Payees.h"
#include "platform/db/Connection.h"
#include "platform/workbook/Workbook.h"

#include "BenchChecks.h"
#include "BenchData.h"
#include "BenchProcess.h"
#include "BenchReport.h"
#include "NameWorkbook.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const int nameCount = bench::sized(100'000, 2'000);
constexpr double target = 2.0;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString workbookPath() { return folder().filePath(QStringLiteral("payees.xlsx")); }

QString nameOf(int i)
{
    return QStringLiteral("Payee %1 Trading Company").arg(i, 6, 10, QLatin1Char('0'));
}

// The workbook: the names in column A (shared strings, as Excel writes
// them). False when it cannot be written.
bool writeWorkbook()
{
    return bench::writeNameWorkbook(workbookPath(), nameCount, nameOf);
}

const QStringList &names()
{
    static const QStringList list = [] {
        QStringList out;
        for (int i = 0; i < nameCount; ++i)
            out << nameOf(i);
        return out;
    }();
    return list;
}

db::Connection &connection()
{
    static db::Connection con;
    if (!con.isOpen()) {
        con.open(folder().filePath(QStringLiteral("bench.db")), QStringLiteral("bench-key"),
                 db::Connection::Mode::CreateIfMissing);
        bench::makeNewDatabase(con); // the payees' company, "Default Company", is company 1
    }
    return con;
}

// Every row of the table in the order stored: company, name, active.
bench::Rows storedRows()
{
    bench::Rows rows;
    rows.reserve(nameCount);
    db::Statement st = connection().query(
        QStringLiteral("SELECT compAutokey, partyname, active FROM tblPartyName ORDER BY partyAutokey"));
    while (st.next())
        rows.push_back({st.text(0), st.text(1), st.text(2)});
    return rows;
}

// The rows every store must leave: each workbook name, in order, for company 1, active.
const bench::Rows &expectedRows()
{
    static const bench::Rows rows = [] {
        bench::Rows out;
        out.reserve(nameCount);
        for (const QString &name : names())
            out.push_back({QStringLiteral("1"), name, QStringLiteral("1")});
        return out;
    }();
    return rows;
}

// Compares the table, outside the timing, with the workbook's names; false
// (the benchmark failed by name) when a row differs.
bool storedAsGiven(benchmark::State &state, const char *check)
{
    state.PauseTiming();
    std::optional<QString> difference;
    try {
        difference = bench::firstDifference(storedRows(), expectedRows(), {"compAutokey", "partyname", "active"});
    } catch (const db::DbError &e) {
        difference = QStringLiteral("cannot read the stored names: ") + e.message();
    }
    state.ResumeTiming();
    return bench::check(state, check, difference);
}

void emptyTable(benchmark::State &state)
{
    state.PauseTiming();
    connection().execute(QStringLiteral("delete from tblPartyName"));
    state.ResumeTiming();
}

void readWorkbook(benchmark::State &state)
{
    for (auto _ : state) {
        const QStringList lines = masters::firstColumn(workbook::Workbook::open(workbookPath())->usedRange(0));
        state.PauseTiming();
        const auto difference = bench::firstDifference(lines, names(), QStringLiteral("name"));
        state.ResumeTiming();
        if (!bench::check(state, "names read", difference))
            break;
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * nameCount);
}

void storeAsImport(benchmark::State &state)
{
    db::Connection &con = connection();
    for (auto _ : state) {
        emptyTable(state);
        const masters::ImportResult r = masters::importPayees(con, names(), 1);
        if (r.failed || r.added != nameCount) {
            state.SkipWithError(QStringLiteral("names stored by the import: %1 added of %2%3")
                                    .arg(r.added)
                                    .arg(nameCount)
                                    .arg(r.failed ? QStringLiteral(", failed at line %1").arg(r.failedLine) : QString())
                                    .toStdString()
                                    .c_str());
            break;
        }
        if (!storedAsGiven(state, "names stored by the import"))
            break;
    }
    state.SetItemsProcessed(state.iterations() * nameCount);
}

// The same rows through the SQLite C API: one statement, one transaction.
void storePlain(benchmark::State &state)
{
    db::Connection &con = connection();
    sqlite3 *h = con.handle();
    for (auto _ : state) {
        emptyTable(state);
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, "insert into tblPartyName (compAutokey, partyname, active) values (?, ?, '1')", -1,
                           &st, nullptr);
        bool ok = true;
        for (const QString &name : names()) {
            const QByteArray n = name.toUtf8();
            sqlite3_reset(st);
            sqlite3_bind_int64(st, 1, 1);
            sqlite3_bind_text(st, 2, n.constData(), int(n.size()), SQLITE_TRANSIENT);
            ok = ok && sqlite3_step(st) == SQLITE_DONE;
        }
        sqlite3_finalize(st);
        ok = sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
        if (!ok) {
            state.SkipWithError("names stored by plain inserts: an insert failed");
            break;
        }
        if (!storedAsGiven(state, "names stored by plain inserts"))
            break;
    }
    state.SetItemsProcessed(state.iterations() * nameCount);
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    bench::Report report;
    if (!folder().isValid() || !writeWorkbook()) {
        report.fail("workbook of names", "set-up failed: the workbook cannot be written");
        return report.status(false);
    }
    names();
    if (!report.setUp("database", [] { connection(); }))
        return report.status(false);
    bench::registerRounds(
        {{"read/workbook", readWorkbook}, {"store/import", storeAsImport}, {"store/plain", storePlain}},
        [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); });
    if (!report.run(argc, argv))
        return 2;
    connection().close();

    std::printf("\nPayee import of %d names (names per second, median of %d rounds)\n", nameCount, bench::rounds);
    for (const char *name : {"read/workbook", "store/import", "store/plain"})
        if (const auto s = report.median(name))
            std::printf("%-16s %12.0f\n", name, nameCount / *s);
    bool met = true;
    if (const auto ratio = report.ratio("store/import", "store/plain")) {
        met = *ratio <= target;
        std::printf("Storing takes %.2fx the time of plain prepared inserts (target: at most %.0fx): %s\n", *ratio,
                    target, bench::verdict(met));
    }
    report.grossGuard("storing against plain inserts", "store/import", "store/plain", target);
    return report.status(met);
}
