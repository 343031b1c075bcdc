#include "core/words/Arabic.h"

#include "core/words/AmountReader.h"
#include "core/words/TextBuilder.h"

#include <memory>

namespace words {

namespace {

constexpr int maxDigits = 12;
constexpr quint64 maxValue = 999'999'999'999ULL;

constexpr QStringView unitWords[10] = {
    u"", u"واحد", u"اثنان", u"ثلاثة", u"اربعة", u"خمسة", u"ستة", u"سبعة", u"ثمانية", u"تسعة",
};

constexpr QStringView tensWords[10] = {
    u"", u"عشر", u"عشرون", u"ثلاثون", u"اربعون", u"خمسون", u"ستون", u"سبعون", u"ثمانون", u"تسعون",
};

constexpr QStringView tenEnding = u"ة";
constexpr QStringView eleven = u"احدى عشر";
constexpr QStringView twelve = u"اثنى عشر";
constexpr QStringView hundred = u"مائة";
constexpr QStringView twoHundred = u"مئتان";
constexpr QStringView andWord = u" و";
constexpr QStringView onlyWithBlank = u" فقط لا غير ";
constexpr QStringView only = u" فقط لا غير";
constexpr QStringView zero = u" صفر";
constexpr QStringView defaultCurrency = u" درهم";
constexpr QStringView defaultFraction = u" فلس";

// One scale step: the word for one, for two, the plural after 3 to 10 and the
// singular after 11 and more (billions use the singular from 3 on).
struct Scale {
    QStringView one;
    QStringView two;
    QStringView few;
    QStringView many;
};
constexpr Scale thousands = {u"الف", u"الفان", u" آلاف", u" الف"};
constexpr Scale millions = {u"مليون", u"مليونان", u" ملايين", u" مليون"};
constexpr Scale billions = {u"مليار", u"ملياران", u" مليار", u" مليار"};

// Appends the words of 1 to 999: hundreds, then tens and units (units before
// tens: 25 is five and twenty), joined by " و".
void appendGroup(detail::TextBuilder &out, int g)
{
    const int d10 = g / 100;
    const int d11 = (g / 10) % 10;
    const int d12 = g % 10;
    bool any = false;
    if (d10 == 1) {
        out << hundred;
        any = true;
    } else if (d10 == 2) {
        out << twoHundred;
        any = true;
    } else if (d10 != 0) {
        // 300 to 900: the unit word less its last letter (two for 8), then "مائة".
        out << unitWords[d10].chopped(d10 == 8 ? 2 : 1) << hundred;
        any = true;
    }
    if (d11 == 0 && d12 == 0)
        return;
    if (any)
        out << andWord;
    if (d11 == 1) {
        if (d12 == 0)
            out << tensWords[1] << tenEnding;
        else if (d12 == 1)
            out << eleven;
        else if (d12 == 2)
            out << twelve;
        else
            out << unitWords[d12] << u' ' << tensWords[1];
    } else if (d11 >= 2 && d12 != 0) {
        out << unitWords[d12] << andWord << tensWords[d11];
    } else if (d11 >= 2) {
        out << tensWords[d11];
    } else {
        out << unitWords[d12];
    }
}

// The words of 0 to 999, worded once.
const QString &groupText(int g)
{
    static const auto table = [] {
        auto t = std::make_unique<QString[]>(1000);
        for (int i = 1; i < 1000; ++i) {
            detail::TextBuilder b;
            appendGroup(b, i);
            t[i] = b.toString();
        }
        return t;
    }();
    return table[g];
}

// Appends the words of a count of thousands, millions or billions (1 to 999).
void appendScaled(detail::TextBuilder &out, int g, const Scale &s, bool fewUpToTen)
{
    if (g == 1) {
        out << s.one;
    } else if (g == 2) {
        out << s.two;
    } else {
        out << groupText(g) << (g <= 10 || !fewUpToTen ? s.few : s.many);
    }
}

// Appends the words of n (nothing for 0): the non-empty groups from the
// billions down, joined by " و".
void appendNumberWords(detail::TextBuilder &out, quint64 n)
{
    const qsizetype start = out.size();
    const int groups[4] = {int((n / 1000000000) % 1000), int((n / 1000000) % 1000), int((n / 1000) % 1000),
                           int(n % 1000)};
    const Scale *scales[3] = {&billions, &millions, &thousands};
    for (int k = 0; k < 4; ++k) {
        if (groups[k] == 0)
            continue;
        if (out.size() > start)
            out << andWord;
        if (k < 3)
            appendScaled(out, groups[k], *scales[k], k != 0);
        else
            out << groupText(groups[k]);
    }
}

} // namespace

WordsResult ArabicNumberWords(quint64 number)
{
    if (number > maxValue)
        return detail::tooLarge("Arabic", maxDigits);
    detail::TextBuilder out;
    appendNumberWords(out, number);
    return WordsResult::words(out.toString());
}

WordsResult ArabicAmountWords(const QString &amount, const QString &fractionBase,
                              const ArabicNames &names)
{
    // Commas and the symbol are removed; a text without them is read as it is.
    QStringView text = amount;
    QString cleaned;
    if (amount.contains(u',') || (!names.symbol.isEmpty() && amount.contains(names.symbol))) {
        cleaned = amount;
        cleaned.remove(u',');
        if (!names.symbol.isEmpty())
            cleaned.remove(names.symbol, Qt::CaseSensitive);
        text = cleaned;
    }

    detail::ReadAmount a;
    if (auto refusal = detail::readNonNegative(text, "Arabic", maxDigits, a))
        return *refusal;
    const int decimals = fractionBase == u"1000" ? 3 : 2;
    const detail::Fixed f = detail::toFixed(a, decimals, detail::Rounding::HalfAwayFromZero);
    if (f.whole > maxValue)
        return detail::tooLarge("Arabic", maxDigits);

    const QStringView currency = names.currency.isEmpty() ? defaultCurrency : QStringView(names.currency);
    const QStringView fraction = names.fraction.isEmpty() ? defaultFraction : QStringView(names.fraction);
    detail::TextBuilder out;
    appendNumberWords(out, f.whole);
    const bool whole = !out.isEmpty();
    if (whole && f.fraction > 0) {
        out << currency << andWord;
        appendNumberWords(out, quint64(f.fraction));
        out << fraction << onlyWithBlank;
    } else if (whole) {
        out << currency << only;
    } else if (f.fraction > 0) {
        appendNumberWords(out, quint64(f.fraction));
        out << fraction << only;
    } else {
        out << zero;
    }
    return WordsResult::words(out.toString());
}

} // namespace words
