#pragma once
// A desktop's language for the widgets a test makes while it lasts: the
// default locale, and the application's layout direction right to left for
// a right-to-left language, as the program runs under that desktop. Both are
// put back at its end.
#include <QLocale>
#include <QString>
#include <Qt>

class QDateEdit;
class QPoint;

namespace testsupport {

class DesktopLocale {
public:
    explicit DesktopLocale(const QString &name);
    ~DesktopLocale();
    DesktopLocale(const DesktopLocale &) = delete;
    DesktopLocale &operator=(const DesktopLocale &) = delete;

private:
    QLocale m_locale;
    Qt::LayoutDirection m_direction;
};

// The screen point of a date box's text where a click puts the caret at
// `index` (the box's edit field shows it).
QPoint caretPoint(QDateEdit *box, int index);

// Whether the box shows its text whole and left to right: across the edit
// field from left to right the caret positions only grow, from the text's
// start to its end.
bool showsWholeLeftToRight(QDateEdit *box);

} // namespace testsupport
