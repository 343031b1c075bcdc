#pragma once
// Copies of whole database files through SQLite's online backup API.
#include <QString>

namespace db {

// Copies the database at `source` into a new file `dest` (which must not
// exist yet): both are opened with `key` (an empty key: a plain file), so an
// encrypted database gives an equally encrypted copy. This SQLCipher has no
// VACUUM INTO, and a backup into an unkeyed destination would write the
// pages in the clear. Throws DbError; a failed copy leaves no `dest` behind.
void copyDatabase(const QString &source, const QString &dest, const QString &key);

// "ok" when the file opens with `key` and SQLite's integrity check finds no
// fault; otherwise the reason. Never throws.
QString checkDatabase(const QString &path, const QString &key);

} // namespace db
