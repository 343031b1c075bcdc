/*
 * One value for the whole program; reading it leaves it as it is.
 */
#include "printing/PrintFailure.h"

namespace printing {

namespace {
FailedPrint s_failure = FailedPrint::NotPrinted;
} // namespace

FailedPrint lastFailure() { return s_failure; }
void setLastFailure(FailedPrint failure) { s_failure = failure; }

} // namespace printing
