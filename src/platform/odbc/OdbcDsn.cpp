/*
 * Edits ODBC data sources through unixODBC's installer calls. writeDataSource and removeDataSource
 * check their text before the configuration mode is touched, then hold a ConfigMode object so that
 * their installer calls reach the wanted configuration. CreateDSN sits on top and turns a request
 * code into one call of either, looking up the driver name afresh for each write.
 */
#include "platform/odbc/OdbcDsn.h"

#include <QByteArray>
#include <QStringList>
#include <odbcinst.h>

namespace odbc {

namespace {

const char *const iniFile = "odbc.ini";

// Sets the installer's configuration mode for one call and puts it back.
class ConfigMode {
public:
    explicit ConfigMode(bool system)
    {
        // The old mode is read before the new one is set, because the destructor puts it back on
        // every way out of the caller.
        SQLGetConfigMode(&m_old);
        SQLSetConfigMode(system ? ODBC_SYSTEM_DSN : ODBC_USER_DSN);
    }
    ~ConfigMode() { SQLSetConfigMode(m_old); }
    ConfigMode(const ConfigMode &) = delete;
    ConfigMode &operator=(const ConfigMode &) = delete;

private:
    UWORD m_old = ODBC_BOTH_DSN;
};

bool validName(const QString &s)
{
    // A bracket could end the [name] header early, a line break would start a new entry, and a NUL
    // would cut the C string short.
    return !s.isEmpty() && !s.contains(QLatin1Char('[')) && !s.contains(QLatin1Char(']'))
        && !s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r'))
        && !s.contains(QChar(0));
}

bool validValue(const QString &s)
{
    return !s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r')) && !s.contains(QChar(0));
}

} // namespace

QString sqliteDriverName()
{
    QByteArray buf(16 * 1024, '\0');
    WORD used = 0;
    QStringList drivers;
    if (SQLGetInstalledDrivers(buf.data(), WORD(buf.size() - 1), &used)) {
        // The names lie one after another, each ended by a NUL, and an empty name ends the list:
        // "A\0B\0\0" gives A and B.
        const char *p = buf.constData();
        while (*p && p < buf.constData() + buf.size()) {
            drivers << QString::fromLocal8Bit(p);
            p += qstrlen(p) + 1;
        }
    }
    // An exact match anywhere in the list wins over a longer name that merely contains "SQLite3".
    for (const QString &d : drivers)
        if (d.compare(QLatin1String("SQLite3"), Qt::CaseInsensitive) == 0)
            return d;
    for (const QString &d : drivers)
        if (d.contains(QLatin1String("SQLite3"), Qt::CaseInsensitive))
            return d;
    return QStringLiteral("SQLite3");
}

bool writeDataSource(const QString &dsn, const QString &driver,
                     const QList<QPair<QString, QString>> &pairs, bool system)
{
    if (!validName(dsn) || !validName(driver))
        return false;
    // Every pair is checked before the first write, so a bad one leaves the configuration as it
    // was.
    for (const auto &p : pairs)
        if (!validName(p.first) || p.first.contains(QLatin1Char('=')) || !validValue(p.second))
            return false;
    ConfigMode mode(system);
    const QByteArray name = dsn.toUtf8();
    // This replaces an existing section of that name, so it must come before the pairs.
    if (!SQLWriteDSNToIni(name.constData(), driver.toUtf8().constData()))
        return false;
    bool ok = true;
    // The call stands before "&& ok" so that later pairs are still written after one fails.
    for (const auto &p : pairs)
        ok = SQLWritePrivateProfileString(name.constData(), p.first.toUtf8().constData(),
                                          p.second.toUtf8().constData(), iniFile)
            && ok;
    return ok;
}

bool removeDataSource(const QString &dsn, bool system)
{
    if (!validName(dsn))
        return false;
    ConfigMode mode(system);
    return SQLRemoveDSNFromIni(dsn.toUtf8().constData());
}

bool CreateDSN(int request, const QString &name, const QString &path, const QString &user,
               const QString &password)
{
    Q_UNUSED(password);
    switch (request) {
    case AddDsn:
    case ConfigDsn:
    case AddSysDsn:
    case ConfigSysDsn:
        return writeDataSource(name, sqliteDriverName(),
                               {{QStringLiteral("Description"),
                                 QStringLiteral("Vellumo Database (") + path + QLatin1Char(')')},
                                {QStringLiteral("Database"), path},
                                {QStringLiteral("UID"), user.isEmpty() ? QStringLiteral("Admin") : user}});
    case RemoveDsn:
    case RemoveSysDsn:
        return removeDataSource(name);
    default:
        return false;
    }
}

} // namespace odbc
