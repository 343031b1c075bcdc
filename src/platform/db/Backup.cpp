#include "platform/db/Backup.h"

#include "platform/db/Connection.h"

#include <QFile>
#include <QFileInfo>
#include <sqlcipher/sqlite3.h>

namespace db {

void copyDatabase(const QString &source, const QString &dest, const QString &key)
{
    if (QFileInfo::exists(dest))
        throw DbError(QStringLiteral("The file exists already: %1").arg(dest));
    auto removeDest = [&] {
        QFile::remove(dest);
        QFile::remove(dest + QStringLiteral("-journal"));
    };
    try {
        Connection from;
        from.open(source, key, Connection::Mode::ReadOnly);
        Connection to;
        to.open(dest, key, Connection::Mode::CreateIfMissing);
        sqlite3_backup *backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
        if (!backup)
            throw DbError(QStringLiteral("Cannot copy %1: %2").arg(source, to.lastErrorMessage()));
        const int step = sqlite3_backup_step(backup, -1);
        const int finish = sqlite3_backup_finish(backup);
        if (step != SQLITE_DONE || finish != SQLITE_OK)
            throw DbError(QStringLiteral("Cannot copy %1: %2").arg(source, to.lastErrorMessage()),
                          step != SQLITE_DONE ? step : finish);
        to.close();
    } catch (...) {
        removeDest();
        throw;
    }
}

QString firstFault(Connection &con)
{
    const QString result = con.scalar(QStringLiteral("pragma quick_check(1)")).toString();
    return result == QLatin1String("ok") ? QString() : result;
}

} // namespace db
