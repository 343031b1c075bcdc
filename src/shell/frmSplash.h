#pragma once
// The start-up splash: prepares the run, then hands over to the main windows.
#include "platform/forms/FormInstance.h"

#include <QWidget>

class QLabel;
class QFrame;
class QTimer;

class frmSplash : public QWidget, public FormInstance<frmSplash> {
    Q_OBJECT
public:
    frmSplash();

    // The schema probes; each runs its upgrade when its part is missing.
    void Check1();
    void Check2();
    void Check4();
    void Check5();

    QFrame *Picture1;
    QLabel *Label6;
    QLabel *Label5;
    QLabel *Label1;
    QLabel *Image1;
    QLabel *Image2;
    QTimer *Timer1;
    QTimer *Timer2;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void formActivate();
    void Timer1_Timer();
    void Timer2_Timer();

    bool m_activated = false;
    bool m_handedOver = false;
};
