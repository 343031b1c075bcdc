#pragma once
// "Copy to Server": fills the design library from the older database that
// the data upgrade form has connected. The user names an older design, a
// printer series and the library name to store it under (a new one typed, or
// an existing one picked, which is then overwritten); "&Save" copies the
// design with its settings. Opened by the upgrade form's hidden label, for an
// administrator only; it reads the older database through that form
// (core/maintenance/UpgradeLink.h) for as long as it is open.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class frmAutoFormat : public QDialog, public FormInstance<frmAutoFormat> {
    Q_OBJECT
public:
    frmAutoFormat();

    // Shows the form modeless, without an owner, for an administrator; any
    // other user gets "Access denied  " and no form. Returns the form or null.
    static frmAutoFormat *showForm();

    void Form_Load();
    void addList();   // lstP: the printer series
    void addBank();   // cmbBank: the older database's design names
    void addCheque(); // cmbPBank: the library's design names
    void doInsert();  // copies the older design under the library name
    // The key of the series chosen in lstP, 0 when the library has none.
    qint64 printAuto();

    QLabel *Label1[3];
    QComboBox *cmbBank;  // older design to copy (free text)
    QComboBox *lstP;     // printer series (list only)
    QComboBox *cmbPBank; // library name to write (free text)
    QPushButton *Command1; // &Save
    QPushButton *Command2; // &Close

public Q_SLOTS:
    void Command1_Click();
    void Command2_Click();

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override; // Esc leaves the form open
};
