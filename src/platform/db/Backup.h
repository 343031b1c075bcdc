#pragma once
// Whole database files: copied, and checked.
#include <QString>

namespace db {

class Connection;

// Copies the database at `source` (opened with `key`; an empty key: a plain
// file) into a new file `dest` (which must not exist yet) while a read
// transaction keeps writers out, and opens the copy with the same key. An
// encrypted database gives an equally encrypted copy, never pages in the
// clear. Throws DbError; a failed copy leaves no `dest` behind.
void copyDatabase(const QString &source, const QString &dest, const QString &key);

// The first fault SQLite's quick check finds in the database file `path`,
// which `con` has open with `key` (empty: a plain file), or empty text when
// there is none. It reads every page of every table and index, and an
// encrypted page that was damaged fails its own check as it is read (for an
// encrypted file through the cheaper reading of PageCheck.h).
QString firstFault(Connection &con, const QString &path, const QString &key);

} // namespace db
