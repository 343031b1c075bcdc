#pragma once
// User passwords: salted Argon2id hashes (libsodium), never the plain text.
#include <QString>

// Hashes a password with Argon2id at the interactive limits. The result is a
// self-describing text ("$argon2id$v=19$m=...") that holds its own salt, so
// two hashes of one password differ. An empty password is hashed too.
// Throws std::runtime_error when the hash cannot be made (out of memory).
QString hashPassword(const QString &plain);

// True when `plain` is the password that `hash` was made from. A hash that is
// not one of ours (empty text, an old plain password) never verifies.
bool verifyPassword(const QString &plain, const QString &hash);
