#pragma once
// What the cheque screen reads from the databases: the accounts with a
// design, an account's design and settings rows, its title text, its cheque
// picture and the payee names. Every function throws db::DbError when the
// database cannot be read.
#include "core/entry/AccountSettings.h"
#include "core/entry/ScreenLayout.h"
#include "platform/db/Connection.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace entry {

struct AccountItem {
    qint64 accAutokey = 0;
    QString accBank; // display key
    bool operator==(const AccountItem &) const = default;
};

// The company's active accounts that have a design row, in ascending order
// of their display key (letter case ignored), one entry per design row.
QList<AccountItem> designedAccounts(db::Connection &con, qint64 compAutokey);

// The design row of the account (the first one), or nothing.
std::optional<DesignLayout> readDesign(db::Connection &con, qint64 accAutokey);

// The settings row of the account (the first one), or nothing.
std::optional<BankSettingsRow> readBankSettings(db::Connection &con, qint64 accAutokey);
// The template row (BSAutokey 1), or nothing.
std::optional<BankSettingsRow> readTemplateSettings(db::Connection &con);

// The account's bank name, a blank and its number in parentheses; "Not
// Found" when no account has the key.
QString bankAccNoOf(db::Connection &con, qint64 accAutokey);

// The key of the company's first account with that display key (letter case
// ignored), or 0.
qint64 accountKeyInCompany(db::Connection &con, const QString &accBank, qint64 compAutokey);

// The bytes of the account's first stored cheque picture (image database),
// or nothing when it has none.
std::optional<QByteArray> bankImageBytes(db::Connection &imgCon, qint64 accAutokey);

} // namespace entry
