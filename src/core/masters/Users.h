#pragma once
// Users of a company (tblLogin) and the password change. Passwords are kept
// as Argon2id hashes only; a password is never read back.
#include "core/masters/Masters.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace masters {

struct User {
    qint64 key = 0; // UserAutokey
    QString name;
    QString type;
};

// The names of the company's users, in the order they were added.
QStringList userNames(db::Connection &con, qint64 compKey);
// The company's user of that name (compared without regard to case), or nothing.
std::optional<User> findUser(db::Connection &con, qint64 compKey, const QString &name);
// True when no user of the company has the name, or only the user `exceptKey`
// (the one being edited). Compared without regard to case.
bool userNameFree(db::Connection &con, qint64 compKey, const QString &name, qint64 exceptKey = 0);
// True when cheques are recorded for a user of that name in any company.
bool userHasCheques(db::Connection &con, const QString &name);

// Adds a user (key 0) or saves the user `user.key` of the company: the name in
// capitals, the type as given, "Yes" as active. A new user's password is
// hashed (an empty one too); on an update an empty `password` keeps the
// stored one and any other text replaces it. Refuses an empty name or type
// (Missing), a name beyond maxTextLength (TooLong) and a name that another
// user of the company has (Duplicate).
SaveOutcome saveUser(db::Connection &con, qint64 compKey, const User &user, const QString &password);

// Why a user cannot be removed.
enum class RemoveCheck {
    Allowed,
    LastUser,      // the company's list holds fewer than two names
    HasCheques,    // cheques are recorded under the name
    LoggedIn,      // the user is the one logged in
    LastAdmin,     // the company would have no user of type "Admin" left
};
// The checks that need no question, in the order the list makes them.
RemoveCheck checkRemoveBeforeAsking(db::Connection &con, qint64 compKey, const QString &name,
                                    qint64 loggedInUser);
// Every check: those above, then the cheques.
RemoveCheck checkRemove(db::Connection &con, qint64 compKey, const QString &name, qint64 loggedInUser);
// Removes the company's user of that name; the number of rows removed.
int removeUser(db::Connection &con, qint64 compKey, const QString &name);

enum class PasswordChange { Changed, WrongOld, Mismatch, Failed };
// Changes the password of user `userKey`: the old password must verify
// against the stored hash (exactly, letter case included) and the new one must
// equal its confirmation; the new one is stored hashed.
PasswordChange changePassword(db::Connection &con, qint64 userKey, const QString &oldPassword,
                              const QString &newPassword, const QString &confirmation);

} // namespace masters
