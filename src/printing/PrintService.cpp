#include "printing/PrintService.h"

#include "core/SharedState.h"
#include "printing/frmPrevew.h"

namespace printing {

namespace {
ChequeScreen *&screenSlot()
{
    static ChequeScreen *screen = nullptr;
    return screen;
}
} // namespace

ChequeScreen *chequeScreen() { return screenSlot(); }
void setChequeScreen(ChequeScreen *screen) { screenSlot() = screen; }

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

void printCheque(ChequeScreen &screen)
{
    setChequeScreen(&screen);
    screen.changeAlign();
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
        return;
    case HandOffPlan::Preview:
        fillPrevew(screen);
        return;
    case HandOffPlan::PrintNow:
        fillPrevew(screen);
        frmPrevew::instance()->startPrint();
        return;
    }
}

} // namespace printing
