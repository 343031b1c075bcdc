#pragma once
// Arabic amount words: counted forms (dual for two, plural for three to ten,
// singular from eleven on), the account's Arabic currency and fraction names
// and the closing phrase "فقط لا غير".
#include "core/words/WordsResult.h"

#include <QString>

namespace words {

// The account's names that the Arabic line uses. Empty names fall back to
// " درهم" and " فلس"; names are used exactly as stored (a name without a
// leading blank joins the word before it).
struct ArabicNames {
    QString symbol;   // the amount symbol, removed from the amount text
    QString currency; // Arabic currency name
    QString fraction; // Arabic fraction name
};

// The complete Arabic amount line for an amount text such as the cheque
// figure ("$1,234.50": commas and the symbol are removed first). The fraction
// base "1000" means three decimals, any other base two; the amount is rounded
// to them (half away from zero). Refused: not a number, below zero, more than
// 12 whole digits.
WordsResult ArabicAmountWords(const QString &amount, const QString &fractionBase,
                              const ArabicNames &names = {});

// The Arabic words of a whole number of up to 12 digits; empty text for 0.
WordsResult ArabicNumberWords(quint64 number);

} // namespace words
