/*
 * Shows, places, moves the markers of and unloads the two ruler windows around the cheque screen.
 * showRulers registers the screen, gives both windows their owner, shows them and then places
 * them; placeRulers can be called again by itself when the screen's frame changes.
 */
#include "designs/RulerWindows.h"

#include "core/designs/FieldDesigner.h"
#include "designs/WidgetPlace.h"
#include "designs/frmR1.h"
#include "designs/frmR2.h"

#include <QPalette>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace designs {

namespace {
// Changing the parent hides a widget in Qt, so the windows have to be shown after this call.
void setOwner(QWidget *window, QWidget *owner)
{
    // A window of its owner: kept above it and out of the task bar.
    window->setParent(owner, Qt::Tool | Qt::FramelessWindowHint);
}
} // namespace

QString showRulers(QWidget *owner, QWidget *screen)
{
    setChequeScreen(screen);
    frmR1 *r1 = frmR1::instance();
    frmR2 *r2 = frmR2::instance();
    setOwner(r1, owner);
    setOwner(r2, owner);
    r1->show();
    r2->show();
    placeRulers(screen);

    QStringList errors;
    if (!r1->rulerError.isEmpty())
        errors << r1->rulerError;
    // A reason both rulers share is reported once.
    if (!r2->rulerError.isEmpty() && !errors.contains(r2->rulerError))
        errors << r2->rulerError;
    return errors.join(QLatin1Char('\n'));
}

void placeRulers(QWidget *screen)
{
    if (!screen || !frmR1::isLoaded())
        return;
    // Uses the frame, title bar included, not just the client area.
    const RulerPlaces p = rulerPlaces(twipsFromPixels(screen->frameGeometry()));
    frmR1 *r1 = frmR1::instance();
    r1->setGeometry(pixelsFromTwips(p.hWindow));
    r1->Form_Resize();
    if (frmR2::isLoaded()) {
        frmR2 *r2 = frmR2::instance();
        r2->setGeometry(pixelsFromTwips(p.vWindow));
        r2->Form_Resize();
    }
}

void moveMarkers(float x, float y)
{
    if (frmR1::isLoaded())
        frmR1::instance()->HRuler.MouseMoved(x);
    if (frmR2::isLoaded())
        frmR2::instance()->Vruler.MouseMoved(y);
}

void unloadRulers()
{
    frmR1::unload();
    frmR2::unload();
}

} // namespace designs
