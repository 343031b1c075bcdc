#pragma once
// The About box: the product, its contact texts and its web address.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

class frmReg : public QDialog, public FormInstance<frmReg> {
    Q_OBJECT
public:
    frmReg();

    // Loads the box, shows it modally over owner and unloads it when closed
    // ("Contact Us" of the entry screen).
    static void showModal(QWidget *owner);
    // Opens a web address with the desktop's browser (http, https and file only).
    static void getURL(const QString &address);

    QGroupBox *Frame1;
    QLabel *Image2; // the product picture
    QLabel *Label1; // "Developed By : " and the e-mail address
    QLabel *Label5; // "Contact : " and the telephone number
    QLabel *Label8; // the web address, a link
    QFrame *Picture1;
    QLabel *Image1; // the thin line along the strip's top
    QLabel *Label6; // the e-mail address
    QPushButton *Command1; // "&Ok"

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
};
