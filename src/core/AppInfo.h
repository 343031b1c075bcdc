#pragma once
#include <QString>

namespace appinfo {

// The product's own web address (shown and opened by the login window and the About box).
inline const QString productUrl = QStringLiteral("https://www.vellumo.example");
inline const QString productName = QStringLiteral("Vellumo");
// The product's own contact texts (the About box).
inline const QString contactEmail = QStringLiteral("support@vellumo.example");
inline const QString contactPhone = QStringLiteral("+1 555 0100");

} // namespace appinfo
