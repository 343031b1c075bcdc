/*
 * Turns whole numbers into English words by cutting them into groups of three digits and wording
 * the groups from the highest down. Text input goes through the shared amount reader first, then
 * to englishWords, which holds the range check and does the wording. Words and scale names carry
 * their blank in front, so the parts are appended without separators.
 */
#include "core/words/English.h"

#include "core/words/AmountReader.h"
#include "core/words/TextBuilder.h"

namespace words {

namespace {

constexpr int maxDigits = 15;
constexpr quint64 maxValue = 999'999'999'999'999ULL;

// Each word with the blank that goes before it.
constexpr QStringView unitWords[20] = {
    u" Zero",    u" One",     u" Two",       u" Three",    u" Four",
    u" Five",    u" Six",     u" Seven",     u" Eight",    u" Nine",
    u" Ten",     u" Eleven",  u" Twelve",    u" Thirteen", u" Fourteen",
    u" Fifteen", u" Sixteen", u" Seventeen", u" Eighteen", u" Nineteen",
};

constexpr QStringView tensWords[10] = {
    u"", u"", u" Twenty", u" Thirty", u" Forty", u" Fifty", u" Sixty", u" Seventy", u" Eighty", u" Ninety",
};

// Scale words of the groups of three digits, from the units group up.
constexpr QStringView scaleWords[5] = {u"", u" Thousand", u" Million", u" Billion", u" Trillion"};

// Appends " word" for each word of a group of 1 to 999.
void appendGroup(detail::TextBuilder &out, int g)
{
    const int hundreds = g / 100;
    const int rest = g % 100;
    if (hundreds != 0)
        out << unitWords[hundreds] << u" Hundred";
    // 342 leaves 42 here and adds " Forty" and " Two"; a rest of 15 is below 20 and comes whole
    // from unitWords.
    if (rest >= 20) {
        out << tensWords[rest / 10];
        if (rest % 10 != 0)
            out << unitWords[rest % 10];
    } else if (rest != 0) {
        out << unitWords[rest];
    }
}

} // namespace

WordsResult englishWords(quint64 n)
{
    // Keeps n to 15 digits, which fill at most the five slots of groups and the five scale words.
    if (n > maxValue)
        return detail::tooLarge("English", maxDigits);
    if (n == 0)
        return WordsResult::words(QStringLiteral(" Zero "));
    int groups[5];
    int count = 0;
    for (quint64 v = n; v != 0; v /= 1000)
        groups[count++] = int(v % 1000);
    detail::TextBuilder out;
    for (int k = count - 1; k >= 0; --k) {
        // A zero group drops its scale word too: 1000005 has the groups 5, 0, 1 and gives " One
        // Million Five ".
        if (groups[k] == 0)
            continue;
        appendGroup(out, groups[k]);
        out << scaleWords[k];
    }
    out << u' ';
    return WordsResult::words(out.toString());
}

WordsResult GetFigures(const QString &digits)
{
    detail::ReadAmount a;
    if (auto refusal = detail::readNonNegative(digits, "English", maxDigits, a))
        return *refusal;
    if (!a.fractionIsZero())
        return detail::notAWholeNumber();
    return englishWords(a.whole);
}

WordsResult NumToWords(const QString &digits)
{
    return GetFigures(digits);
}

} // namespace words
