#pragma once
// English words on the international scale (Hundred, Thousand, Million,
// Billion, Trillion) for whole numbers of 1 to 15 digits.
#include "core/words/WordsResult.h"

#include <QString>

namespace words {

// The words of a whole number given as plain digits ("05" reads as 5; blanks
// around and a point followed only by zeros are allowed), separated by single
// blanks with one blank before the first and one after the last word:
// "105" gives " One Hundred Five ", "0" gives " Zero ".
// Refused: a text that is not a whole number (empty included), a number below
// zero, more than 15 digits.
WordsResult GetFigures(const QString &digits);

// The same routine under the name the voucher print-out uses.
WordsResult NumToWords(const QString &digits);

// The words of n (0 to 999 999 999 999 999), in the form GetFigures gives.
WordsResult englishWords(quint64 n);

} // namespace words
