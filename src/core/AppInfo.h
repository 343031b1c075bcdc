#pragma once
#include <QString>

namespace appinfo {

// The product's own web address (shown and opened by the login window and the About box).
inline const QString productUrl = QStringLiteral("https://www.vellumo.example");
inline const QString productName = QStringLiteral("Vellumo");

} // namespace appinfo
