/*
 * Turns attribute text into data source entries. ExecuteDSN checks the request code, the driver
 * and the attributes in that order, returns the message of the first that fails, and leaves the
 * actual change to the functions in namespace odbc. ExecuteFileDSN splits its own list and calls
 * the installer library directly.
 */
#include "platform/odbc/clsOdbc.h"

#include "platform/odbc/OdbcDsn.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <odbcinst.h>

namespace {

const QString lineBreak = QStringLiteral("\r\n");

} // namespace

QString clsOdbc::driverName(int driver)
{
    switch (driver) {
    case 1: return odbc::sqliteDriverName();
    case 2: return QStringLiteral("SQL Server");
    default: return QString();
    }
}

QString clsOdbc::ExecuteDSN(int request, int driver, const QString &attributes)
{
    if (request < odbc::AddDsn || request > odbc::RemoveSysDsn)
        return QStringLiteral("Invalid DSN type");
    // The driver is settled for remove requests too, although only a write uses it: an unknown
    // number ends the call before anything is removed.
    QString name;
    if (driver != 0) {
        name = driverName(driver);
        if (name.isEmpty())
            return QStringLiteral("Unknow Driver") + lineBreak
                + QStringLiteral("You need specific a correct driver");
    } else {
        name = m_driverName;
        if (name.isEmpty())
            return QStringLiteral("You need first initialize ODBC_DRIVER_NAME");
    }
    QString attrs = attributes;
    if (attrs.isEmpty()) {
        attrs = m_attributes;
        if (attrs.isEmpty())
            return QStringLiteral("You need first initialize ODBC_ATTRIBUTES");
    }

    const QString failed = QStringLiteral("Error: ") + lineBreak + QStringLiteral("Invalid attributes")
        + lineBreak;
    QString dsn;
    QList<QPair<QString, QString>> pairs;
    // "DSN=Main\0Database=/a.db\0\0" gives the name Main and one pair; skipping empty parts
    // absorbs the closing NULs.
    for (const QString &part : attrs.split(QChar(0), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        // Zero means an empty key and -1 no "=" at all; either refuses the whole text before
        // anything is written.
        if (eq <= 0)
            return failed;
        const QString key = part.left(eq).trimmed();
        const QString value = part.mid(eq + 1).trimmed();
        // DSN names the section, so it stays out of the pairs; if it is repeated, the last one
        // counts.
        if (key.compare(QLatin1String("DSN"), Qt::CaseInsensitive) == 0)
            dsn = value;
        else
            pairs.append({key, value});
    }
    if (dsn.isEmpty())
        return failed;
    // This relies on the order of the request codes: 4 to 6 are the system ones.
    const bool system = request >= odbc::AddSysDsn;
    bool ok = false;
    switch (request) {
    case odbc::RemoveDsn:
    case odbc::RemoveSysDsn:
        ok = odbc::removeDataSource(dsn, system);
        break;
    default:
        ok = odbc::writeDataSource(dsn, name, pairs, system);
        break;
    }
    return ok ? QString() : failed;
}

QString clsOdbc::ExecuteFileDSN(const QString &fileName, int driver, const QString &pairs)
{
    const QByteArray file = fileName.toUtf8();
    SQLWriteFileDSN(file.constData(), "ODBC", "DRIVER", driverName(driver).toUtf8().constData());
    // Only the first "=" splits a part, and nothing is trimmed: "A=1|B|C=x=y" writes A as "1" and
    // C as "x=y".
    for (const QString &part : pairs.split(QLatin1Char('|'))) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        SQLWriteFileDSN(file.constData(), "ODBC", part.left(eq).toUtf8().constData(),
                        part.mid(eq + 1).toUtf8().constData());
    }
    return QString();
}
