#pragma once

#include <QtGlobal>

class QObject;

namespace memory {

// Called once at a program's start (shell::prepareProcess). The register holds a period's rows
// (tens of megabytes for a busy year) and reads the next period's while the
// last is shown; by default the C library hands the freed rows back to the
// system and takes fresh pages for the next reading, which on some machines
// costs more than the reading itself. This keeps up to 256 MB of freed
// memory for the program to use again, and takes blocks below 32 MB from the
// same store.
void keepFreedMemory();

// Hands every freed block the C library keeps back to the system. A one-off
// large job (reading an older database into its grid, importing a workbook,
// exporting a list) frees hundreds of megabytes that the store above would
// otherwise keep for good; other programs of the clerk's PC need it.
void giveBackFreedMemory();

// The same, once `window` is gone with all it held (its controls and their
// rows go after its own members, and a form's instance goes with the next
// turn of the event loop). Called where a one-off job's window closes.
void giveBackWhenGone(QObject *window);

// A figure of the process's memory from /proc/self/status ("VmRSS" what is
// resident now, "VmHWM" its peak), in bytes; -1 when it cannot be read.
qint64 statusBytes(const char *key);
// Starts the peak (VmHWM) anew from what is resident now; false when the
// system does not allow it.
bool resetPeak();

} // namespace memory
