#include "platform/process/HelperRun.h"

#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace helper {

Run::Run(const QString &program, const QStringList &arguments, int timeoutMs, qint64 outputCap)
    : m_program(program), m_arguments(arguments), m_timeoutMs(timeoutMs), m_outputCap(outputCap)
{
}

Run::~Run()
{
    m_outputReady.reset();
    if (m_outputPipe >= 0)
        ::close(m_outputPipe);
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
    int childEnd = -1;
    if (m_outputDescriptor >= 0) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            end(Outcome::Status::NotStarted);
            return;
        }
        m_outputPipe = ends[0];
        childEnd = ends[1];
        fcntl(m_outputPipe, F_SETFL, O_NONBLOCK);
        m_outputReady = std::make_unique<QSocketNotifier>(m_outputPipe, QSocketNotifier::Read);
        QObject::connect(m_outputReady.get(), &QSocketNotifier::activated, [this] { collect(); });
        // In the helper, between fork and exec: its end of the pipe becomes
        // the descriptor it writes on, kept open past exec.
        const int descriptor = m_outputDescriptor;
        m_proc->setChildProcessModifier([childEnd, descriptor] {
            if (childEnd == descriptor)
                fcntl(descriptor, F_SETFD, 0);
            else
                dup2(childEnd, descriptor);
        });
        m_proc->setProcessChannelMode(QProcess::MergedChannels);
    }
    m_timer->start(m_timeoutMs);
    m_proc->start(QIODevice::ReadOnly);
    if (childEnd >= 0)
        ::close(childEnd); // the helper holds it now: its end is the pipe's end
}

QByteArray Run::readPipe()
{
    QByteArray bytes;
    if (m_outputPipe < 0 || m_outputEnded)
        return bytes;
    // At most a little more than the helper's pipe holds at a time: a helper
    // that writes on cannot keep the program here.
    constexpr qsizetype most = 2 << 20;
    char buffer[64 << 10];
    while (bytes.size() < most) {
        const ssize_t n = ::read(m_outputPipe, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || errno != EAGAIN) {
            m_outputEnded = true;
            m_outputReady->setEnabled(false);
        }
        break;
    }
    return bytes;
}

qsizetype Run::collect()
{
    if (!m_proc)
        return 0;
    const bool ownPipe = m_outputPipe >= 0;
    const QByteArray out = ownPipe ? readPipe() : m_proc->readAllStandardOutput();
    const QByteArray err = ownPipe ? m_proc->readAllStandardOutput() : m_proc->readAllStandardError();
    if (isDone())
        return 0; // what comes after the end is not wanted
    m_outputBytes += out.size();
    const qsizetype room = errorCap - m_outcome.err.size();
    m_outcome.err += err.left(room);
    if (err.size() > room) {
        m_errorTail += err.mid(room);
        if (m_errorTail.size() > errorTail) {
            m_errorCut = true;
            m_errorTail = m_errorTail.right(errorTail);
        }
    }
    if (m_outputBytes > m_outputCap) {
        end(Outcome::Status::TooMuchOutput);
        return 0;
    }
    if (m_onOutput) {
        if (!out.isEmpty())
            m_onOutput(out);
    } else {
        m_outcome.out += out;
    }
    return ownPipe ? out.size() : 0;
}

void Run::finished(int exitCode, bool crashed)
{
    if (isDone())
        return;
    // What the helper wrote on its pipe before it ended is all there.
    while (collect() > 0) {
    }
    if (isDone()) // the last output passed the cap
        return;
    if (m_errorCut) // whole lines of the tail only
        m_outcome.err += '\n' + m_errorTail.mid(m_errorTail.indexOf('\n') + 1);
    else
        m_outcome.err += m_errorTail;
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
    if (m_outputReady)
        m_outputReady->setEnabled(false);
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
        if (m_outputPipe >= 0) {
            // The output comes on the run's own pipe: wait a moment for it,
            // then let the process take in the helper's words and learn of
            // its end.
            pollfd ready{m_outputPipe, POLLIN, 0};
            if (!m_outputEnded)
                ::poll(&ready, 1, std::min(slice, 20));
            else
                m_proc->waitForFinished(std::min(slice, 20));
            if (m_proc->state() != QProcess::NotRunning)
                m_proc->waitForReadyRead(0);
        } else if (!m_proc->waitForReadyRead(slice) && m_proc->state() != QProcess::NotRunning) {
            m_proc->waitForFinished(std::min(slice, 100)); // its output closed early
        }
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
