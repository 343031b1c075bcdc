#include "Patience.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace testsupport {

namespace {

// The test function and data row that run, as last seen on the main thread.
struct Row {
    bool running = false;
    QByteArray function;
    QElapsedTimer functionClock; // since the function was first seen
    QDeadlineTimer functionEnd;  // its patience: nine tenths of its limit
    QByteArray tag;
    QDeadlineTimer end; // the row's patience
    bool failed = false; // by the watch
};

Row &row()
{
    static Row r;
    return r;
}

// The watchdog's thread and helper threads read the row too.
QMutex &rowLock()
{
    static QMutex m;
    return m;
}

QDeadlineTimer patienceFromNow() { return QDeadlineTimer(qint64(functionLimitMs()) * 9 / 10); }

bool onMainThread() { return qApp && QThread::currentThread() == qApp->thread(); }

// The row that runs now, as Qt Test says on the main thread; a function or
// row not seen before starts now. Called with the lock held.
Row &observe()
{
    Row &r = row();
    if (!onMainThread())
        return r;
    const char *function = QTest::currentTestFunction();
    if (!function) {
        r = Row{};
        return r;
    }
    const QByteArray tag = QTest::currentDataTag();
    if (!r.running || r.function != function) {
        r = Row{};
        r.running = true;
        r.function = function;
        r.functionClock.start();
        r.functionEnd = patienceFromNow();
        r.tag = tag;
        r.end = tag.isEmpty() ? r.functionEnd : QDeadlineTimer(r.functionEnd.remainingTime() / 2);
    } else if (r.tag != tag) {
        r.tag = tag;
        r.end = QDeadlineTimer(r.functionEnd.remainingTime() / 2);
        r.failed = false;
    }
    return r;
}

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QLatin1String(w->metaObject()->className()), w->objectName(), w->windowTitle());
}

// The windows that hold a loop of their own: pop-ups and modal windows.
QList<QPointer<QWidget>> holdingWindows()
{
    QList<QPointer<QWidget>> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowType() == Qt::Popup || w->isModal()))
            out << w;
    return out;
}

// Closes the window as the clerk would; one that stays (it refuses to
// close) is hidden, which ends a dialog's loop all the same.
void closeWindow(QPointer<QWidget> at)
{
    if (!at || !at->isVisible())
        return;
    at->close();
    if (!at || !at->isVisible())
        return;
    if (auto *dialog = qobject_cast<QDialog *>(at.data()))
        dialog->done(QDialog::Rejected);
    if (at && at->isVisible())
        at->hide();
}

// Once the row's patience is over: fails it by name, once, and closes what
// holds a loop of its own.
void checkPatience()
{
    bool tell = false;
    {
        const QMutexLocker lock(&rowLock());
        Row &r = observe();
        if (!r.running || !r.end.hasExpired())
            return;
        tell = !std::exchange(r.failed, true);
    }
    const QList<QPointer<QWidget>> holding = holdingWindows();
    if (tell) {
        QStringList names;
        for (const QPointer<QWidget> &w : holding)
            names << describe(w);
        const QString what =
            QStringLiteral("the test outlived its patience (a data row waits half of what its function has left of "
                           "nine tenths of QTEST_FUNCTION_TIMEOUT, %1 ms); %2")
                .arg(qint64(functionLimitMs()) * 9 / 10)
                .arg(names.isEmpty() ? QStringLiteral("no modal window was open")
                                     : QStringLiteral("closing what it waited on: ") + names.join(QStringLiteral(", ")));
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    }
    for (const QPointer<QWidget> &w : holding)
        closeWindow(w);
}

// Whether a debugger traces the program (it may hold it at a break point).
bool debuggerPresent()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed().toLongLong() != 0;
    return false;
}

} // namespace

int functionLimitMs()
{
    static const int limit = [] {
        bool ok = false;
        const int set = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &ok);
        return ok && set > 0 ? set : 300'000;
    }();
    return limit;
}

Patience::Patience()
{
    const QMutexLocker lock(&rowLock());
    const Row &r = observe();
    m_end = r.running ? r.end : patienceFromNow();
}

// The thread that ends the program when a function outlives its limit.
struct PatienceWatch::Limit {
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    std::thread thread;

    Limit()
    {
        thread = std::thread([this] {
            std::unique_lock<std::mutex> lock(mutex);
            while (!wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return stop; })) {
                QByteArray over;
                {
                    const QMutexLocker rowLocker(&rowLock());
                    const Row &r = row();
                    if (r.running && r.functionClock.elapsed() > functionLimitMs())
                        over = r.function;
                }
                if (!over.isEmpty())
                    qFatal("Test function timed out: %s ran past QTEST_FUNCTION_TIMEOUT (%d ms)", over.constData(),
                           functionLimitMs());
            }
        });
    }
    ~Limit()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        wake.notify_all();
        thread.join();
    }
};

PatienceWatch::PatienceWatch()
{
    functionLimitMs(); // as the program found it
    // Qt Test's own watchdog would count from an earlier function (see
    // Patience.h): the limit is this watch's.
    qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(24 * 3600 * 1000));
    m_tick.setInterval(100);
    QObject::connect(&m_tick, &QTimer::timeout, [] { checkPatience(); });
    m_tick.start();
    if (!debuggerPresent())
        m_limit = std::make_unique<Limit>();
}

PatienceWatch::~PatienceWatch()
{
    m_limit.reset();
}

void PatienceWatch::newClass()
{
    const QMutexLocker lock(&rowLock());
    row() = Row{};
}

} // namespace testsupport
