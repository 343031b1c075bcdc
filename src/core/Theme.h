#pragma once
// The colour themes of the dialogs and the rules that say, from a control's
// name and kind, how the theme painter colours it. Widget-free: the painter
// (shell/MODThm) applies what these functions decide.
#include <QColor>
#include <QPalette>
#include <QString>
#include <QStringList>

namespace theme {

// A theme: a light colour (backgrounds of forms, frames, check boxes and
// option buttons; text of grid header cells) and an accent colour (buttons,
// bottom strips, marker border, grid header cells and selection).
struct Colours {
    QColor light;
    QColor accent;
};

// The theme names offered to the user, in list order.
QStringList themeNames();

// The colours of a theme name, matched with exact letter case; any other
// name, the empty one included, gives the orange fallback. "System" takes
// its colours from the desktop's palette (window colour and highlight).
Colours coloursFor(const QString &themeName, const QPalette &systemPalette);
// Same, with the application's current palette for "System".
Colours coloursFor(const QString &themeName);

// What a control is, as far as the painter cares.
enum class ControlKind { Other, Label, Frame, DatePicker };

enum class Tone { None, Light, Accent };

// What the painter does with one control.
struct ControlPaint {
    Tone background = Tone::None;
    Tone border = Tone::None;
    bool gridStyle = false;    // header cells, selection, bold font, row height
    bool languageFont = false; // font family becomes fontName, size and style kept
};

// The rules by control name, letter case compared exactly. objectName may be
// the name of an element of a control array, "Name(i)": the rules then look
// at "Name". Later rules win over earlier ones for the same property.
ControlPaint controlPaint(const QString &objectName, ControlKind kind, const QString &langName);

// True for the user-interface languages whose labels, frames and date
// pickers switch to fontName.
bool switchesFont(const QString &langName);

// Text colour for a painted background: black, unless black is hard to read
// on it (contrast below 3:1, as on "Classic" and "Brown" buttons), then
// white. The painter gives it to the text of every control it paints, so
// the text stays readable whatever the desktop's own colours are.
QColor readableTextOn(const QColor &background);
// Text colour of a disabled control on a painted background: halfway between
// readableTextOn and the background, so a disabled button looks disabled.
QColor disabledTextOn(const QColor &background);

// Fixed values of the painter.
inline const QString fontName = QStringLiteral("MS Sans Serif");
inline const QColor selectedText = QColor(0xFF, 0xFF, 0xFF);
inline const QColor previewBackground = QColor(0xFF, 0xFF, 0xFF);
constexpr int gridMinRowHeightTwips = 320;
// The print preview keeps its strip box and is painted white.
inline const QString previewFormName = QStringLiteral("frmPrevew");
inline const QString previewHintName = QStringLiteral("Label6");

} // namespace theme
