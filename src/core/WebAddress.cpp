#include "core/WebAddress.h"

#include "core/DelimitedItems.h"
#include "core/MainMod.h"

#include <QDir>
#include <QFile>

namespace {
// search.dat is a line; anything larger is not read past this.
constexpr qint64 maxFileSize = 64 * 1024;
} // namespace

namespace webaddress {

QString lastItem(const QByteArray &text)
{
    const QStringList items = readDelimitedItems(text);
    return items.isEmpty() ? QString() : items.last();
}

} // namespace webaddress

QString ReadfileGoogle(const QString &appFolder)
{
    QFile file(QDir(appFolder).filePath(QStringLiteral("search.dat")));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return webaddress::lastItem(file.read(maxFileSize));
}

QString ReadfileGoogle() { return ReadfileGoogle(applicationFolder()); }
