#pragma once
// Filling the design library from an older database of the program: one
// older design (its `details` row) with its settings (its `Settings` row) is
// stored under a printer series and a library name, as a new library design
// or over the library design of that name.
#include "core/maintenance/OldDatabase.h"
#include "platform/db/Connection.h"

#include <QString>

namespace designs {

enum class LibraryCopy {
    Updated,       // the library design of that name was overwritten ("Design Updated Successfully ")
    Added,         // a new library design was added ("Design Copied Successfully ")
    DesignMissing, // the older database has no design of that name; nothing written
};

// Copies the older design `oldName` into the library as `newName` of the
// series `seriesKey`. Names compare without regard to letter case.
//
// The design row takes the series, `newName` in capitals as its name and the
// forty design values (a cheque smaller than the smallest one raised to it);
// an older design of the earlier layout (36 columns) gets 200 for the logo's
// place and size and `newName` as typed for `bname`. Its settings row takes
// the eleven settings; an older settings row of the earlier layout (7
// columns) gets "None", "Left", "E", "" and "" for the last five, and a value
// the older database lacks is left alone.
//
// Over an existing library design: the design keeps its key, and its
// settings row (when it has one; none is added) is overwritten. A new design
// gets its settings row under the key the database gave the design row. An
// older design without a settings row gives none: an existing library
// settings row stays as it is, and a new design has none (applying it then
// leaves an account's settings alone).
//
// The older database is read whole before anything is written (OldDbError
// when it cannot be, with nothing written); the writes run in one
// transaction (db::DbError, rolled back, when the database refuses one).
LibraryCopy copyToLibrary(db::Connection &con, maintenance::OldDatabase &old, const QString &oldName,
                          qint64 seriesKey, const QString &newName);

} // namespace designs
