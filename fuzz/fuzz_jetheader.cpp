// The password check of an older database's header page on any bytes: it
// must answer, never read outside the page.
#include "platform/mdb/JetHeader.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray page(reinterpret_cast<const char *>(data), qsizetype(size));
    jet::checkPassword(page, QStringLiteral("Old#Pass1"));
    jet::storedPassword(page);
    return 0;
}
