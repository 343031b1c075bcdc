#include "core/words/FrenchGerman.h"

#include "core/words/AmountReader.h"

namespace words {

namespace {

constexpr int maxDigits = 12;
constexpr quint64 maxValue = 999'999'999'999ULL;

struct Language {
    const char *name;
    QStringView units[20];
    QStringView tens[10];
    QStringView hundred;
    QStringView scales[4]; // billions, millions, thousands, units
};

constexpr Language french = {
    "French",
    {u"", u"un ", u"deux ", u"trois ", u"quatre ", u"cinq ", u"six ", u"sept ", u"huit ",
     u"neuf ", u"dix ", u"onze ", u"douze ", u"treize ", u"quatorze ", u"quinze ", u"seize ",
     u"dix-sept ", u"dix-huit ", u"dix-neuf "},
    {u"", u"dix ", u"vingt ", u"trente ", u"quarante ", u"cinquante ", u"soixante ",
     u"soixante-dix ", u"quatre-vingts ", u"quatre-vingt-dix "},
    u"Cent ",
    {u"Milliard ", u"Million ", u"Mille ", u" "},
};

constexpr Language german = {
    "German",
    {u"", u"eins ", u"zwei ", u"drei ", u"vier ", u"fünf ", u"sechs ", u"sieben ", u"acht ",
     u"neun ", u"zehn ", u"elf ", u"zwölf ", u"dreizehn ", u"vierzehn ", u"fünfzehn ",
     u"sechzehn ", u"siebzehn ", u"achtzehn ", u"neunzehn "},
    {u"", u"zehn ", u"zwanzig ", u"dreißig ", u"vierzig ", u"fünfzig ", u"sechzig ",
     u"siebzig ", u"achtzig ", u"neunzig "},
    u"hundert ",
    {u"Milliarde ", u"Million ", u"tausend ", u" "},
};

QStringView numberWord(const Language &lang, int v)
{
    if (v >= 0 && v < 20)
        return lang.units[v];
    if (v >= 20 && v <= 90 && v % 10 == 0)
        return lang.tens[v / 10];
    return {};
}

QString numberWordOf(const Language &lang, const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? numberWord(lang, v).toString() : QString();
}

// Tens then units of 1 to 99 (nothing for 0).
void appendTwoDigits(QString &out, const Language &lang, int v)
{
    if (v >= 20) {
        out.append(numberWord(lang, v / 10 * 10)).append(numberWord(lang, v % 10));
    } else if (v >= 1) {
        out.append(numberWord(lang, v));
    }
}

// Upper case for the first letter of every word (after a blank), lower case
// for the rest; a hyphen does not start a word.
void properCase(QString &s)
{
    bool start = true;
    for (QChar &c : s) {
        c = start ? c.toUpper() : c.toLower();
        start = c == u' ';
    }
}

WordsResult amountWords(const Language &lang, const QString &number)
{
    detail::ReadAmount a;
    switch (detail::readAmount(number, a)) {
    case detail::ReadStatus::NotANumber:
        if (a.empty)
            return WordsResult::words(QString());
        return detail::notANumber();
    case detail::ReadStatus::TooLarge:
        return detail::tooLarge(lang.name, maxDigits);
    case detail::ReadStatus::Ok:
        break;
    }
    if (a.negative)
        return detail::belowZero();
    const detail::Fixed f = detail::toFixed(a, 2, detail::Rounding::HalfAwayFromZero);
    if (f.whole > maxValue)
        return detail::tooLarge(lang.name, maxDigits);

    QString out;
    out.reserve(192);
    static constexpr quint64 groupDivisor[4] = {1000000000ULL, 1000000ULL, 1000ULL, 1ULL};
    for (int g = 0; g < 4; ++g) {
        const int value = int((f.whole / groupDivisor[g]) % 1000);
        if (value == 0)
            continue;
        if (value >= 100)
            out.append(numberWord(lang, value / 100)).append(lang.hundred);
        appendTwoDigits(out, lang, value % 100);
        out.append(lang.scales[g]);
    }
    if (f.fraction > 0) {
        if (f.whole > 0)
            out.append(u"And ");
        appendTwoDigits(out, lang, f.fraction);
        out.append(u"Cents ");
    }
    properCase(out);
    return WordsResult::words(std::move(out));
}

} // namespace

WordsResult FrenchAmountWords(const QString &number) { return amountWords(french, number); }
WordsResult GermanAmountWords(const QString &number) { return amountWords(german, number); }
QString FrenchNumberWord(const QString &number) { return numberWordOf(french, number); }
QString GermanNumberWord(const QString &number) { return numberWordOf(german, number); }

} // namespace words
