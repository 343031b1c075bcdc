#pragma once
// The database layer: one SQLCipher connection, statements with bound
// parameters, rows read by column name or by position.
//
// Every value that comes from outside is bound as a parameter; SQL text is
// only ever built from constants.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class DbError : public std::runtime_error {
public:
    DbError(const QString &message, int code = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_code(code) {}
    QString message() const { return m_message; }
    int code() const { return m_code; }
    // The file is locked by another connection beyond the wait allowed.
    bool busy() const;

private:
    QString m_message;
    int m_code;
};

class Connection;

class Statement {
public:
    Statement() = default;
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement();

    bool isValid() const { return m_stmt != nullptr; }

    // Parameters are numbered from 1, as SQLite numbers them.
    Statement &bind(int index, const QVariant &value);
    Statement &bind(const QString &name, const QVariant &value);
    template <class... Args>
    Statement &bindAll(Args &&...args)
    {
        int i = 1;
        (bind(i++, QVariant::fromValue(std::forward<Args>(args))), ...);
        return *this;
    }
    void reset();

    // Steps to the next row; false when there is none. Throws DbError on failure.
    bool next();
    // Runs a statement that returns no rows; returns the number of rows changed.
    int exec();

    int columnCount() const;
    QString columnName(int i) const;
    int columnIndex(const QString &name) const; // -1 when missing; compared without case
    QVariant value(int i) const;
    QVariant value(const QString &name) const; // throws DbError for an unknown column
    QString text(int i) const { return value(i).toString(); }
    QString text(const QString &name) const { return value(name).toString(); }
    bool isNull(int i) const;
    // The bytes of a column stored as text (UTF-8, valid until the next step
    // or reset), without making a QString; nothing for any other type.
    std::optional<QByteArrayView> storedText(int i) const;

private:
    friend class Connection;
    Statement(Connection *conn, sqlite3_stmt *stmt) : m_conn(conn), m_stmt(stmt) {}
    void check(int rc, const char *what) const;

    Connection *m_conn = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};

class Transaction;

class Connection {
public:
    enum class Mode { OpenExisting, CreateIfMissing, ReadOnly };

    // How long a statement waits for a lock another connection holds (also
    // the first read at opening) before it fails as busy.
    static constexpr int defaultBusyTimeoutMs = 5000;

    Connection() = default;
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens the file. With a non-empty key the file is encrypted with it; an
    // empty key opens a plain file. Fails (DbError) when the file is missing
    // (unless CreateIfMissing), empty, damaged, or the key does not fit, and
    // as busy() when another connection holds it locked beyond the busy
    // timeout. A file that CreateIfMissing makes is readable by its owner only.
    void open(const QString &path, const QString &key, Mode mode = Mode::OpenExisting);
    // The wait for locks of connections opened from now on.
    void setBusyTimeout(int ms) { m_busyTimeoutMs = ms; }
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    // Runs one or more statements that take no parameters.
    void execute(const QString &sql);
    Statement prepare(const QString &sql);

    template <class... Args>
    Statement query(const QString &sql, Args &&...args)
    {
        Statement st = prepare(sql);
        st.bindAll(std::forward<Args>(args)...);
        return st;
    }
    // Prepares, binds and runs a statement without rows; returns the rows changed.
    template <class... Args>
    int exec(const QString &sql, Args &&...args)
    {
        return query(sql, std::forward<Args>(args)...).exec();
    }
    // First column of the first row, or an invalid QVariant when there is no row.
    template <class... Args>
    QVariant scalar(const QString &sql, Args &&...args)
    {
        Statement st = query(sql, std::forward<Args>(args)...);
        return st.next() ? st.value(0) : QVariant();
    }

    qint64 lastInsertId() const;
    int changes() const;
    bool inTransaction() const;
    bool tableExists(const QString &table);
    bool columnExists(const QString &table, const QString &column);
    QStringList columns(const QString &table);

    QString lastErrorMessage() const;
    sqlite3 *handle() const { return m_db; }

private:
    friend class Statement;
    friend class Transaction;
    // A statement failed: inside a transaction guard that ends the
    // transaction (see Transaction).
    void statementFailed(const QString &message, int code);
    // Throws while the guard's transaction has been ended by a failure.
    void checkGuard() const;
    void executeUnguarded(const char *sql);
    // Indexes that use the NOCASE_U collation and were built in another
    // order than the one it compares in now are built again (and the order
    // noted in the file, so that this happens once).
    void rebuildCollatedIndexes();

    sqlite3 *m_db = nullptr;
    QString m_path;
    int m_busyTimeoutMs = defaultBusyTimeoutMs;
    Transaction *m_guard = nullptr;
};

// Begins a transaction; rolls it back on destruction unless committed.
//
// The first statement that fails on the connection while the guard lives
// ends the transaction at once: it is rolled back (the database engine may
// have done so already, for a full disk say), every later statement on the
// connection throws a DbError until the guard goes, and commit() throws too.
// So a caller that catches a failure and goes on can never write outside the
// transaction or commit half of it.
class Transaction {
public:
    explicit Transaction(Connection &conn);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();
    // True once a statement has failed under this guard.
    bool failed() const { return m_failed; }

private:
    friend class Connection;
    Connection &m_conn;
    bool m_done = false;
    bool m_failed = false;
    QString m_error;
    int m_errorCode = 0;
};

// The comparison of names that queries use as COLLATE NOCASE_U, and the
// lists as their order (platform/locale/NameOrder.h): the Unicode
// collation's root order, letter case ignored and accents counted, the same
// under every locale.
int compareNoCase(const QString &a, const QString &b);

} // namespace db
