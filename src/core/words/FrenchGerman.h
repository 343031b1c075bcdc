#pragma once
// French and German amount words: four groups of three digits (billions,
// millions, thousands, units), each worded as hundreds, tens then units and
// followed by its scale word, in proper case. Every word keeps its blank, so
// the text ends in a blank, and in two when the units group is not 0:
// 21 gives "Vingt Un  ", 1000 gives "Un Mille ".
#include "core/words/WordsResult.h"

#include <QString>

namespace words {

// The words of a number text (callers pass the whole part of an amount; two
// decimals, when given, are added as "And ", their words and "Cents ").
// An empty text and 0 give an empty text. Refused: not a number, below zero,
// more than 12 whole digits.
WordsResult FrenchAmountWords(const QString &number);
WordsResult GermanAmountWords(const QString &number);

// The word of one number from 0 to 19 or of a multiple of ten up to 90, in
// lower case with its blank ("dix-sept "); empty for 0 and any other value.
QString FrenchNumberWord(const QString &number);
QString GermanNumberWord(const QString &number);

} // namespace words
