#pragma once
// Whole database files: copied through SQLite's online backup API, and checked.
#include <QString>

namespace db {

class Connection;

// Copies the database at `source` into a new file `dest` (which must not
// exist yet): both are opened with `key` (an empty key: a plain file), so an
// encrypted database gives an equally encrypted copy. This SQLCipher has no
// VACUUM INTO, and a backup into an unkeyed destination would write the
// pages in the clear. Throws DbError; a failed copy leaves no `dest` behind.
void copyDatabase(const QString &source, const QString &dest, const QString &key);

// The first fault SQLite's quick check finds in the open database, or empty
// text when there is none. It reads every page of every table and index, and
// an encrypted page that was damaged fails its own check as it is read.
QString firstFault(Connection &con);

} // namespace db
