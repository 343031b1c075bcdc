#pragma once
// Measures text the way the cheque prints it: the font drawn without hinting
// at 1440 dots to the inch, so one unit is one twip. The screen lays out the
// payee, the words lines and the figure with this measure, so that a line
// that fits the field on the screen fits it on paper too and both break at
// the same place.
#include "core/TextMeasurer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <memory>

class PrintTextMeasurer : public TextMeasurer {
public:
    explicit PrintTextMeasurer(const QFont &font);
    double widthTwips(const QString &text) const override;

    // The font as it is measured (and should be printed).
    static QFont printFont(const QFont &font);

private:
    std::unique_ptr<QImage> m_device; // 1440 dots to the inch
    std::unique_ptr<QFontMetricsF> m_metrics;
};
