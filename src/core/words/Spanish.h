#pragma once
// Spanish words of the whole part of an amount, with "Un Millón" /
// "Millones", "Mil", "Cien" / "Ciento" and a table of the words from 0 to 100,
// followed by a blank, the currency name and two blanks. Empty parts keep
// their blanks: 1001 gives "Mil  Un   ".
#include "core/words/WordsResult.h"

#include <QString>
#include <array>

namespace words {

using SpanishTable = std::array<QString, 101>;

// The amount text; only its whole part is worded (0 and amounts below 1 give
// "Cero"). Refused: not a number, below zero, and above 999 999 999 with the
// message "La cantidad es muy grande (>999999999.xx)".
WordsResult SpanishAmountWords(const QString &amount, const QString &currencyName);

// The words from 0 to 100 (built once, never changed).
const SpanishTable &BuildSpanishTable();

// The table word of n mod 100.
QString SpanishTens(qint64 n);
// "Cien" when n mod 1000 is 100, otherwise the hundreds word of (n div 100) mod 10.
QString SpanishHundreds(qint64 n);
// The thousands part of v (v div 1000, millions included).
QString SpanishThousands(qint64 v);
// The millions part of v (v div 1 000 000).
QString SpanishMillions(qint64 v);

} // namespace words
