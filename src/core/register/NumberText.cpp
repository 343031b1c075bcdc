/*
 * Turns number texts into digit strings and writes them back in a digit pattern, character by
 * character, so no digit is lost to floating point. readNumber splits a text into sign, whole and
 * fraction; formatNumber and isZeroAt both round through roundTo, so the written text and the zero
 * test agree. readsAsNumber repeats readNumber's scan without building strings, so a change to the
 * accepted syntax belongs in both.
 */
#include "core/register/NumberText.h"

namespace reg {

namespace {

// ASCII digits only: QChar::isDigit also accepts other scripts, whose digits the arithmetic below
// cannot carry.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Adds one to a string of decimal digits.
QString incremented(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    // Reached when all digits were nines: "999" has become "000" and gives "1000".
    return QStringLiteral("1") + digits;
}

QString withoutLeadingZeros(const QString &digits)
{
    // Stops before the last digit, so "000" gives "0" rather than an empty text.
    qsizetype i = 0;
    while (i < digits.size() - 1 && digits[i] == u'0')
        ++i;
    return digits.mid(i);
}

// Whole and fraction digits rounded to `decimals`.
struct Rounded {
    QString whole;
    QString fraction;
};

// Needs decimals >= 0, which both callers ensure. Whole and fraction are joined before the carry
// so that it can cross the point: 9.995 at 2 decimals gives "999", then "1000", split into "10"
// and "00".
Rounded roundTo(const NumberText &n, int decimals)
{
    QString fraction = n.fraction;
    bool up = false;
    if (fraction.size() > decimals) {
        up = fraction[decimals] >= u'5';
        fraction.truncate(decimals);
    } else {
        fraction = fraction.leftJustified(decimals, u'0');
    }
    QString digits = (n.whole.isEmpty() ? QStringLiteral("0") : n.whole) + fraction;
    if (up)
        digits = incremented(digits);
    return {withoutLeadingZeros(digits.left(digits.size() - decimals)), digits.right(decimals)};
}

bool allZero(const QString &digits)
{
    for (QChar c : digits)
        if (c != u'0')
            return false;
    return true;
}

} // namespace

std::optional<NumberText> readNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    NumberText n;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        n.negative = t[i] == u'-';
        ++i;
    }
    // Whole digits, a "," only between two digits.
    while (i < t.size()) {
        if (isDigit(t[i])) {
            n.whole.append(t[i++]);
        } else if (t[i] == u',' && !n.whole.isEmpty() && i + 1 < t.size() && isDigit(t[i + 1])) {
            // Group sizes are not checked: "1,2,34" reads as 1234, while "1,,2" stops at the first
            // comma and is rejected below.
            ++i;
        } else {
            break;
        }
    }
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && isDigit(t[i]))
            n.fraction.append(t[i++]);
    }
    // Rejects leftover characters and a lone sign or point; "5." and ".5" pass.
    if (i != t.size() || (n.whole.isEmpty() && n.fraction.isEmpty()))
        return std::nullopt;
    return n;
}

bool readsAsNumber(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    bool digits = false;
    while (i < t.size()) {
        if (isDigit(t[i])) {
            digits = true;
            ++i;
        } else if (t[i] == u',' && digits && i + 1 < t.size() && isDigit(t[i + 1])) {
            ++i;
        } else {
            break;
        }
    }
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) {
            digits = true;
            ++i;
        }
    }
    return digits && i == t.size();
}

QString formatNumber(const NumberText &n, int minWhole, int decimals)
{
    decimals = std::max(0, decimals);
    const Rounded r = roundTo(n, decimals);
    QString out;
    // The sign is decided after rounding, so -0.004 at 2 decimals gives "0.00".
    if (n.negative && !(allZero(r.whole) && allZero(r.fraction)))
        out.append(u'-');
    out.append(r.whole.rightJustified(minWhole, u'0'));
    if (decimals > 0) {
        out.append(u'.');
        out.append(r.fraction);
    }
    return out;
}

std::optional<QString> formatPattern(const QString &text, int minWhole, int decimals)
{
    const auto n = readNumber(text);
    if (!n)
        return std::nullopt;
    return formatNumber(*n, minWhole, decimals);
}

bool isZeroAt(const NumberText &n, int decimals)
{
    const Rounded r = roundTo(n, std::max(0, decimals));
    return allZero(r.whole) && allZero(r.fraction);
}

} // namespace reg
