#pragma once
// The company editor: a new company (empty lblref) with its first user, or
// the company whose key stands in lblref.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmCompany : public QDialog, public FormInstance<frmCompany> {
    Q_OBJECT
public:
    frmCompany();

    // Fills the entries from the company whose key is in lblref.
    void loadData();
    // Stores a new company and its first user, then closes the editor.
    void saveData();
    // Stores the entries into the company in lblref, then closes the editor.
    void updateData();

    QLabel *Label1[6]; // Company Name, Address, Company Phone, Email, Contact Name, Contact Phone
    QLineEdit *TxtName;
    QPlainTextEdit *txtAddress;
    QLineEdit *txtPhone;
    QLineEdit *txtemail;
    QLineEdit *txtCName;
    QLineEdit *txtCPhone;
    QCheckBox *Check1;
    QLabel *lblref; // key of the company being edited; empty for a new one
    QLabel *lbl1;   // the name is used by another company
    QLabel *lbl2;   // the company could not be stored
    QLabel *lblLong; // a text is too long
    QFrame *Picture1;
    QPushButton *Command1; // &Save
    QPushButton *Command2; // out of sight; Esc

public Q_SLOTS:
    void Command1_Click();
    void Command2_Click();

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    void store();
};
