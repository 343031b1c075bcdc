/*
 * Reads, checks and saves the bank accounts of a company. Saving ties the parts together: it turns
 * the company name into a key, builds the display key from bank code and account number, makes
 * sure no other account of that company has it, and then inserts or updates. Lookups that find
 * nothing return an empty optional, which the save turns into a result code.
 */
#include "core/masters/Accounts.h"
#include "core/masters/NewKeys.h"

namespace masters {

// Only the bank code is put in upper case; the account number stays as typed: "abc" and "12x" give
// "ABC-12x".
QString displayKey(const QString &bankCode, const QString &accNo)
{
    return bankCode.toUpper() + QLatin1Char('-') + accNo;
}

QList<AccountRow> listAccounts(db::Connection &con, qint64 compKey, bool all)
{
    QList<AccountRow> out;
    // The key as second sort column keeps accounts with the same bank code in a fixed order.
    auto st = con.query(all ? QStringLiteral("select * from tblAccount where compAutokey=? "
                                             "order by bankCode collate NOCASE_U, AccAutokey")
                            : QStringLiteral("select * from tblAccount where active='1' and compAutokey=? "
                                             "order by bankCode collate NOCASE_U, AccAutokey"),
                        compKey);
    while (st.next()) {
        AccountRow r;
        // Values are read by position from `select *`, so this depends on the column order of
        // tblAccount; a column put in before these would shift them.
        r.key = st.value(0).toLongLong();
        r.bankCode = st.text(2);
        r.bank = st.text(3);
        r.accNo = st.text(4);
        r.accBank = st.text(5);
        r.active = yesNo(st.value(6)) == QLatin1String("Yes");
        out << r;
    }
    return out;
}

QList<QPair<QString, qint64>> accountChoices(db::Connection &con, qint64 compKey)
{
    QList<QPair<QString, qint64>> out;
    auto st = con.query(QStringLiteral("select AccBank, AccAutokey from tblAccount where compAutokey=? "
                                       "order by AccAutokey"),
                        compKey);
    while (st.next())
        out.append({st.text(0), st.value(1).toLongLong()});
    return out;
}

QStringList companyNames(db::Connection &con)
{
    QStringList out;
    auto st = con.query(QStringLiteral("select displayname from tblCompMain order by compAutokey"));
    while (st.next())
        out << st.text(0);
    return out;
}

std::optional<qint64> companyKeyByName(db::Connection &con, const QString &name)
{
    // Case is ignored, so several companies may match; the lowest key wins.
    const QVariant v = con.scalar(QStringLiteral("select compAutokey from tblCompMain "
                                                 "where displayname=? collate NOCASE_U "
                                                 "order by compAutokey limit 1"),
                                  name);
    if (!v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

std::optional<AccountEntry> loadAccount(db::Connection &con, qint64 key)
{
    // The inner join means an account whose company row is gone counts as not found.
    auto st = con.query(QStringLiteral("select tblCompMain.displayname, tblAccount.bankCode, tblAccount.Bank, "
                                       "tblAccount.AccNo, tblAccount.active from tblAccount "
                                       "inner join tblCompMain on tblAccount.compAutokey = tblCompMain.compAutokey "
                                       "where tblAccount.AccAutokey=?"),
                        key);
    if (!st.next())
        return std::nullopt;
    AccountEntry e;
    e.companyName = st.text(0);
    e.bankCode = st.text(1);
    e.bank = st.text(2);
    e.accNo = st.text(3);
    e.active = yesNo(st.value(4)) == QLatin1String("Yes");
    return e;
}

// `exceptKey` leaves out the account being edited, so saving it with an unchanged number is no
// clash with itself. The comparison ignores case, and the same display key may exist under another
// company.
bool accountKeyTaken(db::Connection &con, qint64 compKey, const QString &accBank, qint64 exceptKey)
{
    return con
        .scalar(QStringLiteral("select count(*) from tblAccount where compAutokey=? "
                               "and AccBank=? collate NOCASE_U and AccAutokey<>?"),
                compKey, accBank, exceptKey)
        .toLongLong()
        > 0;
}

SaveOutcome saveAccount(db::Connection &con, qint64 key, const AccountEntry &e, qint64 userKey,
                        const QDateTime &now, db::Connection *image)
{
    // The bank's name may be empty; the company, account number and bank code may not. Both checks
    // need no database and run before the transaction.
    if (e.companyName.isEmpty() || e.accNo.isEmpty() || e.bankCode.isEmpty())
        return {SaveResult::Missing};
    if (anyTooLong({e.bankCode, e.bank, e.accNo}))
        return {SaveResult::TooLong};
    // The company lookup, the duplicate check and the write share one transaction, so the write
    // rests on what the checks saw.
    const SaveOutcome out = saveInTransaction(con, [&]() -> SaveOutcome {
        const auto comp = companyKeyByName(con, e.companyName);
        if (!comp)
            return {SaveResult::UnknownCompany};
        const QString code = e.bankCode.toUpper();
        const QString accBank = displayKey(e.bankCode, e.accNo);
        if (accountKeyTaken(con, *comp, accBank, key))
            return {SaveResult::Duplicate};
        const QString active = e.active ? QStringLiteral("1") : QStringLiteral("0");
        // Key 0 stands for a new account; other values name the row to update.
        if (key == 0) {
            const qint64 added = newKey(con, KeyOf::Account, image);
            con.exec(QStringLiteral("insert into tblAccount (AccAutokey, compAutokey, bankCode, Bank, AccNo, "
                                    "AccBank, active, userAutokey, udate) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     added, *comp, code, e.bank, e.accNo, accBank, active, userKey,
                     now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            return SaveOutcome::saved(added);
        }
        // An update can move the account to another company, and it rewrites AccBank so that the
        // display key keeps matching code and number. Here `udate` gets the date alone, while an
        // insert stores the time too.
        const int n = con.exec(QStringLiteral("update tblAccount set compAutokey=?, bankCode=?, Bank=?, "
                                              "AccNo=?, AccBank=?, active=?, userAutokey=?, udate=? "
                                              "where AccAutokey=?"),
                               *comp, code, e.bank, e.accNo, accBank, active, userKey,
                               now.date().toString(QStringLiteral("yyyy-MM-dd")), key);
        // No row changed means that no account has this key, for example because it was deleted
        // while being edited.
        if (n == 0)
            return {SaveResult::NotFound};
        return SaveOutcome::saved(key);
    });
    // Runs after the transaction and only for an account really added, since a refused save has no
    // new key to pass on.
    if (key == 0 && out.result == SaveResult::Saved)
        forgetKeptValues(KeyOf::Account, out.key);
    return out;
}

} // namespace masters
