/*
 * Words amounts in French and German with one shared routine driven by a word table per language.
 * amountWords reads the text, rounds it to two decimals, checks the range and then appends the
 * words of four three-digit groups from billions to units, with any cents after them. It takes its
 * words from a proper-cased copy of the table that is made once on first use, while the
 * single-number functions read the lower-case table directly.
 */
#include "core/words/FrenchGerman.h"

#include "core/words/AmountReader.h"
#include "core/words/TextBuilder.h"

namespace words {

namespace {

constexpr int maxDigits = 12;
constexpr quint64 maxValue = 999'999'999'999ULL;

// units is indexed by the number itself and tens by its tens digit; scales runs from the highest
// group down and must keep the order of groupDivisor in amountWords.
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

// Upper case for the first letter of every word (after a blank), lower case
// for the rest; a hyphen does not start a word.
QString properCase(QStringView s)
{
    QString out;
    out.reserve(s.size());
    bool start = true;
    for (const QChar c : s) {
        out.append(start ? c.toUpper() : c.toLower());
        start = c == u' ';
    }
    return out;
}

// The words of a language in proper case. Every word ends in a blank, so a
// text joined from them is in proper case when each of them is: the finished
// text needs no pass of its own.
struct CasedWords {
    QString units[20];
    QString tens[10];
    QString hundred;
    QString scales[4];
    QString andWord;
    QString cents;

    explicit CasedWords(const Language &lang)
        : hundred(properCase(lang.hundred)), andWord(properCase(u"And ")), cents(properCase(u"Cents "))
    {
        for (int i = 0; i < 20; ++i)
            units[i] = properCase(lang.units[i]);
        for (int i = 0; i < 10; ++i)
            tens[i] = properCase(lang.tens[i]);
        for (int i = 0; i < 4; ++i)
            scales[i] = properCase(lang.scales[i]);
    }
};

// The tables are built on the first call and kept, so later calls only append ready words. The
// language is told apart by address, so lang has to be the french or german object itself, not a
// copy.
const CasedWords &casedWords(const Language &lang)
{
    static const CasedWords frenchCased(french);
    static const CasedWords germanCased(german);
    return &lang == &french ? frenchCased : germanCased;
}

// Tens then units of 1 to 99 (nothing for 0).
void appendTwoDigits(detail::TextBuilder &out, const CasedWords &w, int v)
{
    // 20 takes an empty units[0] after its tens word; numbers below 20 have a word of their own in
    // units.
    if (v >= 20)
        out << w.tens[v / 10] << w.units[v % 10];
    else if (v >= 1)
        out << w.units[v];
}

WordsResult amountWords(const Language &lang, const QString &number)
{
    detail::ReadAmount a;
    switch (detail::readAmount(number, a)) {
    case detail::ReadStatus::NotANumber:
        // The reader reports an empty text as not a number; here it gives empty words instead of a
        // refusal.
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
    // Rounding can carry past the limit: 999999999999.995 becomes 1000000000000, whose groups
    // modulo 1000 are all 0 and would give no words.
    if (f.whole > maxValue)
        return detail::tooLarge(lang.name, maxDigits);

    const CasedWords &w = casedWords(lang);
    detail::TextBuilder out;
    static constexpr quint64 groupDivisor[4] = {1000000000ULL, 1000000ULL, 1000ULL, 1ULL};
    for (int g = 0; g < 4; ++g) {
        // 1234567 gives the values 0, 1, 234 and 567; a group of 0 is skipped together with its
        // scale word.
        const int value = int((f.whole / groupDivisor[g]) % 1000);
        if (value == 0)
            continue;
        if (value >= 100)
            out << w.units[value / 100] << w.hundred;
        appendTwoDigits(out, w, value % 100);
        out << w.scales[g];
    }
    if (f.fraction > 0) {
        // 0.05 has no whole words to join, so its text starts directly with the word for 5.
        if (f.whole > 0)
            out << w.andWord;
        appendTwoDigits(out, w, f.fraction);
        out << w.cents;
    }
    return WordsResult::words(out.toString());
}

} // namespace

WordsResult FrenchAmountWords(const QString &number) { return amountWords(french, number); }
WordsResult GermanAmountWords(const QString &number) { return amountWords(german, number); }
QString FrenchNumberWord(const QString &number) { return numberWordOf(french, number); }
QString GermanNumberWord(const QString &number) { return numberWordOf(german, number); }

} // namespace words
