#pragma once
// The account editor: a new account (empty lblRef) or the account whose key
// stands in lblRef. Esc saves, as the Save button does.
#include "platform/forms/FormInstance.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAccount : public QDialog, public FormInstance<frmAccount> {
    Q_OBJECT
public:
    frmAccount();

    void getDetails(); // fills the entries from the account in lblRef
    void addcomp();    // fills the company list
    void saveData();   // inserts a new account and closes the editor
    void updateData(); // saves the account in lblRef and closes the editor
    // The key of the company chosen in the list, or nothing when no company
    // has that name.
    std::optional<qint64> getCompAuto();

    QLabel *Label1; // Select Company
    QComboBox *cmbComp;
    QLabel *Label2; // Bank Code
    QLineEdit *txtBcode;
    QLabel *Label3; // Bank Name
    QLineEdit *txtBankName;
    QLabel *Label4; // Account No
    QLineEdit *txtAccNo;
    QCheckBox *Check1; // Active
    QLabel *lblRef;
    QLabel *lbl1; // put before the database's error when storing fails
    QLabel *lbl2; // a required entry is missing
    QLabel *lbl3; // the display key is used by another account of the company
    QLabel *lbl4; // the chosen company does not exist
    QLabel *lblLong; // a text is too long
    QFrame *Picture1;
    QPushButton *Command2; // &Save (also Esc)
    QPushButton *Command1; // &Close

public Q_SLOTS:
    void Command1_Click();
    void Command2_Click();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    void store(qint64 key);
};
