#pragma once
// A restore replaces two files together: the main database and imData.mdb
// beside it. A small journal beside them (".Vellumo.mdb.restore" for a main
// file Vellumo.mdb) names the live files, the new copies made beside them
// ("parts") and the dated names the former files are kept under.
//
// While the journal says "undo", the live names hold the former pair and
// undoing takes away whatever the restore made; once it says "redo", the
// parts are whole on disk and the dated copies kept, and finishing renames
// each part over its live name. The next start does what the journal says,
// so at every instant a start finds one pair whole: the former or the
// restored one.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace maintenance {

// File steps that outlast a crash or a power cut. Each throws BackupError.
namespace durable {
// Copies `from` into the new file `to` (private to the owner) and syncs it.
void copyFile(const QString &from, const QString &to);
// Replaces `to` by `from` in one step.
void renameOver(const QString &from, const QString &to);
// Writes a file's bytes to disk.
void syncFile(const QString &path);
// Syncs a folder, so that the names made, renamed or removed in it last.
void syncFolder(const QString &folder);
// Keeps `live` also under the new name `kept`: a hard link where the file
// system has them, else a synced copy that appears under its name whole.
void keepAs(const QString &live, const QString &kept);
} // namespace durable

// A name for a new copy beside `target` that no file has (".Vellumo.mdb.part0").
QString partBeside(const QString &target);

// An exclusive lock on a folder while a restore works in it; a process that
// is killed lets go of it.
class FolderLock {
public:
    explicit FolderLock(const QString &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    bool held() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};

struct RestoreJournal {
    enum class State { Undo, Redo };
    struct File {
        QString live;  // name in the folder
        QString part;  // the new copy, beside it
        QString kept;  // the former file's dated name; empty when there was none
        quint64 inode = 0; // the former file's, to tell it from the new one
    };
    State state = State::Undo;
    QString folder;
    File main, image;

    // The plan of a restore of the pair in one folder: new parts beside the
    // live files, and dated names for those that exist ("Vellumo-20250131-142530.mdb").
    static RestoreJournal plan(const QString &mainPath, const QString &imagePath, const QDateTime &when);

    QString pathOf(const QString &name) const;
    static QString journalPath(const QString &mainPath);

    // Writes the journal under its name in one step, synced: whole under a
    // temporary name first (`unnamed` runs then; a test kills there), then
    // renamed. A journal that never got its name is no journal.
    void write(const QString &mainPath, const std::function<void()> &unnamed = {}) const;
    // The temporary name the journal is written under before it takes its own.
    static QString unnamedJournalPath(const QString &mainPath);
    // The journal beside `mainPath`; none when there is no journal or it
    // cannot be read (it is written whole or not at all).
    static std::optional<RestoreJournal> read(const QString &mainPath);

    // Puts the former pair back under the live names and removes the parts,
    // the dated copies made and the journal.
    void undo(const QString &mainPath) const;
    // Renames the parts that are still there over their live names and
    // removes the journal; the dated copies stay.
    void finish(const QString &mainPath) const;
};

// Removes new copies a restore left beside the live files (".Vellumo.mdb.part0").
void removeStaleParts(const QString &mainPath);

// What a start found of an interrupted restore, and did with it.
struct InterruptedRestore {
    enum class Outcome { None, Finished, Undone };
    Outcome outcome = Outcome::None;
    QString keptMain, keptImage; // the former files, when finished
};
// Finishes or undoes a restore that was interrupted (the journal beside
// `mainPath` says which) and removes stale parts and a journal that was
// never completed; leaves everything alone
// while another program is restoring there. Throws BackupError when a step
// fails.
InterruptedRestore settleInterruptedRestore(const QString &mainPath);
// The same, for a caller that holds the folder's lock already.
InterruptedRestore settleInterruptedRestore(const QString &mainPath, const FolderLock &held);

// Files beside a missing main database that show one was there: dated
// copies of it, its journal (also one never completed), its parts. Empty when there are none.
QStringList tracesOfDatabase(const QString &mainPath);

} // namespace maintenance
