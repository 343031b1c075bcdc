#pragma once
// The theme painter: gives a dialog the two colours of the chosen theme, by
// the names of its controls (see core/Theme.h for the rules), and switches
// the fonts of labels, frames and date pickers for some interface languages.
#include <QString>

class QColor;

class QWidget;

// Paints every control of form (those inside frames and picture boxes
// included), then the form with the light colour and the strip box picture1
// (the bottom strip holding the buttons) with the accent colour. The print
// preview "frmPrevew" instead gets a white background and the accent on its
// hint bar Label6, and its strip box keeps its colour. themeName is the
// chosen theme (gTheme), langName the chosen interface language (gLangName).
// Painting again gives the same result; a control that cannot take a
// property keeps its look.
void ApplyTheme(QWidget *form, QWidget *picture1, const QString &themeName, const QString &langName);

// Gives one control a background colour, as the painter gives it to the
// controls it paints: buttons and frames take it, with a text colour that
// reads on it and a paler one while the control is disabled.
void paintControl(QWidget *control, const QColor &colour);

// Switches an edit box's context menu off (enabled false: a right click shows
// no menu, neither the box's nor a parent's; typing, selection and other mouse
// actions are unchanged) and back on (its former context-menu policy returns).
// Switching off twice keeps the first saved policy.
void setContextMenuEnabled(QWidget *editBox, bool enabled);
