// The Words command of the cheque screen over any amount text, in every words
// language and account style: it either refuses (leaving nothing written) or
// writes a figure that reads back as the amount, words that end as they
// should, and gives the same again when run on its own figure.
#include "core/entry/AmountText.h"
#include "core/entry/WordsCommand.h"
#include "core/words/English.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

const FixedWidthMeasurer perChar(90);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    static const QString languages[] = {entry::langArabic,     entry::langEnglish, entry::langFrench,
                                        entry::langGerman,     entry::langPortuguese,
                                        entry::langRussian,    entry::langSpanish};
    static const QString symbols[] = {QStringLiteral("$"), QString(), QStringLiteral("Rs."), QStringLiteral("EUR")};
    const uint8_t a = data[0];
    const uint8_t b = data[1];

    entry::WordsInput in;
    in.language = languages[a % 7];
    in.fractionBase = (a & 0x08) ? QStringLiteral("1000") : QStringLiteral("100");
    in.block = (a & 0x10) ? QStringLiteral("1") : QString();
    in.style = (a & 0x20) ? QStringLiteral("A") : QStringLiteral("E");
    in.caps = (a & 0x40) ? 1 : 0;
    in.alignRight = (a & 0x80) != 0;
    in.symbol = symbols[b % 4];
    in.fractionName = (b & 0x04) ? QStringLiteral("Automatic") : QStringLiteral("Cents");
    in.currencyName = (b & 0x08) ? QStringLiteral("Dollars") : QString();
    in.russianStem = QStringLiteral(u"руб");
    in.wordsMeasurer = &perChar;
    in.wordsWidth = 1000 + 100 * (b >> 4);
    in.amountMeasurer = &perChar;
    in.amountWidth = 2000;
    in.nextChequeNo = b + 1;
    in.amount = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    const int decimals = in.fractionBase == QLatin1String("1000") ? 3 : 2;
    const entry::WordsOutput out = entry::wordsCommand(in);
    if (!out.ok()) {
        check(out.figure.isEmpty() && out.words1.isEmpty() && out.words2.isEmpty() && !out.chequeNo);
        return 0;
    }

    // The figure, and the spread figure, read back as the amount typed.
    const MoneyParse typed = entry::readAmount(in.amount, in.symbol, decimals);
    check(typed.ok() && !typed.value->isNegative() && !typed.value->isZero());
    const MoneyParse figure = entry::readAmount(out.figure, in.symbol, decimals);
    check(figure.ok() && *figure.value == *typed.value);
    if (in.alignRight) {
        const MoneyParse spread = entry::readAmount(out.spread.text, in.symbol, decimals);
        check(spread.ok() && *spread.value == *typed.value);
    }
    check(out.normalised == typed.value->format(decimals));
    check(!out.words1.trimmed().isEmpty() || !out.words2.trimmed().isEmpty());
    if (in.language != entry::langArabic)
        check(out.wordsText.endsWith(QLatin1String("****")));
    if (in.language == entry::langEnglish && in.caps == 0)
        check(out.wordsText.contains(words::GetFigures(typed.value->wholeText(decimals)).text));
    check(out.chequeNo && *out.chequeNo == in.nextChequeNo);

    // Run again on what it wrote.
    entry::WordsInput again = in;
    again.amount = in.alignRight ? out.spread.text : out.figure;
    const entry::WordsOutput second = entry::wordsCommand(again);
    check(second.ok() && second.figure == out.figure && second.words1 == out.words1 && second.words2 == out.words2);
    return 0;
}
