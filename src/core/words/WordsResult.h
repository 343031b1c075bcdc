#pragma once
// The outcome of a number-word routine: the words, or a refusal that the
// caller can show in place of the words (never printed on a cheque).
#include <QString>

namespace words {

enum class Refusal {
    None,       // the words are in text
    NotANumber, // the argument does not read as a number of the routine's kind
    BelowZero,  // amounts below zero have no words
    TooLarge,   // more whole digits than the routine can word
};

struct WordsResult {
    QString text;
    Refusal refusal = Refusal::None;
    QString error; // a message for the user when refused

    bool ok() const { return refusal == Refusal::None; }

    static WordsResult words(QString text) { return {std::move(text), Refusal::None, {}}; }
    static WordsResult refused(Refusal why, QString message)
    {
        return {QString(), why, std::move(message)};
    }
};

} // namespace words
