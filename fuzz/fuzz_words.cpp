// Every number-word routine over whole numbers within its range (with a
// fraction where the routine words one): no crash, and words for every
// amount it accepts. The rest of the input goes to each routine as an amount
// text of its own, which must never crash it.
#include "core/words/Words.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

quint64 pow10(int n)
{
    quint64 v = 1;
    while (n-- > 0)
        v *= 10;
    return v;
}

// Words for an amount in range: accepted, and not empty.
void wordsFor(const words::WordsResult &r)
{
    check(r.ok() && !r.text.isEmpty() && r.error.isEmpty());
}

// Any text: either words or a refusal with a message, never both.
void anyOutcome(const words::WordsResult &r)
{
    check(r.ok() ? r.error.isEmpty() : (r.text.isEmpty() && !r.error.isEmpty()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 10)
        return 0;
    quint64 raw = 0;
    std::memcpy(&raw, data, sizeof raw);
    const int cents = data[8] % 100;
    const int mills = (data[8] | (data[9] << 8)) % 1000;
    // A digit count first, so that short and long numbers are equally likely.
    const int digits = 1 + int(raw % 18);
    const quint64 n = 1 + (raw / 18) % (pow10(digits) - 1);

    auto whole = [&](int maxDigits) { return QString::number(n % pow10(maxDigits) + (n % pow10(maxDigits) == 0)); };
    auto amount = [&](int maxDigits) {
        return whole(maxDigits) + u'.' + QString::number(cents).rightJustified(2, u'0');
    };

    wordsFor(words::GetFigures(whole(15)));
    wordsFor(words::NumToWords(whole(15)));
    wordsFor(words::RupeesInWords(amount(15)));
    wordsFor(words::FrenchAmountWords(whole(12)));
    wordsFor(words::GermanAmountWords(amount(12)));
    wordsFor(words::SpanishAmountWords(whole(9), QStringLiteral("Pesos")));
    wordsFor(words::PortugueseAmountWords(amount(18), QStringLiteral("Euros"), QStringLiteral("Euro")));
    wordsFor(words::RussianAmountWords(amount(12), QStringLiteral(u"руб")));
    wordsFor(words::RussianAmountWords(whole(12) + u'.' + QString::number(mills).rightJustified(3, u'0'),
                                       QString(), 3));
    wordsFor(words::ArabicAmountWords(amount(12), QStringLiteral("100")));
    wordsFor(words::ArabicAmountWords(whole(12) + u'.' + QString::number(mills).rightJustified(3, u'0'),
                                      QStringLiteral("1000")));
    wordsFor(words::ArabicNumberWords(n % pow10(12) + (n % pow10(12) == 0)));

    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 10), qsizetype(size - 10));
    anyOutcome(words::GetFigures(text));
    anyOutcome(words::RupeesInWords(text));
    anyOutcome(words::FrenchAmountWords(text));
    anyOutcome(words::GermanAmountWords(text));
    anyOutcome(words::SpanishAmountWords(text, text));
    anyOutcome(words::PortugueseAmountWords(text, text, text));
    anyOutcome(words::RussianAmountWords(text, text, 2));
    anyOutcome(words::RussianAmountWords(text, text, 3));
    anyOutcome(words::ArabicAmountWords(text, QStringLiteral("1000"), {text.left(2), text, text}));
    words::TwoDigitWords(text);
    words::DigitWord(text);
    words::FrenchNumberWord(text);
    words::GermanNumberWord(text);
    return 0;
}
