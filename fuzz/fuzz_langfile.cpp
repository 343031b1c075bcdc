// Language files as found in the LNG folder: the ordered INI reader never
// crashes, and every key it lists can be read back.
#include "core/IniFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const IniFile ini = IniFile::parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    for (const QString &section : ini.sections()) {
        if (!ini.hasSection(section))
            std::abort();
        for (const QString &key : ini.keys(section))
            if (!ini.contains(section, key))
                std::abort();
    }
    return 0;
}
