/*
 * Converts typed amounts to a whole number of thousandths and back to text, in integer arithmetic
 * throughout, so no binary fraction error creeps in. Parsing strips the decoration, reads the
 * digits by hand, rounds to the wanted decimals and returns either a value or an error with its
 * message. The text forms share one formatter, which rounds before it splits the amount into whole
 * and fraction. Reading and writing both round halves away from zero, and both take their step
 * from the same scale table.
 */
#include "core/Money.h"

namespace {

// Indexed by the number of decimals, so an index must first be clamped to 0..3.
constexpr qint64 scaleOf[] = {1000, 100, 10, 1}; // thousandths in one unit of the last decimal

int clampDecimals(int decimals) { return decimals < 0 ? 0 : decimals > 3 ? 3 : decimals; }

MoneyParse refuse(MoneyError e, int decimals)
{
    MoneyParse r;
    r.error = e;
    switch (e) {
    case MoneyError::Empty:
        r.message = QStringLiteral("Please type an amount.");
        break;
    case MoneyError::NotANumber:
        r.message = QStringLiteral("The amount is not a number.");
        break;
    case MoneyError::TooLarge:
        r.message = Money::tooLargeMessage(decimals);
        break;
    case MoneyError::None:
        break;
    }
    return r;
}

// Digits come out lowest first, so they are buffered and appended in reverse. The do loop makes 0
// give "0", and width pads on the left: 5 with width 2 gives "05". The width must not exceed the
// buffer.
void appendDigits(QString &out, quint64 v, int width)
{
    char16_t buf[24];
    int len = 0;
    do {
        buf[len++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (len < width)
        buf[len++] = u'0';
    while (len > 0)
        out.append(QChar(buf[--len]));
}

QString formatMoney(qint64 t, int decimals, bool grouped)
{
    decimals = clampDecimals(decimals);
    // Rounding first lets a carry reach the whole part, and the sign is taken from the result: -4
    // thousandths at two decimals is "0.00", without a minus. -1234567 becomes -1234570 and,
    // grouped, "-1,234.57".
    const qint64 r = Money::fromThousandths(t).rounded(decimals).thousandths();
    const quint64 mag = r < 0 ? quint64(-r) : quint64(r);
    const quint64 whole = mag / 1000;
    QString out;
    out.reserve(28);
    if (r < 0)
        out.append(u'-');
    if (grouped) {
        QString digits;
        appendDigits(digits, whole, 1);
        const qsizetype n = digits.size();
        for (qsizetype i = 0; i < n; ++i) {
            // A comma goes where the digits left are a multiple of three: in "1234" that is before
            // index 1, with 3 left.
            if (i > 0 && (n - i) % 3 == 0)
                out.append(u',');
            out.append(digits[i]);
        }
    } else {
        appendDigits(out, whole, 1);
    }
    if (decimals > 0) {
        out.append(u'.');
        appendDigits(out, (mag % 1000) / quint64(scaleOf[decimals]), decimals);
    }
    return out;
}

} // namespace

Money Money::largest(int decimals)
{
    const qint64 step = scaleOf[clampDecimals(decimals)];
    // The division cuts the limit down to a multiple of the step, so the amount named in the
    // message does not exceed the limit: 12345 would become 12340 at two decimals.
    return Money(maxThousandths / step * step);
}

QString Money::tooLargeMessage(int decimals)
{
    return QStringLiteral("The amount is too large: the largest amount is %1.")
        .arg(largest(decimals).formatGrouped(decimals));
}

int Money::decimalsForBase(QStringView fractionBase)
{
    // The match is exact; any other text, empty included, means two decimals.
    return fractionBase == u"1000" ? 3 : 2;
}

MoneyParse Money::parse(const QString &text, const QString &symbol, int decimals)
{
    decimals = clampDecimals(decimals);
    QString s = text;
    s.remove(u',');
    // The symbol goes before the trimming and the sign test, so "$ 5" and "-$5" both read as
    // numbers when the symbol is "$".
    if (!symbol.isEmpty())
        s.remove(symbol, Qt::CaseSensitive);
    s.replace(QStringLiteral(" . "), QStringLiteral("."));
    const QStringView v = QStringView(s).trimmed();
    if (v.isEmpty())
        return refuse(MoneyError::Empty, decimals);

    qsizetype i = 0;
    bool negative = false;
    if (v[0] == u'-' || v[0] == u'+') {
        negative = v[0] == u'-';
        ++i;
    }
    quint64 whole = 0;
    int wholeDigits = 0;
    bool anyDigit = false;
    for (; i < v.size() && v[i] >= u'0' && v[i] <= u'9'; ++i) {
        anyDigit = true;
        const int d = v[i].unicode() - u'0';
        // Leading zeros are not counted, so they cannot make an amount too large.
        if (wholeDigits == 0 && d == 0)
            continue;
        // Digits past the sixteenth are counted but not added, which keeps whole from overflowing
        // on very long input.
        if (++wholeDigits <= 16)
            whole = whole * 10 + quint64(d);
    }
    // Thousandths of the fraction, with the digit after them for rounding.
    qint64 fraction = 0;
    int roundDigit = 0;
    int fractionDigits = 0;
    if (i < v.size() && v[i] == u'.') {
        ++i;
        for (; i < v.size() && v[i] >= u'0' && v[i] <= u'9'; ++i, ++fractionDigits) {
            anyDigit = true;
            const int d = v[i].unicode() - u'0';
            // With two decimals, "12.345" gives fraction 34 and roundDigit 5; further digits are
            // checked but have no effect. With none, the first digit after the point is the
            // rounding digit.
            if (fractionDigits < decimals)
                fraction = fraction * 10 + d;
            else if (fractionDigits == decimals)
                roundDigit = d;
        }
    }
    // Short fractions are filled up to full width: "12.5" at two decimals turns 5 into 50.
    for (int k = fractionDigits; k < decimals; ++k)
        fraction *= 10;
    // Anything left over, such as a second point, is refused, and so is a lone ".", while ".5" and
    // "5." pass.
    if (i != v.size() || !anyDigit)
        return refuse(MoneyError::NotANumber, decimals);
    // Must come before the multiplication: fifteen digits times 1000 stay below 10^18, which fits
    // qint64.
    if (wholeDigits > 15)
        return refuse(MoneyError::TooLarge, decimals);
    // fraction holds `decimals` digits; scale to thousandths and round.
    qint64 units = qint64(whole) * 1000 / scaleOf[decimals] + fraction; // in units of the last decimal
    // For "12.345", units is 12 * 1000 / 10 + 34 = 1234, then 1235, and t is 12350. The sign is
    // applied last, so negative amounts round alike.
    if (roundDigit >= 5)
        ++units;
    const qint64 t = units * scaleOf[decimals];
    // Tested after rounding, so a carry past the limit is caught too.
    if (!Money(t).isCarried())
        return refuse(MoneyError::TooLarge, decimals);
    MoneyParse r;
    r.value = Money(negative ? -t : t);
    return r;
}

Money Money::rounded(int decimals) const
{
    const qint64 step = scaleOf[clampDecimals(decimals)];
    if (step == 1)
        return *this;
    // Working on the magnitude makes halves go away from zero for both signs: at two decimals 1235
    // gives 1240 and -1235 gives -1240.
    const qint64 mag = m_thousandths < 0 ? -m_thousandths : m_thousandths;
    const qint64 r = (mag + step / 2) / step * step;
    return Money(m_thousandths < 0 ? -r : r);
}

QString Money::format(int decimals) const { return formatMoney(m_thousandths, decimals, false); }

QString Money::formatGrouped(int decimals) const { return formatMoney(m_thousandths, decimals, true); }

QString Money::figure(int decimals) const
{
    // 999995 at two decimals rounds up to "1,000.00", hence a bound just below 1000. Negative
    // amounts take the plain form.
    return m_thousandths > 999'990 ? formatGrouped(decimals) : format(decimals);
}

QString Money::wholeText(int decimals) const
{
    decimals = clampDecimals(decimals);
    const QString f = format(decimals);
    // Chops the decimals and the point from the rounded text: 1999 at two decimals is "2.00", so
    // "2".
    return decimals == 0 ? f : f.chopped(decimals + 1);
}

int Money::fractionPart(int decimals) const
{
    const qint64 mag = m_thousandths < 0 ? -m_thousandths : m_thousandths;
    // Cuts instead of rounding, so it matches fractionText only when the amount has no digits
    // beyond the given decimals: 1999 at two decimals gives 99 here and "00" there.
    return int((mag % 1000) / scaleOf[clampDecimals(decimals)]);
}

QString Money::fractionText(int decimals) const
{
    decimals = clampDecimals(decimals);
    const QString f = format(decimals);
    // Taken from the formatted text, so leading zeros stay: 1050 at two decimals gives "05".
    return decimals == 0 ? QString() : f.right(decimals);
}
