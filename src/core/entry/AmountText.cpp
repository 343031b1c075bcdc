/*
 * Reduces the amount box's text to a bare number before Money parses it. readAmount and
 * recordedAmount pass the whole cleaned text on, while leadingAmount first cuts it to the number
 * at its start, so that text after the figure does not spoil it.
 */
#include "core/entry/AmountText.h"

namespace entry {

bool symbolIsRemovable(const QString &symbol)
{
    if (symbol.isEmpty())
        return false;
    for (QChar c : symbol) {
        if (!(c.isDigit() || c == u'.' || c == u',' || c == u'+' || c == u'-' || c.isSpace()))
            return true;
    }
    return false;
}

QString normaliseAmountText(const QString &text, const QString &symbol)
{
    QString s = text;
    // The symbol goes first: one that contains a blank or comma would no longer match once those
    // were stripped.
    if (symbolIsRemovable(symbol))
        s.remove(symbol, Qt::CaseSensitive);
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c != u',' && !c.isSpace())
            out.append(c);
    }
    return out;
}

MoneyParse readAmount(const QString &text, const QString &symbol, int decimals)
{
    return Money::parse(normaliseAmountText(text, symbol), QString(), decimals);
}

MoneyParse recordedAmount(const QString &text, const QString &symbol, int decimals)
{
    if (text.isEmpty()) {
        MoneyParse zero;
        zero.value = Money();
        return zero;
    }
    return readAmount(text, symbol, decimals);
}

Money leadingAmount(const QString &text, const QString &symbol)
{
    const QString s = normaliseAmountText(text, symbol);
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        ++i;
    // isDigit also accepts digits of other scripts, so the code limit keeps the scan to 0 to 9.
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128)
        ++i;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128)
            ++i;
    }
    // For "-12.5x" the scan stops at i = 5 and "-12.5" is parsed.
    const MoneyParse r = Money::parse(s.left(i), QString(), 3);
    return r.ok() ? *r.value : Money();
}

} // namespace entry
