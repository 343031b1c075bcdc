#pragma once
// Waiting from a window for something that runs beside it (a helper
// program, helper::Run; a hand-over to the print system): the windows stay
// painted while it runs, and a progress dialog with a Cancel button comes up
// once the wait is longer than a glance. The dialog is application-modal, so
// nothing else can be started (or the waiting window closed) meanwhile;
// Cancel asks the work to end, the windows take no input until it has, and
// the caller sees a cancelled outcome.
#include "platform/process/HelperRun.h"

#include <QString>
#include <functional>

class QWidget;

namespace shell {

// How long a wait goes before its progress dialog shows.
inline constexpr int progressDelayMs = 300;

// What a window waits for.
struct Waited {
    std::function<bool()> isDone;
    // Sets (or, with an empty function, clears) the call made once it is
    // done; that call may come on another thread.
    std::function<void(std::function<void()>)> onDone;
    std::function<void()> cancel;
};

// Waits for `work` with a dialog (object name "progressWait") that says
// `label` over `parent`.
void waitWithProgress(QWidget *parent, const QString &label, const Waited &work);

// A waiter for helper::Run that waits as waitWithProgress() does.
helper::Waiter progressWaiter(QWidget *parent, const QString &label);

} // namespace shell
