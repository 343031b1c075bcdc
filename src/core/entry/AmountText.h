#pragma once
// How the cheque screen reads the text of its amount box: the typed amount,
// a figure written by the Words command (symbol, thousands commas, symbol
// after the figure) or a figure spread around its point for right
// alignment all read as the same amount.
#include "core/Money.h"

#include <QString>

namespace entry {

// The account's symbol is removed from the amount unless it is made only of
// characters that belong to a number (digits, ".", ",", signs, blanks):
// removing such a symbol would change the amount itself.
bool symbolIsRemovable(const QString &symbol);

// The amount text with every copy of the symbol, every "," and every blank
// removed: "$1,234 .      50   " gives "1234.50".
QString normaliseAmountText(const QString &text, const QString &symbol);

// The amount as the program reads every amount box, the cheque screen's for
// Words, Save and Print alike: the normalised text as a number, rounded to
// `decimals` half away from zero. Refuses what is not a number (the message
// in the result).
MoneyParse readAmount(const QString &text, const QString &symbol, int decimals);

// The amount a cheque is recorded with, saved or printed: an empty box is 0,
// any other text reads as readAmount reads it.
MoneyParse recordedAmount(const QString &text, const QString &symbol, int decimals);

// The number standing at the start of the text once the symbol and the
// commas are gone, blanks skipped; 0 when no number stands there ("150abc"
// reads 150, "abc" reads 0). The totals line reads the amount box this way.
Money leadingAmount(const QString &text, const QString &symbol);

} // namespace entry
