#pragma once
#include <QString>

namespace desktop {

// Opens a web address or a local file with the desktop's default program.
// Only http, https and file addresses are opened; anything else is refused.
bool openUrl(const QString &address);
bool isOpenableUrl(const QString &address);

} // namespace desktop
