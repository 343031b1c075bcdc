#include "core/maintenance/Backup.h"

#include "core/DatabaseNames.h"
#include "core/Schema.h"
#include "core/maintenance/RestoreJournal.h"
#include "platform/db/Backup.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <future>

namespace maintenance {

namespace {

QString canonical(const QString &path)
{
    const QFileInfo info(path);
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : c;
}

// Rethrows the failure in hand as the reason a backup or restore did not
// happen (a BackupError as it stands, so a RestoreSourceError stays one).
[[noreturn]] void rethrowAsReason()
{
    try {
        throw;
    } catch (const BackupError &) {
        throw;
    } catch (const db::DbError &d) {
        throw BackupError(d.message());
    } catch (const std::exception &e) {
        throw BackupError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        throw BackupError(QStringLiteral("Unknown failure"));
    }
}

// The file opens with `key`, passes the quick check and holds `needed`.
void checkFile(const QString &path, const QString &key, const QStringList &needed)
{
    if (!QFileInfo(path).isFile())
        throw RestoreSourceError(QStringLiteral("The file does not exist: %1").arg(path));
    try {
        db::Connection con;
        con.open(path, key, db::Connection::Mode::ReadOnly);
        const QString fault = db::firstFault(con, path, key);
        if (!fault.isEmpty())
            throw RestoreSourceError(
                QStringLiteral("%1 cannot be restored: the file is damaged (%2).").arg(path, fault));
        for (const QString &table : needed)
            if (!con.tableExists(table))
                throw RestoreSourceError(QStringLiteral("%1 is not a database of this program: it has no table %2.")
                                      .arg(path, table));
    } catch (const db::DbError &e) {
        throw RestoreSourceError(QStringLiteral("%1 cannot be restored: %2").arg(path, e.message()));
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
    const QString targets[] = {QDir(folder).filePath(backupMainName), QDir(folder).filePath(backupImageName)};
    try {
        // What an interrupted backup left: its new copies, or an earlier
        // backup's second name (the target names always hold whole files).
        removeStaleParts(targets[0]); // and those of imData.mdb beside it
    } catch (const std::exception &) {
        rethrowAsReason();
    }
    const QString temps[] = {partBeside(targets[0]), partBeside(targets[1])};
    QString earlier[2]; // an earlier backup's files, also under a second name until the new pair is in
    int replaced = 0;
    try {
        db::copyDatabase(live.main, temps[0], key);
        db::copyDatabase(live.image, temps[1], QString());
        for (int i = 0; i < 2; ++i) {
            durable::syncFile(temps[i]);
            if (QFileInfo::exists(targets[i])) {
                earlier[i] = partBeside(targets[i]);
                durable::keepAs(targets[i], earlier[i]);
            }
        }
        durable::syncFolder(folder);
        for (; replaced < 2; ++replaced)
            durable::renameOver(temps[replaced], targets[replaced]);
        durable::syncFolder(folder);
    } catch (const std::exception &) {
        for (int i = replaced - 1; i >= 0; --i)
            if (!earlier[i].isEmpty())
                std::rename(QFile::encodeName(earlier[i]).constData(), QFile::encodeName(targets[i]).constData());
        for (int i = 0; i < 2; ++i) {
            QFile::remove(temps[i]);
            if (!earlier[i].isEmpty())
                QFile::remove(earlier[i]);
        }
        rethrowAsReason();
    }
    for (const QString &file : earlier)
        if (!file.isEmpty())
            QFile::remove(file);
}

bool hasRestoreName(const QString &path) { return path.contains(backupMainName, Qt::CaseSensitive); }

bool isSameFile(const QString &a, const QString &b) { return canonical(a) == canonical(b); }

QString restorePartner(const QString &source)
{
    return QFileInfo(source).absoluteDir().filePath(backupImageName);
}

namespace {

QStringList mainTableNames()
{
    QStringList names;
    for (const schema::Table &t : schema::mainTables())
        if (t.part == schema::NoParts)
            names << QLatin1String(t.name);
    return names;
}

// Checks both sources while they are copied: the main file's check, the
// main file's copy and the image file's check and copy run side by side, so
// the restore takes about as long as its slowest part, not their sum. A
// source fault is told before a failed copy.
void checkAndCopy(const QString &source, const QString &key, const RestoreJournal &j)
{
    const QString partner = restorePartner(source);
    auto mainCheck = std::async(std::launch::async, [&] { checkFile(source, key, mainTableNames()); });
    auto imageWork = std::async(std::launch::async, [&] {
        checkFile(partner, QString(), {QStringLiteral("tblimg")});
        durable::copyFile(partner, j.pathOf(j.image.part));
    });
    std::exception_ptr copyFailure;
    try {
        durable::copyFile(source, j.pathOf(j.main.part));
    } catch (...) {
        copyFailure = std::current_exception();
    }
    mainCheck.get();
    imageWork.get();
    if (copyFailure)
        std::rethrow_exception(copyFailure);
}

// After a failure: the former pair back, or, when the journal that says
// "finish" cannot be turned back, the restore finished; either way what the
// journal on disk says, so that a start after a crash here does the same.
void putBack(RestoreJournal j, const QString &mainPath)
{
    try {
        if (j.state == RestoreJournal::State::Redo) {
            try {
                j.state = RestoreJournal::State::Undo;
                j.write(mainPath);
            } catch (const std::exception &) {
                j.state = RestoreJournal::State::Redo;
                j.finish(mainPath);
                return;
            }
        }
        j.undo(mainPath);
    } catch (const std::exception &) {
        // The journal stays: the next start settles it.
    }
}

} // namespace

RestoreResult restorePair(const QString &source, const DatabasePair &live, const QString &key,
                          const std::function<void(int)> &step)
{
    const QString folder = QFileInfo(live.main).absolutePath();
    const FolderLock lock(folder);
    if (!lock.held())
        throw BackupError(QStringLiteral("Another restore is under way in %1.").arg(folder));
    auto at = [&](RestoreStep s) {
        if (step)
            step(s);
    };
    RestoreJournal j;
    try {
        settleInterruptedRestore(live.main, lock);
        j = RestoreJournal::plan(live.main, live.image, QDateTime::currentDateTime());
    } catch (const std::exception &) {
        rethrowAsReason();
    }
    try {
        j.write(live.main, [&] { at(JournalUnnamed); });
        at(JournalWritten);
        checkAndCopy(source, key, j);
        at(CopiesMade);
        for (const RestoreJournal::File *f : {&j.main, &j.image})
            if (!f->kept.isEmpty())
                durable::keepAs(j.pathOf(f->live), j.pathOf(f->kept));
        durable::syncFolder(folder);
        at(FormerKept);
        j.state = RestoreJournal::State::Redo;
        j.write(live.main, [&] { at(CommitUnnamed); });
        at(Committed);
        durable::renameOver(j.pathOf(j.main.part), live.main);
        at(MainReplaced);
        durable::renameOver(j.pathOf(j.image.part), live.image);
        durable::syncFolder(folder);
        at(BothReplaced);
        j.finish(live.main);
    } catch (...) {
        putBack(j, live.main);
        rethrowAsReason();
    }
    return {j.pathOf(j.main.kept), j.image.kept.isEmpty() ? QString() : j.pathOf(j.image.kept)};
}

QString keptFilesText(const QString &keptMain, const QString &keptImage)
{
    QString text = QStringLiteral("The files in use before the restore are kept as:") + QStringLiteral("\r\n") + keptMain;
    if (!keptImage.isEmpty())
        text += QStringLiteral("\r\n") + keptImage;
    return text;
}

} // namespace maintenance
