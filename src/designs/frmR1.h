#pragma once
// The horizontal ruler window of design mode: a white strip without border
// along the top edge of the cheque screen, holding the ruler HRuler. Loading
// it shows the vertical ruler window frmR2; unloading it unloads that too.
#include "platform/forms/FormInstance.h"
#include "platform/ruler/RulerHost.h"

#include <QWidget>

class frmR1 : public QWidget, public FormInstance<frmR1> {
    Q_OBJECT
public:
    frmR1();
    ~frmR1() override;

    // The ruler (empty when the ruler class could not be created).
    ruler::RulerControl HRuler;
    // Why the ruler is missing; empty when it is there.
    QString rulerError;

    // Sizes the ruler to the window and brings frmR2 to this window's corner.
    void Form_Resize();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
};
