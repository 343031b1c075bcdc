/*
 * Draws the pictures at run time with QPainter. Both stamps go through stamp(), which scales its
 * rules and letters from the height asked for. The bar strip also follows the given size, while
 * the tray icon and the strip picture have fixed sizes.
 */
#include "entry/EntryPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace entry {

namespace {

// Two parallel rules with the words between them, as a crossing is drawn on
// a cheque.
QPixmap stamp(const QSize &size, const QString &words, const QColor &ink)
{
    // At least 8 by 8, so an empty size still gives a pixmap that can be painted on.
    QPixmap pm(size.expandedTo(QSize(8, 8)));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(ink, 2);
    p.setPen(pen);
    const int h = pm.height();
    const int w = pm.width();
    // For a height of 50 the rules lie at 10 and 40 and the font is 16 pixels, centred in the 30
    // between. The width does not count, so words too long for a narrow stamp are cut off.
    p.drawLine(2, h / 5, w - 2, h / 5);
    p.drawLine(2, h - h / 5, w - 2, h - h / 5);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(std::max(6, h / 3));
    p.setFont(f);
    p.drawText(QRect(0, h / 5, w, h - 2 * (h / 5)), Qt::AlignCenter, words);
    return pm;
}

} // namespace

QPixmap accountPayeeStamp(const QSize &size)
{
    return stamp(size, QStringLiteral("A/C PAYEE ONLY"), QColor(0x20, 0x20, 0x20));
}

QPixmap nonNegotiableStamp(const QSize &size)
{
    return stamp(size, QStringLiteral("NOT NEGOTIABLE"), QColor(0x20, 0x20, 0x20));
}

QPixmap barStrip(const QSize &size)
{
    QPixmap pm(size.expandedTo(QSize(1, 1)));
    QPainter p(&pm);
    QLinearGradient g(0, 0, pm.width(), 0);
    g.setColorAt(0, QColor(0xC0, 0x40, 0x00));
    g.setColorAt(0.5, QColor(0xF0, 0xC0, 0x60));
    g.setColorAt(1, QColor(0xC0, 0x40, 0x00));
    p.fillRect(pm.rect(), g);
    return pm;
}

QIcon trayIcon()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x2E, 0x7D, 0x32));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRect(1, 6, 30, 20), 3, 3);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(6, 20, 26, 20);
    p.drawLine(6, 13, 16, 13);
    return QIcon(pm);
}

QPixmap stripPicture()
{
    QPixmap pm(123, 44);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(QColor(0xF4, 0xF4, 0xF4));
    // The half-pixel offset puts the 1-pixel outline on pixel centres, which keeps its straight
    // edges sharp.
    p.drawRoundedRect(QRectF(0.5, 0.5, 122, 43), 6, 6);
    QFont f(QStringLiteral("Times New Roman"));
    f.setBold(true);
    f.setItalic(true);
    f.setPixelSize(20);
    p.setFont(f);
    p.setPen(QColor(0x2E, 0x7D, 0x32));
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("Vellumo"));
    return pm;
}

} // namespace entry
