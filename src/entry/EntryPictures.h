#pragma once
// The pictures that the cheque screen and its title strip carry, drawn by
// the program: the two stamps, the thin strip along the bottom bar, the tray
// icon and the strip's picture.
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace entry {

QPixmap accountPayeeStamp(const QSize &size); // "A/C PAYEE ONLY"
QPixmap nonNegotiableStamp(const QSize &size); // "NOT NEGOTIABLE"
QPixmap barStrip(const QSize &size);
QIcon trayIcon();
QPixmap stripPicture(); // 123 × 44 pixels

} // namespace entry
