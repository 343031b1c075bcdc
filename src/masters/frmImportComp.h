#pragma once
// Payee import: names from the first column of a worksheet's used range, read
// into a list where lines can be removed with Del, then added as payees of
// the current company or of all companies in one transaction.
#include "platform/forms/FormInstance.h"

#include <QDialog>
#include <memory>

namespace workbook {
class Workbook;
}

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmImportComp : public QDialog, public FormInstance<frmImportComp> {
    Q_OBJECT
public:
    frmImportComp();

    // The file part of "Open" after the file dialog: puts the path into Text1
    // and lists the workbook's worksheets (none chosen). A file that cannot
    // be read is reported and leaves the window as it was.
    void openWorkbook(const QString &path);

    QGroupBox *Frame2; // Import From Excel
    QLabel *Label1[7] = {}; // only element 6 exists: Excel File
    QLineEdit *Text1;
    QPushButton *Command8; // Open
    QLabel *Label2;        // Worksheet
    QComboBox *Combo1;
    QPushButton *Command7; // Open Excel
    QCheckBox *Check1;     // Available in All Companies
    QListWidget *Lstcomp;
    QFrame *Picture1;
    QLabel *Label3;
    QPushButton *Command2; // &Import
    QPushButton *Command1; // &Close
    QLabel *lbl1;          // the import has finished (%1: the number of names added)
    QLabel *lbl2;          // lines too long to store were left out (%1: how many)
    QLabel *lbl3;          // the database refused a line: nothing stored (%1: the line)
    QLabel *lbl4;          // the database refused the import: nothing stored
    QLabel *lbl5;          // the progress dialog's text while a workbook is read
    QLabel *lbl6;          // blank lines were skipped (%1: how many)

    // Activation: "Open Excel" and "Open" take the window's background colour.
    void formActivate();

public Q_SLOTS:
    void Command1_Click();
    void Command2_Click();
    void Command7_Click();
    void Command8_Click();

private:
    // Opens the workbook, with a progress dialog while the .xls reader runs;
    // a failure is reported and gives nothing, as does a cancelled read.
    std::unique_ptr<workbook::Workbook> readWorkbook(const QString &path);

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *e) override;
};
