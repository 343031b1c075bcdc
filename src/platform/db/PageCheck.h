#pragma once
// The check of a whole encrypted database file, made cheaper than the
// engine's own quick check (which decrypts one page at a time, each with its
// own call into the file and the cipher library).
//
// The file is read into memory in a few parts side by side; each part's
// pages have their keyed check (HMAC) verified and are decrypted by a thread
// of its own. SQLite's quick check then walks the decrypted pages, all of
// them already in memory: every b-tree page, its cells and overflow chains,
// the free list, and that every page is used. So a page whose bytes were
// changed, a wrong key, a file cut short or a file whose pages do not make
// one database all fail, as with the engine's own check, and also a page
// that only the free list holds.
#include <QString>
#include <optional>

namespace db {

class Connection;

// Checks the file `path`, which `con` has open with `key` (its page size and
// key derivation are read from it). Returns the first fault found, empty
// text when there is none, or nothing when this file's pages are not laid
// out as this check reads them, or the file is too big to hold in memory:
// then the caller uses the engine's own check.
std::optional<QString> firstEncryptedFault(Connection &con, const QString &path, const QString &key);

} // namespace db
