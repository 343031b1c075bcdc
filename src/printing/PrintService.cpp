/*
 * Turns the screen's fields and the shared print flags into a plan, then carries that plan out. A
 * plan may clear the stamp and show a message before it refuses, previews or prints. Previewing
 * and printing both fill the one shared preview window first, and printing then runs through its
 * startPrint().
 */
#include "printing/PrintService.h"

#include "core/SharedState.h"
#include "printing/frmPrevew.h"

namespace printing {

void fillPrevew(ChequeScreen &screen)
{
    setChequeScreen(&screen);
    ScreenCheque s = screen.cheque();
    s.security = gSecCheque;
    s.symbol = gSymbol;
    s.decimals = Money::decimalsForBase(gFractionBase);
    frmPrevew *preview = frmPrevew::instance();
    preview->setCheque(buildPreview(s));
    preview->showOwnedBy(screen.window());
}

PrintOutcome printCheque(ChequeScreen &screen)
{
    // A MayPrint left by an earlier cheque would otherwise be taken for this one's.
    setLastFailure(FailedPrint::NotPrinted);
    setChequeScreen(&screen);
    screen.changeAlign();
    // Must be set before fillPrevew, which overwrites the copied cheque's security flag with
    // gSecCheque.
    gSecCheque = screen.securityTicked();

    HandOffInput in;
    in.batchMode = gBatchMode;
    in.reprint = gReprint;
    in.reprintBank = gReprintBank;
    in.accountLabel = screen.accountLabel();
    in.payee = screen.payeeText();
    in.payeeFits = screen.payeeFits();
    in.amountText = screen.amountText();
    in.wordedAmount = screen.wordedAmount();
    in.symbol = gSymbol;
    in.decimals = Money::decimalsForBase(gFractionBase);
    const HandOffPlan plan = planPrint(in, screen.messages());
    if (plan.clearStamp)
        screen.clearStamp();

    if (plan.message)
        dialogs::msgBox(plan.message->text, plan.message->buttons, plan.message->icon);
    switch (plan.action) {
    case HandOffPlan::Refuse:
        return PrintOutcome::Refused;
    case HandOffPlan::Preview:
        fillPrevew(screen);
        return PrintOutcome::Previewed;
    case HandOffPlan::PrintNow:
        fillPrevew(screen);
        return frmPrevew::instance()->startPrint() ? PrintOutcome::Printed : PrintOutcome::Failed;
    }
    return PrintOutcome::Refused;
}

} // namespace printing
