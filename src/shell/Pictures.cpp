/*
 * Paints each picture into a fresh pixmap from vector shapes, so one drawing serves any size. For
 * a button, the painter is scaled to a 100-unit square, a gradient plate is laid down, and the
 * glyph routine picks shapes by digit. The shape helpers set no pen or brush of their own: they
 * use what the painter holds, so the caller sets the ink first and restores any change. The title,
 * backdrop and strip line work in real pixels, as fractions of the size asked for.
 */
#include "shell/Pictures.h"

#include "core/AppInfo.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace pictures {

namespace {

// The title writes the values of normalInk and hoverBottom out again as literals, so a change of
// colour here does not reach it.
const QColor normalTop(0xF4, 0xF7, 0xFB);
const QColor normalBottom(0xD9, 0xE3, 0xEF);
const QColor normalInk(0x1F, 0x3A, 0x5F);
const QColor hoverTop(0xFF, 0xC0, 0x70);
const QColor hoverBottom(0xE0, 0x7A, 0x10);
const QColor hoverInk(0xFF, 0xFF, 0xFF);

// Glyphs are drawn on a 100 x 100 square.
void person(QPainter &p, QPointF at, double scale)
{
    p.drawEllipse(at + QPointF(0, -14) * scale, 9 * scale, 9 * scale);
    QPainterPath body;
    body.moveTo(at + QPointF(-18, 18) * scale);
    // Both control points lie at -2, which puts the top of the shoulders at +3. The head ends at
    // -5, so 8 units stay free between them at scale 1.
    body.cubicTo(at + QPointF(-18, -2) * scale, at + QPointF(18, -2) * scale, at + QPointF(18, 18) * scale);
    body.closeSubpath();
    p.drawPath(body);
}

void plus(QPainter &p, QPointF at)
{
    p.drawLine(at + QPointF(-8, 0), at + QPointF(8, 0));
    p.drawLine(at + QPointF(0, -8), at + QPointF(0, 8));
}

void bank(QPainter &p, double shrink)
{
    // Only widths shrink, about the middle at x = 50; heights stay. At 0.8 the roof runs from 24.4
    // to 75.6 instead of 18 to 82.
    const double s = shrink;
    QPolygonF roof;
    roof << QPointF(50, 18) << QPointF(50 - 32 * s, 36) << QPointF(50 + 32 * s, 36);
    p.drawPolygon(roof);
    for (int i = 0; i < 4; ++i) {
        // Four pillars have three gaps between them, hence the division by 3: at full width they
        // stand at 28, 42.7, 57.3 and 72.
        const double x = 50 - 22 * s + i * (44 * s / 3);
        p.drawLine(QPointF(x, 42), QPointF(x, 66));
    }
    p.drawRect(QRectF(50 - 32 * s, 70, 64 * s, 8));
}

void cheque(QPainter &p, QRectF r)
{
    p.drawRoundedRect(r, 3, 3);
    // Side insets are fixed units while heights are fractions, so a rectangle must be wider than
    // 36 for the lower line to run left to right. For a 60 x 32 cheque at (14, 46), the upper line
    // goes from x = 20 to 52 at y = 60.4, and the box starts at 56.
    p.drawLine(QPointF(r.left() + 6, r.top() + r.height() * 0.45), QPointF(r.right() - 22, r.top() + r.height() * 0.45));
    p.drawLine(QPointF(r.left() + 6, r.top() + r.height() * 0.72), QPointF(r.right() - 30, r.top() + r.height() * 0.72));
    p.drawRect(QRectF(r.right() - 18, r.top() + r.height() * 0.3, 12, r.height() * 0.25));
}

void glyph(QPainter &p, int digit)
{
    switch (digit) {
    case 1: // Select Bank
        bank(p, 1.0);
        break;
    case 6: // Add Bank
        bank(p, 0.8);
        plus(p, QPointF(80, 24));
        break;
    case 3: // Add Payee
        person(p, QPointF(44, 54), 1.3);
        plus(p, QPointF(78, 30));
        break;
    case 7: // Users
        person(p, QPointF(36, 56), 1.1);
        person(p, QPointF(64, 56), 1.1);
        break;
    case 2: { // Settings: a gear
        p.save();
        p.translate(50, 50);
        for (int i = 0; i < 8; ++i) {
            // A tooth reaches from 34 down to 22 units from the centre, so the disc of radius 24
            // drawn afterwards overlaps its foot and leaves no gap.
            p.drawRect(QRectF(-5, -34, 10, 12));
            p.rotate(45);
        }
        p.restore();
        p.drawEllipse(QPointF(50, 50), 24, 24);
        p.save();
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(50, 50), 9, 9);
        p.restore();
        break;
    }
    case 9: { // Design Chq: a cheque and a pencil
        p.save();
        // Outline only, so that the filled pencil stands out where it crosses the cheque.
        p.setBrush(Qt::NoBrush);
        cheque(p, QRectF(12, 30, 70, 40));
        p.restore();
        QPolygonF pencil;
        pencil << QPointF(50, 74) << QPointF(56, 60) << QPointF(86, 22) << QPointF(94, 30)
               << QPointF(64, 68);
        p.drawPolygon(pencil);
        break;
    }
    case 0: // Batch Print: stacked cheques
        p.save();
        p.setBrush(Qt::NoBrush);
        cheque(p, QRectF(26, 22, 60, 32));
        cheque(p, QRectF(20, 34, 60, 32));
        p.restore();
        // The ink brush is back after the restore, so this front cheque is filled and covers the
        // outlines behind it.
        cheque(p, QRectF(14, 46, 60, 32));
        break;
    case 8: { // Date Format: a calendar
        p.save();
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(20, 24, 60, 56), 4, 4);
        p.restore();
        p.drawRect(QRectF(20, 24, 60, 12));
        // The cells end at x = 72 and y = 73, inside the frame, which ends at 80 both ways.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                p.drawRect(QRectF(27 + col * 13, 43 + row * 12, 6, 6));
        break;
    }
    case 4: // Reports: bars
        // Top plus height is 78 for each bar, so a new one must keep that sum to stand level above
        // the base line at 82.
        p.drawRect(QRectF(22, 56, 12, 22));
        p.drawRect(QRectF(40, 40, 12, 38));
        p.drawRect(QRectF(58, 48, 12, 30));
        p.drawRect(QRectF(76, 28, 8, 50));
        p.drawLine(QPointF(16, 82), QPointF(88, 82));
        break;
    case 5: { // Exit: a door and an arrow
        p.save();
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(22, 20, 34, 62));
        p.restore();
        p.drawLine(QPointF(46, 51), QPointF(84, 51));
        QPolygonF head;
        head << QPointF(86, 51) << QPointF(74, 42) << QPointF(74, 60);
        p.drawPolygon(head);
        break;
    }
    // An unknown digit leaves the bare plate.
    default:
        break;
    }
}

} // namespace

