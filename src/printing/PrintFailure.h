#pragma once
// What a failed print leaves for the caller that started it (PrintService.h).

namespace printing {

enum class FailedPrint {
    NotPrinted, // nothing reached the printer
    Printed,    // the cheque printed, but recording it failed
    MayPrint,   // the print system has a job for it whose end it did not confirm
};

// What the last print that did not end as Printed left on the printer, so
// that a caller printing a run of cheques neither prints that cheque again
// nor tells the clerk it did not print. Reset when a print starts.
FailedPrint lastFailure();
void setLastFailure(FailedPrint failure);

} // namespace printing
