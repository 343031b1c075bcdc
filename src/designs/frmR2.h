#pragma once
// The vertical ruler window of design mode: a white strip without border
// along the left edge of the cheque screen, holding the ruler Vruler and a
// grey square in the corner where the two windows overlap.
#include "platform/forms/FormInstance.h"
#include "platform/ruler/RulerHost.h"

#include <QWidget>

class QFrame;

class frmR2 : public QWidget, public FormInstance<frmR2> {
    Q_OBJECT
public:
    frmR2();

    ruler::RulerControl Vruler;
    QString rulerError;
    QFrame *Shape1;

    // Places the window beside the cheque screen and sizes the ruler.
    void Form_Resize();

protected:
    void resizeEvent(QResizeEvent *e) override;
};
