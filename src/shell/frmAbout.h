#pragma once
// A small credit box. Nothing in the program opens it.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class frmAbout : public QDialog, public FormInstance<frmAbout> {
    Q_OBJECT
public:
    frmAbout();

    QLabel *Label1;
    QLabel *Label2;
    QFrame *Picture1;
    QLabel *Image1;
    QPushButton *Command1; // "OK"
};
