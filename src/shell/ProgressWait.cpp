#include "shell/ProgressWait.h"

#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

namespace shell {

helper::Waiter progressWaiter(QWidget *parent, const QString &label)
{
    QPointer<QWidget> owner(parent);
    return [owner, label](helper::Run &run) {
        if (run.isDone())
            return;
        QProgressDialog dialog(label, QStringLiteral("Cancel"), 0, 0, owner);
        dialog.setObjectName(QStringLiteral("progressWait"));
        dialog.setWindowTitle(owner ? owner->windowTitle() : QString());
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        dialog.setMinimumDuration(24 * 3600 * 1000); // shown by the timer below, not by its own
        // Wide enough for its title to be read.
        dialog.setMinimumWidth(dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + 160);
        QEventLoop loop;
        run.onDone([&loop] { loop.quit(); });
        QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&run] { run.cancel(); });
        // A short wait takes no input at all; the dialog blocks it after that.
        QTimer glance;
        glance.setSingleShot(true);
        QObject::connect(&glance, &QTimer::timeout, &loop, &QEventLoop::quit);
        glance.start(progressDelayMs);
        if (!run.isDone())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!run.isDone()) {
            dialog.show();
            loop.exec();
        }
        run.onDone({});
    };
}

} // namespace shell
