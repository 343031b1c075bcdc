// database.dat and search.dat as found on disk: the delimited-items reader
// never crashes, and a quote-free item never holds a delimiter.
#include "core/DelimitedItems.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList items = readDelimitedItems(bytes);
    if (!bytes.contains('"')) {
        for (const QString &item : items)
            if (item.contains(QLatin1Char(',')) || item.contains(QLatin1Char('\n')))
                std::abort();
    }
    return 0;
}
