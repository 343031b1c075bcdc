#pragma once
// The company list: every company, active or not; opens one in the company
// editor and starts new ones.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

class frmCompLst : public QDialog, public FormInstance<frmCompLst> {
    Q_OBJECT
public:
    frmCompLst();

    // Shows the list modeless, without an owner. The caller checks the right
    // (only users of type "Admin" may open it).
    static void showForm();

    // Empties and refills the grid.
    void addFG();
    // Resets the grid to its columns and the header row.
    void setfg();
    // What becoming the active window runs: the grid is filled again.
    void formActivate();

    QTableWidget *FG;
    QLabel *lbl1; // grid column-format text
    QFrame *Picture1;
    QPushButton *Command3; // &Add New
    QPushButton *Command2; // &Edit
    QPushButton *Command1; // &Close

public Q_SLOTS:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
};
