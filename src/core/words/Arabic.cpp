#include "core/words/Arabic.h"

#include "core/words/AmountReader.h"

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

// Words of 0 to 999 (empty for 0).
QString groupWords(int g)
{
    const int d10 = g / 100;
    const int d11 = (g / 10) % 10;
    const int d12 = g % 10;
    const QStringView u = unitWords[d12];
    QString t;
    if (!u.isEmpty() && d11 >= 2)
        t.append(u).append(andWord).append(tensWords[d11]);
    else
        t.append(tensWords[d11]);
    if (t.isEmpty())
        t.append(u);
    if (d11 == 1) {
        t.clear();
        if (d12 == 0)
            t.append(tensWords[1]).append(tenEnding);
        else if (d12 == 1)
            t.append(eleven);
        else if (d12 == 2)
            t.append(twelve);
        else
            t.append(u).append(u' ').append(tensWords[1]);
    }
    QString h;
    if (d10 == 1) {
        h.append(hundred);
    } else if (d10 == 2) {
        h.append(twoHundred);
    } else if (d10 == 8) {
        h.append(unitWords[8].chopped(2)).append(hundred);
    } else if (d10 != 0) {
        h.append(unitWords[d10].chopped(1)).append(hundred);
    }
    if (!h.isEmpty() && !t.isEmpty())
        h.append(andWord).append(t);
    else if (h.isEmpty())
        h = std::move(t);
    return h;
}

// Joins the words of a higher group in front of the words below it.
QString joinScale(int g, const Scale &s, bool fewUpToTen, QString below)
{
    QString k;
    if (g == 1)
        k.append(s.one);
    else if (g == 2)
        k.append(s.two);
    else if (g >= 3 && (g <= 10 || !fewUpToTen))
        k.append(groupWords(g)).append(s.few);
    else if (g >= 11)
        k.append(groupWords(g)).append(s.many);
    if (!k.isEmpty() && !below.isEmpty())
        k.append(andWord).append(below);
    else if (k.isEmpty())
        k = std::move(below);
    return k;
}

QString numberWords(quint64 n)
{
    const int units = int(n % 1000);
    const int thousandsGroup = int((n / 1000) % 1000);
    const int millionsGroup = int((n / 1000000) % 1000);
    const int billionsGroup = int((n / 1000000000) % 1000);
    QString h = groupWords(units);
    QString k = joinScale(thousandsGroup, thousands, true, std::move(h));
    QString m = joinScale(millionsGroup, millions, true, std::move(k));
    return joinScale(billionsGroup, billions, false, std::move(m));
}

} // namespace

WordsResult ArabicNumberWords(quint64 number)
{
    if (number > maxValue)
        return detail::tooLarge("Arabic", maxDigits);
    return WordsResult::words(numberWords(number));
}

WordsResult ArabicAmountWords(const QString &amount, const QString &fractionBase,
                              const ArabicNames &names)
{
    QString text = amount;
    text.remove(u',');
    if (!names.symbol.isEmpty())
        text.remove(names.symbol, Qt::CaseSensitive);

    detail::ReadAmount a;
    switch (detail::readAmount(text, a)) {
    case detail::ReadStatus::NotANumber:
        return detail::notANumber();
    case detail::ReadStatus::TooLarge:
        return detail::tooLarge("Arabic", maxDigits);
    case detail::ReadStatus::Ok:
        break;
    }
    if (a.negative)
        return detail::belowZero();
    const int decimals = fractionBase == u"1000" ? 3 : 2;
    const detail::Fixed f = detail::toFixed(a, decimals, detail::Rounding::HalfAwayFromZero);
    if (f.whole > maxValue)
        return detail::tooLarge("Arabic", maxDigits);

    const QStringView currency = names.currency.isEmpty() ? defaultCurrency : QStringView(names.currency);
    const QStringView fraction = names.fraction.isEmpty() ? defaultFraction : QStringView(names.fraction);
    const QString wi = numberWords(f.whole);
    QString out;
    out.reserve(wi.size() + 64);
    if (!wi.isEmpty() && f.fraction > 0) {
        out.append(wi).append(currency).append(andWord).append(numberWords(quint64(f.fraction)))
            .append(fraction).append(onlyWithBlank);
    } else if (!wi.isEmpty()) {
        out.append(wi).append(currency).append(only);
    } else if (f.fraction > 0) {
        out.append(numberWords(quint64(f.fraction))).append(fraction).append(only);
    } else {
        out.append(zero);
    }
    return WordsResult::words(std::move(out));
}

} // namespace words
