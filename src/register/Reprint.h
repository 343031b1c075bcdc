#pragma once
// Printing a cheque of the register again through the cheque entry screen:
// its one print path, with the reprint flag set for this cheque alone.
#include "core/Money.h"
#include "printing/PrintService.h"

#include <QDate>
#include <QString>
#include <optional>

namespace reg {

inline const QString designModeMessage = QStringLiteral("The Form is in Design Mode.Cannot Continue");

struct Reprint {
    QString accBank; // the account's display text (the cheque's layout and settings)
    QString payee;
    QDate date;
    // The amount: a stored amount is written with the account's decimals once
    // its settings are loaded, and a zero amount arrives empty; otherwise the
    // text as typed.
    std::optional<Money> amount;
    QString amountText;
    QString reference;
    std::optional<QString> chequeNo; // unset: the screen's number box is not touched
};

// Refuses while the entry screen is in design mode (with its message).
// Otherwise sets gReprint and gReprintBank, loads the account's design and
// settings onto the screen, fills its boxes and runs its Words and, when
// Words accepts the amount, its Print. gReprint and gReprintBank are clear
// again on every way out. Printed when the cheque printed; Refused when it
// was refused with a message (design mode, Words, the screen's own checks);
// Failed when the print failed (reported).
printing::PrintOutcome reprintCheque(const Reprint &cheque);

// Whether the entry screen is in design mode (false while it is not loaded).
bool entryDesigning();

} // namespace reg
