#pragma once
// Russian amount words with the currency in its agreeing form: the whole part
// in words, the currency word (one / few / many), the fraction in digits and
// the fraction word in its agreeing form, first letter in capitals:
// 1234.56 with "руб" gives "Одна тысяча двести тридцать четыре рубля 56 копеек".
#include "core/words/WordsResult.h"

#include <QString>

namespace words {

// amount: the amount text ("1234.56"). currencyText: chosen by its stem
// ("руб", "дол", "евр", "грив", in that order, found anywhere in the
// lower-cased text); any other text is the currency word itself, an empty text
// gives neither currency nor fraction words. decimals: 2 writes the fraction
// as two digits (hundredths), 3 as three (thousandths); the fraction is
// rounded to them (a half to the even neighbour) and a carry goes to the whole
// part, so it never reads 100 or 1000.
// Refused: not a number, below zero, more than 12 whole digits.
WordsResult RussianAmountWords(const QString &amount, const QString &currencyText, int decimals = 2);

} // namespace words
