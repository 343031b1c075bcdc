#include "shell/DateBox.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QMouseEvent>

DateBox::DateBox(QWidget *parent)
    : QDateEdit(parent)
{
    // The names and digits of the cheque, which the calendar shows too (it
    // is a window of its own and takes no locale from the box).
    setLocale(QLocale::c());
    setLayoutDirection(Qt::LeftToRight);
    setCalendarPopup(true);
    if (QCalendarWidget *calendar = calendarWidget())
        calendar->setLocale(QLocale::c());
    // Clicks land on the edit field inside the box.
    lineEdit()->installEventFilter(this);
}

bool DateBox::eventFilter(QObject *watched, QEvent *e)
{
    // The press has put the caret into a part of the date; a part the user
    // selected by dragging stays as it is.
    if (watched == lineEdit() && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText()
        && currentSection() != QDateTimeEdit::NoSection)
        setSelectedSection(currentSection());
    return QDateEdit::eventFilter(watched, e);
}
