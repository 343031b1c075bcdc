/*
 * Holds the run's single link between the two forms, created on the first call, and turns a failed
 * reading of the older database into the fitting message box, or none.
 */
#include "core/maintenance/UpgradeLink.h"

#include "platform/dialogs/Dialogs.h"

namespace maintenance {

UpgradeLink &upgradeLink()
{
    static UpgradeLink link;
    return link;
}

void reportOldDbError(const OldDbError &e, const QString &text)
{
    switch (e.kind()) {
    case OldDbError::Kind::Cancelled: return;
    case OldDbError::Kind::Damaged:
        dialogs::errorBox(e.message(), e.detail());
        return;
    case OldDbError::Kind::Failed: break;
    }
    const QString detail = e.detail().isEmpty() ? e.message() : e.message() + QLatin1Char('\n') + e.detail();
    dialogs::errorBox(text, detail);
}

} // namespace maintenance
