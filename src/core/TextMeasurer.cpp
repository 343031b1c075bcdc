/*
 * Pairs a font's metrics with the matching horizontal resolution at construction, so that a width
 * in the device's own units converts correctly to twips later.
 */
#include "core/TextMeasurer.h"

#include "platform/twips/Twips.h"

#include <QPaintDevice>

FontTextMeasurer::FontTextMeasurer(const QFont &font)
    : m_metrics(font), m_dpi(twips::screenDpiX())
{
}

FontTextMeasurer::FontTextMeasurer(const QFont &font, const QPaintDevice *device)
    : m_metrics(font, device), m_dpi(device ? device->logicalDpiX() : twips::screenDpiX())
{
}

double FontTextMeasurer::widthTwips(const QString &text) const
{
    return twips::fromUnits(m_metrics.horizontalAdvance(text), m_dpi);
}
