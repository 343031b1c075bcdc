#pragma once
#include <QString>
#include <functional>

class QUrl;

namespace desktop {

// Opens a web address or a local file with the desktop's default program.
// Only http, https and file addresses are opened; anything else is refused.
bool openUrl(const QString &address);
bool isOpenableUrl(const QString &address);

// What opens an address that passed the check: the desktop's own service
// unless a test installs its own. Installing returns the one there before
// (an empty function stands for the desktop's).
using OpenHandler = std::function<bool(const QUrl &url)>;
OpenHandler setOpenHandler(OpenHandler handler);

} // namespace desktop
