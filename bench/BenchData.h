#pragma once
// The data a benchmark's rows stand on, made as the program makes it: a new
// database's tables and start rows (the settings template, "Default
// Company" with its user "Admin", the standard series), other companies
// through the company editor's save, and bank accounts through the account
// editor's save. Every company and account that a benchmark's rows name is
// then in its database, as the database's key guards require of every row.
#include "core/Schema.h"
#include "core/masters/Accounts.h"
#include "core/masters/Companies.h"
#include "platform/db/Connection.h"
#include "platform/settings/Settings.h"

#include <QString>
#include <QTemporaryDir>
#include <stdexcept>
#include <string>

namespace bench {

// A benchmark that has no settings store of its own keeps the program's
// settings (an account's, which saving an account clears) in a folder of
// its own, never in the user's.
inline void keepSettingsApart()
{
    const QString current = settings::storeFolder();
    settings::setStoreFolder(QString());
    if (current != settings::storeFolder()) {
        settings::setStoreFolder(current); // the benchmark's own store already
        return;
    }
    static QTemporaryDir folder;
    if (!folder.isValid())
        throw std::runtime_error("no folder for the settings store");
    settings::setStoreFolder(folder.path());
}

// The tables and start rows of a new database, on an open connection, in one
// transaction. The first company, "Default Company", has key 1, and its user
// "Admin" key 1.
inline void makeNewDatabase(db::Connection &con)
{
    db::Transaction tx(con);
    schema::createMainTables(con);
    schema::addStartRows(con);
    tx.commit();
}

inline std::string savedOrWhy(const masters::SaveOutcome &out)
{
    return "result " + std::to_string(int(out.result)) + (out.error.isEmpty() ? "" : ": " + out.error.toStdString());
}

// Adds a company (with its user "Admin") as the company editor does; its key.
inline qint64 addCompany(db::Connection &con, const QString &name)
{
    masters::Company c;
    c.name = name;
    c.active = true;
    const masters::SaveOutcome out = masters::saveCompany(con, c);
    if (out.result != masters::SaveResult::Saved)
        throw std::runtime_error("the company " + name.toStdString() + " was not saved: " + savedOrWhy(out));
    return out.key;
}

// Adds a bank account of the company named `companyName` as the account
// editor does: its display key is the bank code in capitals, "-" and the
// account number. Its key.
inline qint64 addAccount(db::Connection &con, const QString &companyName, const QString &bankCode,
                         const QString &accNo, qint64 userKey = 1)
{
    keepSettingsApart();
    masters::AccountEntry e;
    e.companyName = companyName;
    e.bankCode = bankCode;
    e.bank = bankCode + QStringLiteral(" Bank");
    e.accNo = accNo;
    e.active = true;
    const masters::SaveOutcome out = masters::saveAccount(con, 0, e, userKey);
    if (out.result != masters::SaveResult::Saved)
        throw std::runtime_error("the account " + masters::displayKey(bankCode, accNo).toStdString() +
                                 " was not saved: " + savedOrWhy(out));
    return out.key;
}

} // namespace bench
