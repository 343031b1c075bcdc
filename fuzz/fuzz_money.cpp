// Amount texts as typed or pasted: Money never crashes on them, and what it
// accepts formats to texts that read back as the same money.
#include "core/Money.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

const QString symbols[] = {QString(), QStringLiteral("$"), QStringLiteral("Rs."), QStringLiteral(u"د.إ")};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int decimals = data[0] & 3;
    const QString &symbol = symbols[(data[0] >> 2) & 3];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const MoneyParse p = Money::parse(text, symbol, decimals);
    if (!p.ok()) {
        check(p.error != MoneyError::None && !p.message.isEmpty());
        return 0;
    }
    const Money m = *p.value;
    check(m.thousandths() <= Money::maxThousandths && m.thousandths() >= -Money::maxThousandths);
    check(m.rounded(decimals) == m);
    for (const QString &formatted : {m.format(decimals), m.formatGrouped(decimals), m.figure(decimals)}) {
        const MoneyParse again = Money::parse(formatted, {}, decimals);
        check(again.ok() && *again.value == m);
    }
    if (decimals > 0)
        check(m.format(decimals) == m.wholeText(decimals) + u'.' + m.fractionText(decimals));
    return 0;
}
