// The settings dialog as the cheque screen opens it.
#include "entry/EntryLinks.h"

#include "printing/frmSettings.h"

namespace entry {

bool hasSettingsDialog() { return true; }

// The dialog edits the account whose key is given (the account the screen
// shows), fixed for as long as it stays open for that account.
void showSettingsDialog(QWidget *owner, const QString &, qint64 accAutokey)
{
    frmSettings::showFor(owner, accAutokey);
}

} // namespace entry
