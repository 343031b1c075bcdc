#pragma once
// The key a new bank account or company is stored under.
//
// Rows name accounts and companies by key alone, and a database can hold rows
// for a key whose account or company is gone (a file of an earlier version,
// a backup restored from one): the key sequence alone would hand such a key
// out again, and the new account would find the old one's cheques, sums,
// design and settings as its own, a new company the old one's users and
// payees. A new key is therefore above every key that any row names, as well
// as above the sequence; those rows stay where they are.
#include "platform/db/Connection.h"

namespace masters {

enum class KeyOf { Account, Company };

// The key for the next account or company: one above the highest of the key
// sequence, the keys in use and every key of that kind that a stored row
// names (in the main database, and in the image database when `image` is
// given and open). Each look-up reads one end of an index where the table can
// be large. For a caller inside the transaction of the insert. Throws
// db::DbError (also when no key is left).
qint64 newKey(db::Connection &con, KeyOf kind, db::Connection *image = nullptr);

// Takes out of the settings store what it keeps under the key: an account's
// second payee line and line height, the whole section of a company (its
// voucher logo, and whatever else is kept by company key), so that they read
// their defaults. A new account or company starts so: the settings store
// lies outside the database, and a key can come back (a database restored
// from an older backup hands out a gone one's key again).
void forgetKeptValues(KeyOf kind, qint64 key);

} // namespace masters
