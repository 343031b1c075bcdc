/*
 * Words an amount in Portuguese by splitting the rounded whole part into six three-digit groups,
 * from quatrillions to units. appendWords chooses the separators between groups and adds the
 * currency name, and appendGroup words one group with its scale. The hundredths go through
 * appendWords a second time with their own names, so both parts follow the same rules.
 */
#include "core/words/Portuguese.h"

#include "core/words/AmountReader.h"
#include "core/words/TextBuilder.h"

namespace words {

namespace {

constexpr int maxDigits = 18;

constexpr QStringView unitWords[20] = {
    u"",       u"Um",      u"Dois",      u"Três",      u"Quatro",
    u"Cinco",  u"Seis",    u"Sete",      u"Oito",      u"Nove",
    u"Dez",    u"Onze",    u"Doze",      u"Treze",     u"Catorze",
    u"Quinze", u"Dezasseis", u"Dezassete", u"Dezoito", u"Dezanove",
};
constexpr QStringView tensWords[10] = {
    u"", u"", u"Vinte", u"Trinta", u"Quarenta", u"Cinquenta", u"Sessenta", u"Setenta", u"Oitenta", u"Noventa",
};
constexpr QStringView hundredsWords[10] = {
    u"",           u"Cento",      u"Duzentos",   u"Trezentos",  u"Quatrocentos",
    u"Quinhentos", u"Seiscentos", u"Setecentos", u"Oitocentos", u"Novecentos",
};
constexpr QStringView singularScale[6] = {
    u"", u" Mil", u" Milhão", u" Bilião", u" Trilião", u" Quatrilião",
};
constexpr QStringView pluralScale[6] = {
    u"", u" Mil", u" Milhões", u" Biliões", u" Triliões", u" Quatriliões",
};

void appendGroup(detail::TextBuilder &out, int g, int scale)
{
    // One thousand takes no "Um"; the scale word brings its own blank, so the text for 1000 starts
    // with a blank.
    if (g == 1 && scale == 1) {
        out << singularScale[1];
        return;
    }
    if (g == 1) {
        out << u"Um" << singularScale[scale];
        return;
    }
    // Exactly 100 is "Cem"; 101 to 199 use "Cento" from the table.
    if (g == 100) {
        out << u"Cem" << singularScale[scale];
        return;
    }
    // The text may already hold earlier groups, so only the words added from here on decide
    // whether " e " is due.
    const qsizetype start = out.size();
    out << hundredsWords[g / 100];
    int r = g % 100;
    if (out.size() > start && r != 0)
        out << u" e ";
    if (r >= 20) {
        out << tensWords[r / 10];
        r %= 10;
        if (out.size() > start && r != 0)
            out << u" e ";
    }
    out << unitWords[r] << pluralScale[scale];
}

// Words of a whole number and its hundredths with the given names.
void appendWords(detail::TextBuilder &out, quint64 whole, int cents, QStringView plural, QStringView singular)
{
    static constexpr quint64 divisor[6] = {
        1'000'000'000'000'000ULL, 1'000'000'000'000ULL, 1'000'000'000ULL, 1'000'000ULL, 1'000ULL, 1ULL,
    };
    const qsizetype start = out.size();
    for (int j = 0; j < 6; ++j) {
        const int g = int((whole / divisor[j]) % 1000);
        if (g == 0)
            continue;
        const int scale = 5 - j;
        // The units group is joined by " e " when it is below 100 or a multiple of 100: 1005 and
        // 1200 get " e ", 1234 gets ", ". Higher groups take ", ".
        if (out.size() > start)
            out << (scale == 0 && (g < 100 || g % 100 == 0) ? QStringView(u" e ") : QStringView(u", "));
        appendGroup(out, g, scale);
    }
    if (out.size() > start)
        out << u' ' << (whole == 1 ? singular : plural);
    if (cents != 0) {
        const bool any = out.size() > start;
        if (any)
            out << u" e ";
        // The call passes 0 cents, so it goes one level deep; 0.01 gives "Um Cêntimo" with no
        // joining " e ".
        appendWords(out, quint64(cents), 0, u"Cêntimos", u"Cêntimo");
    }
}

} // namespace

WordsResult PortugueseAmountWords(const QString &value, const QString &pluralName,
                                  const QString &singularName)
{
    detail::ReadAmount a;
    if (auto refusal = detail::readNonNegative(value, "Portuguese", maxDigits, a))
        return *refusal;
    const detail::Fixed f = detail::toFixed(a, 2, detail::Rounding::HalfAwayFromZero);
    // Rounding can carry eighteen nines up to a nineteenth digit, a seventh group that divisor has
    // no entry for.
    if (f.whole > 999'999'999'999'999'999ULL)
        return detail::tooLarge("Portuguese", maxDigits);
    detail::TextBuilder out;
    appendWords(out, f.whole, f.fraction, pluralName, singularName);
    return WordsResult::words(out.toString());
}

} // namespace words
