/*
 * Turns rows of tblCompMain into Company values and stores them back, refusing names that are
 * empty, too long or already used. A save runs through saveInTransaction, so the name check, the
 * new key, the company row and its first user stand or fall together; settings kept under the new
 * key are cleared once that has committed. The transaction wrapper, the length check and the
 * Yes/No conversion serve the payee code too.
 */
#include "core/masters/Companies.h"

#include "core/Passwords.h"
#include "core/Schema.h"
#include "core/masters/NewKeys.h"

namespace masters {

namespace {

// Reads by position from `select *`, so the order of the table's columns matters: column 1 is
// passed over and 2 to 7 are the texts. Only `active` is found by name.
Company companyFrom(const db::Statement &st)
{
    Company c;
    c.key = st.value(0).toLongLong();
    c.name = st.text(2);
    c.address = st.text(3);
    c.phone = st.text(4);
    c.email = st.text(5);
    c.contactName = st.text(6);
    c.contactPhone = st.text(7);
    c.active = st.value(QStringLiteral("active")).toString().trimmed().toInt() == 1;
    return c;
}

QString activeText(bool active) { return active ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

SaveOutcome saveInTransaction(db::Connection &con, const std::function<SaveOutcome()> &writes)
{
    try {
        db::Transaction tx(con);
        SaveOutcome out = writes();
        // Any other result leaves without a commit, and the end of `tx` undoes whatever `writes`
        // had done.
        if (out.result == SaveResult::Saved)
            tx.commit();
        return out;
    } catch (const std::exception &e) {
        return {SaveResult::Failed, 0, QString::fromUtf8(e.what())};
    }
}

bool anyTooLong(std::initializer_list<QString> texts)
{
    for (const QString &t : texts)
        if (t.size() > maxTextLength)
            return true;
    return false;
}

QString yesNo(const QVariant &active)
{
    // Converted through a double, so the text "1.0" counts like "1"; a text that is no number
    // becomes 0 and gives "No".
    return active.toString().trimmed().toDouble() == 1 ? QStringLiteral("Yes") : QStringLiteral("No");
}

QList<Company> listCompanies(db::Connection &con)
{
    QList<Company> out;
    auto st = con.query(QStringLiteral("select * from tblCompMain order by compAutokey"));
    while (st.next())
        out << companyFrom(st);
    return out;
}

std::optional<Company> loadCompany(db::Connection &con, qint64 key)
{
    auto st = con.query(QStringLiteral("select * from tblCompMain where compAutokey=?"), key);
    if (!st.next())
        return std::nullopt;
    return companyFrom(st);
}

bool companyNameTaken(db::Connection &con, const QString &name, qint64 exceptKey)
{
    return con
        .scalar(QStringLiteral("select count(*) from tblCompMain "
                               "where displayname=? collate NOCASE_U and compAutokey<>?"),
                name, exceptKey)
        .toLongLong()
        > 0;
}

void createUser(db::Connection &con, qint64 companyKey, const QDate &today)
{
    con.exec(QStringLiteral("insert into tblLogin (compAutokey, username1, password1, userType, "
                            "active, lastlogin) values (?, ?, ?, ?, 'Yes', ?)"),
             companyKey, schema::firstUserName, hashPassword(QString()), adminType,
             today.toString(QStringLiteral("yyyy-MM-dd")));
}

SaveOutcome saveCompany(db::Connection &con, const Company &c, const QDate &today)
{
    if (c.name.isEmpty())
        return {SaveResult::NothingToSave};
    if (anyTooLong({c.name, c.address, c.phone, c.email, c.contactName, c.contactPhone}))
        return {SaveResult::TooLong};
    const SaveOutcome out = saveInTransaction(con, [&]() -> SaveOutcome {
        // A new company passes key 0 here, which exempts no row, as new keys start at 1.
        if (companyNameTaken(con, c.name, c.key))
            return {SaveResult::Duplicate};
        if (c.key == 0) {
            const qint64 key = newKey(con, KeyOf::Company);
            con.exec(QStringLiteral("insert into tblCompMain (compAutokey, spare, displayname, address, phone, "
                                    "email, cname, cphone, active) values (?, 12222, ?, ?, ?, ?, ?, ?, ?)"),
                     key, c.name, c.address, c.phone, c.email, c.contactName, c.contactPhone,
                     activeText(c.active));
            // If hashing the password throws, the company row just inserted is undone with it.
            createUser(con, key, today);
            return SaveOutcome::saved(key);
        }
        const int n = con.exec(QStringLiteral("update tblCompMain set displayname=?, address=?, phone=?, "
                                              "email=?, cname=?, cphone=?, active=? where compAutokey=?"),
                               c.name, c.address, c.phone, c.email, c.contactName, c.contactPhone,
                               activeText(c.active), c.key);
        // SQLite counts a matched row even when no value changes, so 0 means that no company has
        // the key.
        if (n == 0)
            return {SaveResult::NotFound};
        return SaveOutcome::saved(c.key);
    });
    // Waits for the commit because the settings store is no part of the transaction: a refused
    // save must leave it untouched. An edited company keeps its settings.
    if (c.key == 0 && out.result == SaveResult::Saved)
        forgetKeptValues(KeyOf::Company, out.key);
    return out;
}

} // namespace masters
