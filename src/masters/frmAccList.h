#pragma once
// The bank account list of the current company, in two modes that the caller
// sets before showing it:
//  - managing: Select (Command4) disabled; Edit, Add New and Find open the
//    account editor; Close (or Esc) rebuilds the entry screen's "Select Bank"
//    menu (masters::entry::admenu).
//  - select: caption + "- Select a Bank", Edit (Command2) and Add New
//    (Command3) disabled, shown modal; Select, a double click or Find put the
//    chosen key into gSelAccAutokey and close the list without the rebuild.
// Every closing unloads the list, so the next use starts in its own state.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

class frmAccList : public QDialog, public FormInstance<frmAccList> {
    Q_OBJECT
public:
    frmAccList();

    // Managing mode: shows the list modeless, owned by `owner`.
    static void openManaging(QWidget *owner);
    // Select mode: sets gSelAccAutokey to 0, shows the list modal, owned by
    // `owner`, and returns gSelAccAutokey once it has closed (0: no choice).
    static qint64 openSelect(QWidget *owner);
    // Puts the list into select mode without showing it.
    void setSelectMode();

    void addFG();    // empties and refills the grid
    void setfg();    // resets the grid to its columns and the header row
    void addCombo(); // empties and refills the search box
    // What becoming the active window runs: grid and search box filled again,
    // the remembered row (gListRow) highlighted.
    void formActivate();

    QLabel *Label1; // Search
    QComboBox *Combo1;
    QPushButton *Command5; // Find
    QTableWidget *FG;
    QCheckBox *chkAll; // Show All
    QLabel *lbl1;      // message: Select without a chosen row
    QLabel *lbl2;      // grid column-format text
    QFrame *Picture1;
    QPushButton *Command4; // &Select
    QPushButton *Command3; // &Add New
    QPushButton *Command2; // &Edit
    QPushButton *Command1; // &Close

public Q_SLOTS:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void FG_DblClick();
    void chkAll_Click();
    void Combo1_Click();

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    bool selectMode() const;
    void openEditor(qint64 key);
};
