#include "core/entry/PrintMeasurer.h"

#include "platform/twips/Twips.h"

namespace {

// 1440 dots to the inch in dots to the metre.
constexpr int twipsPerMetre = int(twips::perInch / 0.0254 + 0.5);

} // namespace

QFont PrintTextMeasurer::printFont(const QFont &font)
{
    QFont f(font);
    // A size in pixels means screen pixels: take it as the points it shows.
    if (f.pointSizeF() <= 0 && f.pixelSize() > 0)
        f.setPointSizeF(f.pixelSize() * 72.0 / twips::screenDpiY());
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false); // as the cheque is drawn
    f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::ForceOutline));
    return f;
}

PrintTextMeasurer::PrintTextMeasurer(const QFont &font)
    : m_device(std::make_unique<QImage>(1, 1, QImage::Format_ARGB32_Premultiplied))
{
    m_device->setDotsPerMeterX(twipsPerMetre);
    m_device->setDotsPerMeterY(twipsPerMetre);
    m_metrics = std::make_unique<QFontMetricsF>(printFont(font), m_device.get());
}

double PrintTextMeasurer::widthTwips(const QString &text) const
{
    return twips::fromUnits(m_metrics->horizontalAdvance(text), m_device->logicalDpiX());
}
