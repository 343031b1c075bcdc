#include "core/maintenance/Backup.h"

#include "core/MainMod.h"
#include "core/Schema.h"
#include "platform/db/Backup.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace maintenance {

namespace {

QString canonical(const QString &path)
{
    const QFileInfo info(path);
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : c;
}

// A rename that replaces an existing target in one step.
void renameOver(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw BackupError(QStringLiteral("Cannot rename %1 to %2: %3")
                              .arg(from, to, QString::fromLocal8Bit(std::strerror(errno))));
}

// A temporary name in the target's folder that no file has.
QString tempBeside(const QString &target)
{
    const QFileInfo info(target);
    for (int i = 0;; ++i) {
        const QString name = info.dir().filePath(QStringLiteral(".%1.part%2").arg(info.fileName()).arg(i));
        if (!QFileInfo::exists(name) && !QFileInfo::exists(name + QStringLiteral("-journal")))
            return name;
    }
}

// Renames done one after the other; undo() takes back those done, the last
// first, so that a failure part-way leaves the files as they were.
class Renames {
public:
    explicit Renames(std::function<void(int)> before = {}) : m_before(std::move(before)) {}

    void step(const QString &from, const QString &to)
    {
        if (m_before)
            m_before(int(m_done.size()) + 1);
        renameOver(from, to);
        m_done.emplace_back(from, to);
    }
    void undo()
    {
        for (auto it = m_done.rbegin(); it != m_done.rend(); ++it)
            std::rename(QFile::encodeName(it->second).constData(), QFile::encodeName(it->first).constData());
        m_done.clear();
    }

private:
    std::function<void(int)> m_before;
    std::vector<std::pair<QString, QString>> m_done;
};

// A failure of any kind as the reason a backup or restore did not happen.
BackupError reasonOf(const std::exception &e)
{
    if (const auto *b = dynamic_cast<const BackupError *>(&e))
        return *b;
    if (const auto *d = dynamic_cast<const db::DbError *>(&e))
        return BackupError(d->message());
    return BackupError(QString::fromLocal8Bit(e.what()));
}

QString datedName(const QString &live, const QDateTime &when)
{
    const QFileInfo info(live);
    const QString stamp = when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    for (int i = 0;; ++i) {
        const QString name = info.dir().filePath(QStringLiteral("%1-%2%3%4")
                                                     .arg(info.completeBaseName(), stamp,
                                                          i ? QStringLiteral("-%1").arg(i) : QString(), suffix));
        if (!QFileInfo::exists(name))
            return name;
    }
}

// The file opens with `key`, passes the quick check and holds `needed`.
void checkFile(const QString &path, const QString &key, const QStringList &needed)
{
    if (!QFileInfo(path).isFile())
        throw BackupError(QStringLiteral("The file does not exist: %1").arg(path));
    try {
        db::Connection con;
        con.open(path, key, db::Connection::Mode::ReadOnly);
        const QString fault = db::firstFault(con);
        if (!fault.isEmpty())
            throw BackupError(QStringLiteral("%1 cannot be restored: the file is damaged (%2).").arg(path, fault));
        for (const QString &table : needed)
            if (!con.tableExists(table))
                throw BackupError(QStringLiteral("%1 is not a database of this program: it has no table %2.")
                                      .arg(path, table));
    } catch (const db::DbError &e) {
        throw BackupError(QStringLiteral("%1 cannot be restored: %2").arg(path, e.message()));
    }
}

} // namespace

DatabasePair livePair(const QString &mainPath)
{
    return {mainPath, QFileInfo(mainPath).absoluteDir().filePath(imageDatabaseName)};
}

bool isLiveFolder(const QString &folder, const DatabasePair &live)
{
    return !folder.isEmpty() && canonical(folder) == canonical(QFileInfo(live.main).absolutePath());
}

void backupPair(const DatabasePair &live, const QString &key, const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        throw BackupError(QStringLiteral("The folder does not exist: %1").arg(folder));
    const QString mainTarget = QDir(folder).filePath(backupMainName);
    const QString imageTarget = QDir(folder).filePath(backupImageName);
    const QString mainTemp = tempBeside(mainTarget);
    const QString imageTemp = tempBeside(imageTarget);
    Renames renames;
    QStringList earlier; // an earlier backup, set aside until the new pair is in
    try {
        db::copyDatabase(live.main, mainTemp, key);
        db::copyDatabase(live.image, imageTemp, QString());
        for (const QString &target : {mainTarget, imageTarget}) {
            if (QFileInfo::exists(target)) {
                earlier << tempBeside(target);
                renames.step(target, earlier.last());
            }
        }
        renames.step(mainTemp, mainTarget);
        renames.step(imageTemp, imageTarget);
    } catch (const std::exception &e) {
        renames.undo();
        QFile::remove(mainTemp);
        QFile::remove(imageTemp);
        throw reasonOf(e);
    }
    for (const QString &file : earlier)
        QFile::remove(file);
}

bool hasRestoreName(const QString &path) { return path.contains(backupMainName, Qt::CaseSensitive); }

bool isSameFile(const QString &a, const QString &b) { return canonical(a) == canonical(b); }

QString restorePartner(const QString &source)
{
    return QFileInfo(source).absoluteDir().filePath(backupImageName);
}

void checkRestoreSource(const QString &source, const QString &key)
{
    QStringList mainTables;
    for (const schema::Table &t : schema::mainTables())
        if (t.part == schema::NoParts)
            mainTables << QLatin1String(t.name);
    checkFile(source, key, mainTables);
    checkFile(restorePartner(source), QString(), {QStringLiteral("tblimg")});
}

RestoreResult restorePair(const QString &source, const DatabasePair &live,
                          const std::function<void(int)> &beforeRename)
{
    const QString partner = restorePartner(source);
    const QString mainTemp = tempBeside(live.main);
    const QString imageTemp = tempBeside(live.image);
    const QDateTime now = QDateTime::currentDateTime();
    RestoreResult kept{datedName(live.main, now), datedName(live.image, now)};
    Renames renames(beforeRename);
    try {
        if (!QFile::copy(source, mainTemp))
            throw BackupError(QStringLiteral("Cannot copy %1 beside %2.").arg(source, live.main));
        if (!QFile::copy(partner, imageTemp))
            throw BackupError(QStringLiteral("Cannot copy %1 beside %2.").arg(partner, live.image));
        // The restored files are the owner's alone, whatever the backup's were.
        for (const QString &file : {mainTemp, imageTemp})
            QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        renames.step(live.main, kept.keptMain);
        if (QFileInfo::exists(live.image))
            renames.step(live.image, kept.keptImage);
        else
            kept.keptImage.clear();
        renames.step(mainTemp, live.main);
        renames.step(imageTemp, live.image);
    } catch (const std::exception &e) {
        renames.undo();
        QFile::remove(mainTemp);
        QFile::remove(imageTemp);
        throw reasonOf(e);
    }
    return kept;
}

} // namespace maintenance
