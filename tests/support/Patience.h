#pragma once
// How long a test waits for something that will come (a program it started
// to end, a helper's read, a window's run to finish). A busy machine can be
// many times slower than an idle one, so a fixed wait of a few seconds or a
// minute races it: a test waits as long as its function may run, less a
// margin, so that a wait that runs out still fails the test by name before
// the function's limit ends the whole program.
//
// The limit is QTEST_FUNCTION_TIMEOUT (five minutes when unset) for one test
// function with all its data rows together. A function without rows may
// wait nine tenths of it. A data row may wait half of what its function has
// left of those nine tenths when the row starts: a row that waits to its end
// leaves the rows after it time of their own, and a table whose every row
// fails still ends within its function's limit.
//
// The tests' main enforces the limit itself (PatienceWatch). Qt Test's own
// watchdog (Qt 6.4) means to start its clock afresh for every function and
// row, but flips its state without its lock and misses a function or row
// that starts right after another ends: its clock then runs on from an
// earlier function, so that a function can be ended long before its own
// time. The main hands Qt Test a limit of a day instead.
#include <QDeadlineTimer>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#include <memory>

namespace testsupport {

// The limit of one test function with all its rows: QTEST_FUNCTION_TIMEOUT
// as the test program found it, else five minutes.
int functionLimitMs();

// The patience of the test function (data row) that runs, the same however
// many are made in it and wherever (a helper that makes its own shares the
// caller's). Outside a test function it starts when made.
class Patience {
public:
    Patience();
    // For QProcess::waitForFinished, mdb::readTablesWith and the like: at least 1.
    int leftMs() const { return int(std::max<qint64>(1, m_end.remainingTime())); }
    // For QTRY_*_WITH_TIMEOUT, which waits up to three times its timeout
    // before it fails (twice more to say how long would have been enough).
    int tryMs() const { return std::max(1, leftMs() / 3); }

private:
    QDeadlineTimer m_end;
};

// Keeps every test function within its limit, made once by the tests' main
// before the first test class runs.
//
// Waits that are loops of their own, which no QTRY_ bounds (a modal
// window's: QDialog::exec, a message box, a menu; a program's loop that ends
// when its window closes), end within the patience: once a row's patience
// is over and it still runs, the watch fails it by name (once) and closes
// the pop-ups and modal windows, again while the row goes on, so that their
// loops return, the row ends and the next row and the next classes run.
// A wait that blocks without an event loop (a thread's join,
// QProcess::waitForFinished) must take its time from the Patience.
//
// A function that still runs at its limit (a loop that never ends, a
// deadlock) ends the program at once with a fatal error that names it, as
// Qt Test's watchdog would. The watch sees a function start when it first
// turns the event loop (QTRY_, QTest::qWait, a window shown) or makes a
// Patience: functions that do neither count with the one before them.
class PatienceWatch {
public:
    PatienceWatch();
    ~PatienceWatch();
    PatienceWatch(const PatienceWatch &) = delete;
    PatienceWatch &operator=(const PatienceWatch &) = delete;
    // Before each test class: its functions start afresh even where one has
    // the name of the function before.
    static void newClass();

private:
    struct Limit;
    QTimer m_tick;
    std::unique_ptr<Limit> m_limit;
};

} // namespace testsupport
