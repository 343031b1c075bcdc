#pragma once
// The order of the sorted name lists (payees, accounts): the order of names
// (platform/locale/NameOrder.h: the Unicode collation's root order, letter
// case ignored, a letter with an accent beside its base letter), in which
// the database's NOCASE_U compares too; names that compare equal keep the
// order in which they were added, as each added name takes its place after
// its equals.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace names {

// a stands before b in a sorted list.
bool lessIgnoringCase(const QString &a, const QString &b);

// The names in the order of a sorted list, equal names in the order given:
// the list a box gets when the names are added to it one by one. A list
// already in that order (the database gives its lists sorted) comes back as
// it is, shared and not copied, after one pass over it.
QStringList sortedIgnoringCase(QStringList names);

// The places of the names in the order of a sorted list (equal names in the
// order given): entry k of the result is the place in `names` of the k-th
// name of the sorted list. For sorting records by their names.
std::vector<qsizetype> orderIgnoringCase(const QStringList &names);
// The same for `count` records whose names nameAt gives.
std::vector<qsizetype> orderIgnoringCase(qsizetype count, const std::function<const QString &(qsizetype)> &nameAt);

// True when the names stand in the order of a sorted list.
bool isSortedIgnoringCase(const QStringList &names);

// Puts a name into a sorted list before the names equal to it: the place of
// a name that was added to the list before them ("All" ahead of the payees).
void insertFirstAmongEquals(QStringList &sorted, const QString &name);

} // namespace names
