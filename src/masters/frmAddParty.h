#pragma once
// The payee editor: a new payee (empty lblRef) or the payee whose key stands
// in lblRef.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAddParty : public QDialog, public FormInstance<frmAddParty> {
    Q_OBJECT
public:
    frmAddParty();

    void getDetails(); // loads the payee in lblRef
    void saveData();   // inserts a new payee
    void updateData(); // saves the payee in lblRef

    QLabel *Label1; // Party/Payee Name
    QLineEdit *txtParty;
    QCheckBox *CheckActive;
    QCheckBox *CheckAll;
    QLabel *lblRef;
    QLabel *lbl1; // the name exists for the company
    QLabel *lbl2; // no name (blanks alone are none)
    QLabel *lblLong; // a text is too long
    QFrame *Picture1;
    QPushButton *Command2; // &Save
    QPushButton *Command1; // &Close

public Q_SLOTS:
    void Command1_Click();
    void Command2_Click();

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    bool store(qint64 key); // true when the editor may close
};
