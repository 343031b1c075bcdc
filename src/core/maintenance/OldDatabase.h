#pragma once
// The older database of the program's previous version, as the data upgrade
// and the design library's copy form see it: a read-only source of whole
// tables (`details`, `Settings`, `det`, `company`). The real one reads a Jet 4
// .mdb file through the helper program (platform/mdb); tests use
// FakeOldDatabase. Rows are filtered here in C++, comparing names without
// regard to case, as the older program's queries did.
#include "core/maintenance/OldValues.h"
#include "platform/process/HelperRun.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace maintenance {

class OldDbError : public std::runtime_error {
public:
    enum class Kind {
        Failed,    // the file cannot be read (missing, wrong password, not a database)
        Damaged,   // the file is damaged: nothing of it may be copied
        Cancelled, // the user cancelled the reading
    };
    explicit OldDbError(const QString &message, Kind kind = Kind::Failed, const QString &detail = QString())
        : std::runtime_error(message.toStdString()), m_message(message), m_kind(kind), m_detail(detail) {}
    QString message() const { return m_message; }
    Kind kind() const { return m_kind; }
    bool cancelled() const { return m_kind == Kind::Cancelled; }
    // What failed in its own words (the reader library's), for a message's details.
    QString detail() const { return m_detail; }

private:
    QString m_message;
    Kind m_kind;
    QString m_detail;
};

// One table as read: its column names and its rows, each with one value per
// column. A value is an invalid QVariant for NULL or empty text, QString,
// qint64, double, mdb::Currency (currency columns, exact ten-thousandths),
// QDateTime (date columns; invalid when the stored number is no date) or
// bool. `types` holds the file's type of each column (mdb::ColumnType).
struct OldTable {
    QString name;
    QStringList columns;
    QList<QVariantList> rows;
    QList<quint8> types{};
    int columnCount() const { return int(columns.size()); }
    // The position of a column (without regard to case), or -1.
    int column(const QString &name) const;
};

class OldDatabase {
public:
    virtual ~OldDatabase() = default;
    // The whole table of that name (compared without case). Throws
    // OldDbError when there is no such table or it cannot be read.
    virtual OldTable table(const QString &name) = 0;
    // The file it reads (for messages).
    virtual QString path() const = 0;
    // How a window waits while a table is read (blocking when empty). A wait
    // that is cancelled makes table() throw a cancelled OldDbError.
    void setWaiter(helper::Waiter wait) { m_wait = std::move(wait); }

protected:
    const helper::Waiter &waiter() const { return m_wait; }

private:
    helper::Waiter m_wait;
};

// A row found by name, with the column count of its table: the older
// layouts are told apart by that count, which is known even without a row.
struct OldRow {
    int columnCount = 0;
    std::optional<QVariantList> values;
};

// Opens the file with its database password: checks that the file is there
// and is a Jet 4 database whose password is `password` (a file without a
// password takes any). Reads nothing else. Throws OldDbError with the reason.
std::shared_ptr<OldDatabase> openOldDatabase(const QString &path, const QString &password);

// How the forms connect (openOldDatabase unless a test put its own).
using OldDatabaseOpener =
    std::function<std::shared_ptr<OldDatabase>(const QString &path, const QString &password)>;
OldDatabaseOpener setOldDatabaseOpener(OldDatabaseOpener opener); // returns the one before
std::shared_ptr<OldDatabase> connectOldDatabase(const QString &path, const QString &password);

// The older program's queries:
// "Select name from details": the design names in the order stored.
QStringList designNames(OldDatabase &db);
// "select * from details where name='...'": the first design of that name.
OldRow findDesign(OldDatabase &db, const QString &name);
// "select * from Settings where settings='...'": the first settings row of that name.
OldRow findSettings(OldDatabase &db, const QString &name);
// "select * from det where bank='...'": the design's cheques in the order stored.
// "select * from company": column 0 of every row (NULL as empty text).
// Both read by position, and first make sure that each position they read
// holds a column of a type the older program can have stored there: text or
// memo for a name, a bank name or a reference; date/time or text for a date;
// a number of any width, currency or text for a key, an amount or a cheque
// number. Anything else (a changed byte of a definition has one column read
// for another, or a yes/no read for an amount) is a damaged file: an
// OldDbError of kind Damaged naming the column in its details.
// chequesOf then takes each of the design's cheques through chequeFromOld
// at three decimals (the most an account keeps): a value that no account
// can take as the file holds it (a column's type byte changed has its bytes
// read as another type) is a damaged file too, naming row and column; no
// cheque is handed on.
// The cheques come as their det rows, each with where it stands in the table.
struct OldCheques : QList<QVariantList> {
    QString table;
    QStringList columns;          // the table's, for messages
    QList<qsizetype> rowNumbers;  // of each row in the table, from 1
};
OldCheques chequesOf(OldDatabase &db, const QString &bank);
QStringList oldPayees(OldDatabase &db);

// The cheques at `decimals` (chequeFromOld), as the copy stores them and the
// grid shows them. At the first value that cannot be taken as the file holds
// it: an OldDbError of kind Damaged whose details name its row and column.
QList<OldCheque> convertCheques(const OldCheques &cheques, int decimals);

} // namespace maintenance
