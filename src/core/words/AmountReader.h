#pragma once
// Strict reader of the amount texts that the number-word routines receive:
// optional blanks around, an optional sign, digits with an optional decimal
// point ("12", "12.", ".5", "0012.345"). No exponent, no separators.
// Internal to the words routines.
#include "core/words/WordsResult.h"

#include <QStringView>
#include <optional>
#include <QtGlobal>

namespace words::detail {

// Whole digits the reader holds at most (the widest routine needs 18).
constexpr int maxReadableDigits = 18;

struct ReadAmount {
    quint64 whole = 0;
    int wholeDigits = 0;      // significant digits of the whole part (0 for 0)
    quint8 fraction[4] = {};  // first four decimals, zero padded
    bool fractionTail = false;// a non-zero decimal after the fourth
    bool negative = false;    // a minus sign in front of a value that is not zero
    bool empty = false;       // the text held nothing but blanks

    bool fractionIsZero() const
    {
        return !fractionTail && (fraction[0] | fraction[1] | fraction[2] | fraction[3]) == 0;
    }
};

enum class ReadStatus { Ok, NotANumber, TooLarge };

ReadStatus readAmount(QStringView text, ReadAmount &out);

// Reads an amount that must be a number of at most `maxDigits` whole digits
// and not below zero; gives the refusal (worded for `language`) otherwise.
std::optional<WordsResult> readNonNegative(QStringView text, const char *language, int maxDigits,
                                           ReadAmount &out);

enum class Rounding { HalfAwayFromZero, HalfEven, Down };

// The amount's magnitude as a whole part and a fraction of `decimals` digits
// (0 to 3), rounded as asked; a carry goes into the whole part.
struct Fixed {
    quint64 whole = 0;
    int fraction = 0;
};
Fixed toFixed(const ReadAmount &amount, int decimals, Rounding rounding);

// Refusals worded for the user.
WordsResult notANumber();
WordsResult notAWholeNumber();
WordsResult belowZero();
WordsResult tooLarge(const char *language, int wholeDigits);

} // namespace words::detail
