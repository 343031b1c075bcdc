/*
 * Draws a ruler into an off-screen image and shows it in a child widget. A resize, a show or a new
 * mode, orientation or border clears the image with clearBox and redraws it with DrawScale, which
 * takes the geometry in twips from buildScale and turns it into pixels. Marker lines are kept
 * apart as pixel positions and inverted over the image at paint time, so moving one leaves the
 * image alone; clearing forgets them. Stored properties come in and go out through a PropertyBag.
 */
#include "Tessimark.h"

#include "EdgeStuff.h"
#include "OleColor.h"
#include "PropertyBag.h"
#include "RulerScale.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace tessibar {

namespace {

// Sizes at design, in twips.
constexpr double designWidth = 4815;
constexpr double designHeight = 315;
constexpr double boxDesignHeight = 255;

// Stored property defaults.
constexpr int defaultOrientation = 0;
constexpr int defaultBorderStyle = 2; // thin sunken edge
constexpr int defaultRulerMode = 0;
constexpr uint defaultBackColor = 0x80000018; // system info-tip background
constexpr uint defaultForeColor = 0x80000012; // system button text

std::atomic<int> liveControls{0};

// Nearest pixel of a twips value; false when it lies off [0, limit).
bool pixelAlong(double twips, double twipsPerPixel, int limit, int *pixel)
{
    const double v = std::floor(twips / twipsPerPixel + 0.5);
    // Written as a negated test so that NaN is refused too. At 15 twips per pixel, 22 twips give
    // floor(1.97) = 1 and 23 give floor(2.03) = 2.
    if (!(v >= 0 && v < limit))
        return false;
    *pixel = int(v);
    return true;
}

int toPixel(double twips, double twipsPerPixel)
{
    const double v = std::floor(twips / twipsPerPixel + 0.5);
    return int(qBound(-1.0e6, v, 1.0e6));
}

int readInt(const PropertyBag &bag, const char *name, int defaultValue)
{
    bool ok = false;
    const int v = bag.ReadProperty(QLatin1String(name), defaultValue).toInt(&ok);
    return ok ? v : defaultValue;
}

QFont verdana(double points)
{
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    return font;
}

} // namespace

// Picture2: the drawing box over the control's surface. It shows the
// persistent surface, the marker lines and the edge, and opens the unit menu.
class ScaleBox : public QWidget {
public:
    explicit ScaleBox(Tessimark *owner)
        : QWidget(owner), m_owner(owner)
    {
        setObjectName(QStringLiteral("Picture2"));
        // Qt does not clear the background of such a widget, so paintBox must cover every pixel
        // itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFont(verdana(6.75));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_owner->paintBox(painter);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::RightButton)
            m_owner->openMenu(event->globalPosition().toPoint());
    }

private:
    Tessimark *m_owner;
};

Tessimark::Tessimark(QWidget *parent)
    : QWidget(parent)
{
    ++liveControls;
    setFont(verdana(8.25));
    m_box = new ScaleBox(this);
    const double tx = twipsPerPixelX();
    const double ty = twipsPerPixelY();
    // At 96 dpi a pixel is 15 twips, so the control starts at 321 by 21 pixels and the box at 321
    // by 17.
    resize(toPixel(designWidth, tx), toPixel(designHeight, ty));
    m_box->setGeometry(0, 0, toPixel(designWidth, tx), toPixel(boxDesignHeight, ty));

    m_menu = new QMenu(QStringLiteral("Kontext"), this);
    m_menu->setObjectName(QStringLiteral("mnuMenu"));
    const char *captions[] = {"Centimeter", "Inch", "Pixel", "Twip"};
    for (int i = 0; i < 4; ++i) {
        QAction *item = m_menu->addAction(QString::fromLatin1(captions[i]));
        item->setObjectName(QStringLiteral("mnuMode(%1)").arg(i));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, i] { setRulerMode(i); });
        m_mnuMode[i] = item;
    }
    connect(m_menu, &QMenu::aboutToShow, this, [this] { markCurrentUnit(); });
}

Tessimark::~Tessimark() { --liveControls; }

int Tessimark::instanceCount() { return liveControls.load(); }

double Tessimark::twipsPerPixelX() const { return 1440.0 / logicalDpiX(); }
double Tessimark::twipsPerPixelY() const { return 1440.0 / logicalDpiY(); }

