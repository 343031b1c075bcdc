/*
 * Decides what happens to a cheque when Print is pressed, without printing or showing anything
 * itself. planPrint reads the typed amount, compares it with the amount the words were written
 * for, and returns a plan holding an action and perhaps a message. Batch and reprint go through a
 * short set of checks, the interactive print through a longer one that stops at the first refusal.
 */
#include "core/printing/HandOff.h"

#include "core/entry/AmountText.h"
#include "core/entry/WordsCommand.h"

namespace printing {

namespace {

dialogs::Message box(const QString &text, dialogs::Icon icon)
{
    dialogs::Message m;
    m.text = text;
    m.buttons = dialogs::Buttons::Ok;
    m.icon = icon;
    return m;
}

} // namespace

QString amountRefusal(const QString &amountText, const QString &symbol, int decimals)
{
    const MoneyParse amount = entry::readAmount(amountText, symbol, decimals);
    if (!amount.ok())
        return amount.message;
    if (amount.value->thousandths() <= 0)
        return entry::amountNotAboveZeroMessage;
    return QString();
}

bool wordsAgree(const std::optional<Money> &amount, const std::optional<Money> &worded)
{
    // Two missing amounts don't agree: both must be present before they are compared.
    return amount && worded && *amount == *worded;
}

HandOffPlan planPrint(const HandOffInput &in, const HandOffTexts &texts)
{
    HandOffPlan plan;
    const bool agree = wordsAgree(entry::readAmount(in.amountText, in.symbol, in.decimals).value, in.wordedAmount);
    if (in.batchMode || in.reprint) {
        // Refuse is set first, so only the branch that passes both checks has to change it.
        plan.action = HandOffPlan::Refuse;
        if (!in.batchMode && in.accountLabel != in.reprintBank)
            plan.message = box(texts.noAccount, dialogs::Icon::None);
        else if (!agree)
            plan.message = box(wordsMismatchMessage, dialogs::Icon::Critical);
        else
            plan.action = HandOffPlan::PrintNow;
        return plan;
    }
    // Set before the checks, so a refused interactive plan carries it too; batch and reprint plans
    // leave it false.
    plan.clearStamp = in.payee.toUpper() == u"CASH";
    plan.action = HandOffPlan::Refuse;
    if (in.accountLabel.isEmpty()) {
        plan.message = box(texts.noAccount, dialogs::Icon::Critical);
        return plan;
    }
    if (in.payee.trimmed().isEmpty()) {
        plan.message = box(texts.payeeRequired, dialogs::Icon::Critical);
        return plan;
    }
    const QString refusal = amountRefusal(in.amountText, in.symbol, in.decimals);
    if (!refusal.isEmpty()) {
        plan.message = box(refusal, dialogs::Icon::Critical);
        return plan;
    }
    // Comes after amountRefusal, so an unreadable amount gets its own message and not the one
    // about the words.
    if (!agree) {
        plan.message = box(wordsMismatchMessage, dialogs::Icon::Critical);
        return plan;
    }
    if (!in.payeeFits) {
        plan.message = box(payeeTooWideMessage, dialogs::Icon::Critical);
        return plan;
    }
    plan.action = HandOffPlan::Preview;
    plan.message = box(texts.notice, dialogs::Icon::Information);
    return plan;
}

} // namespace printing
