#include "platform/db/Connection.h"

#include "platform/locale/NameOrder.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlcipher/sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace db {

namespace {

// Compares the texts where SQLite holds them (a sort of many rows calls it
// for every pair it compares: no copies).
int collateNoCase(void *, int len1, const void *s1, int len2, const void *s2)
{
    const QStringView a(static_cast<const char16_t *>(s1), len1 / 2);
    const QStringView b(static_cast<const char16_t *>(s2), len2 / 2);
    return nameorder::compare(a, b);
}

// Where a database notes the order in which its indexes of NOCASE_U were
// built: one row, the collation's name and the order's version.
const QString collationTable = QStringLiteral("vellumoCollation");

// Identifiers that have to be spliced into SQL (table and column names from
// our own fixed lists) are checked before use.
QString checkedIdentifier(const QString &name)
{
    static const QRegularExpression ok(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!ok.match(name).hasMatch())
        throw DbError(QStringLiteral("Invalid name: %1").arg(name));
    return name;
}

} // namespace

int compareNoCase(const QString &a, const QString &b) { return nameorder::compare(a, b); }

bool DbError::busy() const { return m_code == SQLITE_BUSY || m_code == SQLITE_LOCKED; }

// ---------------------------------------------------------------- Statement

Statement::Statement(Statement &&other) noexcept
    : m_conn(other.m_conn), m_stmt(other.m_stmt)
{
    other.m_stmt = nullptr;
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        m_conn = other.m_conn;
        m_stmt = other.m_stmt;
        other.m_stmt = nullptr;
    }
    return *this;
}

Statement::~Statement()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

void Statement::check(int rc, const char *what) const
{
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return;
    const QString message = QStringLiteral("%1: %2").arg(QLatin1String(what),
                                                         m_conn ? m_conn->lastErrorMessage() : QString());
    if (m_conn)
        m_conn->statementFailed(message, rc);
    throw DbError(message, rc);
}

