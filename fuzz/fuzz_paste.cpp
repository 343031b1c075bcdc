// Text pasted as batch rows: the parser never crashes, and either refuses
// the text with every faulty line named (in order, within the text) and no
// rows, or gives rows that the check before printing passes as they stand:
// a payee, a date shown "dd-MM-yyyy", an amount above zero in the amount
// format.
#include "core/batch/RowCheck.h"
#include "core/batch/RowImport.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int decimals = (data[0] & 1) ? 3 : 2;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const batch::ImportContext context{QDate(2015, 2, 1), QStringLiteral("HSBC-001122"), decimals,
                                       QStringLiteral("$")};

    const batch::PasteResult r = batch::parsePaste(text, context);
    const qsizetype lines = text.count(u'\n') + 1;
    if (!r.ok()) {
        check(r.rows.isEmpty());
        int last = 0;
        for (const batch::LineFault &f : r.faults) {
            check(f.line > last && f.line <= lines && !f.reason.isEmpty());
            last = f.line;
        }
        check(!batch::faultLines(r.faults).isEmpty());
        return 0;
    }
    batch::CheckRules rules;
    rules.fractionBase = decimals == 3 ? QStringLiteral("1000") : QStringLiteral("100");
    check(!batch::checkRows(r.rows, rules));
    for (qsizetype i = 0; i < r.rows.size(); ++i) {
        const batch::Row &row = r.rows.at(i);
        check(row.serial == QString::number(i + 1));
        check(batch::readDate(row.chequeDate) && batch::showDate(*batch::readDate(row.chequeDate)) == row.chequeDate);
        check(batch::amountCell(row.amount, decimals, context.symbol) == row.amount);
        check(row.account == context.account);
    }
    return 0;
}
