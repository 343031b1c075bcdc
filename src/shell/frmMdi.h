#pragma once
// The tool-bar window: the program's main window from login to exit.
#include "platform/forms/FormInstance.h"

#include <QMainWindow>

class QLabel;

class frmMdi : public QMainWindow, public FormInstance<frmMdi> {
    Q_OBJECT
public:
    frmMdi();

    QLabel *lblExit;

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
};
