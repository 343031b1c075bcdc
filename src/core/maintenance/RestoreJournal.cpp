/*
 * Replaces the main and image databases with restored ones in steps that can be settled after a
 * stop. RestoreJournal::plan chooses the file names and write records them with a state; from that
 * record undo brings the former files back, or finish renames the prepared parts into place.
 * settleInterruptedRestore reads a journal left behind, chooses between the two by its state and
 * clears leftover files, under a lock on the folder. Both ways remove the journal as their last
 * step, so a settling that is itself cut short can be run again.
 */
#include "core/maintenance/RestoreJournal.h"

#include "core/DatabaseNames.h"
#include "core/maintenance/BackupError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace maintenance {

namespace {

QByteArray native(const QString &path) { return QFile::encodeName(path); }

// Takes its reason from errno, so it must be made right after the call that failed.
BackupError systemError(const QString &what)
{
    return BackupError(QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno))));
}

// A file descriptor closed on every way out.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor twice, and by then its number may belong to another
    // file.
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    bool ok() const { return m_fd >= 0; }

private:
    int m_fd;
};

void writeAll(int fd, const char *data, size_t size, const QString &to)
{
    while (size > 0) {
        // write() may take only a part of the data, so the loop goes on from the first byte not
        // taken.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw systemError(QStringLiteral("Cannot write %1").arg(to));
        data += n;
        size -= size_t(n);
    }
}

