#include "platform/process/HelperRun.h"

#include <QProcess>
#include <QTimer>
#include <algorithm>

namespace helper {

Run::Run(const QString &program, const QStringList &arguments, int timeoutMs, qint64 outputCap)
    : m_program(program), m_arguments(arguments), m_timeoutMs(timeoutMs), m_outputCap(outputCap)
{
}

Run::~Run()
{
    if (!m_proc)
        return;
    m_proc->disconnect();
    if (m_proc->state() != QProcess::NotRunning) {
        m_proc->kill();
        m_proc->waitForFinished(5000);
    }
}

void Run::start()
{
    m_proc = std::make_unique<QProcess>();
    m_timer = std::make_unique<QTimer>();
    m_timer->setSingleShot(true);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { end(Outcome::Status::TimedOut); });
    QObject::connect(m_proc.get(), &QProcess::readyReadStandardOutput, [this] { collect(); });
    QObject::connect(m_proc.get(), &QProcess::readyReadStandardError, [this] { collect(); });
    QObject::connect(m_proc.get(), &QProcess::finished, [this](int code, QProcess::ExitStatus status) {
        finished(code, status == QProcess::CrashExit);
    });
    QObject::connect(m_proc.get(), &QProcess::errorOccurred, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            end(Outcome::Status::NotStarted);
    });
    m_proc->setProgram(m_program);
    m_proc->setArguments(m_arguments);
    m_proc->setStandardInputFile(QProcess::nullDevice());
    m_clock.start();
    m_timer->start(m_timeoutMs);
    m_proc->start(QIODevice::ReadOnly);
}

void Run::collect()
{
    if (!m_proc)
        return;
    const QByteArray out = m_proc->readAllStandardOutput();
    const QByteArray err = m_proc->readAllStandardError();
    if (isDone())
        return; // what comes after the end is not wanted
    m_outputBytes += out.size();
    if (m_outcome.err.size() < errorCap)
        m_outcome.err += err.left(errorCap - m_outcome.err.size());
    if (m_outputBytes > m_outputCap) {
        end(Outcome::Status::TooMuchOutput);
        return;
    }
    if (m_onOutput) {
        if (!out.isEmpty())
            m_onOutput(out);
    } else {
        m_outcome.out += out;
    }
}

void Run::finished(int exitCode, bool crashed)
{
    if (isDone())
        return;
    collect();
    if (isDone()) // the last output passed the cap
        return;
    m_outcome.exitCode = exitCode;
    m_outcome.status = crashed ? Outcome::Status::Crashed : Outcome::Status::Finished;
    m_timer->stop();
    if (m_onDone)
        m_onDone();
}

void Run::end(Outcome::Status status)
{
    if (isDone())
        return;
    m_outcome.status = status;
    if (m_timer)
        m_timer->stop();
    if (m_proc && m_proc->state() != QProcess::NotRunning) {
        m_proc->kill();
        m_proc->waitForFinished(5000);
    }
    if (m_onDone)
        m_onDone();
}

void Run::cancel() { end(Outcome::Status::Cancelled); }

bool Run::waitForDone(int ms)
{
    if (!m_proc)
        return isDone();
    QElapsedTimer waited;
    waited.start();
    while (!isDone()) {
        const qint64 limitLeft = m_timeoutMs - m_clock.elapsed();
        if (limitLeft <= 0) {
            end(Outcome::Status::TimedOut);
            break;
        }
        const qint64 waitLeft = ms - waited.elapsed();
        if (waitLeft <= 0)
            break;
        if (m_proc->state() == QProcess::NotRunning) {
            // Ended (or never began) between two looks: its signals are due.
            if (m_proc->error() == QProcess::FailedToStart)
                end(Outcome::Status::NotStarted);
            else
                finished(m_proc->exitCode(), m_proc->exitStatus() == QProcess::CrashExit);
            break;
        }
        const int slice = int(std::min({limitLeft, waitLeft, qint64(1000)}));
        if (!m_proc->waitForReadyRead(slice) && m_proc->state() != QProcess::NotRunning)
            m_proc->waitForFinished(std::min(slice, 100)); // its output closed early
        collect();
    }
    return isDone();
}

void waitBlocking(Run &run)
{
    while (!run.waitForDone(1000)) {
    }
}

} // namespace helper
