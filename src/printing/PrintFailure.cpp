#include "printing/PrintFailure.h"

namespace printing {

namespace {
bool s_failurePrinted = false;
} // namespace

bool lastFailurePrinted() { return s_failurePrinted; }
void setLastFailurePrinted(bool printed) { s_failurePrinted = printed; }

} // namespace printing
