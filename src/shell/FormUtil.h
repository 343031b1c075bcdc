#pragma once
// Small helpers the forms share: placing controls in twips and naming them.
#include <QFont>
#include <QString>
#include <QWidget>

class QComboBox;

namespace formutil {

// Places a control at a position and size given in twips.
void setTwips(QWidget *w, int left, int top, int width, int height);
// Sizes a top-level form in twips.
void resizeTwips(QWidget *w, int width, int height);
// Centres a top-level window on its screen.
void centreOnScreen(QWidget *w);

// Creates a child control with its object name set, as the language files
// and the theme painter find controls by name.
template <class T, class... Args>
T *make(QWidget *parent, const QString &name, Args &&...args)
{
    auto *w = new T(std::forward<Args>(args)..., parent);
    w->setObjectName(name);
    return w;
}

// The object name of an element of a control array: "Label1(2)".
inline QString arrayName(const QString &name, int index)
{
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

// How many pixels of width a caption (a label's text, a button's or a check
// box's caption, a frame's title) lacks in its control: 0 when it fits or the
// control shows no caption.
int captionShortfall(const QWidget *control);
// How many pixels of width a box lacks to show its text whole: a list box
// to pick from (combo box) its longest item and its text (a list of names,
// shell/ComboBoxes.h, its text alone), a password box its dots. 0 for other
// controls.
int boxTextShortfall(const QWidget *control);
// For a list box whose items cannot all fit its field (the machine's font
// faces): the list it drops down is made wide enough for each item whole.
void widenListToItems(QComboBox *box);
// How many pixels of width the list a box drops down lacks to show its
// longest item whole.
int listShortfall(const QComboBox *box);
// Whether a control lies outside its window's visible area (a control a form
// keeps out of sight, for its keys alone).
bool outOfSight(const QWidget *control);
// Lets every caption of the form that its control cuts, and every box that
// cuts its text, grow into the free room beside it (or wrap, for a label
// tall enough for the lines), so that no word is cut; failing that, the
// control shows its text a little smaller (down to three quarters of its
// size). Runs after the form's captions are set.
void fitCaptions(QWidget *form);
// Whether fitCaptions has had to make room for the control's text (grown,
// wrapped or shown smaller).
bool fittedByRoom(const QWidget *control);

// A font by its stored name and size in points.
inline QFont fontOf(const char *family, double points, bool bold = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace formutil
