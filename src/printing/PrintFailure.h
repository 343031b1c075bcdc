#pragma once
// What a failed print leaves for the caller that started it (PrintService.h).

namespace printing {

// Whether the last print that did not end as Printed had already reached the
// printer when it failed (recording the printed cheque failed), so that a
// caller printing a run of cheques does not print that cheque again. Reset
// when a print starts.
bool lastFailurePrinted();
void setLastFailurePrinted(bool printed);

} // namespace printing
