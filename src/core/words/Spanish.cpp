#include "core/words/Spanish.h"

#include "core/words/AmountReader.h"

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

void appendTens(QString &out, qint64 n) { out.append(BuildSpanishTable()[n % 100]); }

void appendHundreds(QString &out, qint64 n)
{
    if (n % 1000 == 100)
        out.append(u"Cien");
    else
        out.append(hundredsWords[(n / 100) % 10]);
}

void appendThousands(QString &out, qint64 v)
{
    const qint64 t = v / 1000;
    if (t == 1) {
        out.append(u"Mil");
    } else if (t == 100) {
        out.append(u"Cien Mil");
    } else if (t != 0) {
        if (t > 100) {
            appendHundreds(out, t);
            out.append(u' ');
        }
        if (t % 1000 != 0) {
            appendTens(out, t);
            out.append(u" Mil");
        }
    }
}

void appendMillions(QString &out, qint64 v)
{
    const qint64 m = v / 1000000;
    if (m == 1) {
        out.append(u"Un Millón");
    } else if (m == 100) {
        out.append(u"Cien Millones");
    } else if (m != 0) {
        if (m > 100) {
            appendHundreds(out, m);
            out.append(u' ');
        }
        appendTens(out, m);
        out.append(u" Millones");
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
    QString s;
    appendTens(s, n < 0 ? -n : n);
    return s;
}

QString SpanishHundreds(qint64 n)
{
    QString s;
    appendHundreds(s, n < 0 ? -n : n);
    return s;
}

QString SpanishThousands(qint64 v)
{
    QString s;
    appendThousands(s, v < 0 ? -v : v);
    return s;
}

QString SpanishMillions(qint64 v)
{
    QString s;
    appendMillions(s, v < 0 ? -v : v);
    return s;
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
    if (a.whole > maxValue)
        return WordsResult::refused(Refusal::TooLarge, tooLargeText);
    const auto v = qint64(a.whole);
    QString out;
    out.reserve(128);
    if (v <= 0) {
        out.append(u"Cero");
    } else {
        if (v >= 1000000) {
            appendMillions(out, v);
            out.append(u' ');
        }
        if (v >= 1000) {
            appendThousands(out, v);
            out.append(u' ');
        }
        if (v > 100) {
            appendHundreds(out, v);
            out.append(u' ');
            appendTens(out, v);
        } else {
            out.append(BuildSpanishTable()[v]); // 1 to 100 straight from the table
        }
    }
    out.append(u' ').append(currencyName).append(u"  ");
    return WordsResult::words(std::move(out));
}

} // namespace words
