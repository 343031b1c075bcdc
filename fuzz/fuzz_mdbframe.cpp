// The program's reading of the older-database helper's output on any bytes:
// a damaged or hostile frame is refused, never read past or over-reserved.
#include "platform/mdb/MdbFrame.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    mdb::Limits limits;
    limits.maxRows = 10000;
    limits.maxBytes = 1 << 20;
    try {
        mdb::readFrame(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), limits);
    } catch (const mdb::MdbError &) {
    }
    return 0;
}
