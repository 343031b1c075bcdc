#pragma once
// The ODBC data source of the main database, written as a per-user data
// source through unixODBC's installer library for the SQLite3 driver.
#include <QList>
#include <QPair>
#include <QString>

namespace odbc {

// Request codes of the installer (as SQLConfigDataSource numbers them).
enum Request {
    AddDsn = 1, ConfigDsn = 2, RemoveDsn = 3,
    AddSysDsn = 4, ConfigSysDsn = 5, RemoveSysDsn = 6,
};

// The installed driver for SQLite 3 files as the installer lists it
// ("SQLite3" when the list holds nothing better).
QString sqliteDriverName();

// Writes (or replaces) a data source in the user's or the system's ODBC
// configuration: [dsn] Driver=driver, then the pairs in order. False on failure.
bool writeDataSource(const QString &dsn, const QString &driver,
                     const QList<QPair<QString, QString>> &pairs, bool system = false);
bool removeDataSource(const QString &dsn, bool system = false);

// Registers the data source `name` for the database file at `path` (user
// "Admin" when `user` is empty). Every add or configure request writes a
// per-user data source; the remove requests remove it. The password is not
// used: the data source never holds a secret. The result may be ignored.
bool CreateDSN(int request, const QString &name, const QString &path, const QString &user,
               const QString &password);

} // namespace odbc
