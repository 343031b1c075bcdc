#pragma once
// The layout of the main database and of the image database.
//
// Column order is binding: several readers and writers reach columns by
// position. Keys are INTEGER PRIMARY KEY AUTOINCREMENT, dates are ISO text,
// amounts REAL. Older files lack the parts that the start-up upgrades add
// (core/Upgrades.h); each such column or table carries its part here.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace schema {

// The parts of the schema that an older file may lack.
enum Part : unsigned {
    NoParts = 0,
    StatusColumn = 1,        // tblChequeDet.status
    SecColumn = 2,           // tblChequeDet.sec
    SymbolColumns = 4,       // tblBankSettings.symbol, curname, block
    VoucherDetailTables = 8, // tblPVDet, tblRVDet
    ArColumns = 16,          // tblBankSettings.ar1, ar2
    AllParts = 31,
};
using Parts = unsigned;

struct Column {
    const char *name;
    const char *type; // SQL type with its constraints
    Part part = NoParts; // NoParts: present in every file
};

struct Table {
    const char *name;
    std::vector<Column> columns;
    Part part = NoParts;
};

inline constexpr const char *keyType = "INTEGER PRIMARY KEY AUTOINCREMENT";

// Every table of the main database (design library included), in creation order.
const std::vector<Table> &mainTables();
// The one table of the image database.
const std::vector<Table> &imageTables();
// The table of that name (compared without case), or nullptr.
const Table *findTable(const QString &name);
const Column *findColumn(const Table &table, const QString &name);

// "CREATE TABLE name (...)" with the columns that belong to `parts`.
QString createStatement(const Table &table, Parts parts = AllParts);
// "ALTER TABLE table ADD COLUMN name type" for one column of a part.
QString addColumnStatement(const Table &table, const Column &column);

// True when the database holds the tables that every main database of the
// program has had (companies, users, the register): a file without them is
// no database of ours, and nothing is upgraded into it.
bool isMainDatabase(db::Connection &con);

// Creates the tables (of `parts`) on an open connection, with the voucher
// and register indexes. The caller holds the transaction.
void createMainTables(db::Connection &con, Parts parts = AllParts);

// Adds the register's indexes that a file made before them lacks (the
// register reads tblChequeDet by company with cheque date, entry date and
// number). Throws db::DbError when they cannot be made.
void createIndexes(db::Connection &con);

// The register's sums per company, account, user, payee and month of
// cheque date (tblChequeSums), and the same over every payee by month
// (tblChequeAccountSums) and by year (tblChequeYearSums): issued and received
// in thousandths, and the number of rows, which the brought-forward figures
// read in place of every earlier cheque. Triggers on tblChequeDet keep them in the transaction of every
// insert, change and delete. A file that lacks them, or part of them, gets
// them made from its rows, in a transaction of its own unless the caller
// holds one. Rows dated 2000-01-01 (security cheques) and rows without a
// date are left out. Each of the three is indexed by account as well, for
// the key of a new account; a file whose sums lack only those indexes gets
// them and keeps its sums as they are. Throws db::DbError when they cannot
// be made.
void createChequeSums(db::Connection &con);

// Triggers that refuse a row naming a company or an account the database
// does not hold: a cheque (tblChequeDet, added or moved to another account
// or company), a design (tblBankDetails) and an account's settings
// (tblBankSettings). Key 0 (or none) names no account or company and
// passes, as the settings template (AccAutokey 0) does: no later account or
// company gets that key. The refusal ends the
// statement with `missingCompanyText` or `missingAccountText`, and the
// writer's transaction stores nothing. Whatever a window still shows, a
// key that a restore took away never gets rows that a later account of the
// same key would find. A file that lacks them gets them, in a transaction
// of its own unless the caller holds one; so does one whose guards are of
// an older form (each such guard is made anew), while a file whose guards
// are current is left as it is. Throws db::DbError when they cannot be made.
void createKeyGuards(db::Connection &con);
// The names of those triggers.
QStringList keyGuardNames();

inline const QString missingAccountText = QStringLiteral(
    "The bank account is no longer in the database (the data may have been restored from a backup). "
    "Nothing was saved: please choose the account again.");
inline const QString missingCompanyText = QStringLiteral(
    "The company is no longer in the database (the data may have been restored from a backup). "
    "Nothing was saved: please log in again.");

// The refusal of a key guard that `error` carries, or nothing.
std::optional<QString> keyGuardRefusal(const db::DbError &error);

// True when tblAccount holds the account.
bool accountExists(db::Connection &con, qint64 accAutokey);

// The unique indexes that keep voucher numbers from repeating within a
// company and a cheque from having two vouchers of one kind.
struct Index {
    const char *name;
    const char *table;
    const char *columns;
};
const std::vector<Index> &voucherIndexes();
QString createIndexStatement(const Index &index);

// The rows a new main database starts with: the template settings row
// (BSAutokey 1), the company "Default Company" and its first user "Admin"
// whose password is empty, and the design library's printer series. The caller holds the transaction.
// `adminHash`, when given, is a hash of the empty password made earlier
// (hashPassword), stored in place of a new one.
void addStartRows(db::Connection &con, const QString &adminHash = QString());

inline const QString defaultCompanyName = QStringLiteral("Default Company");
// The first user of every new company, "Default Company" included.
inline const QString firstUserName = QStringLiteral("Admin");

// Makes a new main database file keyed with `key`, holding every table and
// the start rows. The file is built under a temporary name beside `path` and
// put in place only when complete. Never replaces an existing file. Throws
// db::DbError on failure, leaving no file behind.
void createMainDatabase(const QString &path, const QString &key);
// Makes a new image database file (not keyed) with its table; same rules.
void createImageDatabase(const QString &path);

} // namespace schema
