#pragma once
// Waiting for a helper program (helper::Run) from a window: the windows stay
// painted while it runs, and a progress dialog with a Cancel button comes up
// once the wait is longer than a glance. The dialog is application-modal, so
// nothing else can be started (or the waiting window closed) meanwhile;
// Cancel ends the helper, and the caller sees a cancelled outcome.
#include "platform/process/HelperRun.h"

#include <QString>

class QWidget;

namespace shell {

// How long a wait goes before its progress dialog shows.
inline constexpr int progressDelayMs = 300;

// A waiter for helper::Run whose dialog (object name "progressWait") says
// `label` over `parent`.
helper::Waiter progressWaiter(QWidget *parent, const QString &label);

} // namespace shell
