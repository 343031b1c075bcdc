#pragma once
// What the entry screen's Print does with the cheque on the screen: print at
// once (batch and reprint), refuse with a message, or show the preview after
// a notice. The mode is read in the order batch, reprint, interactive.
#include "platform/dialogs/Dialogs.h"

#include <QString>
#include <optional>

namespace printing {

struct HandOffInput {
    bool batchMode = false;
    bool reprint = false;
    QString reprintBank;  // the account a reprint expects on the screen
    QString accountLabel; // the account on the screen (empty: none chosen)
    QString payee;        // after the padding of the payee
    QString amountText;
    QString symbol;
    int decimals = 2;
};

// The texts of the screen's hidden message labels.
struct HandOffTexts {
    QString payeeRequired; // lbl1
    QString noAccount;     // lbl2
    QString notice;        // lbl3
};

struct HandOffPlan {
    enum Action { PrintNow, Preview, Refuse };
    Action action = Refuse;
    bool clearStamp = false;                 // the payee is "CASH": no stamp on this cheque
    std::optional<dialogs::Message> message; // the refusal, or the notice before the preview
};

// Interactive refusals, in this order: no account, no payee, an amount that
// is empty, not a number, zero or below zero.
HandOffPlan planPrint(const HandOffInput &in, const HandOffTexts &texts);

// Why an amount text cannot be printed (empty when it can).
QString amountRefusal(const QString &amountText, const QString &symbol, int decimals);

} // namespace printing
