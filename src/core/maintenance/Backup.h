#pragma once
// Backup and restore of the two database files: the main database (keyed
// with the database password) and the image database imData.mdb beside it
// (not keyed). The callers close both shared connections first.
#include <QString>
#include <functional>
#include <stdexcept>

namespace maintenance {

class BackupError : public std::runtime_error {
public:
    explicit BackupError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The live pair: the main database path and imData.mdb in its folder.
struct DatabasePair {
    QString main;
    QString image;
};
DatabasePair livePair(const QString &mainPath);

// The names a backup is saved under, whatever the live file is called.
inline const QString backupMainName = QStringLiteral("Vellumo.mdb");
inline const QString backupImageName = QStringLiteral("imData.mdb");

// The folder holds the live database files (compared as canonical paths):
// a backup there would copy them onto themselves.
bool isLiveFolder(const QString &folder, const DatabasePair &live);

// Saves the pair into `folder` as Vellumo.mdb and imData.mdb: the bytes of
// each are copied under a read lock into a temporary file in the folder,
// private to the owner, and the copy is opened (the main copy with `key`); only when both copies are complete does an earlier
// backup there make way for them, and a failure of any step puts it back
// whole. Throws BackupError with the reason.
void backupPair(const DatabasePair &live, const QString &key, const QString &folder);

// The restore name test: the path contains "Vellumo.mdb" (exact case).
bool hasRestoreName(const QString &path);
// The same file under any spelling of its path (canonical paths compared;
// a file that does not exist compares by its absolute path).
bool isSameFile(const QString &a, const QString &b);
// The image partner of a restore file: imData.mdb in the same folder.
QString restorePartner(const QString &source);

// Checks a restore source before anything is touched: the file opens with
// `key`, passes SQLite's quick check (every page read) and holds the
// program's tables; its partner exists, opens without a key, passes the
// check and holds tblimg.
// Throws BackupError with the reason.
void checkRestoreSource(const QString &source, const QString &key);

// Replaces the live pair by the source and its partner, both or neither:
// each is copied to a temporary file beside its live file; then each live
// file is kept as a dated copy ("Vellumo-20250131-142530.mdb") and the new
// one renamed in. Any failure undoes what was done and throws BackupError.
// `beforeRename`, when set, runs before each of the four renames with its
// number (1-4); a test throws from it to fail there.
struct RestoreResult {
    QString keptMain;  // the dated copies of the former live files
    QString keptImage;
};
RestoreResult restorePair(const QString &source, const DatabasePair &live,
                          const std::function<void(int)> &beforeRename = {});

} // namespace maintenance
