#include "platform/memory/Heap.h"

#include <QCoreApplication>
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

} // namespace memory
