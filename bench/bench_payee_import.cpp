// Reads a workbook of 100,000 payee names and stores them the way the payee
// import does (one prepared statement in one transaction), and stores the same
// names with plain SQLite prepared inserts in one transaction on the same
// connection. Prints names per second for reading and for storing, and how
// the import's storing compares with the plain inserts (target: within 2x).
#include "core/Schema.h"
#include "core/masters/Payees.h"
#include "platform/db/Connection.h"
#include "platform/workbook/Workbook.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int nameCount = 100000;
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

// The workbook: a heading, then the names in column A (shared strings, as Excel writes them).
void writeWorkbook()
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(workbookPath()).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Payees");
    for (int i = 0; i < nameCount; ++i)
        worksheet_write_string(ws, lxw_row_t(i), 0, nameOf(i).toUtf8().constData(), nullptr);
    if (workbook_close(wb) != LXW_NO_ERROR)
        std::fprintf(stderr, "cannot write the workbook\n");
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
        db::Transaction tx(con);
        schema::createMainTables(con);
        tx.commit();
    }
    return con;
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
        const auto range = workbook::Workbook::open(workbookPath())->usedRange(0);
        const QStringList lines = masters::firstColumn(range);
        if (lines.size() != nameCount)
            state.SkipWithError("wrong number of lines");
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
        if (r.added != nameCount)
            state.SkipWithError("not every name stored");
    }
    state.SetItemsProcessed(state.iterations() * nameCount);
}

// The same rows through the SQLite C API: one statement, one transaction.
void storePlain(benchmark::State &state)
{
    db::Connection &con = connection();
    sqlite3 *h = con.handle();
    // UTF-8 copies made once, outside the timing.
    static const std::vector<QByteArray> utf8 = [] {
        std::vector<QByteArray> out;
        for (const QString &n : names())
            out.push_back(n.toUtf8());
        return out;
    }();
    for (auto _ : state) {
        emptyTable(state);
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, "insert into tblPartyName (compAutokey, partyname, active) values (?, ?, '1')", -1,
                           &st, nullptr);
        bool ok = true;
        for (const QByteArray &n : utf8) {
            sqlite3_reset(st);
            sqlite3_bind_int64(st, 1, 1);
            sqlite3_bind_text(st, 2, n.constData(), int(n.size()), SQLITE_STATIC);
            ok = ok && sqlite3_step(st) == SQLITE_DONE;
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        if (!ok)
            state.SkipWithError("an insert failed");
    }
    state.SetItemsProcessed(state.iterations() * nameCount);
}

class RateReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> namesPerSecond;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                namesPerSecond[run.benchmark_name()] =
                    double(nameCount) * double(run.iterations) / run.real_accumulated_time;
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (!folder().isValid())
        return 1;
    writeWorkbook();
    names();
    benchmark::RegisterBenchmark("read/workbook", readWorkbook)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("store/import", storeAsImport)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("store/plain", storePlain)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    connection().close();

    std::printf("\nPayee import of %d names (names per second)\n", nameCount);
    for (const auto &[name, rate] : reporter.namesPerSecond)
        std::printf("%-16s %12.0f\n", name.c_str(), rate);
    const auto import = reporter.namesPerSecond.find("store/import");
    const auto plain = reporter.namesPerSecond.find("store/plain");
    if (import == reporter.namesPerSecond.end() || plain == reporter.namesPerSecond.end())
        return 0;
    const double ratio = plain->second / import->second;
    std::printf("Storing takes %.2fx the time of plain prepared inserts (target: at most %.0fx): %s\n", ratio,
                target, ratio <= target ? "met" : "NOT met");
    return ratio <= target ? 0 : 1;
}
