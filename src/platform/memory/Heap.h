#pragma once

namespace memory {

// Called once at a program's start. The register holds a period's rows
// (tens of megabytes for a busy year) and reads the next period's while the
// last is shown; by default the C library hands the freed rows back to the
// system and takes fresh pages for the next reading, which on some machines
// costs more than the reading itself. This keeps up to 256 MB of freed
// memory for the program to use again, and takes blocks below 32 MB from the
// same store.
void keepFreedMemory();

} // namespace memory
