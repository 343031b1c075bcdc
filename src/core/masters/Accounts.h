#pragma once
// Bank accounts (tblAccount): the account list's queries and the editor's
// rules. An account is named everywhere by its display key `AccBank`, the
// bank code in capitals, "-" and the account number.
#include "core/masters/Masters.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace masters {

// One row of the account list.
struct AccountRow {
    qint64 key = 0;
    QString bankCode;
    QString bank;
    QString accNo;
    QString accBank;
    bool active = false;
};

// What the editor holds.
struct AccountEntry {
    QString companyName; // display name of the company chosen in the editor's list
    QString bankCode;
    QString bank;
    QString accNo;
    bool active = true;
};

// "ABC-123" from "abc" and "123".
QString displayKey(const QString &bankCode, const QString &accNo);

// The company's accounts by bank code, all of them or only the active ones.
QList<AccountRow> listAccounts(db::Connection &con, qint64 compKey, bool all);
// Display key and key of every account of the company, active or not, in table order.
QList<QPair<QString, qint64>> accountChoices(db::Connection &con, qint64 compKey);
// The display names of all companies, active or not, in table order.
QStringList companyNames(db::Connection &con);
// The key of the company with that display name (compared without regard to
// case, the first one by key), or nothing when no company has it.
std::optional<qint64> companyKeyByName(db::Connection &con, const QString &name);
// The account with that key, with its company's display name, or nothing.
std::optional<AccountEntry> loadAccount(db::Connection &con, qint64 key);
// True when another account of the company (not `exceptKey`) has that display
// key, compared without regard to case.
bool accountKeyTaken(db::Connection &con, qint64 compKey, const QString &accBank, qint64 exceptKey = 0);

// Stores the editor's entries: a new account (key 0) stamped with `now`
// (date and time), or the account with that key stamped with the date alone.
// A new account's key is above every account key that a row names (newKey,
// the image database's pictures too when `image` is open), and its
// per-account values in the settings store start from their defaults.
// Refuses an entry without company, bank code or account number (Missing),
// a bank code, bank name or account number beyond maxTextLength (TooLong),
// a company name that names no company (UnknownCompany) and a display key
// that another account of the company has (Duplicate). An account that no
// longer exists is NotFound.
SaveOutcome saveAccount(db::Connection &con, qint64 key, const AccountEntry &entry, qint64 userKey,
                        const QDateTime &now = QDateTime::currentDateTime(), db::Connection *image = nullptr);


} // namespace masters