Statement &Statement::bind(int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(m_stmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob64(m_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    check(rc, "bind");
    return *this;
}

Statement &Statement::bind(const QString &name, const QVariant &value)
{
    const int index = sqlite3_bind_parameter_index(m_stmt, name.toUtf8().constData());
    if (index == 0)
        throw DbError(QStringLiteral("Unknown parameter %1").arg(name));
    return bind(index, value);
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

bool Statement::next()
{
    if (m_conn)
        m_conn->checkGuard();
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3_reset(m_stmt);
    check(rc, "step");
    return false;
}

int Statement::exec()
{
    while (next()) {
    }
    return m_conn ? m_conn->changes() : 0;
}

int Statement::columnCount() const { return sqlite3_column_count(m_stmt); }

QString Statement::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

int Statement::columnIndex(const QString &name) const
{
    const int n = columnCount();
    for (int i = 0; i < n; ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Statement::isNull(int i) const { return sqlite3_column_type(m_stmt, i) == SQLITE_NULL; }

std::optional<QByteArrayView> Statement::storedText(int i) const
{
    // The column's value read once (a column out of range reads as NULL):
    // each sqlite3_column_ call looks the column up again. A connection is
    // used by one thread at a time, so the value need not be protected.
    sqlite3_value *v = sqlite3_column_value(m_stmt, i);
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return std::nullopt;
    const auto *data = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QByteArrayView(data, sqlite3_value_bytes(v));
}

QVariant Statement::value(int i) const
{
    if (i < 0 || i >= columnCount())
        throw DbError(QStringLiteral("Column %1 out of range").arg(i));
    sqlite3_value *v = sqlite3_column_value(m_stmt, i); // read once, as in storedText
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_BLOB: {
        const void *data = sqlite3_value_blob(v);
        const int size = sqlite3_value_bytes(v);
        return QVariant(QByteArray(static_cast<const char *>(data), size));
    }
    case SQLITE_TEXT: {
        const auto *data = reinterpret_cast<const char *>(sqlite3_value_text(v));
        const int size = sqlite3_value_bytes(v);
        return QVariant(QString::fromUtf8(data, size));
    }
    default:
        return QVariant();
    }
}

QVariant Statement::value(const QString &name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Unknown column %1").arg(name));
    return value(i);
}

// --------------------------------------------------------------- Connection

Connection::~Connection() { close(); }

void Connection::open(const QString &path, const QString &key, Mode mode)
{
    close();
    if (path.isEmpty())
        throw DbError(QStringLiteral("No database file named"));
    const QFileInfo info(path);
    if (mode != Mode::CreateIfMissing && !info.isFile())
        throw DbError(QStringLiteral("Database file not found: %1").arg(path));
    // An empty file would open as a database without tables.
    if (mode != Mode::CreateIfMissing && info.size() == 0)
        throw DbError(QStringLiteral("The file is empty, not a database: %1").arg(path));
    if (mode == Mode::CreateIfMissing && !info.exists()) {
        // The engine would make the file readable by every user; its
        // journals take the file's own mode.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd < 0 && errno != EEXIST)
            throw DbError(QStringLiteral("Cannot create %1: %2").arg(path, QString::fromLocal8Bit(strerror(errno))));
        if (fd >= 0)
            ::close(fd);
    }

    // A connection is used by one thread at a time (a worker opens its own),
    // so the engine need not lock it for every call.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case Mode::OpenExisting: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::CreateIfMissing: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    }
    sqlite3 *handle = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
    auto fail = [&](const QString &what) {
        const QString msg = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString();
        if (handle)
            sqlite3_close(handle);
        throw DbError(QStringLiteral("%1: %2").arg(what, msg), rc);
    };
    if (rc != SQLITE_OK)
        fail(QStringLiteral("Cannot open %1").arg(path));
    // Before the first read: another program may be writing to the file.
    sqlite3_busy_timeout(handle, m_busyTimeoutMs);
    if (!key.isEmpty()) {
        const QByteArray k = key.toUtf8();
        rc = sqlite3_key(handle, k.constData(), int(k.size()));
        if (rc != SQLITE_OK)
            fail(QStringLiteral("Cannot key %1").arg(path));
    }
    // The first read shows whether the file is a database and the key fits.
    rc = sqlite3_exec(handle, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(QStringLiteral("Cannot read %1").arg(path));
    sqlite3_extended_result_codes(handle, 0);
    rc = sqlite3_create_collation_v2(handle, "NOCASE_U", SQLITE_UTF16_ALIGNED, nullptr,
                                     collateNoCase, nullptr);
    if (rc != SQLITE_OK)
        fail(QStringLiteral("Cannot register collation"));
    m_db = handle;
    m_path = path;
    execute(QStringLiteral("pragma foreign_keys = off"));
    // Each page read from the file is decrypted; the default 2 MB cache is
    // smaller than a month of a busy register with its indexes and its
    // brought-forward sums, so a refresh would decrypt every page again.
    execute(QStringLiteral("pragma cache_size = -16384"));
    if (mode != Mode::ReadOnly) {
        try {
            rebuildCollatedIndexes();
        } catch (const DbError &) {
            close();
            throw;
        }
    }
}

void Connection::rebuildCollatedIndexes()
{
    // Nothing of the file uses the collation (the usual case): one look at
    // the schema, which the first read has loaded.
    if (scalar(QStringLiteral("select count(*) from sqlite_master where sql like '%nocase\\_u%' escape '\\'"))
            .toLongLong()
        == 0)
        return;
    const QString current = nameorder::version();
    const QString marker = QStringLiteral("select version from %1 where name = 'NOCASE_U'").arg(collationTable);
    if (tableExists(collationTable) && scalar(marker).toString() == current)
        return;
    // Built in another order (before the order was noted, or by another
    // version of the collation): a search would look for a name where this
    // order puts it and not find it there. Built again, once.
    Transaction tx(*this);
    execute(QStringLiteral("reindex NOCASE_U"));
    execute(QStringLiteral("create table if not exists %1 (name TEXT PRIMARY KEY, version TEXT)").arg(collationTable));
    exec(QStringLiteral("insert or replace into %1 (name, version) values ('NOCASE_U', ?)").arg(collationTable),
         current);
    tx.commit();
}

void Connection::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_path.clear();
}

QString Connection::lastErrorMessage() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("not open");
}

void Connection::execute(const QString &sql)
{
    if (!m_db)
        throw DbError(QStringLiteral("The database is not open"));
    checkGuard();
    char *err = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : lastErrorMessage();
        sqlite3_free(err);
        statementFailed(msg, rc);
        throw DbError(msg, rc);
    }
}

void Connection::executeUnguarded(const char *sql)
{
    if (!m_db)
        throw DbError(QStringLiteral("The database is not open"));
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(lastErrorMessage(), rc);
}

Statement Connection::prepare(const QString &sql)
{
    if (!m_db)
        throw DbError(QStringLiteral("The database is not open"));
    checkGuard();
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = lastErrorMessage();
        statementFailed(msg, rc);
        throw DbError(msg, rc);
    }
    return Statement(this, stmt);
}

void Connection::statementFailed(const QString &message, int code)
{
    if (!m_guard || m_guard->m_failed)
        return;
    m_guard->m_failed = true;
    m_guard->m_error = message;
    m_guard->m_errorCode = code;
    // The engine rolls some failures back by itself (a full disk, say) and
    // leaves others to the caller; either way nothing of it may stay.
    if (m_db && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
}

void Connection::checkGuard() const
{
    if (m_guard && m_guard->m_failed)
        throw DbError(QStringLiteral("The transaction was ended by an earlier error: %1").arg(m_guard->m_error),
                      m_guard->m_errorCode);
}

qint64 Connection::lastInsertId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }
int Connection::changes() const { return m_db ? sqlite3_changes(m_db) : 0; }
bool Connection::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

bool Connection::tableExists(const QString &table)
{
    return scalar(QStringLiteral("select count(*) from sqlite_master where type='table' "
                                 "and name=? collate nocase"),
                  table)
               .toLongLong()
        > 0;
}

QStringList Connection::columns(const QString &table)
{
    QStringList out;
    Statement st = prepare(QStringLiteral("pragma table_info(\"%1\")").arg(checkedIdentifier(table)));
    while (st.next())
        out << st.text(1);
    return out;
}

bool Connection::columnExists(const QString &table, const QString &column)
{
    const QStringList cols = columns(table);
    return std::any_of(cols.begin(), cols.end(), [&](const QString &c) {
        return c.compare(column, Qt::CaseInsensitive) == 0;
    });
}

// -------------------------------------------------------------- Transaction

Transaction::Transaction(Connection &conn) : m_conn(conn)
{
    m_conn.execute(QStringLiteral("begin immediate"));
    m_conn.m_guard = this;
}

Transaction::~Transaction()
{
    if (!m_done && m_conn.m_db && !sqlite3_get_autocommit(m_conn.m_db))
        sqlite3_exec(m_conn.m_db, "rollback", nullptr, nullptr, nullptr);
    if (m_conn.m_guard == this)
        m_conn.m_guard = nullptr;
}

void Transaction::commit()
{
    m_conn.checkGuard();
    try {
        m_conn.executeUnguarded("commit");
    } catch (const DbError &e) {
        // Left to the destructor to roll back.
        m_failed = true;
        m_error = e.message();
        m_errorCode = e.code();
        throw;
    }
    m_done = true;
    if (m_conn.m_guard == this)
        m_conn.m_guard = nullptr;
}

} // namespace db
