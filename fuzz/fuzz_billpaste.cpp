// Bill lines pasted from the clipboard: the parser never crashes, and either
// pastes every line that holds something, each with a date that reads back
// and an amount in the decimals, or pastes nothing and lists why.
#include "core/vouchers/BillLines.h"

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
    const int decimals = data[0] & 1 ? 3 : 2;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const vouchers::PastedBills p = vouchers::parseBillLines(text, decimals, QStringLiteral("$"));
    if (!p.ok()) {
        check(p.rows.isEmpty());
        return 0;
    }
    check(p.rows.size() <= vouchers::maxPastedLines);
    for (const vouchers::BillCells &row : p.rows) {
        check(row.date.isEmpty() || vouchers::readBillDate(row.date).has_value());
        const std::optional<Money> amount = vouchers::readBillAmount(row.amount, decimals);
        check(amount.has_value() && amount->format(decimals) == row.amount);
    }
    // The stored rows of a pasted grid read without problems.
    check(vouchers::billsFromCells(p.rows, decimals).ok());
    return 0;
}
