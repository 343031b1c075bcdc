#pragma once
// The entry screen's Print command and its copy of the screen onto the
// preview, over the screen's ChequeScreen.
//
// Print reads the mode in the order batch (gBatchMode), reprint (gReprint
// with gReprintBank), interactive. Batch and a reprint whose account is on
// the screen fill the preview and print one pass at once; an interactive
// Print checks the account, the payee and the amount, shows the notice and
// the preview, and leaves printing to the preview's Enter. The print flags
// are read here and never cleared (their contract: core/SharedState.h).
#include "printing/ChequeScreen.h"

namespace printing {

// Command2_Click: Print.
void printCheque(ChequeScreen &screen);

// fillPrevew: copies the screen onto the preview and shows the preview,
// modeless, owned by the screen's window.
void fillPrevew(ChequeScreen &screen);

} // namespace printing