QPixmap button(int digit, bool hover, int side)
{
    QPixmap pix(side, side);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on, coordinates are in the glyphs' units: with a side of 50, the plate's edge at 3
    // falls on pixel 1.5.
    p.scale(side / 100.0, side / 100.0);
    QLinearGradient bg(0, 0, 0, 100);
    bg.setColorAt(0, hover ? hoverTop : normalTop);
    bg.setColorAt(1, hover ? hoverBottom : normalBottom);
    p.setPen(QPen(hover ? hoverBottom.darker(120) : normalBottom.darker(125), 1.5));
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(3, 3, 94, 94), 14, 14);
    const QColor ink = hover ? hoverInk : normalInk;
    p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    glyph(p, digit);
    return pix;
}

QPixmap title(int width, int height)
{
    // A pixmap with a zero side is null and cannot be painted on, hence the minimum of 1.
    QPixmap pix(qMax(1, width), qMax(1, height));
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Times New Roman"));
    f.setBold(true);
    f.setItalic(true);
    int size = qMax(1, int(height * 0.55));
    f.setPixelSize(size);
    // Starts at 55% of the height and drops a pixel at a time until the name fits 90% of the
    // width. It stops at 1, since a font's pixel size must be above zero.
    while (size > 1 && QFontMetrics(f).horizontalAdvance(appinfo::productName) > width * 0.9)
        f.setPixelSize(--size);
    p.setFont(f);
    p.setPen(QColor(0x1F, 0x3A, 0x5F));
    const QRectF area(0, height * 0.15, width, height * 0.7);
    p.drawText(area, Qt::AlignCenter, appinfo::productName);
    p.setPen(QPen(QColor(0xE0, 0x7A, 0x10), qMax(1.0, height / 30.0)));
    // The text area ends at 85% of the height, so the rule at 86% runs just beneath it.
    p.drawLine(QPointF(width * 0.18, height * 0.86), QPointF(width * 0.82, height * 0.86));
    return pix;
}

QPixmap backdrop(int width, int height)
{
    QPixmap pix(qMax(1, width), qMax(1, height));
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor line(0xDD, 0xE6, 0xF0);
    const QRectF leaf(width * 0.06, height * 0.22, width * 0.88, height * 0.56);
    p.setPen(QPen(line, qMax(1.0, width / 300.0)));
    p.setBrush(QColor(0xF7, 0xFA, 0xFD));
    p.drawRoundedRect(leaf, width / 60.0, width / 60.0);
    p.setBrush(Qt::NoBrush);
    // On a 400 x 200 picture the leaf spans x = 24 to 376, giving x0 = 45.1 and x1 = 354.9. The
    // long lines then stop at 249.3 and the box begins at 266.9, so they never touch.
    const double x0 = leaf.left() + leaf.width() * 0.06, x1 = leaf.right() - leaf.width() * 0.06;
    for (double y : {0.38, 0.55, 0.68})
        p.drawLine(QPointF(x0, leaf.top() + leaf.height() * y), QPointF(x1 - leaf.width() * 0.3, leaf.top() + leaf.height() * y));
    p.drawRect(QRectF(x1 - leaf.width() * 0.25, leaf.top() + leaf.height() * 0.47, leaf.width() * 0.25,
                      leaf.height() * 0.14));
    p.drawLine(QPointF(x1 - leaf.width() * 0.28, leaf.top() + leaf.height() * 0.86), QPointF(x1, leaf.top() + leaf.height() * 0.86));
    QFont f(QStringLiteral("Times New Roman"));
    f.setItalic(true);
    f.setPixelSize(qMax(1, int(leaf.height() * 0.14)));
    p.setFont(f);
    p.setPen(line.darker(108));
    p.drawText(QRectF(x0, leaf.top() + leaf.height() * 0.04, leaf.width() * 0.6, leaf.height() * 0.22),
               Qt::AlignLeft | Qt::AlignVCenter, appinfo::productName);
    return pix;
}

QPixmap stripLine(int width, int height)
{
    QPixmap pix(qMax(1, width), qMax(1, height));
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    // All stops are white and differ only in alpha, so the line fades without a change of tint: a
    // quarter of the way along, alpha is 100.
    QLinearGradient g(0, 0, pix.width(), 0);
    g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF, 0));
    g.setColorAt(0.5, QColor(0xFF, 0xFF, 0xFF, 200));
    g.setColorAt(1, QColor(0xFF, 0xFF, 0xFF, 0));
    p.fillRect(pix.rect(), g);
    return pix;
}

} // namespace pictures
