#pragma once
// Backup and restore of the two database files: the main database (keyed
// with the database password) and the image database imData.mdb beside it
// (not keyed). The callers close both shared connections first.
#include "core/maintenance/BackupError.h"

#include <QString>
#include <functional>

namespace maintenance {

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

// A restore source that does not pass the checks: missing, damaged, keyed
// otherwise, not this program's, or without its image partner.
class RestoreSourceError : public BackupError {
public:
    using BackupError::BackupError;
};

// The points of a restore at which `step` runs (a test fails or kills the
// restore there).
enum RestoreStep {
    JournalUnnamed = 1, // the first journal whole under its temporary name, not yet under its own
    JournalWritten,     // nothing copied yet
    CopiesMade,         // both sources checked, copied beside the live files and synced
    FormerKept,         // the former files also under their dated names
    CommitUnnamed,      // the journal that says "finish" whole under its temporary name only
    Committed,          // the journal says the restore is to be finished
    MainReplaced,       // the new main file under the live name
    BothReplaced,       // both new files in, the journal not yet removed
};

// Replaces the live pair by the source and its partner, both or neither, so
// that a start at any instant finds one pair whole (RestoreJournal.h). The
// main source must open with `key`, pass SQLite's quick check (every page
// read) and hold the program's tables; its partner must open without a key,
// pass the check and hold tblimg. They are checked while they are copied
// beside the live files; the former files are kept under dated names
// ("Vellumo-20250131-142530.mdb", hard links where the file system has them)
// and each copy is renamed over its live name. Any failure puts the former
// pair back and throws BackupError, or RestoreSourceError for a source that
// does not pass the checks.
struct RestoreResult {
    QString keptMain;  // the dated copies of the former live files
    QString keptImage; // empty when there was no image file
};
RestoreResult restorePair(const QString &source, const DatabasePair &live, const QString &key,
                          const std::function<void(int)> &step = {});

// Tells where the former files of a restore are kept.
QString keptFilesText(const QString &keptMain, const QString &keptImage);

} // namespace maintenance
