// Reads a workbook of 100,000 payee names and stores them the way the payee
// import does (one prepared statement in one transaction), and stores the same
// names with plain SQLite prepared inserts in one transaction on the same
// connection, turning the names into UTF-8 inside the timing as the import
// does. Prints names per second for reading and for storing, and how the
// import's storing compares with the plain inserts, the median of three
// paired rounds (target: within 2x). Each checks what it read or stored.
#include "core/Schema.h"
#include "core/masters/Payees.h"
#include "platform/db/Connection.h"
#include "platform/workbook/Workbook.h"

#include "BenchReport.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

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

// The names in the table, counted outside the timing.
int storedCount(benchmark::State &state)
{
    state.PauseTiming();
    const int n = connection().scalar(QStringLiteral("SELECT count(*) FROM tblPartyName")).toInt();
    state.ResumeTiming();
    return n;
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
        if (lines.size() != nameCount || lines.back() != names().back()) {
            state.SkipWithError("wrong lines");
            break;
        }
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
        if (r.added != nameCount || storedCount(state) != nameCount) {
            state.SkipWithError("not every name stored");
            break;
        }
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
        if (!ok || storedCount(state) != nameCount) {
            state.SkipWithError("an insert failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * nameCount);
}

} // namespace

int main(int argc, char **argv)
{
    if (!folder().isValid())
        return 1;
    writeWorkbook();
    names();
    bench::registerRounds(
        {{"read/workbook", readWorkbook}, {"store/import", storeAsImport}, {"store/plain", storePlain}},
        [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); });
    bench::Report report;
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
    return report.status(met);
}
