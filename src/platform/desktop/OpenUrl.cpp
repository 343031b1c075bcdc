#include "platform/desktop/OpenUrl.h"

#include <QDesktopServices>
#include <QUrl>

namespace desktop {

namespace {
OpenHandler &handlerSlot()
{
    static OpenHandler handler;
    return handler;
}
} // namespace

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
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    if (const OpenHandler &handler = handlerSlot())
        return handler(url);
    return QDesktopServices::openUrl(url);
}

OpenHandler setOpenHandler(OpenHandler handler)
{
    OpenHandler old = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return old;
}

} // namespace desktop
