#include "core/SortedNames.h"

#include "platform/db/Connection.h"

#include <algorithm>

namespace names {

// The database sorts its lists the same way (COLLATE NOCASE_U).
bool lessIgnoringCase(const QString &a, const QString &b) { return db::compareNoCase(a, b) < 0; }

bool isSortedIgnoringCase(const QStringList &names)
{
    return std::is_sorted(names.cbegin(), names.cend(), lessIgnoringCase);
}

QStringList sortedIgnoringCase(QStringList names)
{
    if (!isSortedIgnoringCase(names))
        std::stable_sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

void insertFirstAmongEquals(QStringList &sorted, const QString &name)
{
    const auto at = std::lower_bound(sorted.cbegin(), sorted.cend(), name, lessIgnoringCase);
    sorted.insert(at - sorted.cbegin(), name);
}

} // namespace names
