/*
 * Remembers the one cheque screen that the ruler windows share, and gives a ruler window its
 * common look and size.
 */
#include "designs/RulerSetup.h"

#include "designs/WidgetPlace.h"

#include <QPalette>
#include <QPointer>
#include <QWidget>

namespace designs {

namespace {
// A QPointer, so chequeScreen() gives null once the screen has been destroyed.
QPointer<QWidget> s_screen;
} // namespace

QWidget *chequeScreen() { return s_screen.data(); }
void setChequeScreen(QWidget *screen) { s_screen = screen; }

void prepareRulerWindow(QWidget *window, const QString &name, const QRect &twips)
{
    window->setObjectName(name);
    window->setWindowTitle(QStringLiteral("Form8"));
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, Qt::white);
    window->setPalette(pal);
    window->setAutoFillBackground(true);
    window->setGeometry(pixelsFromTwips(twips));
}

} // namespace designs
