#pragma once
// The entry screen's Print command and its copy of the screen onto the
// preview, over the screen's ChequeScreen.
//
// Print reads the mode in the order batch (gBatchMode), reprint (gReprint
// with gReprintBank), interactive. Batch and a reprint whose account is on
// the screen fill the preview and print one pass at once, and the preview
// closes with that pass, whatever the copy counter says; an interactive
// Print checks the account, the payee and the amount, shows the notice and
// the preview, and leaves printing to the preview's Enter. The print flags
// are read here and never cleared (their contract: core/SharedState.h).
#include "printing/ChequeScreen.h"
#include "printing/PrintFailure.h"

namespace printing {

// What a Print came to.
enum class PrintOutcome {
    Printed,   // printed, and recorded where the print mode records
    Previewed, // interactive: the preview is open and printing waits for the user
    Refused,   // refused with its message; nothing printed
    Failed,    // the print failed (reported); nothing printed or recorded
};


// Command2_Click: Print.
PrintOutcome printCheque(ChequeScreen &screen);

// fillPrevew: copies the screen onto the preview and shows the preview,
// modeless, owned by the screen's window.
void fillPrevew(ChequeScreen &screen);

} // namespace printing