void Tessimark::clearBox()
{
    const QSize inner = m_box->contentsRect().size();
    const qreal ratio = m_box->devicePixelRatioF();
    // The image is sized in device pixels while painting on it stays in logical ones: 96 by 16 at
    // ratio 2 gives 192 by 32.
    m_surface = QImage(inner * ratio, QImage::Format_RGB32);
    m_surface.setDevicePixelRatio(ratio);
    // The resolution must match the widget's, or label fonts sized in points would come out at
    // another size on the image. 96 dpi gives 3780 dots per metre.
    const int dotsPerMeterX = qRound(logicalDpiX() / 0.0254);
    const int dotsPerMeterY = qRound(logicalDpiY() / 0.0254);
    m_surface.setDotsPerMeterX(dotsPerMeterX);
    m_surface.setDotsPerMeterY(dotsPerMeterY);
    m_surface.fill(oleColorToQColor(m_backColor, m_box->palette()));
    // The clearing took the marker away with everything else.
    m_markers.clear();
    m_markerPos = 0;
    m_box->update();
}

void Tessimark::DrawScale()
{
    const QSize inner = m_box->contentsRect().size();
    // The margins may have changed since the last clearing, as after ApplyEdge, and an image of
    // the old size would no longer fit.
    if (m_surface.isNull() || m_surface.deviceIndependentSize().toSize() != inner)
        clearBox();
    if (inner.isEmpty())
        return;
    const double tx = twipsPerPixelX();
    const double ty = twipsPerPixelY();
    const Scale scale = buildScale(m_unitLength, m_orientation, inner.width() * tx,
                                   inner.height() * ty);

    QPainter painter(&m_surface);
    const QColor fore = oleColorToQColor(m_foreColor, m_box->palette());
    painter.setPen(QPen(fore, 0));
    painter.setFont(m_box->font());
    for (const ScaleTick &tick : scale.ticks) {
        // For centimetres at 96 dpi the ticks stand 57 twips apart, so the first falls on pixel 4
        // (3.8 rounded) and the tenth on 38. Each position is rounded by itself, so rounding
        // errors do not add up.
        painter.drawLine(QPoint(toPixel(tick.line.x1(), tx), toPixel(tick.line.y1(), ty)),
                         QPoint(toPixel(tick.line.x2(), tx), toPixel(tick.line.y2(), ty)));
    }
    for (const ScaleLabel &label : scale.labels) {
        const QPoint at(toPixel(label.topLeft.x(), tx), toPixel(label.topLeft.y(), ty));
        painter.drawText(QRect(at, QSize(1000, 1000)), Qt::AlignLeft | Qt::AlignTop, label.text);
    }
    painter.end();
    m_box->update();
}

void Tessimark::SwapSize()
{
    const QSize old = size();
    // A hidden widget gets its resize event only when it is shown, so the box and the image are
    // brought up to date here without waiting for it.
    resize(old.height(), old.width());
    m_box->setGeometry(rect());
    clearBox();
    DrawScale();
}

void Tessimark::setRulerMode(int mode)
{
    m_rulerMode = mode;
    // A mode outside 0..3 is stored and announced but leaves the unit length as it was.
    m_unitLength = unitLengthFor(mode, twipsPerPixelX(), m_unitLength);
    clearBox();
    DrawScale();
    Q_EMIT PropertyChanged(QStringLiteral("RulerMode"));
}

void Tessimark::setOrientation(int orientation)
{
    m_orientation = orientation;
    clearBox();
    SwapSize();
    DrawScale();
    Q_EMIT PropertyChanged(QStringLiteral("Orientation"));
}

void Tessimark::setBorderStyle(int style)
{
    m_borderStyle = style;
    clearBox();
    // New margins change contentsRect, so DrawScale finds the image size wrong and makes a new
    // one; a style with the same margin reuses the image cleared above.
    EdgeStuff::ApplyEdge(m_box, style);
    DrawScale();
    Q_EMIT PropertyChanged(QStringLiteral("BorderStyle"));
}

void Tessimark::setBackColor(uint oleColor)
{
    m_backColor = oleColor;
    clearBox();
    Q_EMIT PropertyChanged(QStringLiteral("BackColor"));
    DrawScale();
}

void Tessimark::setForeColor(uint oleColor)
{
    m_foreColor = oleColor;
    Q_EMIT PropertyChanged(QStringLiteral("ForeColor"));
    DrawScale();
}

void Tessimark::toggleMarker(double twipsAlong)
{
    const QRect inner = m_box->contentsRect();
    const bool vertical = isVertical();
    int at = 0;
    // A line that falls on no pixel of the surface changes nothing there.
    if (!pixelAlong(twipsAlong, vertical ? twipsPerPixelY() : twipsPerPixelX(),
                    vertical ? inner.height() : inner.width(), &at))
        return;
    // A second call for the same pixel undoes the first, which MouseMoved relies on to take a line
    // away.
    if (!m_markers.remove(at))
        m_markers.insert(at);
    m_box->update(vertical ? QRect(inner.left(), inner.top() + at, inner.width(), 1)
                           : QRect(inner.left() + at, inner.top(), 1, inner.height()));
}

