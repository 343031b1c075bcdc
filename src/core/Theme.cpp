/*
 * Turns a theme name into two colours, and a control's name, kind and language into painting
 * choices. coloursFor gives actual colours while controlPaint gives only tones, so the caller has
 * to join the two. The text colours are worked out from whatever background it is handed. Nothing
 * is kept between calls.
 */
#include "core/Theme.h"

#include "core/LanguageFile.h"

#include <QGuiApplication>

#include <cmath>

namespace theme {

// Each name here except "System" needs a row in coloursFor's table, spelt the same; without one
// the choice ends in the fallback colours.
QStringList themeNames()
{
    return {QStringLiteral("Olive"), QStringLiteral("Blue"), QStringLiteral("Dark"),
            QStringLiteral("System"), QStringLiteral("Classic"), QStringLiteral("Brown"),
            QStringLiteral("Sky")};
}

Colours coloursFor(const QString &themeName, const QPalette &systemPalette)
{
    struct Fixed {
        const char *name;
        QRgb light;
        QRgb accent;
    };
    static const Fixed fixed[] = {
        {"Olive", 0xE4FBC6, 0x548C09},   {"Blue", 0xDEDCF1, 0x6F68C1},
        {"Dark", 0xE0E0E0, 0x646464},    {"Classic", 0xFFFFFF, 0x000000},
        {"Brown", 0xD0C0B0, 0x561E14},   {"Sky", 0xBFEBFF, 0x2492FF},
    };
    if (themeName == QLatin1String("System"))
        return {systemPalette.color(QPalette::Inactive, QPalette::Window),
                systemPalette.color(QPalette::Active, QPalette::Highlight)};
    for (const Fixed &f : fixed) {
        if (themeName == QLatin1String(f.name))
            return {QColor(f.light), QColor(f.accent)};
    }
    return {QColor(0xF4B99F), QColor(0xB64514)};
}

Colours coloursFor(const QString &themeName)
{
    return coloursFor(themeName, QGuiApplication::palette());
}

QColor readableTextOn(const QColor &background)
{
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double l = 0.2126 * channel(background.redF()) + 0.7152 * channel(background.greenF())
        + 0.0722 * channel(background.blueF());
    // Black has luminance 0, hence the bare 0.05 as divisor. The limit of 3 lies at l = 0.1:
    // 0x646464 gives about 0.127 and a contrast near 3.5, so black text; 0x000000 gives 1, so
    // white.
    const double contrastWithBlack = (l + 0.05) / 0.05;
    return contrastWithBlack < 3.0 ? QColor(Qt::white) : QColor(Qt::black);
}

QColor disabledTextOn(const QColor &background)
{
    const QColor text = readableTextOn(background);
    // The added 1 rounds halves up: white text on black gives (255 + 0 + 1) / 2 = 128 per channel.
    const auto half = [](int a, int b) { return (a + b + 1) / 2; };
    return QColor(half(text.red(), background.red()), half(text.green(), background.green()),
                  half(text.blue(), background.blue()));
}

bool switchesFont(const QString &langName)
{
    return langName == QLatin1String("Arabic") || langName == QLatin1String("Russian")
        || langName == QLatin1String("French") || langName == QLatin1String("German");
}

ControlPaint controlPaint(const QString &objectName, ControlKind kind, const QString &langName)
{
    QString name;
    int index = 0;
    SplitIndexedName(objectName, name, index);

    ControlPaint paint;
    // A part matches anywhere in the name, so "Shape1" also takes in "Shape12"; the == tests below
    // want the whole name.
    const auto has = [&name](const char *part) {
        return name.contains(QLatin1String(part), Qt::CaseSensitive);
    };
    if (switchesFont(langName)
        && (kind == ControlKind::Label || kind == ControlKind::Frame
            || kind == ControlKind::DatePicker))
        paint.languageFont = true;
    // The tests are separate ifs, so their order counts: a name holding both "Command" and "Frame"
    // ends with Tone::Light.
    if (has("Command"))
        paint.background = Tone::Accent;
    if (has("Frame"))
        paint.background = Tone::Light;
    if (has("label17"))
        paint.background = Tone::Accent;
    if (has("Shape1"))
        paint.border = Tone::Accent;
    if (has("Check"))
        paint.background = Tone::Light;
    if (name == QLatin1String("chSec"))
        paint.background = Tone::Accent;
    if (has("Option"))
        paint.background = Tone::Light;
    if (name == QLatin1String("fg") || name == QLatin1String("FG") || name == QLatin1String("FG1"))
        paint.gridStyle = true;
    return paint;
}

} // namespace theme
