/*
 * Switches Qt's default locale for the life of an object, and probes a date box's inner edit field
 * pixel by pixel along its middle line to learn where its text really lies.
 */
#include "DesktopLocale.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>

namespace testsupport {

DesktopLocale::DesktopLocale(const QString &name)
    : m_locale(QLocale())
{
    // The old default is already in m_locale, since members are initialised before this body runs.
    QLocale::setDefault(QLocale(name));
}

DesktopLocale::~DesktopLocale() { QLocale::setDefault(m_locale); }

QPoint caretPoint(QDateEdit *box, int index)
{
    QLineEdit *edit = box->findChild<QLineEdit *>();
    const int y = edit->height() / 2;
    for (int x = 0; x < edit->width(); ++x) {
        if (edit->cursorPositionAt(QPoint(x, y)) == index)
            return edit->mapToGlobal(QPoint(x, y));
    }
    qFatal("no point of the text puts the caret there");
}

bool showsWholeLeftToRight(QDateEdit *box)
{
    QLineEdit *edit = box->findChild<QLineEdit *>();
    const int y = edit->height() / 2;
    int last = -1;
    bool start = false;
    for (int x = 0; x < edit->width(); ++x) {
        const int at = edit->cursorPositionAt(QPoint(x, y));
        // Equal neighbours are fine, as several pixels share one caret position; a step back means
        // text running right to left.
        if (at < last)
            return false;
        start = start || at == 0;
        last = at;
    }
    return start && last == edit->text().size();
}

} // namespace testsupport
