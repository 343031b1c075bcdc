// Voucher numbering on a large file: 1,000,000 payment vouchers in 100
// companies (each added as the company editor adds it). Times the next number of a company (getVno) and the number
// check of a save (settleNumber) against a one-row look-up by key on the
// same connection, with the same locality: the look-up reads the last
// voucher of the same company, cycling over the companies as the numbering
// does. Prints how many times slower each is, the median of three paired
// rounds (target: within 3x). Each company has numbers of its own (company
// c's run from c + 1 to c + 10,000), so every answer is known: each timed
// call's number or row is compared with its company's, and after the timing
// the save's check is also handed each company's last number as the
// proposal (it must move to the next free one and say so) and a typed number
// in use (it must be refused).
#include "core/Schema.h"
#include "core/vouchers/VoucherStore.h"
#include "platform/db/Connection.h"

#include "BenchChecks.h"
#include "BenchData.h"
#include "BenchProcess.h"
#include "BenchReport.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const int voucherCount = bench::sized(1'000'000, 10'000);
const int companyCount = bench::sized(100, 20);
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
        // A new database and its companies, added as the company editor
        // adds them: "Default Company" is company 1.
        bench::makeNewDatabase(con);
        for (int c = 2; c <= companyCount; ++c)
            if (bench::addCompany(con, QStringLiteral("Company %1").arg(c)) != c)
                throw std::runtime_error("company " + std::to_string(c) + " got another key");
        db::Transaction tx(con);
        db::Statement st = con.prepare(QStringLiteral(
            "INSERT INTO tblPV (pvno, bank, descr, cno, amt, party, ref, cdate, vdate, chkautokey, compautokey) "
            "VALUES (?, 'HSBC Bank', '', ?, 100.105, 'Payee', 'Rent', '2024-03-15', '2024-03-16', ?, ?)"));
        for (int i = 0; i < voucherCount; ++i) {
            st.reset();
            const qint64 c = i % companyCount + 1;
            st.bindAll(qint64(i / companyCount + 1) + c, qint64(i), qint64(i + 1), c);
            st.exec();
        }
        tx.commit();
    }
    return con;
}

qint64 company(qint64 i) { return i % companyCount + 1; }

// The highest number of company c.
qint64 lastNumber(qint64 c) { return voucherCount / companyCount + c; }

std::string numbered(const char *what, qint64 c, qint64 got, qint64 expected)
{
    return std::string(what) + ": company " + std::to_string(c) + " got " + std::to_string(got) + ", expected " +
           std::to_string(expected);
}

void nextNumber(benchmark::State &state)
{
    db::Connection &con = connection();
    qint64 i = 0;
    for (auto _ : state) {
        const qint64 c = company(++i);
        const qint64 n = vouchers::getVno(con, vouchers::Kind::Payment, c);
        if (n != lastNumber(c) + 1) {
            state.SkipWithError(numbered("next number", c, n, lastNumber(c) + 1).c_str());
            break;
        }
        benchmark::DoNotOptimize(n);
    }
}

// A new voucher's draft for company c, proposing `number`.
vouchers::VoucherDraft draftFor(qint64 c, qint64 number)
{
    vouchers::VoucherDraft d;
    d.kind = vouchers::Kind::Payment;
    d.chequeKey = voucherCount + 1;
    d.company = c;
    d.proposed = number;
    d.numberText = vouchers::formatNumber(number);
    return d;
}

// What the save's check gives for a proposal in use and for a typed number
// in use; an empty text when both are right.
std::string takenNumbers(db::Connection &con)
{
    for (qint64 c = 1; c <= companyCount; ++c) {
        const vouchers::WrittenVoucher moved = vouchers::settleNumber(con, draftFor(c, lastNumber(c)), c);
        if (moved.number != lastNumber(c) + 1)
            return numbered("save of a proposal in use", c, moved.number, lastNumber(c) + 1);
        if (moved.note.isEmpty())
            return numbered("save of a proposal in use", c, lastNumber(c), lastNumber(c)) + " without a note";
        vouchers::VoucherDraft typed = draftFor(c, lastNumber(c) + 1);
        typed.numberText = vouchers::formatNumber(c + 1); // the company's first number
        try {
            const vouchers::WrittenVoucher v = vouchers::settleNumber(con, typed, c);
            return numbered("save of a typed number in use", c, v.number, 0) + " (it must be refused)";
        } catch (const vouchers::SaveRefused &) {
        }
    }
    return {};
}

void saveNumbering(benchmark::State &state)
{
    db::Connection &con = connection();
    std::vector<vouchers::VoucherDraft> drafts; // the free next number of each company
    for (qint64 c = 1; c <= companyCount; ++c)
        drafts.push_back(draftFor(c, lastNumber(c) + 1));
    qint64 i = 0;
    for (auto _ : state) {
        const qint64 c = company(++i);
        const vouchers::VoucherDraft &d = drafts[size_t(c - 1)];
        const vouchers::WrittenVoucher v = vouchers::settleNumber(con, d, c);
        if (v.number != d.proposed || !v.note.isEmpty()) {
            state.SkipWithError(numbered("save of the next number", c, v.number, d.proposed).c_str());
            return;
        }
        benchmark::DoNotOptimize(v);
    }
    if (const std::string fault = takenNumbers(con); !fault.empty())
        state.SkipWithError(fault.c_str());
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
        if (v.toLongLong() != lastNumber(c)) {
            state.SkipWithError(numbered("look-up by key", c, v.toLongLong(), lastNumber(c)).c_str());
            break;
        }
        benchmark::DoNotOptimize(v);
    }
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    bench::Report report;
    std::printf("Storing %d vouchers in %d companies...\n", voucherCount, companyCount);
    if (!report.setUp("voucher file", [] {
            if (!folder().isValid())
                throw std::runtime_error("no temporary folder");
            connection();
        }))
        return report.status(false);
    bench::registerRounds(
        {{"lookup/key", keyLookup}, {"numbering/getVno", nextNumber}, {"numbering/save", saveNumbering}});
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
    for (const char *name : {"numbering/getVno", "numbering/save"})
        report.grossGuard(std::string(name) + " against a look-up by key", name, "lookup/key", target);
    return report.status(met);
}
