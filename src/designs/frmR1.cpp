/*
 * Builds the window of the horizontal ruler and keeps the vertical one tied to it. The constructor
 * prepares the window, creates the ruler control and then brings up frmR2. Later moves and resizes
 * pass the new corner on to frmR2, and the destructor unloads it.
 */
#include "designs/frmR1.h"

#include "core/designs/FieldDesigner.h"
#include "designs/RulerSetup.h"
#include "designs/WidgetPlace.h"
#include "designs/frmR2.h"

#include <QPalette>

namespace {
// Stored properties of the ruler: white with a green scale; horizontal.
const QVariantMap hRulerStore{{QStringLiteral("backcolor"), 16777215}, {QStringLiteral("forecolor"), 9358725}};
// Equals the width of the frmR2 window, so the scale starts where the vertical strip ends: 420
// twips are 28 pixels at 96 dpi.
constexpr int rulerLeftTwips = 420;
} // namespace

frmR1::frmR1()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    designs::prepareRulerWindow(this, QStringLiteral("frmR1"), QRect(0, 0, 8280, 390));

    if (QObject *made = ruler::createControl(ruler::tessimarkClass, this, hRulerStore, &rulerError)) {
        made->setObjectName(QStringLiteral("HRuler"));
        HRuler = ruler::RulerControl(made);
        if (auto *w = qobject_cast<QWidget *>(made))
            w->setGeometry(designs::pixelsFromTwips(QRect(rulerLeftTwips, 0, 8280 - rulerLeftTwips, 375)));
    }
    // Loading the horizontal window loads the vertical one beside it.
    frmR2::instance()->move(pos());
}

frmR1::~frmR1()
{
    frmR2::unload();
}

void frmR1::Form_Resize()
{
    // With no ruler the cast gives null and only frmR2 is moved.
    if (auto *w = qobject_cast<QWidget *>(HRuler.object())) {
        const int left = designs::pixelsFromTwips(QRect(rulerLeftTwips, 0, 0, 0)).x();
        w->setGeometry(left, 0, width() - left, height());
    }
    if (frmR2::isLoaded())
        frmR2::instance()->move(pos());
}

void frmR1::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

void frmR1::moveEvent(QMoveEvent *e)
{
    QWidget::moveEvent(e);
    if (frmR2::isLoaded())
        frmR2::instance()->move(pos());
}
