#pragma once
// Companies (tblCompMain) and the first user that every new company gets.
#include "core/masters/Masters.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace masters {

struct Company {
    qint64 key = 0; // compAutokey; 0 for a company not stored yet
    QString name;   // displayname
    QString address;
    QString phone;
    QString email;
    QString contactName;
    QString contactPhone;
    bool active = false;
};

// Every company, active or not, in table order ("Select * from tblcompMain").
QList<Company> listCompanies(db::Connection &con);
// The company with that key, or nothing.
std::optional<Company> loadCompany(db::Connection &con, qint64 key);
// True when a company other than `exceptKey` has that display name, compared
// without regard to case (as log-in finds companies).
bool companyNameTaken(db::Connection &con, const QString &name, qint64 exceptKey = 0);

// Adds the first user of the company with that key: "Admin", type "Admin",
// an empty password (hashed), active "Yes", last login `today`. For a caller
// that holds the transaction the company is added in. Throws db::DbError, or
// std::runtime_error when the hash cannot be made.
void createUser(db::Connection &con, qint64 companyKey, const QDate &today = QDate::currentDate());

// Stores the company: a new one (key 0) together with its first user
// "Admin" (type "Admin", empty password, last login `today`) in one
// transaction, under a key above every company key that a row names
// (newKey), an existing one by its key (its first user is left alone).
// An empty name stores nothing (NothingToSave); a text beyond maxTextLength
// is refused (TooLong), and so is a name that another company has (Duplicate).
SaveOutcome saveCompany(db::Connection &con, const Company &company,
                        const QDate &today = QDate::currentDate());

} // namespace masters
