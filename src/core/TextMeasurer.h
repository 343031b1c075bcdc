#pragma once
// Measures the width of a text in twips, the way a form measures text in its
// current font. Wrapping asks a measurer, so that tests can measure with a
// fixed width per character and the screen with the field's font.
#include <QFont>
#include <QFontMetricsF>
#include <QString>

class QPaintDevice;

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double widthTwips(const QString &text) const = 0;
};

// Measures with a font: on the screen by default, or on a paint device
// (a printer) at that device's resolution.
class FontTextMeasurer : public TextMeasurer {
public:
    explicit FontTextMeasurer(const QFont &font);
    FontTextMeasurer(const QFont &font, const QPaintDevice *device);
    double widthTwips(const QString &text) const override;

private:
    QFontMetricsF m_metrics;
    double m_dpi;
};

// Every character is the same width (tests, fixed-pitch layouts).
class FixedWidthMeasurer : public TextMeasurer {
public:
    explicit FixedWidthMeasurer(double twipsPerCharacter) : m_perCharacter(twipsPerCharacter) {}
    double widthTwips(const QString &text) const override { return m_perCharacter * double(text.size()); }

private:
    double m_perCharacter;
};
