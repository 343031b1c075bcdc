#pragma once
// How long a test waits for something that will come (a program it started
// to end, a helper's read, a window's run to finish). A busy machine can be
// many times slower than an idle one, so a fixed wait of a few seconds or a
// minute races it: a test waits as long as Qt Test lets one test function
// (one data row) run, less a margin, so that a wait that runs out still fails
// the function by name before Qt Test's limit ends the whole program.
#include <QDeadlineTimer>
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

// Made when a test function (or row) starts its waits: each wait may take
// what is left of nine tenths of the function's limit. A helper that waits
// takes the caller's, so that all of a function's waits share the one limit.
class Patience {
public:
    Patience() : m_end(qint64(functionLimitMs()) * 9 / 10) {}
    // For QProcess::waitForFinished, mdb::readTablesWith and the like: at least 1.
    int leftMs() const { return int(std::max<qint64>(1, m_end.remainingTime())); }
    // For QTRY_*_WITH_TIMEOUT, which waits up to three times its timeout
    // before it fails (twice more to say how long would have been enough).
    int tryMs() const { return std::max(1, leftMs() / 3); }

private:
    QDeadlineTimer m_end;
};

} // namespace testsupport
