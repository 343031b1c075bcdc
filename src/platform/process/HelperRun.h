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
    QByteArray out; // its standard output (at most the cap)
    QByteArray err; // the start of its standard error (at most errorCap bytes)
};

class Run {
public:
    static constexpr qsizetype errorCap = 4096;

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

    const Outcome &outcome() const { return m_outcome; }
    qint64 elapsedMs() const { return m_clock.isValid() ? m_clock.elapsed() : 0; }

private:
    void collect();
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
};

// Waits for a started run until it is done.
using Waiter = std::function<void(Run &)>;
void waitBlocking(Run &run);

} // namespace helper
