#pragma once
// Tables of an older database for FakeOldDatabase, in either layout.
#include "core/maintenance/OldDatabase.h"

#include <QList>
#include <QPair>

namespace oldtables {

// `details` with `columns` columns (the name included), one row per design:
// column c holds base + c, except column 23 (picture) "1" and column 40
// (the name text of the later layout) the name + " text".
maintenance::OldTable details(int columns, const QList<QPair<QString, int>> &designs);

// `Settings` with `columns` columns (the name included), one row per name:
// column c holds "v" + c.
maintenance::OldTable settings(int columns, const QStringList &names);

} // namespace oldtables
