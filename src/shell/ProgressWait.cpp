#include "shell/ProgressWait.h"

#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

namespace shell {

void waitWithProgress(QWidget *parent, const QString &label, const Waited &work)
{
    if (work.isDone())
        return;
    QProgressDialog dialog(label, QStringLiteral("Cancel"), 0, 0, parent);
    dialog.setObjectName(QStringLiteral("progressWait"));
    dialog.setWindowTitle(parent ? parent->windowTitle() : QString());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(24 * 3600 * 1000); // shown by the timer below, not by its own
    // Wide enough for its title to be read.
    dialog.setMinimumWidth(dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + 160);
    QEventLoop loop;
    // Queued: the call may come from the work's own thread.
    work.onDone([&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
    QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&work, &loop] {
        work.cancel();
        loop.quit();
    });
    // A short wait takes no input at all; the dialog blocks it after that.
    QTimer glance;
    glance.setSingleShot(true);
    QObject::connect(&glance, &QTimer::timeout, &loop, &QEventLoop::quit);
    glance.start(progressDelayMs);
    if (!work.isDone())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!work.isDone()) {
        dialog.show();
        loop.exec();
    }
    dialog.hide();
    // Cancelled: the windows stay painted, and take no input, until the work
    // has ended.
    while (!work.isDone())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    work.onDone({});
}

helper::Waiter progressWaiter(QWidget *parent, const QString &label)
{
    QPointer<QWidget> owner(parent);
    return [owner, label](helper::Run &run) {
        waitWithProgress(owner, label,
                         {[&run] { return run.isDone(); },
                          [&run](std::function<void()> callback) { run.onDone(std::move(callback)); },
                          [&run] { run.cancel(); }});
    };
}

} // namespace shell
