#include "platform/db/Backup.h"

#include "platform/db/Connection.h"
#include "platform/db/PageCheck.h"

#include <QFile>
#include <QFileInfo>

namespace db {

void copyDatabase(const QString &source, const QString &dest, const QString &key)
{
    if (QFileInfo::exists(dest))
        throw DbError(QStringLiteral("The file exists already: %1").arg(dest));
    try {
        // A read transaction holds the file's shared lock, so no other
        // program can commit while its bytes are copied: the copy is the
        // database as of one moment, and its pages stay encrypted with the
        // same key. (The backup API would decrypt and encrypt every page.)
        Connection from;
        from.open(source, key, Connection::Mode::ReadOnly);
        from.execute(QStringLiteral("BEGIN"));
        from.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        const bool copied = QFile::copy(source, dest);
        from.execute(QStringLiteral("COMMIT"));
        if (!copied)
            throw DbError(QStringLiteral("Cannot copy %1 to %2.").arg(source, dest));
        QFile(dest).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The copy opens with the key.
        Connection to;
        to.open(dest, key, Connection::Mode::ReadOnly);
        to.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    } catch (...) {
        QFile::remove(dest);
        throw;
    }
}

QString firstFault(Connection &con, const QString &path, const QString &key)
{
    if (!key.isEmpty())
        if (const std::optional<QString> fault = firstEncryptedFault(con, path, key))
            return *fault;
    const QString result = con.scalar(QStringLiteral("pragma quick_check(1)")).toString();
    return result == QLatin1String("ok") ? QString() : result;
}

} // namespace db
