#pragma once
// A desktop's language for the widgets a test makes while it lasts: the
// default locale, as the program takes it from that desktop. The locale it
// found is put back at its end. The program sets no layout direction of its
// own (under a right-to-left language too its windows run left to right),
// and neither does this.
#include <QLocale>
#include <QString>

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
};

// The screen point of a date box's text where a click puts the caret at
// `index` (the box's edit field shows it).
QPoint caretPoint(QDateEdit *box, int index);

// Whether the box shows its text whole and left to right: across the edit
// field from left to right the caret positions only grow, from the text's
// start to its end.
bool showsWholeLeftToRight(QDateEdit *box);

} // namespace testsupport
