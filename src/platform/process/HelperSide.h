#pragma once
// What our helper programs (the readers of outside files) share on their side
// of the pipe: their exit statuses, their refusal and the limits they put on
// themselves before they touch a file.
#include <QString>
#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace helper {

enum Exit : int {
    ExitRead = 0,
    ExitRefused = 2, // the file cannot be read; the reason is on standard error
    ExitUsage = 3,   // the helper was called wrongly
};

// Says why on standard error (one line) and gives the status to exit with.
inline int refuse(const QString &why)
{
    std::fputs(why.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
    return ExitRefused;
}

// A positive whole number from the command line.
inline bool positive(const char *arg, qint64 &value)
{
    bool ok = false;
    value = QByteArray(arg).toLongLong(&ok);
    return ok && value > 0;
}

// A damaged file leaves no core file behind and cannot make the reader take
// the machine's memory: past this it fails, and the program says so.
inline void limitSelf()
{
    const rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
#ifndef __SANITIZE_ADDRESS__ // the address checker needs a large address space of its own
    rlimit address = {};
    if (getrlimit(RLIMIT_AS, &address) == 0) {
        address.rlim_cur = std::min<rlim_t>(rlim_t(4) << 30, address.rlim_max);
        setrlimit(RLIMIT_AS, &address);
    }
#endif
}

} // namespace helper
