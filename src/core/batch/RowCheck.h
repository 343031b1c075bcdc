#pragma once
// The check that runs before a batch prints or is recorded: it names the
// first row that cannot become a cheque and why.
#include "core/batch/BatchRows.h"

#include <QList>
#include <QString>
#include <optional>

namespace batch {

struct CheckRules {
    // The amount is read as the entry screen's Words reads it; with a words
    // language the amount must also be one that Words can write.
    QString symbol;
    QString fractionBase;
    QString wordsLanguage; // empty: the words are not tried (recording without printing)
    // Rows are recorded in the register: the cheque number must be a number.
    bool recording = false;
};

struct RowFault {
    int row = 0;   // the row's position, 1 for the first
    QString serial; // the row's serial cell
    QString reason; // for the user, a sentence
};

// Why the row cannot become a cheque, or nothing when it can: an empty
// payee, a cheque date that is no date, an amount that is no number above
// zero (or one Words refuses), a cheque number that is no number when
// recording.
std::optional<QString> rowFault(const Row &row, const CheckRules &rules);
// The first row with a fault; nothing when every row passes (no rows pass).
std::optional<RowFault> checkRows(const QList<Row> &rows, const CheckRules &rules);

} // namespace batch
