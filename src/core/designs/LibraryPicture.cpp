/*
 * Finds a design's picture by listing the folder and comparing names, then decodes the file in
 * memory. Each step answers a failure with an empty result, so a refused name, an absent file and
 * a failed decode all reach the caller of libraryPicture as a null image.
 */
#include "core/designs/LibraryPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace designs {

namespace {

// A cheque picture is a scan of one leaf; anything larger is not one.
constexpr qint64 largestPicture = 32 * 1024 * 1024;

} // namespace

bool isSafePictureName(const QString &name)
{
    // One letter before the colon is enough, so "C:leaf" is refused just as "http:leaf" is.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QStringLiteral("..")) && !name.contains(QChar(0))
        && !scheme.match(name).hasMatch();
}

QString libraryPictureFile(const QString &dataFolder, const QString &designName)
{
    if (!isSafePictureName(designName))
        return QString();
    const QDir folder(QDir(dataFolder).filePath(libraryPictureFolder));
    const QString wanted = designName + libraryPictureSuffix;
    // Sorted by name, so that among several spellings without an exact match the first in this
    // order is taken.
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    QString found;
    for (const QFileInfo &f : entries) {
        if (f.fileName().compare(wanted, Qt::CaseInsensitive) != 0 || !f.isFile())
            continue;
        if (f.fileName() == wanted)
            return f.absoluteFilePath(); // the name as stored wins over another spelling
        if (found.isEmpty())
            found = f.absoluteFilePath();
    }
    return found;
}

QImage libraryPicture(const QString &dataFolder, const QString &designName)
{
    const QString path = libraryPictureFile(dataFolder, designName);
    if (path.isEmpty())
        return QImage();
    QFile file(path);
    // The size is tested before the read, so an oversized file is not loaded into memory.
    if (file.size() > largestPicture || !file.open(QIODevice::ReadOnly))
        return QImage();
    QImage image;
    image.loadFromData(file.readAll());
    return image;
}

} // namespace designs
