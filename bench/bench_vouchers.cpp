// Voucher numbering on a large file: 1,000,000 payment vouchers in 100
// companies. Times the next number of a company (getVno) and the number
// check of a save (settleNumber) against a one-row look-up by key on the
// same connection, and prints how many times slower each is (target: within 3x).
#include "core/Schema.h"
#include "core/vouchers/VoucherStore.h"
#include "platform/db/Connection.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int voucherCount = 1000000;
constexpr int companyCount = 100;
constexpr double target = 3.0;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

db::Connection &connection()
{
    static db::Connection con;
    if (!con.isOpen()) {
        con.open(folder().filePath(QStringLiteral("vouchers.db")), QStringLiteral("bench-key"),
                 db::Connection::Mode::CreateIfMissing);
        db::Transaction tx(con);
        schema::createMainTables(con);
        db::Statement st = con.prepare(QStringLiteral(
            "INSERT INTO tblPV (pvno, bank, descr, cno, amt, party, ref, cdate, vdate, chkautokey, compautokey) "
            "VALUES (?, 'HSBC Bank', '', ?, 100.5, 'Payee', 'Rent', '2024-03-15', '2024-03-16', ?, ?)"));
        for (int i = 0; i < voucherCount; ++i) {
            st.reset();
            st.bindAll(qint64(i / companyCount + 1), qint64(i), qint64(i + 1), qint64(i % companyCount + 1));
            st.exec();
        }
        tx.commit();
    }
    return con;
}

qint64 company(qint64 i) { return i % companyCount + 1; }

void nextNumber(benchmark::State &state)
{
    db::Connection &con = connection();
    qint64 i = 0;
    for (auto _ : state) {
        const qint64 n = vouchers::getVno(con, vouchers::Kind::Payment, company(++i));
        if (n != voucherCount / companyCount + 1)
            state.SkipWithError("wrong next number");
        benchmark::DoNotOptimize(n);
    }
}

void saveNumbering(benchmark::State &state)
{
    db::Connection &con = connection();
    vouchers::VoucherDraft d;
    d.kind = vouchers::Kind::Payment;
    d.chequeKey = voucherCount + 1;
    d.proposed = voucherCount / companyCount + 1;
    d.numberText = vouchers::formatNumber(d.proposed);
    qint64 i = 0;
    for (auto _ : state) {
        const vouchers::WrittenVoucher v = vouchers::settleNumber(con, d, company(++i));
        if (v.number != d.proposed)
            state.SkipWithError("wrong number");
        benchmark::DoNotOptimize(v);
    }
}

void keyLookup(benchmark::State &state)
{
    db::Connection &con = connection();
    qint64 i = 0;
    for (auto _ : state) {
        const QVariant v =
            con.scalar(QStringLiteral("SELECT pvno FROM tblPV WHERE pvAutokey = ?"), (++i * 7919) % voucherCount + 1);
        if (!v.isValid())
            state.SkipWithError("no row");
        benchmark::DoNotOptimize(v);
    }
}

class TimeReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nsPerCall;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                nsPerCall[run.benchmark_name()] = run.real_accumulated_time * 1e9 / double(run.iterations);
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (!folder().isValid())
        return 1;
    std::printf("Storing %d vouchers in %d companies...\n", voucherCount, companyCount);
    connection();
    benchmark::RegisterBenchmark("lookup/key", keyLookup);
    benchmark::RegisterBenchmark("numbering/getVno", nextNumber);
    benchmark::RegisterBenchmark("numbering/save", saveNumbering);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    connection().close();

    const auto key = reporter.nsPerCall.find("lookup/key");
    if (key == reporter.nsPerCall.end())
        return 0;
    bool met = true;
    std::printf("\nVoucher numbering over %d vouchers (time per call against a look-up by key)\n", voucherCount);
    for (const char *name : {"numbering/getVno", "numbering/save"}) {
        const auto it = reporter.nsPerCall.find(name);
        if (it == reporter.nsPerCall.end())
            continue;
        const double ratio = it->second / key->second;
        met = met && ratio <= target;
        std::printf("%-18s %8.0f ns  %.2fx (target: at most %.0fx): %s\n", name, it->second, ratio, target,
                    ratio <= target ? "met" : "NOT met");
    }
    return met ? 0 : 1;
}
