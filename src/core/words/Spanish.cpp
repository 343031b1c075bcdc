/*
 * Words whole amounts below one thousand million in Spanish, with the currency name after them. A
 * table of the words for 0 to 100 is built once; the append functions for tens, hundreds,
 * thousands and millions pick their part of the number by division and remainder.
 * SpanishAmountWords calls them from the millions down, and the public single-part functions wrap
 * the same helpers. The decimals of the amount are not worded.
 */
#include "core/words/Spanish.h"

#include "core/words/AmountReader.h"
#include "core/words/TextBuilder.h"

namespace words {

namespace {

constexpr quint64 maxValue = 999'999'999ULL;

constexpr QStringView hundredsWords[10] = {
    u"",           u"Ciento",      u"Doscientos",  u"Trescientos", u"Cuatrocientos",
    u"Quinientos", u"Seiscientos", u"Setecientos", u"Ochocientos", u"Novecientos",
};

SpanishTable makeTable()
{
    static constexpr QStringView first[16] = {
        u"",      u"Un",   u"Dos",   u"Tres", u"Cuatro", u"Cinco", u"Seis",  u"Siete",
        u"Ocho",  u"Nueve", u"Diez", u"Once", u"Doce",   u"Trece", u"Catorce", u"Quince",
    };
    static constexpr QStringView tens[10] = {
        u"", u"", u"Veinte", u"Treinta", u"Cuarenta", u"Cincuenta", u"Sesenta", u"Setenta", u"Ochenta", u"Noventa",
    };
    // Later entries are made from earlier ones, so the order of the loops matters: 16 is "Dieci"
    // with t[6] in lower case, 47 is "Cuarenta y " with t[7].
    SpanishTable t;
    for (int i = 0; i <= 15; ++i)
        t[i] = first[i].toString();
    for (int i = 16; i <= 19; ++i)
        t[i] = QStringLiteral("Dieci") + t[i - 10].toLower();
    t[20] = tens[2].toString();
    for (int i = 21; i <= 29; ++i)
        t[i] = QStringLiteral("Veinti") + t[i - 20].toLower();
    for (int d = 3; d <= 9; ++d) {
        t[d * 10] = tens[d].toString();
        for (int u = 1; u <= 9; ++u)
            t[d * 10 + u] = tens[d].toString() + QStringLiteral(" y ") + t[u];
    }
    t[100] = QStringLiteral("Cien");
    return t;
}

// The remainder keeps the index within 0 to 99 for n of 0 or more, so entry 100 is not reached
// from here.
void appendTens(detail::TextBuilder &out, qint64 n) { out << BuildSpanishTable()[n % 100]; }

void appendHundreds(detail::TextBuilder &out, qint64 n)
{
    // The last three digits decide: 100 and 1100 give "Cien", 101 gives "Ciento".
    if (n % 1000 == 100)
        out << u"Cien";
    else
        out << hundredsWords[(n / 100) % 10];
}

void appendThousands(detail::TextBuilder &out, qint64 v)
{
    // t still includes the millions: 1234567 gives 1234, and the helpers take the 2 and the 34
    // from it by remainder.
    const qint64 t = v / 1000;
    if (t == 1) {
        out << u"Mil";
    } else if (t == 100) {
        out << u"Cien Mil";
    } else if (t != 0) {
        if (t > 100) {
            appendHundreds(out, t);
            out << u' ';
        }
        // 2000000 has t = 2000, with no thousands to name, so "Mil" is left out.
        if (t % 1000 != 0) {
            appendTens(out, t);
            out << u" Mil";
        }
    }
}

void appendMillions(detail::TextBuilder &out, qint64 v)
{
    const qint64 m = v / 1000000;
    if (m == 1) {
        out << u"Un Millón";
    } else if (m == 100) {
        out << u"Cien Millones";
    } else if (m != 0) {
        if (m > 100) {
            appendHundreds(out, m);
            out << u' ';
        }
        appendTens(out, m);
        out << u" Millones";
    }
}

} // namespace

const SpanishTable &BuildSpanishTable()
{
    static const SpanishTable table = makeTable();
    return table;
}

QString SpanishTens(qint64 n)
{
    detail::TextBuilder s;
    // The sign is dropped first, because % keeps it and a negative remainder would be an invalid
    // table index.
    appendTens(s, n < 0 ? -n : n);
    return s.toString();
}

QString SpanishHundreds(qint64 n)
{
    detail::TextBuilder s;
    appendHundreds(s, n < 0 ? -n : n);
    return s.toString();
}

QString SpanishThousands(qint64 v)
{
    detail::TextBuilder s;
    appendThousands(s, v < 0 ? -v : v);
    return s.toString();
}

QString SpanishMillions(qint64 v)
{
    detail::TextBuilder s;
    appendMillions(s, v < 0 ? -v : v);
    return s.toString();
}

WordsResult SpanishAmountWords(const QString &amount, const QString &currencyName)
{
    static const QString tooLargeText = QStringLiteral("La cantidad es muy grande (>999999999.xx)");
    detail::ReadAmount a;
    switch (detail::readAmount(amount, a)) {
    case detail::ReadStatus::NotANumber:
        return detail::notANumber();
    case detail::ReadStatus::TooLarge:
        return WordsResult::refused(Refusal::TooLarge, tooLargeText);
    case detail::ReadStatus::Ok:
        break;
    }
    if (a.negative)
        return detail::belowZero();
    // Only the whole part is compared and nothing is rounded, so 999999999.99 is still accepted.
    if (a.whole > maxValue)
        return WordsResult::refused(Refusal::TooLarge, tooLargeText);
    const auto v = qint64(a.whole);
    detail::TextBuilder out;
    if (v <= 0) {
        out << u"Cero";
    } else {
        if (v >= 1000000) {
            appendMillions(out, v);
            out << u' ';
        }
        if (v >= 1000) {
            appendThousands(out, v);
            out << u' ';
        }
        // Tested on the full value, so 1005 also comes this way; the table index in the other
        // branch is then at most 100.
        if (v > 100) {
            appendHundreds(out, v);
            out << u' ';
            appendTens(out, v);
        } else {
            out << BuildSpanishTable()[v]; // 1 to 100 straight from the table
        }
    }
    out << u' ' << currencyName << u"  ";
    return WordsResult::words(out.toString());
}

} // namespace words
