#include "platform/desktop/OpenUrl.h"

#include <QDesktopServices>
#include <QUrl>

namespace desktop {

bool isOpenableUrl(const QString &address)
{
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("file");
}

bool openUrl(const QString &address)
{
    if (!isOpenableUrl(address))
        return false;
    return QDesktopServices::openUrl(QUrl::fromUserInput(address.trimmed()));
}

} // namespace desktop
