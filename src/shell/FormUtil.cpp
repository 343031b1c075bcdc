#include "shell/FormUtil.h"

#include "platform/twips/Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace formutil {

void setTwips(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(twips::toPixelsX(left), twips::toPixelsY(top), twips::toPixelsX(width),
                   twips::toPixelsY(height));
}

void resizeTwips(QWidget *w, int width, int height)
{
    w->resize(twips::toPixelsX(width), twips::toPixelsY(height));
}

void centreOnScreen(QWidget *w)
{
    QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

} // namespace formutil
