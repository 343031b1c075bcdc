/*
 * Blocks signals on all the form's descendants, not the form itself.
 */
#include "shell/FormTeardown.h"

#include <QObject>

namespace formutil {

void silenceForTeardown(QObject *form)
{
    for (QObject *child : form->findChildren<QObject *>())
        child->blockSignals(true);
}

} // namespace formutil
