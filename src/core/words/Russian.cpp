/*
 * Builds a Russian amount line: the rounded whole part in words, the currency word, the fraction
 * in digits and the fraction word. appendNumberWords walks the decimal digits from the left and
 * looks at the neighbours of a digit to word 11 to 19 and to choose the scale form. formOf and
 * pick make the same kind of choice for the currency and fraction words. The range check after
 * rounding has to come before the wording, whose digit buffer holds twelve places.
 */
#include "core/words/Russian.h"

#include "core/words/AmountReader.h"
#include "core/words/TextBuilder.h"

namespace words {

namespace {

constexpr int maxDigits = 12;
constexpr quint64 maxValue = 999'999'999'999ULL;

// Entry 10 is empty because the tens place writes "десять " itself; index 10 + x serves the place
// after a tens digit of 1.
constexpr QStringView unitWords[20] = {
    u"",             u"один ",         u"два ",          u"три ",           u"четыре ",
    u"пять ",        u"шесть ",        u"семь ",         u"восемь ",        u"девять ",
    u"",             u"одиннадцать ",  u"двенадцать ",   u"тринадцать ",    u"четырнадцать ",
    u"пятнадцать ",  u"шестнадцать ",  u"семнадцать ",   u"восемнадцать ",  u"девятнадцать ",
};
constexpr QStringView tensWords[10] = {
    u"",          u"десять ",     u"двадцать ",    u"тридцать ",    u"сорок ",
    u"пятьдесят ", u"шестьдесят ", u"семьдесят ",  u"восемьдесят ", u"девяносто ",
};
constexpr QStringView hundredsWords[10] = {
    u"",        u"сто ",      u"двести ",  u"триста ",   u"четыреста ",
    u"пятьсот ", u"шестьсот ", u"семьсот ", u"восемьсот ", u"девятьсот ",
};

// Scale forms by the last digit of the group they follow.
struct ScaleForms {
    QStringView many; // 0 and 5 to 9, and after 11 to 19
    QStringView one;
    QStringView few;  // 2, 3, 4
    // Looks at the last digit alone; callers use many directly after a tens digit of 1.
    QStringView of(int digit) const
    {
        return digit == 1 ? one : (digit >= 2 && digit <= 4) ? few : many;
    }
};
constexpr ScaleForms thousands = {u"тысяч ", u"тысяча ", u"тысячи "};
constexpr ScaleForms millions = {u"миллионов ", u"миллион ", u"миллиона "};
constexpr ScaleForms billions = {u"миллиардов ", u"миллиард ", u"миллиарда "};

struct Forms {
    QStringView one;
    QStringView few;
    QStringView many;
};

struct CurrencyRow {
    QStringView stem;
    Forms currency;
    Forms fraction;
};

// The first row whose stem occurs in the text wins, so the order matters for a text that holds two
// stems.
constexpr CurrencyRow currencies[] = {
    {u"руб", {u"рубль", u"рубля", u"рублей"}, {u"копейка", u"копейки", u"копеек"}},
    {u"дол", {u"доллар", u"доллара", u"долларов"}, {u"цент", u"цента", u"центов"}},
    {u"евр", {u"евро", u"евро", u"евро"}, {u"цент", u"цента", u"центов"}},
    {u"грив", {u"гривна", u"гривны", u"гривен"}, {u"копейка", u"копейки", u"копеек"}},
};
constexpr Forms hundredths = {u"сотая", u"сотых", u"сотых"};
constexpr Forms thousandths = {u"тысячная", u"тысячных", u"тысячных"};

enum class Form { One, Few, Many };

// The agreeing form for a number: many after 11 to 19 and after a last digit
// of 0 or 5 to 9; one after 1; few after 2, 3 and 4.
Form formOf(quint64 n)
{
    // 21 gives One but 111 gives Many, because the last two digits 11 to 19 are tested before the
    // last digit.
    const int last = int(n % 10);
    const int lastTwo = int(n % 100);
    if ((lastTwo > 10 && lastTwo < 20) || last == 0 || last >= 5)
        return Form::Many;
    return last == 1 ? Form::One : Form::Few;
}

QStringView pick(const Forms &f, Form form)
{
    return form == Form::One ? f.one : form == Form::Few ? f.few : f.many;
}

void appendNumberWords(detail::TextBuilder &out, quint64 w)
{
    char digits[12];
    int n = 0;
    // The test n == 0 lets the value 0 through once, so it has one digit; unitWords[0] is empty,
    // so 0 adds no words.
    for (quint64 v = w; n == 0 || v != 0; v /= 10)
        digits[n++] = char(v % 10); // digits[0] is the units
    for (int p = n; p >= 1; --p) {
        const int x = digits[p - 1];
        const bool hasPrevious = p < n;
        const int previous = hasPrevious ? digits[p] : -1;
        const int next = p > 1 ? digits[p - 2] : 0;
        switch (p) {
        case 12: case 9: case 6: case 3:
            out << hundredsWords[x];
            break;
        case 11: case 8: case 5: case 2:
            // For 11 to 19 the tens place stays silent and the next place writes the whole word;
            // 10 has next 0 and is written here.
            if (!(x == 1 && next != 0))
                out << tensWords[x];
            break;
        // This place needs no test for an empty group: a number that reaches it has its leading
        // digit among the billions.
        case 10:
            if (previous == 1)
                out << unitWords[10 + x] << billions.many;
            else
                out << unitWords[x] << billions.of(x);
            break;
        case 7:
        case 4: {
            const int group = (p + 2 <= n ? digits[p + 1] : 0) * 100
                              + (p + 1 <= n ? digits[p] : 0) * 10 + x;
            // The whole group decides on the scale word: 1000005 gets no thousands word, while
            // 100000 has x = 0 here and still needs "тысяч ".
            if (group == 0)
                break;
            const ScaleForms &scale = p == 7 ? millions : thousands;
            if (previous == 1) {
                out << unitWords[10 + x] << scale.many;
            } else {
                // Thousand is feminine in Russian, so 1 and 2 become "одна " and "две "; 21000
                // ends in "одна тысяча ".
                if (p == 4 && x == 1)
                    out << u"одна ";
                else if (p == 4 && x == 2)
                    out << u"две ";
                else
                    out << unitWords[x];
                out << scale.of(x);
            }
            break;
        }
        case 1:
            out << (previous == 1 ? unitWords[10 + x] : unitWords[x]);
            break;
        default:
            break;
        }
    }
}

} // namespace

WordsResult RussianAmountWords(const QString &amount, const QString &currencyText, int decimals)
{
    detail::ReadAmount a;
    if (auto refusal = detail::readNonNegative(amount, "Russian", maxDigits, a))
        return *refusal;
    // Any value but 3 counts as 2, which keeps the fraction within the three places of the digit
    // buffer below.
    decimals = decimals == 3 ? 3 : 2;
    const detail::Fixed f = detail::toFixed(a, decimals, detail::Rounding::HalfEven);
    // A carry can make thirteen digits, one more than appendNumberWords can store.
    if (f.whole > maxValue)
        return detail::tooLarge("Russian", maxDigits);

    detail::TextBuilder out;
    appendNumberWords(out, f.whole);

    const CurrencyRow *row = nullptr;
    if (!currencyText.isEmpty()) {
        for (const CurrencyRow &c : currencies) {
            if (currencyText.contains(c.stem, Qt::CaseInsensitive)) {
                row = &c;
                break;
            }
        }
    }
    const Form wholeForm = formOf(f.whole);
    const Form fractionForm = formOf(quint64(f.fraction));
    if (row)
        out << pick(row->currency, wholeForm);
    else
        out << currencyText;
    out << u' ';
    char16_t digits[3];
    // Filled from the right with leading zeros: a fraction of 5 gives "05", or "005" with three
    // decimals.
    for (int k = decimals - 1, v = f.fraction; k >= 0; --k, v /= 10)
        digits[k] = char16_t(u'0' + v % 10);
    out << QStringView(digits, decimals);
    out << u' ';
    if (row)
        out << pick(row->fraction, fractionForm);
    else if (!currencyText.isEmpty())
        out << pick(decimals == 3 ? thousandths : hundredths, fractionForm);
    if (!out.isEmpty())
        out.data()[0] = QChar(out.data()[0]).toUpper().unicode();
    return WordsResult::words(out.toString());
}

} // namespace words
