#pragma once
// How long a test waits for something that will come (a program it started
// to end, a helper's read, a window's run to finish). A busy machine can be
// many times slower than an idle one, so a fixed wait of a few seconds or a
// minute races it: a test waits as long as Qt Test lets it run, less a
// margin, so that a wait that runs out still fails the test by name before
// Qt Test's limit ends the whole program.
//
// Qt Test's limit (QTEST_FUNCTION_TIMEOUT) covers a test function with all
// its data rows together. A function without rows may wait nine tenths of
// it. A data row may wait half of what its function has left of those nine
// tenths when the row starts: a row that waits to its end leaves the rows
// after it time of their own.
#include <QDeadlineTimer>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>

namespace testsupport {

// Qt Test's limit for one test function or data row: QTEST_FUNCTION_TIMEOUT,
// else five minutes.
inline int functionLimitMs()
{
    bool ok = false;
    const int set = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &ok);
    return ok && set > 0 ? set : 300'000;
}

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

// Keeps every wait of a test function within its patience where the wait is
// a loop of its own that no QTRY_ bounds: a modal window's (QDialog::exec, a
// message box, a menu), or a program's loop that ends when its window closes.
// Once the row's patience is over and it still runs, the watch fails it by
// name (once) and closes the pop-ups and modal windows, again while the row
// goes on, so that their loops return, the row ends and the next row and the
// next classes run. A wait that blocks without an event loop (a thread's
// join, QProcess::waitForFinished) must take its time from the Patience.
// Made once by the tests' main.
class PatienceWatch {
public:
    PatienceWatch();
    // Before each test class: its functions start afresh even where one has
    // the name and data tag of the function before.
    static void newClass();

private:
    void check();
    QTimer m_tick;
};

} // namespace testsupport
