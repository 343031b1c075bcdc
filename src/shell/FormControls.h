#pragma once
// Finding a form's controls by name and setting their captions. A control's
// objectName is its name; an element of a control array is named "Name(i)".
#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace formcontrols {

// Every control of the form in creation order, parents before children:
// widgets, actions and menus, those inside frames, picture boxes and tab
// pages included. Other windows that the form owns (dialogs, other forms)
// and their controls are not part of it; Qt's own inner widgets (named
// "qt_...") are skipped, their children are not.
QList<QObject *> controls(QWidget *form);

// The control of the form with this name: the exact name first, otherwise the
// first one whose name differs only in letter case. Null when there is none.
QObject *findControl(QWidget *form, const QString &name);

// Sets the caption of a control that has one (label, button, check box,
// option button, frame, menu, menu item, the current tab of a tab control).
// Labels show it as plain text. False, and nothing changed, for a control
// without a caption (text box, combo box, grid, date picker, picture).
bool setCaption(QObject *control, const QString &text);

// The caption that setCaption sets; empty for a control without one.
QString caption(const QObject *control);

} // namespace formcontrols
