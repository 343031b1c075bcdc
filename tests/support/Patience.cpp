#include "Patience.h"

#include <QApplication>
#include <QDialog>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <utility>

namespace testsupport {

namespace {

// The test function and data row that run, as last seen.
struct Row {
    bool running = false;
    QByteArray function;
    QDeadlineTimer functionEnd; // nine tenths of Qt Test's limit after it started
    QByteArray tag;
    QDeadlineTimer end;
    bool failed = false; // by the watch
};

Row &row()
{
    static Row r;
    return r;
}

// A helper thread may make a patience too.
QMutex &rowLock()
{
    static QMutex m;
    return m;
}

QDeadlineTimer patienceFromNow() { return QDeadlineTimer(qint64(functionLimitMs()) * 9 / 10); }

// The row that runs now; a function or row not seen before starts its
// patience now.
Row &currentRow()
{
    Row &r = row();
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

} // namespace

Patience::Patience()
{
    const QMutexLocker lock(&rowLock());
    const Row &r = currentRow();
    m_end = r.running ? r.end : patienceFromNow();
}

PatienceWatch::PatienceWatch()
{
    m_tick.setInterval(100);
    QObject::connect(&m_tick, &QTimer::timeout, [this] { check(); });
    m_tick.start();
}

void PatienceWatch::newClass()
{
    const QMutexLocker lock(&rowLock());
    row() = Row{};
}

void PatienceWatch::check()
{
    bool tell = false;
    {
        const QMutexLocker lock(&rowLock());
        Row &r = currentRow();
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

} // namespace testsupport
