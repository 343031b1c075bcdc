// vellumo-xlsread: reads one .xls workbook with freexl and writes its sheets
// to standard output for the program (see platform/workbook/XlsReader.h).
// It runs apart from the program so that a damaged file can bring down only
// this helper.
//
//     vellumo-xlsread MAX_CELLS MAX_BYTES PATH
#include "platform/workbook/Workbook.h"
#include "platform/workbook/XlsReader.h"
#include "platform/process/HelperSide.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <new>

namespace {

using helper::positive;
using helper::refuse;

} // namespace

int main(int argc, char **argv)
{
    workbook::Limits limits;
    if (argc != 4 || !positive(argv[1], limits.maxCells) || !positive(argv[2], limits.maxPartBytes)) {
        std::fputs("usage: vellumo-xlsread MAX_CELLS MAX_BYTES PATH\n", stderr);
        return helper::ExitUsage;
    }
    helper::limitSelf();

    QFile out;
    if (!out.open(fileno(stdout), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return refuse(QStringLiteral("The workbook's contents cannot be handed over."));
    try {
        workbook::xls::writeFrame(QFile::decodeName(argv[3]), limits, out);
    } catch (const workbook::WorkbookError &e) {
        return refuse(e.message());
    } catch (const std::bad_alloc &) {
        return refuse(QStringLiteral("The workbook is too large to read: %1").arg(QFile::decodeName(argv[3])));
    }
    if (!out.flush())
        return refuse(QStringLiteral("The workbook's contents cannot be handed over."));
    return helper::ExitRead;
}
