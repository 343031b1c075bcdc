/*
 * Keeps a company's logins in tblLogin: lists and finds them, saves and removes them, and changes
 * a password. Names are matched with the NOCASE_U collation, so one name can hit several rows that
 * differ in letter case. saveUser asks userNameFree inside its transaction, just before it writes.
 * Removal is split in two: checkRemove runs checkRemoveBeforeAsking and then userHasCheques, while
 * removeUser deletes without checking, so the checks have to come first.
 */
#include "core/masters/Users.h"

#include "core/Passwords.h"

namespace masters {

QStringList userNames(db::Connection &con, qint64 compKey)
{
    QStringList out;
    auto st = con.query(QStringLiteral("select username1 from tblLogin where compAutokey=? order by UserAutokey"),
                        compKey);
    while (st.next())
        out << st.text(0);
    return out;
}

std::optional<User> findUser(db::Connection &con, qint64 compKey, const QString &name)
{
    // When several rows match, the one with the lowest key is returned, so repeated calls agree on
    // the user.
    auto st = con.query(QStringLiteral("select UserAutokey, username1, userType from tblLogin "
                                       "where username1=? collate NOCASE_U and compAutokey=? "
                                       "order by UserAutokey"),
                        name, compKey);
    if (!st.next())
        return std::nullopt;
    return User{st.value(0).toLongLong(), st.text(1), st.text(2)};
}

bool userNameFree(db::Connection &con, qint64 compKey, const QString &name, qint64 exceptKey)
{
    // saveUser passes user.key as exceptKey. On an edit this leaves the user's own row out of the
    // count, so saving "ali" again as "Ali" is no duplicate. For a new user the key is 0, which
    // leaves out nothing as long as no stored row has key 0.
    return con
        .scalar(QStringLiteral("select count(*) from tblLogin where username1=? collate NOCASE_U "
                               "and compAutokey=? and UserAutokey<>?"),
                name, compKey, exceptKey)
        .toLongLong()
        == 0;
}

bool userHasCheques(db::Connection &con, const QString &name)
{
    return con
        .scalar(QStringLiteral("select count(*) from tblChequeDet inner join tblLogin "
                               "on tblChequeDet.userAutokey = tblLogin.UserAutokey "
                               "where tblLogin.username1=? collate NOCASE_U"),
                name)
        .toLongLong()
        > 0;
}

SaveOutcome saveUser(db::Connection &con, qint64 compKey, const User &user, const QString &password)
{
    if (user.name.isEmpty() || user.type.isEmpty())
        return {SaveResult::Missing};
    if (anyTooLong({user.name, user.type}))
        return {SaveResult::TooLong};
    QString hash;
    // An edit with an empty password skips hashing, and the empty hash later selects the update
    // that leaves password1 alone. An exception from hashing ends here as Failed with its message,
    // before any row is touched.
    try {
        // Hashing takes a moment; it is done before the transaction opens.
        if (user.key == 0 || !password.isEmpty())
            hash = hashPassword(password);
    } catch (const std::exception &e) {
        return {SaveResult::Failed, 0, QString::fromUtf8(e.what())};
    }
    return saveInTransaction(con, [&]() -> SaveOutcome {
        // Checked in the same transaction as the write. The name is compared as typed although it
        // is stored in capitals; the collation makes both forms match.
        if (!userNameFree(con, compKey, user.name, user.key))
            return {SaveResult::Duplicate};
        const QString name = user.name.toUpper();
        if (user.key == 0) {
            con.exec(QStringLiteral("insert into tblLogin (compAutokey, username1, password1, userType, active) "
                                    "values (?, ?, ?, ?, 'Yes')"),
                     compKey, name, hash, user.type);
            return SaveOutcome::saved(con.lastInsertId());
        }
        // Key and company must both match, so a key that belongs to another company changes no row
        // and ends as NotFound. Both statements also set active back to 'Yes'.
        const int n = hash.isEmpty()
            ? con.exec(QStringLiteral("update tblLogin set username1=?, userType=?, active='Yes' "
                                      "where UserAutokey=? and compAutokey=?"),
                       name, user.type, user.key, compKey)
            : con.exec(QStringLiteral("update tblLogin set username1=?, password1=?, userType=?, "
                                      "active='Yes' where UserAutokey=? and compAutokey=?"),
                       name, hash, user.type, user.key, compKey);
        if (n == 0)
            return {SaveResult::NotFound};
        return SaveOutcome::saved(user.key);
    });
}

RemoveCheck checkRemoveBeforeAsking(db::Connection &con, qint64 compKey, const QString &name,
                                    qint64 loggedInUser)
{
    // Counts the company's whole list, whatever name was passed in.
    if (userNames(con, compKey).size() < 2)
        return RemoveCheck::LastUser;
    bool removesAdmin = false;
    auto st = con.query(QStringLiteral("select UserAutokey, userType from tblLogin "
                                       "where username1=? collate NOCASE_U and compAutokey=?"),
                        name, compKey);
    // removeUser deletes every row the name matches, so each one is examined here. Finding the
    // logged-in user ends the check at once, and LoggedIn therefore takes precedence over
    // LastAdmin.
    while (st.next()) {
        if (st.value(0).toLongLong() == loggedInUser)
            return RemoveCheck::LoggedIn;
        if (st.text(1) == adminType)
            removesAdmin = true;
    }
    if (removesAdmin) {
        // Admins under the same name are left out because they would be deleted together. With
        // admins "ALI" and "ali" and one clerk, removing "Ali" leaves 0 other admins, so the
        // answer is LastAdmin.
        const qint64 otherAdmins =
            con.scalar(QStringLiteral("select count(*) from tblLogin where compAutokey=? and userType=? "
                                      "and not (username1=? collate NOCASE_U)"),
                       compKey, adminType, name)
                .toLongLong();
        if (otherAdmins == 0)
            return RemoveCheck::LastAdmin;
    }
    return RemoveCheck::Allowed;
}

RemoveCheck checkRemove(db::Connection &con, qint64 compKey, const QString &name, qint64 loggedInUser)
{
    const RemoveCheck first = checkRemoveBeforeAsking(con, compKey, name, loggedInUser);
    if (first != RemoveCheck::Allowed)
        return first;
    return userHasCheques(con, name) ? RemoveCheck::HasCheques : RemoveCheck::Allowed;
}

int removeUser(db::Connection &con, qint64 compKey, const QString &name)
{
    return con.exec(QStringLiteral("delete from tblLogin where username1=? collate NOCASE_U and compAutokey=?"),
                    name, compKey);
}

PasswordChange changePassword(db::Connection &con, qint64 userKey, const QString &oldPassword,
                              const QString &newPassword, const QString &confirmation)
{
    try {
        const QVariant stored = con.scalar(QStringLiteral("select password1 from tblLogin where UserAutokey=?"),
                                           userKey);
        // A missing stored value gets the same answer as a wrong password. This test precedes the
        // comparison below, so a user who gets both wrong sees WrongOld, not Mismatch.
        if (!stored.isValid() || !verifyPassword(oldPassword, stored.toString()))
            return PasswordChange::WrongOld;
        if (newPassword != confirmation)
            return PasswordChange::Mismatch;
        const QString hash = hashPassword(newPassword);
        // Opened after verifying and hashing, so that neither runs inside the transaction. An
        // update that hits no row returns without a commit.
        db::Transaction tx(con);
        if (con.exec(QStringLiteral("update tblLogin set password1=? where UserAutokey=?"), hash, userKey) == 0)
            return PasswordChange::Failed;
        tx.commit();
        return PasswordChange::Changed;
    } catch (const std::exception &) {
        return PasswordChange::Failed;
    }
}

} // namespace masters
