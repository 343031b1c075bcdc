#pragma once
// What the design library's copy form (frmAutoFormat) uses of the data
// upgrade form (frmUpgrade), and how that form opens it. The two forms live
// in different folders; they meet here.
//
//   - frmUpgrade fills `con1` and `cco` while it is loaded (and empties them
//     when it unloads);
//   - whoever has frmAutoFormat sets `showAutoFormat` (the entry screen's
//     links do, before they show frmUpgrade); frmUpgrade's hidden label runs
//     it once the access code is typed, for an "Admin" only.
#include "core/maintenance/OldDatabase.h"

#include <QString>
#include <functional>
#include <memory>

namespace maintenance {

// What either form says when the older database cannot be opened or read.
inline const QString databaseErrorMessage =
    QStringLiteral("Database Error ") + QStringLiteral("\r\n") + QStringLiteral("Please check the database path");

struct UpgradeLink {
    // frmUpgrade.con1: reconnects frmUpgrade.cco from the form's path and
    // password boxes and refills its list of older designs; on failure it
    // shows the form's "Database Error " message. True when connected.
    std::function<bool()> con1;
    // frmUpgrade.cco: the connection to the older database (null while none
    // is open). Read `details` and `Settings` through designNames(),
    // findDesign(), findSettings(), and map the rows with designValues() and
    // settingsValues() (core/maintenance/OldMapping.h).
    std::function<std::shared_ptr<OldDatabase>()> cco;
    // Shows frmAutoFormat modeless, without an owner.
    std::function<void()> showAutoFormat;
};

// The one link of the run.
UpgradeLink &upgradeLink();

// Tells the clerk why the older database could not be read: nothing for a
// cancelled reading, the damage message for a damaged file, `text` for any
// other failure; the reader's own words go into the box's details.
void reportOldDbError(const OldDbError &e, const QString &text = databaseErrorMessage);

} // namespace maintenance
