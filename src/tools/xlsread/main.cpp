// vellumo-xlsread: reads one .xls workbook with freexl and writes its sheets
// to standard output for the program (see platform/workbook/XlsReader.h).
// It runs apart from the program so that a damaged file can bring down only
// this helper.
//
//     vellumo-xlsread MAX_CELLS MAX_BYTES PATH
#include "platform/workbook/XlsReader.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <new>
#include <sys/resource.h>

namespace {

int refuse(const QString &why)
{
    std::fputs(why.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
    return workbook::xls::ExitRefused;
}

bool positive(const char *arg, qint64 &value)
{
    bool ok = false;
    value = QByteArray(arg).toLongLong(&ok);
    return ok && value > 0;
}

} // namespace

int main(int argc, char **argv)
{
    workbook::Limits limits;
    if (argc != 4 || !positive(argv[1], limits.maxCells) || !positive(argv[2], limits.maxPartBytes)) {
        std::fputs("usage: vellumo-xlsread MAX_CELLS MAX_BYTES PATH\n", stderr);
        return workbook::xls::ExitUsage;
    }
    // A damaged file leaves no core file behind, and cannot make the reader
    // take the machine's memory: past this it fails, and the program says so.
    const rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
#ifndef __SANITIZE_ADDRESS__ // the address checker needs a large address space of its own
    rlimit address = {};
    if (getrlimit(RLIMIT_AS, &address) == 0) {
        address.rlim_cur = std::min<rlim_t>(rlim_t(4) << 30, address.rlim_max);
        setrlimit(RLIMIT_AS, &address);
    }
#endif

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
    return workbook::xls::ExitRead;
}