// Takes x in twips along the ruler. At 15 twips per pixel, a move from 150 to 300 adds pixel 20
// and then takes pixel 10 away.
void Tessimark::MouseMoved(float x)
{
    // Drawing the new line before taking the old one away leaves one line
    // when x is where the marker already stands.
    toggleMarker(x);
    if (m_markerPos > 0)
        toggleMarker(m_markerPos);
    m_markerPos = x;
}

QList<int> Tessimark::markerPixels() const
{
    QList<int> out(m_markers.cbegin(), m_markers.cend());
    std::sort(out.begin(), out.end());
    return out;
}

void Tessimark::paintBox(QPainter &painter)
{
    const QRect inner = m_box->contentsRect();
    // The image covers only the area inside the margins, so the strip under the edge needs its own
    // fill.
    if (inner != m_box->rect())
        painter.fillRect(m_box->rect(), oleColorToQColor(m_backColor, m_box->palette()));
    painter.drawImage(inner.topLeft(), m_surface);
    if (!m_markers.isEmpty()) {
        painter.save();
        painter.setClipRect(inner);
        // Inverts what is already painted; the colour passed to fillRect does not matter.
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        const bool vertical = isVertical();
        for (int at : m_markers) {
            painter.fillRect(vertical ? QRect(inner.left(), inner.top() + at, inner.width(), 1)
                                      : QRect(inner.left() + at, inner.top(), 1, inner.height()),
                             Qt::black);
        }
        // The clip and the inverting mode must be gone before the edge is painted in the margins.
        painter.restore();
    }
    EdgeStuff::PaintEdge(m_box, painter);
}

void Tessimark::openMenu(const QPoint &globalPos) { m_menu->popup(globalPos); }

void Tessimark::markCurrentUnit()
{
    // The items are checkable but not grouped, and choosing one toggles it, so all marks are reset
    // before the menu shows.
    for (QAction *item : m_mnuMode)
        item->setChecked(false);
    // A mode outside 0..3 marks no item.
    if (m_rulerMode >= 0 && m_rulerMode < int(m_mnuMode.size()))
        m_mnuMode[m_rulerMode]->setChecked(true);
}

void Tessimark::resizeEvent(QResizeEvent *)
{
    m_box->setGeometry(rect());
    clearBox();
    DrawScale();
}

void Tessimark::showEvent(QShowEvent *)
{
    clearBox();
    DrawScale();
}

// Sets the field directly, so a new control keeps its size and emits no signal.
void Tessimark::InitProperties() { m_orientation = defaultOrientation; }

void Tessimark::ReadProperties(const PropertyBag &bag)
{
    // These three go through the setters, which redraw and emit PropertyChanged; the colours below
    // are set as fields and emit nothing.
    setOrientation(readInt(bag, "Orientation", defaultOrientation));
    setBorderStyle(readInt(bag, "BorderStyle", defaultBorderStyle));
    setRulerMode(readInt(bag, "RulerMode", defaultRulerMode));
    // The colours go straight to the drawing box: the new background clears
    // it, and the scale shows again at the next show or resize.
    m_backColor = oleColorFromVariant(bag.ReadProperty(QStringLiteral("BackColor"), defaultBackColor),
                                      defaultBackColor);
    clearBox();
    m_foreColor = oleColorFromVariant(bag.ReadProperty(QStringLiteral("ForeColor"), defaultForeColor),
                                      defaultForeColor);
}

void Tessimark::ReadProperties(const QVariantMap &stored) { ReadProperties(PropertyBag(stored)); }

void Tessimark::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("Orientation"), m_orientation, defaultOrientation);
    bag.WriteProperty(QStringLiteral("BorderStyle"), m_borderStyle, defaultBorderStyle);
    bag.WriteProperty(QStringLiteral("RulerMode"), m_rulerMode, defaultRulerMode);
    // Colours are written as signed integers, with the default cast alike so that both sides
    // compare as one type: 0x80000018 becomes -2147483624. oleColorFromVariant keeps the low 32
    // bits, so the negative number reads back as the same colour.
    bag.WriteProperty(QStringLiteral("BackColor"), qint32(m_backColor), qint32(defaultBackColor));
    bag.WriteProperty(QStringLiteral("ForeColor"), qint32(m_foreColor), qint32(defaultForeColor));
}

QVariantMap Tessimark::WriteProperties() const
{
    PropertyBag bag;
    WriteProperties(bag);
    return bag.toMap();
}

} // namespace tessibar
