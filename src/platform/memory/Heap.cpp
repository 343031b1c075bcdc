#include "platform/memory/Heap.h"

#include <malloc.h>

namespace memory {

void keepFreedMemory()
{
#if defined(__GLIBC__)
    constexpr int mmapThreshold = 32 * 1024 * 1024; // the library's largest
    constexpr int trimThreshold = 256 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, mmapThreshold);
    mallopt(M_TRIM_THRESHOLD, trimThreshold);
#endif
}

} // namespace memory
