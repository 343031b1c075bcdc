/*
 * Carries one older design into the library in two stages: the older database is read first, then
 * a single transaction writes the design row and its settings row. Whether newName is already in
 * the library decides between overwriting and inserting, and the design's key links the settings
 * row to it.
 */
#include "core/designs/LibraryCopy.h"

#include "core/designs/DesignLibrary.h"
#include "core/maintenance/UpgradeCopy.h"

namespace designs {

LibraryCopy copyToLibrary(db::Connection &con, maintenance::OldDatabase &old, const QString &oldName,
                          qint64 seriesKey, const QString &newName)
{
    const std::optional<maintenance::OldDesign> design = maintenance::readOldDesign(old, oldName, newName);
    if (!design)
        return LibraryCopy::DesignMissing;

    // tblPBankDet from position 1: the series, the name, the forty values.
    PositionValues values = design->design;
    raiseToSmallestCheque(values);
    const PositionValues row = PositionValues{QVariant(seriesKey), QVariant(newName.toUpper())} + values;

    db::Transaction tx(con);
    LibraryCopy result;
    if (const std::optional<qint64> key = libraryDesignKey(con, newName)) {
        updateAt(con, "tblPBankDet", *key, 1, row);
        const QVariant settingsKey = con.scalar(
            QStringLiteral("SELECT PBSAutokey FROM tblPBankSettings WHERE PDAutokey = ? ORDER BY PBSAutokey LIMIT 1"),
            *key);
        // Position 1 holds the design's key, which the insert below has to supply; starting at 2
        // leaves that link as it is.
        if (settingsKey.isValid() && design->settings)
            updateAt(con, "tblPBankSettings", settingsKey.toLongLong(), 2, *design->settings);
        result = LibraryCopy::Updated;
    } else {
        const qint64 added = insertAt(con, "tblPBankDet", 1, row);
        if (design->settings)
            insertAt(con, "tblPBankSettings", 1, PositionValues{QVariant(added)} + *design->settings);
        result = LibraryCopy::Added;
    }
    tx.commit();
    return result;
}

} // namespace designs