quint64 inodeOf(const QString &path)
{
    struct stat st{};
    // 0 stands for no file, which is what plan() records when there is no live file yet.
    return ::stat(native(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

// A name the journal may hold: a file of the journal's own folder.
bool plainName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && name != QLatin1String(".") && name != QLatin1String("..");
}

QString stateText(RestoreJournal::State s)
{
    return s == RestoreJournal::State::Redo ? QStringLiteral("redo") : QStringLiteral("undo");
}

void removeIfThere(const QString &path)
{
    // A file already gone counts as removed, so that undo() and finish() can be repeated after a
    // stop halfway.
    if (::unlink(native(path).constData()) != 0 && errno != ENOENT)
        throw systemError(QStringLiteral("Cannot remove %1").arg(path));
}

QStringList hiddenMatches(const QString &folder, const QString &pattern)
{
    // QDir::Hidden is needed because the part and journal names begin with a dot.
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

namespace durable {

void copyFile(const QString &from, const QString &to)
{
    const Fd in(::open(native(from).constData(), O_RDONLY | O_CLOEXEC));
    if (!in.ok())
        throw systemError(QStringLiteral("Cannot read %1").arg(from));
    // O_EXCL refuses a name that already exists, so a failed copy removes a file made here and not
    // one that stood there before. Only the owner may read or write the copy.
    const Fd out(::open(native(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!out.ok())
        throw systemError(QStringLiteral("Cannot create %1").arg(to));
    try {
        // The kernel copies without the bytes passing through here; where it
        // cannot (another file system, an old kernel), a buffer does.
        bool kernel = true;
        constexpr size_t chunk = 8 << 20;
        std::vector<char> buffer;
        for (;;) {
            ssize_t n = -1;
            if (kernel) {
                // With null offsets both descriptors move on by what was copied, so after a switch
                // to the buffer the copying goes on where the kernel stopped.
                n = ::copy_file_range(in.get(), nullptr, out.get(), nullptr, chunk, 0);
                if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                    kernel = false;
                    continue;
                }
            } else {
                buffer.resize(1 << 20);
                n = ::read(in.get(), buffer.data(), buffer.size());
                if (n > 0)
                    writeAll(out.get(), buffer.data(), size_t(n), to);
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw systemError(QStringLiteral("Cannot copy %1 to %2").arg(from, to));
            if (n == 0)
                break;
            // Start writing back at once, so that the sync at the end is short.
            ::sync_file_range(out.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
        }
        // The earlier sync_file_range calls only start the writing; the content is on disk once
        // fsync succeeds. The new name in the folder is not covered by this and needs syncFolder.
        if (::fsync(out.get()) != 0)
            throw systemError(QStringLiteral("Cannot write %1 to disk").arg(to));
    } catch (...) {
        ::unlink(native(to).constData());
        throw;
    }
}

void syncFile(const QString &path)
{
    const Fd fd(::open(native(path).constData(), O_RDONLY | O_CLOEXEC));
    if (!fd.ok() || ::fsync(fd.get()) != 0)
        throw systemError(QStringLiteral("Cannot write %1 to disk").arg(path));
}

// rename() replaces the target in one step, so `to` names either the former file or the new one,
// with no moment in between without a file. Both names must be on one file system, and the change
// lasts through a power cut only after syncFolder.
void renameOver(const QString &from, const QString &to)
{
    if (std::rename(native(from).constData(), native(to).constData()) != 0)
        throw systemError(QStringLiteral("Cannot rename %1 to %2").arg(from, to));
}

// Renaming, linking and removing change the folder and not the file, so it is the folder's own
// descriptor that must be synced to make them last.
void syncFolder(const QString &folder)
{
    const Fd dir(::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.ok() || ::fsync(dir.get()) != 0)
        throw systemError(QStringLiteral("Cannot write the folder %1 to disk").arg(folder));
}

// A hard link gives the live file a second name without copying it, and the live name stays in
// place. Where no link can be made, the file is copied under another name and then renamed, so
// `kept` does not name half a copy.
void keepAs(const QString &live, const QString &kept)
{
    if (::link(native(live).constData(), native(kept).constData()) == 0)
        return;
    // Going on to the copy would let renameOver replace the file already kept under that name.
    if (errno == EEXIST)
        throw systemError(QStringLiteral("Cannot keep %1 as %2").arg(live, kept));
    // undo() removes a leftover by this same ending, so the two must agree.
    const QString temp = kept + QStringLiteral(".part");
    removeIfThere(temp);
    copyFile(live, temp);
    renameOver(temp, kept);
}

} // namespace durable

// Gives the first free name and creates nothing: for data.db it is .data.db.part0, then
// .data.db.part1. A name whose -journal file is still there is passed over too. removeStaleParts
// finds these files by the same beginning.
QString partBeside(const QString &target)
{
    const QFileInfo info(target);
    for (int i = 0;; ++i) {
        const QString name = info.dir().filePath(QStringLiteral(".%1.part%2").arg(info.fileName()).arg(i));
        if (!QFileInfo::exists(name) && !QFileInfo::exists(name + QStringLiteral("-journal")))
            return name;
    }
}

FolderLock::FolderLock(const QString &folder)
{
    m_fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // LOCK_NB fails at once when another holds the folder, so a caller must ask held(). The lock
    // belongs to the open descriptor and ends with it, even when the program is killed, so nothing
    // stays behind to clear.
    m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
}

FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // lets go of the lock
}

// Chooses the names without creating files. Only bare file names are noted, and pathOf() looks
// them up in the main file's folder, so the image file must lie in that folder as well.
RestoreJournal RestoreJournal::plan(const QString &mainPath, const QString &imagePath, const QDateTime &when)
{
    RestoreJournal j;
    j.folder = QFileInfo(mainPath).absolutePath();
    auto file = [&](const QString &live) {
        const QFileInfo info(live);
        // The inode is noted while the live name still holds the former file; undo() compares it
        // to learn whether that name has been replaced since.
        File f{info.fileName(), QFileInfo(partBeside(live)).fileName(), QString(), inodeOf(live)};
        // An empty kept name records that there was no former file, and undo() then knows that a
        // new live file has to go.
        if (!info.exists())
            return f;
        const QString stamp = when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
        const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
        // The first free name is taken: data-STAMP.db, then data-STAMP-1.db, data-STAMP-2.db and
        // so on.
        for (int i = 0; f.kept.isEmpty(); ++i) {
            const QString name = QStringLiteral("%1-%2%3%4").arg(info.completeBaseName(), stamp,
                                                                 i ? QStringLiteral("-%1").arg(i) : QString(), suffix);
            if (!QFileInfo::exists(j.pathOf(name)))
                f.kept = name;
        }
        return f;
    };
    j.main = file(mainPath);
    j.image = file(imagePath);
    return j;
}

QString RestoreJournal::pathOf(const QString &name) const { return QDir(folder).filePath(name); }

// For data.db this is .data.db.restore beside it. The name follows from the main path alone, so a
// later start finds the journal without knowing anything else.
QString RestoreJournal::journalPath(const QString &mainPath)
{
    const QFileInfo info(mainPath);
    return info.absoluteDir().filePath(QStringLiteral(".%1.restore").arg(info.fileName()));
}

QString RestoreJournal::unnamedJournalPath(const QString &mainPath) { return journalPath(mainPath) + QStringLiteral(".new"); }

// Writes and syncs the text under the .new name and only then renames it, so read() meets the
// earlier journal or the complete new one. The folder sync at the end makes the new name last;
// steps that rely on the journal must wait until this returns.
void RestoreJournal::write(const QString &mainPath, const std::function<void()> &unnamed) const
{
    // One key=value on each line. read() looks up the same keys, so a change of a key here has to
    // be made there as well.
    QByteArray text = "state=" + stateText(state).toUtf8() + '\n';
    auto add = [&](const char *prefix, const File &f) {
        text += QByteArray(prefix) + "=" + f.live.toUtf8() + '\n';
        text += QByteArray(prefix) + "Part=" + f.part.toUtf8() + '\n';
        text += QByteArray(prefix) + "Kept=" + f.kept.toUtf8() + '\n';
        text += QByteArray(prefix) + "Inode=" + QByteArray::number(f.inode) + '\n';
    };
    add("main", main);
    add("image", image);
    const QString path = journalPath(mainPath);
    const QString temp = unnamedJournalPath(mainPath);
    // A leftover of an earlier stop would make the O_EXCL open below fail.
    removeIfThere(temp);
    {
        const Fd out(::open(native(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
        if (!out.ok())
            throw systemError(QStringLiteral("Cannot create %1").arg(temp));
        try {
            writeAll(out.get(), text.constData(), size_t(text.size()), temp);
            if (::fsync(out.get()) != 0)
                throw systemError(QStringLiteral("Cannot write %1 to disk").arg(temp));
            // Called when the text is on disk but does not count yet: if it throws, the new file
            // is removed and an earlier journal stays in force.
            if (unnamed)
                unnamed();
        } catch (...) {
            // A journal that failed before it took its name is no journal:
            // it does not stay beside the data.
            removeIfThere(temp);
            throw;
        }
    }
    durable::renameOver(temp, path);
    durable::syncFolder(folder);
}

// Gives none for a journal that is missing, has no known state or lacks a needed name, so nothing
// is undone or finished on half a record.
std::optional<RestoreJournal> RestoreJournal::read(const QString &mainPath)
{
    QFile file(journalPath(mainPath));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QHash<QString, QString> values;
    for (const QByteArray &line : file.read(64 * 1024).split('\n')) {
        // Split at the first equals sign, so a file name may hold one: "main=a=b.db" gives the
        // name a=b.db.
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            values.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    RestoreJournal j;
    j.folder = QFileInfo(mainPath).absolutePath();
    const QString state = values.value(QStringLiteral("state"));
    if (state != QLatin1String("undo") && state != QLatin1String("redo"))
        return std::nullopt;
    j.state = state == QLatin1String("redo") ? State::Redo : State::Undo;
    auto take = [&](const QString &prefix, File &f) {
        f.live = values.value(prefix);
        f.part = values.value(prefix + QStringLiteral("Part"));
        f.kept = values.value(prefix + QStringLiteral("Kept"));
        f.inode = values.value(prefix + QStringLiteral("Inode")).toULongLong();
        // Only the kept name may be empty, for a file that did not exist before. Names such as
        // "a/b" or ".." are refused, which keeps undo() and finish() within the folder.
        return !f.live.isEmpty() && !f.part.isEmpty() && plainName(f.live) && plainName(f.part) && plainName(f.kept);
    };
    if (!take(QStringLiteral("main"), j.main) || !take(QStringLiteral("image"), j.image))
        return std::nullopt;
    return j;
}

// Learns from the folder how far each file had come, so it can be run again after a stop. A kept
// file is put back over a replaced live one; where a kept name was planned but no such file is
// there, the live file is left as it is.
void RestoreJournal::undo(const QString &mainPath) const
{
    for (const File *f : {&main, &image}) {
        const QString live = pathOf(f->live);
        if (!f->kept.isEmpty())
            removeIfThere(pathOf(f->kept) + QStringLiteral(".part")); // a copy kept only in part
        if (!f->kept.isEmpty() && QFileInfo::exists(pathOf(f->kept))) {
            // A rename between two links to one file does nothing and leaves both names, so here
            // the kept name has to be removed instead.
            if (inodeOf(live) == f->inode)
                removeIfThere(pathOf(f->kept)); // the live name still holds the former file
            else
                durable::renameOver(pathOf(f->kept), live);
        } else if (f->kept.isEmpty() && !QFileInfo::exists(pathOf(f->part))) {
            removeIfThere(live); // there was no former file: the new one goes
        }
        // Comes after the checks above, which take a missing part to mean that it has become the
        // live file.
        removeIfThere(pathOf(f->part));
    }
    durable::syncFolder(folder);
    // The folder is synced before the journal goes; otherwise a power cut could leave the files
    // half put back with no journal to tell of it.
    removeIfThere(journalPath(mainPath));
    durable::syncFolder(folder);
}

// A part still there has not been renamed yet, and one that is gone is already live, so a second
// run does only what is left. The kept files stay, and the journal goes after the renames are on
// disk, as in undo().
void RestoreJournal::finish(const QString &mainPath) const
{
    for (const File *f : {&main, &image})
        if (QFileInfo::exists(pathOf(f->part)))
            durable::renameOver(pathOf(f->part), pathOf(f->live));
    durable::syncFolder(folder);
    removeIfThere(journalPath(mainPath));
    durable::syncFolder(folder);
}

// Must run after a journal has been settled, since finish() still needs the parts that the journal
// names.
void removeStaleParts(const QString &mainPath)
{
    const QFileInfo info(mainPath);
    const QString folder = info.absolutePath();
    bool removed = false;
    for (const QString &name : {info.fileName(), imageDatabaseName})
        for (const QString &part : hiddenMatches(folder, QStringLiteral(".%1.part*").arg(name))) {
            removeIfThere(QDir(folder).filePath(part));
            removed = true;
        }
    if (removed)
        durable::syncFolder(folder);
}

InterruptedRestore settleInterruptedRestore(const QString &mainPath)
{
    const FolderLock lock(QFileInfo(mainPath).absolutePath());
    if (!lock.held())
        return {}; // another program is restoring there, or the folder is not there at all
    return settleInterruptedRestore(mainPath, lock);
}

// The lock is a parameter so that a caller already holding it can settle. Through the other
// overload that caller would get nothing done, because the folder opened a second time is refused
// the lock even within one program.
InterruptedRestore settleInterruptedRestore(const QString &mainPath, const FolderLock &)
{
    InterruptedRestore result;
    if (const std::optional<RestoreJournal> journal = RestoreJournal::read(mainPath)) {
        if (journal->state == RestoreJournal::State::Redo) {
            journal->finish(mainPath);
            result.outcome = InterruptedRestore::Outcome::Finished;
            result.keptMain = journal->pathOf(journal->main.kept);
            if (!journal->image.kept.isEmpty())
                result.keptImage = journal->pathOf(journal->image.kept);
        } else {
            journal->undo(mainPath);
            result.outcome = InterruptedRestore::Outcome::Undone;
        }
    }
    // Runs without a journal too, for parts whose restore stopped before writing one. When undo()
    // or finish() throws, this is not reached, and the parts remain for the next try.
    removeStaleParts(mainPath);
    // A journal killed before it took its name: the journal under the name
    // (or none) is what the restore had reached, so this one is nothing.
    const QString unnamed = RestoreJournal::unnamedJournalPath(mainPath);
    if (QFileInfo::exists(unnamed)) {
        removeIfThere(unnamed);
        durable::syncFolder(QFileInfo(mainPath).absolutePath());
    }
    return result;
}

// Lists what a restore may have left beside the database, whether or not the main file itself is
// there. The patterns follow the names made by plan(), partBeside() and the two journal paths, and
// must change with them.
QStringList tracesOfDatabase(const QString &mainPath)
{
    const QFileInfo info(mainPath);
    const QString folder = info.absolutePath();
    const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    QStringList found;
    // Eight and six question marks stand for the stamp's day and time, and the star for a counter
    // such as -1. The backslashes keep the question marks from forming trigraphs.
    for (const QString &pattern : {QStringLiteral("%1-\?\?\?\?\?\?\?\?-\?\?\?\?\?\?*%2").arg(info.completeBaseName(), suffix),
                                   QStringLiteral(".%1.part*").arg(info.fileName()),
                                   QStringLiteral(".%1.restore").arg(info.fileName()),
                                   QStringLiteral(".%1.restore.new").arg(info.fileName())})
        for (const QString &name : hiddenMatches(folder, pattern))
            found << QDir(folder).filePath(name);
    return found;
}

} // namespace maintenance
