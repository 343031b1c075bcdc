#pragma once
// What the master-data forms share: how a save ended, the user types and the
// "Yes"/"No" of the lists.
#include "platform/db/Connection.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>

namespace masters {

// What a save came to.
enum class SaveResult {
    Saved,
    NothingToSave, // a required entry is empty (the company name): nothing stored, no message
    Missing,       // a required entry is empty: nothing stored, the form's message
    Duplicate,     // the name or display key is used by another record
    UnknownCompany,
    NotFound,      // the record being edited is gone: nothing written
    TooLong,       // a text is longer than maxTextLength: nothing stored, the form's message
    Failed,        // the database refused; see the error text
};

// The most characters a name or other text of a company, an account, a payee
// or a user may hold.
inline constexpr qsizetype maxTextLength = 255;
// True when any of the texts is longer than maxTextLength.
bool anyTooLong(std::initializer_list<QString> texts);

struct SaveOutcome {
    SaveResult result = SaveResult::Failed;
    qint64 key = 0;  // the stored record's key
    QString error{}; // the database's description when Failed

    static SaveOutcome saved(qint64 key) { return {SaveResult::Saved, key, {}}; }
};

// Runs a save's checks and writes in one transaction. The writes commit only
// when `writes` reports Saved; anything that throws (the database refusing,
// a hash that cannot be made) rolls back and comes out as Failed with its
// description.
SaveOutcome saveInTransaction(db::Connection &con, const std::function<SaveOutcome()> &writes);

// The two user types (a new company's first user is schema::firstUserName).
inline const QString adminType = QStringLiteral("Admin");
inline const QString userType = QStringLiteral("User");

// The "Yes"/"No" of the lists for an `active` value ("1" is active; a number
// stored as 1 counts too).
QString yesNo(const QVariant &active);

} // namespace masters
