#pragma once
// Portuguese amount words: capitalised words joined by " e " and ", ", scale
// words up to the quatrillions, the currency name in its singular or plural
// after the words and the hundredths as "Cêntimos":
// 1234 with "Euros"/"Euro" gives " Mil, Duzentos e Trinta e Quatro Euros".
#include "core/words/WordsResult.h"

#include <QString>

namespace words {

// value: the amount text ("12.29"); the hundredths are the amount rounded to
// two decimals (half away from zero), a carry going to the whole part.
// pluralName / singularName: the currency name for amounts other than one and
// for one. 0 gives an empty text; with empty names the words end in a blank.
// Refused: not a number, below zero, more than 18 whole digits.
WordsResult PortugueseAmountWords(const QString &value, const QString &pluralName,
                                  const QString &singularName);

} // namespace words
