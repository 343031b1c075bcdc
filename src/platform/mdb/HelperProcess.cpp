#include "platform/mdb/HelperProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>

namespace helperprocess {

Result run(const QString &tool, const QStringList &args, qint64 outputCap, int timeoutMs)
{
    Result r;
    const QFileInfo program(tool);
    if (tool.isEmpty() || !program.isFile() || !program.isExecutable()) {
        r.status = Result::Missing;
        return r;
    }
    QProcess proc;
    proc.setProgram(tool);
    proc.setArguments(args);
    proc.setStandardInputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    proc.start(QIODevice::ReadOnly);
    if (!proc.waitForStarted(timeoutMs)) {
        r.status = Result::NotStarted;
        return r;
    }

    constexpr qsizetype errorCap = 4096;
    QByteArray err;
    auto collect = [&] {
        r.out += proc.readAllStandardOutput();
        const QByteArray e = proc.readAllStandardError();
        if (err.size() < errorCap)
            err += e.left(errorCap - err.size());
    };
    auto stop = [&](Result::Status why) {
        proc.kill();
        proc.waitForFinished(5000);
        r.status = why;
        r.out.clear();
        return r;
    };
    while (proc.state() != QProcess::NotRunning) {
        const qint64 remaining = timeoutMs - clock.elapsed();
        if (remaining <= 0)
            return stop(Result::TimedOut);
        const int slice = int(std::min<qint64>(remaining, 1000));
        if (!proc.waitForReadyRead(slice) && proc.state() != QProcess::NotRunning)
            proc.waitForFinished(std::min(slice, 100)); // its output closed early
        collect();
        if (r.out.size() > outputCap)
            return stop(Result::TooLarge);
    }
    collect();
    r.errorText = QString::fromUtf8(err).trimmed();
    if (r.out.size() > outputCap) {
        r.out.clear();
        r.status = Result::TooLarge;
        return r;
    }
    if (proc.exitStatus() != QProcess::NormalExit) {
        r.out.clear();
        r.status = Result::Crashed;
        return r;
    }
    r.status = Result::Finished;
    r.exitCode = proc.exitCode();
    return r;
}

QString besideProgram(const QString &name)
{
    if (!QCoreApplication::instance())
        return QString();
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

} // namespace helperprocess
