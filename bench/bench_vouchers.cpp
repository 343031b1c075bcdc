// Voucher numbering on a large file: 1,000,000 payment vouchers in 100
// companies. Times the next number of a company (getVno) and the number
// check of a save (settleNumber) against a one-row look-up by key on the
// same connection, with the same locality: the look-up reads the last
// voucher of the same company, cycling over the companies as the numbering
// does. Prints how many times slower each is, the median of three paired
// rounds (target: within 3x). Each checks the number or row it got.
#include "core/Schema.h"
#include "core/vouchers/VoucherStore.h"
#include "platform/db/Connection.h"

#include "BenchReport.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdio>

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
        if (n != voucherCount / companyCount + 1) {
            state.SkipWithError("wrong next number");
            break;
        }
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
        if (v.number != d.proposed) {
            state.SkipWithError("wrong number");
            break;
        }
        benchmark::DoNotOptimize(v);
    }
}

// The last voucher of each company in turn: the row whose number the next
// number follows.
void keyLookup(benchmark::State &state)
{
    db::Connection &con = connection();
    qint64 i = 0;
    for (auto _ : state) {
        const qint64 c = company(++i);
        const QVariant v = con.scalar(QStringLiteral("SELECT pvno FROM tblPV WHERE pvAutokey = ?"),
                                      voucherCount - companyCount + c);
        if (v.toLongLong() != voucherCount / companyCount) {
            state.SkipWithError("wrong row");
            break;
        }
        benchmark::DoNotOptimize(v);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (!folder().isValid())
        return 1;
    std::printf("Storing %d vouchers in %d companies...\n", voucherCount, companyCount);
    connection();
    bench::registerRounds(
        {{"lookup/key", keyLookup}, {"numbering/getVno", nextNumber}, {"numbering/save", saveNumbering}});
    bench::Report report;
    if (!report.run(argc, argv))
        return 2;
    connection().close();

    bool met = true;
    const auto key = report.median("lookup/key");
    if (key)
        std::printf("\nVoucher numbering over %d vouchers (time per call against a look-up by key, median of %d "
                    "rounds)\n",
                    voucherCount, bench::rounds);
    for (const char *name : {"numbering/getVno", "numbering/save"}) {
        const auto ns = report.median(name);
        const auto ratio = report.ratio(name, "lookup/key");
        if (!key || !ns || !ratio)
            continue;
        met = met && *ratio <= target;
        std::printf("%-18s %8.0f ns  %.2fx (target: at most %.0fx): %s\n", name, *ns * 1e9, *ratio, target,
                    bench::verdict(*ratio <= target));
    }
    return report.status(met);
}
