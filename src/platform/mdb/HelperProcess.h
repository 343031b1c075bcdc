#pragma once
// Runs one of the program's small reader programs (a helper that reads an
// outside file with a library that a damaged file could bring down) and
// collects what it writes, with a time limit and a cap on its output. The
// helper can only end badly for itself: every way it fails comes back here
// as a status.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace helperprocess {

struct Result {
    enum Status {
        Finished,   // the helper ended normally; see exitCode
        Missing,    // no such program, or not executable
        NotStarted, // it could not be started
        Crashed,    // it ended by a signal
        TimedOut,   // it ran past the time limit and was stopped
        TooLarge,   // it wrote more than the cap and was stopped
    };
    Status status = NotStarted;
    int exitCode = -1;
    QByteArray out;   // its standard output (at most the cap)
    QString errorText; // the start of its standard error, trimmed
};

// Runs `tool` with `args`, standard input empty, for at most `timeoutMs`
// milliseconds and `outputCap` bytes of standard output.
Result run(const QString &tool, const QStringList &args, qint64 outputCap, int timeoutMs);

// The program `name` in the folder of the running program (empty without
// an application object).
QString besideProgram(const QString &name);

} // namespace helperprocess
