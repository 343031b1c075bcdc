// Workbooks as a user may pick them: any bytes, read as .xlsx or .xls by
// their content. Reading never crashes; every sheet's used range is either
// refused with a WorkbookError or has rows of its stated width.
//
// Compound files (.xls) go to freexl, whose own faults on damaged files (an
// out-of-bounds access in its text conversion while opening, leaks on failed
// opens; freexl 1.0.6) this target does not chase: set FUZZ_XLS=1 to include them.
#include "platform/workbook/Workbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool withXls = qEnvironmentVariableIntValue("FUZZ_XLS") == 1;
    if (!withXls && size >= 4 && std::memcmp(data, "\xD0\xCF\x11\xE0", 4) == 0)
        return 0;
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(reinterpret_cast<const char *>(data), qint64(size));
    f.close();
    workbook::Limits limits;
    limits.maxCells = 100000;
    limits.maxPartBytes = 8 << 20;
    try {
        auto wb = workbook::Workbook::open(path, limits);
        for (int i = 0; i < wb->sheetNames().size(); ++i) {
            try {
                const workbook::Range r = wb->usedRange(i);
                for (const QStringList &row : r.rows)
                    if (row.size() != r.columnCount)
                        std::abort();
            } catch (const workbook::WorkbookError &) {
            }
        }
    } catch (const workbook::WorkbookError &) {
    }
    return 0;
}
