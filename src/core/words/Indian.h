#pragma once
// English amount words on the Indian scale (Hundred, Thousand, Lakh, Crore)
// with rupees and paise: "Rupees " and the words of the whole part, then
// " and " with the words of the first two decimals and " Paisas", then " Only".
#include "core/words/WordsResult.h"

#include <QString>

namespace words {

// The amount text ("1234.50"); the first two decimals are worded unrounded.
// 1 gives "One Rupee Only", 1234.5 gives "Rupees One Thousand Two Hundred
// Thirty Four  and Fifty  Paisas Only". Refused: not a number, below zero,
// more than 15 whole digits.
WordsResult RupeesInWords(const QString &amount);

// Words of a text of two digits: "Ten" to "Nineteen" when the first digit is 1,
// otherwise the tens word ("Twenty " ... "Ninety ", with a blank) followed by
// DigitWord of the second digit. "05" gives "Five", "50" gives "Fifty ".
QString TwoDigitWords(const QString &twoDigits);

// "One" to "Nine" for a text reading 1 to 9, an empty text otherwise.
QString DigitWord(const QString &digit);

} // namespace words
