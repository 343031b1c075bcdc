#pragma once
// Named batches of payees: a batch name, the payees added to it one by one,
// and the list of the batch's payees from which one can be deleted. Every
// change is stored as it is made; there is nothing to save on closing.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

class frmBatch : public QDialog, public FormInstance<frmBatch> {
    Q_OBJECT
public:
    frmBatch();

    // Loads the dialog afresh, shows it modally over `owner` and unloads it
    // when it closes ("Create Batch" of the entry screen's menu).
    static void showModal(QWidget *owner);

    void addcomp();   // the payee box's list: the company's own payees
    void AddBatch();  // the batch box's list: the company's batch names; the box emptied
    void listBatch(); // lstComp: the payees of the batch named in the batch box

    QLabel *Label1[2] = {}; // Batch Name, Company Name
    QComboBox *cmbBatch;
    QPushButton *Command1; // &Add
    QComboBox *cmbComp;
    QPushButton *Command2; // Delete
    QPushButton *Command3; // closes, under the list
    QListWidget *lstComp;
    QFrame *Picture1;
    QPushButton *Command4; // &Close

public Q_SLOTS:
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    void formActivate();
};
