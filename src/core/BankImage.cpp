/*
 * Gets an account's picture bytes through the caller's function and delivers them as a file name
 * or a decoded image. Only GetBankImage shares state: one temporary file, rewritten under a mutex.
 * The lock ends on return, so a name handed out earlier leads to whatever the latest call wrote.
 */
#include "core/BankImage.h"

#include "core/FileUtils.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryFile>
#include <memory>

namespace {

QMutex pictureFileMutex;

// The one picture file of the process, made on first use.
QTemporaryFile *pictureFile()
{
    // The folder is made first, so that it outlives the file at exit.
    const QString folder = GetTempFolder();
    static std::unique_ptr<QTemporaryFile> file;
    if (!file) {
        if (folder.isEmpty())
            return nullptr;
        // Kept in a local until it opens, so a failed attempt leaves the static empty and the next
        // call tries again.
        auto f = std::make_unique<QTemporaryFile>(folder + QStringLiteral("Temp-XXXXXX.jpg"));
        if (!f->open())
            return nullptr;
        file = std::move(f);
    }
    return file.get();
}

} // namespace

QString GetBankImage(qint64 accountKey, const BankImageFetcher &fetch)
{
    if (!fetch)
        return {};
    const std::optional<QByteArray> bytes = fetch(accountKey);
    if (!bytes)
        return {};
    QMutexLocker lock(&pictureFileMutex);
    QTemporaryFile *file = pictureFile();
    if (!file)
        return {};
    // Emptying the file first keeps the tail of a longer earlier picture from staying behind; the
    // flush makes the bytes visible to whoever opens the file by name.
    if (!file->resize(0) || !file->seek(0) || file->write(*bytes) != bytes->size() || !file->flush())
        return {};
    return file->fileName();
}

QImage GetBankPicture(qint64 accountKey, const BankImageFetcher &fetch)
{
    if (!fetch)
        return {};
    const std::optional<QByteArray> bytes = fetch(accountKey);
    QImage image;
    if (bytes)
        image.loadFromData(*bytes);
    return image;
}
