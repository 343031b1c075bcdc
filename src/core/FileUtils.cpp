/*
 * Provides the process's temporary folder and copies local files. DownloadFile first reduces the
 * source to a local path, turning other schemes away, then copies it in blocks of 64 KB. The
 * target is replaced only at the final commit, so a copy that fails halfway leaves an existing
 * target as it was.
 */
#include "core/FileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>

QString GetTempFolder()
{
    // QTemporaryDir makes the folder readable by its owner only.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/vellumo-XXXXXX"));
    // The folder is tried once per process; if that failed, every later call gives empty text too.
    if (!folder.isValid())
        return {};
    return folder.path() + u'/';
}

bool DownloadFile(const QString &source, const QString &target)
{
    QString path;
    if (source.startsWith(QLatin1StringView("file:"), Qt::CaseInsensitive)) {
        const QUrl url(source);
        if (!url.isValid() || !url.isLocalFile())
            return false;
        path = url.toLocalFile();
    } else {
        const QUrl url(source);
        if (!url.scheme().isEmpty())
            return false; // http, ftp and every other scheme
        path = source;
    }
    if (path.isEmpty() || target.isEmpty())
        return false;
    // Turns away folders as well as missing files before the target is touched.
    const QFileInfo info(path);
    if (!info.isFile())
        return false;

    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 got = in.read(buffer, sizeof buffer);
        // A negative count is a read error, zero the end of the file; only the latter may lead to
        // the commit.
        if (got < 0) {
            out.cancelWriting();
            return false;
        }
        if (got == 0)
            break;
        if (out.write(buffer, got) != got) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}
