#pragma once
// "Cheque Auto Format ": applies a design of the design library to one bank
// account of the current company. The user picks a printer series, one of
// its designs (whose cheque picture the form shows) and an account;
// "&Continue" writes the design and its settings to the account. Only an
// administrator may open it.
#include "platform/forms/FormInstance.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

class frmPSeries : public QDialog, public FormInstance<frmPSeries> {
    Q_OBJECT
public:
    frmPSeries();

    // Shows the form modeless, without an owner, for an administrator; any
    // other user gets "Access denied  " and no form. `rebuildMenu` (the
    // entry screen's admenu) runs after "&Close". Returns the form or null.
    static frmPSeries *showForm(std::function<void()> rebuildMenu);

    void Form_Load();
    void addList();   // the printer series into lstP
    void addAcc();    // the current company's accounts into cmbBank
    void addFormat(); // the designs of the series in lstP into cmbChk
    void doFormat();  // applies the chosen design to the chosen account

    // The key of the account chosen in cmbBank, 0 until one is chosen.
    qint64 accAutokey() const { return m_accAutokey; }

    QLabel *Label1;
    QComboBox *lstP;
    QLabel *lblDesc;
    QLabel *Label2;
    QComboBox *cmbBank;
    QLabel *Label3;
    QComboBox *cmbChk;
    QGroupBox *Frame1;
    QLabel *imgChk;
    QFrame *Picture1;
    QLabel *Image1;
    QPushButton *Command1; // &Continue
    QPushButton *Command2; // &Close (also Esc)

public Q_SLOTS:
    void lstP_Click();
    void cmbChk_Click();
    void cmbBank_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    qint64 m_accAutokey = 0;
    std::function<void()> m_rebuildMenu;
};
