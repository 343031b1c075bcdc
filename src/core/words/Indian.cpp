#include "core/words/Indian.h"

#include "core/words/AmountReader.h"
#include "core/words/TextBuilder.h"


namespace words {

namespace {

constexpr int maxDigits = 15;

// Whole-part words (each with its blank).
constexpr QStringView unitWords[10] = {
    u"Zero ", u"One ", u"Two ", u"Three ", u"Four ", u"Five ", u"Six ", u"Seven ", u"Eight ", u"Nine ",
};
constexpr QStringView teenWords[10] = {
    u"Ten ",     u"Eleven ",    u"Twelve ",    u"Thirteen ", u"Fourteen ",
    u"Fifteen ", u"Sixteen ",   u"Seventeen ", u"Eighteen ", u"Nineteen ",
};
constexpr QStringView tensWords[10] = {
    u"", u"Ten ", u"Twenty ", u"Thirty ", u"Forty ", u"Fifty ", u"Sixty ", u"Seventy ", u"Eighty ", u"Ninety ",
};

constexpr QStringView andWord = u"And ";

// Paise words (unit and teen words without a blank, tens words with one).
constexpr QStringView digitWords[10] = {
    u"", u"One", u"Two", u"Three", u"Four", u"Five", u"Six", u"Seven", u"Eight", u"Nine",
};
constexpr QStringView paiseTeens[10] = {
    u"Ten",     u"Eleven",  u"Twelve",    u"Thirteen", u"Fourteen",
    u"Fifteen", u"Sixteen", u"Seventeen", u"Eighteen", u"Nineteen",
};
constexpr QStringView paiseTens[10] = {
    u"", u"", u"Twenty ", u"Thirty ", u"Forty ", u"Fifty ", u"Sixty ", u"Seventy ", u"Eighty ", u"Ninety ",
};

enum class Place { Unit, Tens };
enum class TensScale { Never, IfDigitNotZero, Always };

struct PlaceRule {
    Place kind;
    QStringView scale;
    TensScale when; // for tens places: when the scale word is put in front
};

// Places of the whole part counted from the right, place 1 first.
constexpr PlaceRule places[15] = {
    {Place::Unit, u"", TensScale::Never},
    {Place::Tens, u"", TensScale::Never},
    {Place::Unit, u"Hundred ", TensScale::Never},
    {Place::Unit, u"Thousand ", TensScale::Never},
    {Place::Tens, u"Thousand ", TensScale::IfDigitNotZero},
    {Place::Unit, u"Lakh ", TensScale::Never},
    {Place::Tens, u"Lakh ", TensScale::IfDigitNotZero},
    {Place::Unit, u"Crore ", TensScale::Never},
    {Place::Tens, u"Crore ", TensScale::Always},
    {Place::Unit, u"Hundred ", TensScale::Never},
    {Place::Unit, u"Thousand ", TensScale::Never},
    {Place::Tens, u"Thousand ", TensScale::IfDigitNotZero},
    {Place::Unit, u"Lakh ", TensScale::Never},
    {Place::Tens, u"Lakh ", TensScale::IfDigitNotZero},
    {Place::Unit, u"Crore ", TensScale::Never},
};

void appendTwoDigitWords(detail::TextBuilder &out, int first, int second)
{
    if (first == 1) {
        if (second >= 0 && second <= 9)
            out << paiseTeens[second];
        return;
    }
    if (first >= 2 && first <= 9)
        out << paiseTens[first];
    if (second >= 1 && second <= 9)
        out << digitWords[second];
}

int digitOf(QChar c) { return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1; }

} // namespace

QString DigitWord(const QString &digit)
{
    bool ok = false;
    const int v = digit.trimmed().toInt(&ok);
    return ok && v >= 1 && v <= 9 ? digitWords[v].toString() : QString();
}

QString TwoDigitWords(const QString &twoDigits)
{
    const int first = twoDigits.size() > 0 ? digitOf(twoDigits[0]) : -1;
    const int second = twoDigits.size() > 1 ? digitOf(twoDigits[1]) : -1;
    detail::TextBuilder out;
    appendTwoDigitWords(out, first, second);
    return out.toString();
}

WordsResult RupeesInWords(const QString &amount)
{
    detail::ReadAmount a;
    if (auto refusal = detail::readNonNegative(amount, "English", maxDigits, a))
        return *refusal;
    if (a.wholeDigits > maxDigits)
        return detail::tooLarge("English", maxDigits);

    // Words are put in front as the places are walked from the right; they
    // are collected back to front and read out in reverse.
    const QStringView *w[48]; // words of the tables, by address
    int count = 0;            // w[count - 1] is the front of the text
    // The "Zero " of a units digit 0 stands last in the text until a tens place
    // is worded, which removes it.
    bool zeroLast = false;
    quint64 v = a.whole;
    const int n = a.wholeDigits == 0 ? 1 : a.wholeDigits;
    int r = 0;
    for (int p = 1; p <= n; ++p, v /= 10) {
        const int d = int(v % 10);
        const PlaceRule &rule = places[p - 1];
        if (rule.kind == Place::Unit) {
            if (d != 0) {
                if (!rule.scale.isEmpty())
                    w[count++] = &rule.scale;
                w[count++] = &unitWords[d];
            } else if (p == 1) {
                zeroLast = true;
            }
        } else {
            if (r == 0 && !rule.scale.isEmpty()
                && (rule.when == TensScale::Always || (rule.when == TensScale::IfDigitNotZero && d != 0)))
                w[count++] = &rule.scale;
            if (d == 0) {
                if (r != 0)
                    w[count++] = &andWord;
            } else if (d == 1) {
                if (r == 0)
                    w[count++] = &teenWords[0];
                else
                    w[count - 1] = &teenWords[r]; // the unit word of r stands in front
            } else {
                w[count++] = &tensWords[d];
            }
            zeroLast = false;
        }
        r = d;
    }

    detail::TextBuilder out;
    if (count == 1 && w[0] == &unitWords[1]) {
        out << u"One Rupee";
    } else {
        out << u"Rupees ";
        for (int k = count - 1; k >= 0; --k)
            out << *w[k];
        if (zeroLast)
            out << unitWords[0];
    }
    detail::TextBuilder paise;
    appendTwoDigitWords(paise, a.fraction[0], a.fraction[1]);
    if (paise.view() == u"One")
        out << u" and One Paisa";
    else if (!paise.isEmpty())
        out << u" and " << paise.view() << u" Paisas";
    out << u" Only";
    return WordsResult::words(out.toString());
}

} // namespace words
