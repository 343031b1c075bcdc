#pragma once
// The text forms of the cheque number box.
#include <QString>

namespace entry {

// Cheque numbers are shown with six digits and leading zeros; longer numbers
// keep all their digits.
QString formatChequeNo(qint64 number);

// What the number box holds after a change: its text when it is a number
// (digits only) or empty (the user is typing a number anew; leaving the box
// empty brings the proposal back), otherwise the last proposed number in
// plain digits.
QString chequeNoAfterEdit(const QString &text, qint64 proposed);

} // namespace entry
