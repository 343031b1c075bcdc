/*
 * Turns amount text into digits and then into a rounded whole part and fraction, without passing
 * through floating point. readAmount does the strict scan, readNonNegative turns its failures and
 * negative values into refusals for the user, and toFixed rounds what was read. A word routine
 * calls them in that order.
 */
#include "core/words/AmountReader.h"

namespace words::detail {

namespace {
bool isBlank(QChar c) { return c.isSpace(); }
} // namespace

ReadStatus readAmount(QStringView text, ReadAmount &out)
{
    out = ReadAmount();
    qsizetype i = 0;
    qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    while (n > i && isBlank(text[n - 1]))
        --n;
    if (i == n) {
        out.empty = true;
        return ReadStatus::NotANumber;
    }
    bool minus = false;
    if (text[i] == u'-' || text[i] == u'+') {
        minus = text[i] == u'-';
        ++i;
    }
    bool anyDigit = false;
    bool tooLarge = false;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        anyDigit = true;
        const int d = text[i].unicode() - u'0';
        // Leading zeros are not counted, so "0012" has two whole digits.
        if (out.wholeDigits == 0 && d == 0)
            continue;
        // Scanning goes on after the limit, so that a long number followed by a stray letter is
        // still reported as not a number. Eighteen digits always fit a quint64.
        if (++out.wholeDigits > maxReadableDigits) {
            tooLarge = true;
            continue;
        }
        out.whole = out.whole * 10 + quint64(d);
    }
    if (i < n && text[i] == u'.') {
        ++i;
        int k = 0;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, ++k) {
            anyDigit = true;
            const int d = text[i].unicode() - u'0';
            // Later decimals are kept only as a flag, which is enough for toFixed to tell an exact
            // half from more than a half.
            if (k < 4)
                out.fraction[k] = quint8(d);
            else if (d != 0)
                out.fractionTail = true;
        }
    }
    if (i != n || !anyDigit)
        return ReadStatus::NotANumber;
    if (tooLarge)
        return ReadStatus::TooLarge;
    // "-0.00" is not negative, but "-0.00001" is, through fractionTail.
    out.negative = minus && (out.whole != 0 || !out.fractionIsZero());
    return ReadStatus::Ok;
}

Fixed toFixed(const ReadAmount &a, int decimals, Rounding rounding)
{
    // Indexed by decimals, which therefore must be 0 to 3.
    static constexpr int scale[] = {1, 10, 100, 1000};
    Fixed f;
    f.whole = a.whole;
    for (int k = 0; k < decimals; ++k)
        f.fraction = f.fraction * 10 + a.fraction[k];
    // What follows the kept digits decides the rounding.
    const int next = decimals < 4 ? a.fraction[decimals] : 0;
    bool restNonZero = a.fractionTail;
    for (int k = decimals + 1; k < 4; ++k)
        restNonZero = restNonZero || a.fraction[k] != 0;
    bool up = false;
    switch (rounding) {
    case Rounding::HalfAwayFromZero:
        up = next >= 5;
        break;
    case Rounding::HalfEven:
        // To two decimals, 0.125 is an exact half and stays 0.12 because 2 is even, while 0.1251
        // becomes 0.13.
        if (next > 5 || (next == 5 && restNonZero))
            up = true;
        else if (next == 5) {
            // Without decimals the whole part decides: 2.5 gives 2 and 3.5 gives 4.
            const int last = decimals > 0 ? f.fraction % 10 : int(f.whole % 10);
            up = (last % 2) != 0;
        }
        break;
    case Rounding::Down:
        break;
    }
    if (up) {
        // 1.995 to two decimals goes from 99 to 100, which resets the fraction and makes the whole
        // part 2. With 0 decimals the step from 0 to 1 carries the same way.
        if (++f.fraction == scale[decimals]) {
            f.fraction = 0;
            ++f.whole;
        }
    }
    return f;
}

WordsResult notANumber()
{
    return WordsResult::refused(Refusal::NotANumber, QStringLiteral("The amount is not a number."));
}

WordsResult notAWholeNumber()
{
    return WordsResult::refused(Refusal::NotANumber,
                                QStringLiteral("The number is not a whole number."));
}

WordsResult belowZero()
{
    return WordsResult::refused(Refusal::BelowZero,
                                QStringLiteral("An amount below zero cannot be written in words."));
}

WordsResult tooLarge(const char *language, int wholeDigits)
{
    return WordsResult::refused(
        Refusal::TooLarge,
        QStringLiteral("The amount is too large to be written in %1 words (at most %2 whole digits).")
            .arg(QLatin1StringView(language))
            .arg(wholeDigits));
}

std::optional<WordsResult> readNonNegative(QStringView text, const char *language, int maxDigits,
                                           ReadAmount &out)
{
    // maxDigits only words the message; the reader itself stops at maxReadableDigits, so a routine
    // with a lower limit checks the value afterwards, as ArabicAmountWords does.
    switch (readAmount(text, out)) {
    case ReadStatus::NotANumber:
        return notANumber();
    case ReadStatus::TooLarge:
        return tooLarge(language, maxDigits);
    case ReadStatus::Ok:
        break;
    }
    if (out.negative)
        return belowZero();
    return std::nullopt;
}

} // namespace words::detail
