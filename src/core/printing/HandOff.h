#pragma once
// What the entry screen's Print does with the cheque on the screen: print at
// once (batch and reprint), refuse with a message, or show the preview after
// a notice. The mode is read in the order batch, reprint, interactive.
#include "core/Money.h"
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
    bool payeeFits = true; // the payee's first line stands within its box
    QString amountText;
    QString symbol;
    int decimals = 2;
    // The amount that Words last wrote the words and the figure for (none
    // since the words were emptied).
    std::optional<Money> wordedAmount;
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

// Interactive refusals, in this order: no account, no payee (blanks alone
// are none), an amount that is empty, not a number, zero or below zero,
// words that were not written for the amount shown, a payee wider than its
// box. Batch and reprint prints are refused only for words that were not
// written for the amount shown (and a reprint for another account).
HandOffPlan planPrint(const HandOffInput &in, const HandOffTexts &texts);

// Why an amount text cannot be printed (empty when it can).
QString amountRefusal(const QString &amountText, const QString &symbol, int decimals);

// Whether the words on a cheque belong to its figure: Words wrote them for
// the amount that the figure shows. Every print, of any kind, checks this
// before anything is printed or recorded.
bool wordsAgree(const std::optional<Money> &amount, const std::optional<Money> &worded);
inline const QString wordsMismatchMessage =
    QStringLiteral("The amount in words was not written for this amount.\nPress Words, then print.");
inline const QString payeeTooWideMessage =
    QStringLiteral("The payee's name is wider than its box on the cheque.\n"
                   "Shorten it, or print the payee over two lines (Payee 2 Line in the settings).");

} // namespace printing
