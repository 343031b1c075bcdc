#include "platform/memory/Heap.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <QObject>
#include <QVariant>

#include <malloc.h>

namespace memory {

void keepFreedMemory()
{
#if defined(__GLIBC__)
    constexpr int mmapThreshold = 32 * 1024 * 1024; // the library's largest
    constexpr int trimThreshold = 256 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, mmapThreshold);
    mallopt(M_TRIM_THRESHOLD, trimThreshold);
#endif
}

void giveBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0); // every arena, and the free pages inside them, not only their tops
#endif
}

void giveBackWhenGone(QObject *window)
{
    if (!window)
        return;
    // Once per window, however many ways it closes by.
    static const char *const marked = "vellumoGivesBackMemory";
    if (window->property(marked).toBool())
        return;
    window->setProperty(marked, true);
    // `destroyed` comes while the window is still being taken down; the
    // memory is given back after, from the event loop.
    QObject::connect(window, &QObject::destroyed, [] {
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [] { giveBackFreedMemory(); }, Qt::QueuedConnection);
        else
            giveBackFreedMemory();
    });
}

qint64 statusBytes(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

bool resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

} // namespace memory
