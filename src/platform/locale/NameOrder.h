#pragma once
// The order of names (payees, accounts, users, companies, batches) and when
// two names are the same name; one order everywhere and the same under every
// locale: the root order of the Unicode collation (ICU's root collator)
// compared up to its second level. A letter with an accent sorts beside its
// base letter and differs from it; letter case and the other differences of
// the third level (the Kelvin sign and K, a full-width letter and its plain
// one) are ignored, while the long s differs from s, and "ß" from "ss", as an
// accent does. So "Émile" sorts between "Adam" and
// "eve", "ÉMILE" is the same name and "Emile" another; Latin names stand
// before Cyrillic ones, and those before Arabic ones.
//
// The lists sort by it (core/SortedNames) and the database's NOCASE_U
// collation compares with it (platform/db/Connection), so that a list's
// equal names are the names a query takes for one.
//
// Each thread uses a collator of its own, opened at its first comparison.
#include <QString>
#include <QStringView>
#include <string>

namespace nameorder {

// Below 0, 0 or above 0 as `a` stands before, with or after `b`.
int compare(QStringView a, QStringView b);
inline bool less(QStringView a, QStringView b) { return compare(a, b) < 0; }

// Appends the sort key of `name` to `keys`, its terminating zero byte
// included, and returns where it starts. The keys of two names compare byte
// by byte (as texts ending in their zero byte, which they hold nowhere
// else) as compare() compares the names: sorting many names by their keys
// compares each name's characters once.
size_t appendKey(QStringView name, std::string &keys);

// The order's version: it changes with the collation's data (a collation
// library of another Unicode version) and with the way this program
// compares. What a database keeps in the order (an index) was made in the
// version in force when it was written.
QString version();

} // namespace nameorder
