/*
 * Holds a single borrowed pointer: setting replaces it without deleting the old screen.
 */
#include "printing/ChequeScreen.h"

namespace printing {

namespace {
ChequeScreen *s_screen = nullptr;
} // namespace

ChequeScreen *chequeScreen() { return s_screen; }
void setChequeScreen(ChequeScreen *screen) { s_screen = screen; }

} // namespace printing
