/*
 * Builds the vertical ruler window with its corner square. The constructor makes the square, then
 * the ruler control, and ends with Form_Resize, which finds the place beside the cheque screen and
 * fits the ruler. Later resizes run the same method.
 */
#include "designs/frmR2.h"

#include "core/designs/FieldDesigner.h"
#include "designs/RulerSetup.h"
#include "designs/WidgetPlace.h"

#include <QFrame>
#include <QPalette>

namespace {
// Stored properties of the ruler: vertical, white with a green scale.
const QVariantMap vRulerStore{{QStringLiteral("orientation"), 1},
                              {QStringLiteral("backcolor"), 16777215},
                              {QStringLiteral("forecolor"), 9358725}};
// Leaves the corner square clear: the square ends at 375 twips, the ruler starts at 410.
constexpr int rulerTopTwips = 410;
} // namespace

frmR2::frmR2()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    designs::prepareRulerWindow(this, QStringLiteral("frmR2"), QRect(0, 0, 420, 5340));

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setLineWidth(1);
    QPalette grey = Shape1->palette();
    grey.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    Shape1->setPalette(grey);
    Shape1->setGeometry(designs::pixelsFromTwips(QRect(0, 0, 375, 375)));

    if (QObject *made = ruler::createControl(ruler::tessimarkClass, this, vRulerStore, &rulerError)) {
        made->setObjectName(QStringLiteral("Vruler"));
        Vruler = ruler::RulerControl(made);
    }
    Form_Resize();
}

void frmR2::Form_Resize()
{
    // Without a cheque screen the window stays where it is. The place is worked out in twips from
    // the screen's outer frame. The move raises no resize event, so resizeEvent does not loop.
    if (QWidget *screen = designs::chequeScreen()) {
        const QRect outer = designs::twipsFromPixels(screen->frameGeometry());
        move(designs::pixelsFromTwips(designs::rulerPlaces(outer).vWindow).topLeft());
    }
    if (auto *w = qobject_cast<QWidget *>(Vruler.object())) {
        const int top = designs::pixelsFromTwips(QRect(0, rulerTopTwips, 0, 0)).y();
        w->setGeometry(0, top, width(), height() - top);
    }
}

void frmR2::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}
