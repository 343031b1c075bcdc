#pragma once
// The payee list: the current company's payees and those of all companies;
// Find, Add New, Edit, Delete and Import. Every closing has the entry screen
// reload its payee box (masters::entry::adcmb).
#include "platform/forms/FormInstance.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

namespace masters {
class PayeeRows;
}

class frmPartyLst : public QDialog, public FormInstance<frmPartyLst> {
    Q_OBJECT
public:
    frmPartyLst();

    // Shows the list modeless, owned by `owner` (none: standing alone).
    static void showForm(QWidget *owner);

    void setfg(); // resets the grid to its columns and the header row
    void addFG(); // refills the grid and the name box
    // Refills the list and highlights the remembered row, as becoming the
    // active window again does.
    void formActivate();

    QGroupBox *Frame1; // Select Company
    QLabel *Label1;    // Select Party Name
    QComboBox *cmbComp;
    QPushButton *Command6; // Find
    QTableView *FG; // its model: the payees (masters::PayeeRows)
    QLabel *lbl1; // grid column-format text
    QLabel *lbl2; // question before a delete
    QFrame *Picture1;
    QPushButton *Command4; // &Import
    QPushButton *Command5; // &Delete
    QPushButton *Command3; // &Add New
    QPushButton *Command2; // &Edit
    QPushButton *Command1; // &Close

public Q_SLOTS:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    // Theme, a refill unless the list is current, the remembered row.
    void activated();
    // Filled since the window was last hidden or gave up being active.
    bool m_current = false;
    masters::PayeeRows *m_rows = nullptr;
};
