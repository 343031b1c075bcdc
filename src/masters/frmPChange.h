#pragma once
// The logged-in user changes the own password: the old one once, the new one
// twice.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frmPChange : public QDialog, public FormInstance<frmPChange> {
    Q_OBJECT
public:
    frmPChange();

    // Shows the dialog modeless, without an owner.
    static void showForm();

    // Compares the two new-password boxes and, when they agree, stores the new
    // password; run by "&Change" once the old password was accepted.
    void changep();

    QLabel *Label1;    // Old Password
    QLineEdit *Text1;
    QLabel *Label2[2]; // New Password, Confirm Password
    QLineEdit *Text2;
    QLineEdit *Text3;
    QLabel *lbl1; // the password has been changed
    QLabel *lbl2; // the new password and its confirmation differ
    QLabel *lbl3; // the password could not be stored
    QFrame *Picture1;
    QPushButton *Command1; // &Change
    QPushButton *Command2; // &Close

public Q_SLOTS:
    void Command1_Click();
    void Command2_Click();

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
};
