#pragma once
// Runs one of our small helper programs (the readers of outside files that a
// damaged file may crash) with a time limit and a cap on what it may write.
// Whatever the helper does, the caller gets an Outcome and never hangs.
//
// A run is started, then waited for by a Waiter. The plain waiter blocks the
// calling thread; a window passes one that keeps the windows painted and
// shows a progress dialog whose Cancel button ends the helper (see
// shell/ProgressWait.h). Helpers of ours use it like this:
//
//     helper::Run run(tool, args, timeoutMs, outputCap);
//     run.start();
//     wait(run);                 // helper::waitBlocking, or a window's waiter
//     const helper::Outcome &o = run.outcome();
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QProcess;
class QSocketNotifier;
class QTimer;

namespace helper {

struct Outcome {
    enum class Status {
        Running,       // not done yet
        Finished,      // the helper ended on its own; see exitCode
        Crashed,       // it ended by a signal
        TimedOut,      // it ran past the time limit and was ended
        TooMuchOutput, // it wrote more than the cap and was ended
        Cancelled,     // the user (or the caller) ended it
        NotStarted,    // it could not be started
    };
    Status status = Status::Running;
    int exitCode = -1;
    QByteArray out; // its standard output, or what it wrote on outputOn()'s descriptor (at most the cap)
    // Its standard error: the start (at most errorCap bytes) and, past that,
    // its last lines (at most errorTail bytes), where a refusal stands.
    QByteArray err;
};

class Run {
public:
    static constexpr qsizetype errorCap = 4096;
    static constexpr qsizetype errorTail = 1024;

    Run(const QString &program, const QStringList &arguments, int timeoutMs, qint64 outputCap);
    ~Run(); // ends a helper that still runs
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    void start();
    bool isDone() const { return m_outcome.status != Outcome::Status::Running; }
    // Blocks up to `ms` milliseconds (without an event loop) for the helper;
    // true once it is done. Enforces the time limit itself.
    bool waitForDone(int ms);
    // Ends the helper; the outcome is Cancelled (unless it was done already).
    void cancel();
    // Called once when the run is done (on the thread that runs it).
    void onDone(std::function<void()> callback) { m_onDone = std::move(callback); }
    // Set before start(): standard output goes to `sink` piece by piece as it
    // arrives instead of into the outcome (the cap still counts all of it).
    // The sink must not throw.
    void onOutput(std::function<void(const QByteArray &)> sink) { m_onOutput = std::move(sink); }
    // Set before start(): the helper writes its output on its descriptor
    // `descriptor` (a pipe of the run's own) and not on standard output,
    // which then joins its standard error: whatever the libraries it uses
    // print cannot mix with what it hands over.
    void outputOn(int descriptor) { m_outputDescriptor = descriptor; }

    const Outcome &outcome() const { return m_outcome; }
    qint64 elapsedMs() const { return m_clock.isValid() ? m_clock.elapsed() : 0; }

private:
    qsizetype collect(); // the bytes taken from the run's own pipe
    QByteArray readPipe();
    void end(Outcome::Status status);
    void finished(int exitCode, bool crashed);

    std::unique_ptr<QProcess> m_proc;
    std::unique_ptr<QTimer> m_timer;
    QString m_program;
    QStringList m_arguments;
    int m_timeoutMs;
    qint64 m_outputCap;
    QElapsedTimer m_clock;
    Outcome m_outcome;
    std::function<void()> m_onDone;
    std::function<void(const QByteArray &)> m_onOutput;
    qint64 m_outputBytes = 0;
    QByteArray m_errorTail;     // standard error past errorCap, its last errorTail bytes
    bool m_errorCut = false;    // bytes between the start and the tail were dropped
    int m_outputDescriptor = -1;                    // the helper's, when outputOn() was called
    int m_outputPipe = -1;                          // our end of its pipe
    bool m_outputEnded = false;                     // the pipe was read to its end
    std::unique_ptr<QSocketNotifier> m_outputReady; // the pipe has bytes, for a waiter with an event loop
};

// Waits for a started run until it is done.
using Waiter = std::function<void(Run &)>;
void waitBlocking(Run &run);

} // namespace helper
