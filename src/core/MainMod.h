#pragma once
// The database layer's shared procedures: where the main database is, the two
// shared connections, and the account look-ups every form uses.
//
// The main database is found through `database.dat` in the application
// folder; without that file it is `Vellumo.mdb` there, created on first use
// when it does not exist. The data folder (gDataFolder, gDbFolder) is the
// folder that holds the main database file, ending in '/'.
#include "core/DatabaseNames.h"
#include "core/DelimitedItems.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QVariant;
namespace db {
class Connection;
}

// The folder of the program file, or the folder set for tests.
QString applicationFolder();
// Tests point the program at a folder of their own (empty text: the real one).
void setApplicationFolderForTests(const QString &folder);


// The main database path: the last item of database.dat in `appFolder`, a
// relative path being taken from that folder; without database.dat,
// `appFolder`/Vellumo.mdb. Sets gDataFolder and gDbFolder to the folder of
// that path. An empty or unreadable database.dat gives empty text and leaves
// the folder values as they were.
QString GetDBPath(const QString &appFolder);
QString GetDBPath(); // in applicationFolder()

// The key of the main database: the setting "Database"/"password".
QString databasePassword();

// Opens gCon on the main database unless it is open. Without database.dat
// and without the default file, a new database (and the image database
// beside it) is made first. A file that another program keeps locked beyond
// the busy wait gives the busy message with Retry and Cancel. Any other
// failure (a missing, empty or damaged file, a wrong key, a database without
// the register's tables) shows the connection message with the engine's
// words in its details, and ends the program with dialogs::fatalExitCode;
// false when the connection is not open afterwards.
bool OpenCon();
// Opens gImgCon on imData.mdb in the data folder unless it is open; a failure
// shows the image message and the program goes on (false).
bool OpenImageCon();

// The number of the account's most recently entered issued cheque that has
// one (highest CAutokey among rows with amtRec 0 whose cno is a number above
// 0; a row copied without a number is passed over), not the highest number;
// nothing when there is none. Throws db::DbError when the register cannot be
// read.
std::optional<qint64> lastChequeNo(db::Connection &con, qint64 accAutokey);
// A stored cheque number: a whole number, or a text or real that reads as
// one; nothing for an empty or other value.
std::optional<qint64> storedChequeNo(const QVariant &v);
// The same on gCon; 0 when there is none or anything fails.
qint64 GetLastChequeNo(qint64 accAutokey);
// Bank name + " (" + account number + ")" of the current company's
// (gCompAutokey) account with that display key, or "Not Found". Throws db::DbError when the database cannot be read.
QString GetBankAccNo(const QString &accBank);
// The account's bank name, or the key in decimal when the name is empty.
// Throws db::DbError when no account has the key or the database cannot be read.
QString GetBankName(qint64 accAutokey);
// The account's display key (AccBank), or empty text when no account has the key.
// Throws db::DbError when the database cannot be read.
QString GetAccBank(qint64 accAutokey);
// The key of the current company's (gCompAutokey) first account with that
// display key, or 0 when none. Display keys are unique within a company only.
// Throws db::DbError when the database cannot be read.
qint64 GetAccAutokey(const QString &accBank);

// The message of a main database that cannot be opened or read.
inline const QString connectionErrorText = QStringLiteral("Database Connection Error                ")
    + QStringLiteral("\r\n") + QStringLiteral("Please check the Database.dat file");
