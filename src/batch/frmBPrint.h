#pragma once
// Batch printing: a grid of cheque rows made for one payee over a period
// (Company mode) or for every payee of a named batch (Batch mode), imported
// from a worksheet or pasted from the clipboard, then printed unattended
// through the entry screen or added to the register without printing.
// Rows are printed on, and recorded for, the entry screen's account.
#include "batch/BatchForm.h"
#include "core/batch/RowImport.h"
#include "platform/forms/FormInstance.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class frmBPrint : public batch::BatchForm, public FormInstance<frmBPrint> {
    Q_OBJECT
public:
    frmBPrint();
    ~frmBPrint() override;

    // Shows the form modeless, owned by `owner`, or brings it to the front.
    static void showForm(QWidget *owner);

    void setfg();     // the grid emptied to its header
    void GetNewNos(); // txtCno: the next cheque number of the entry screen's account
    void addcomp();   // cmbBatch: the entry screen's payees (Company mode)
    void AddBatch();  // cmbBatch: the company's batch names (Batch mode)
    void SetData();   // Batch mode rows
    void SetData1();  // Company mode rows
    // Puts the workbook's sheets into Combo1 (what "Open" does once a file
    // is chosen). A workbook that cannot be read is reported and changes nothing.
    void openWorkbook(const QString &path);
    // Opens the row editor for a data row (0 for the first).
    void editRow(int row);

    QLabel *Label4[2] = {}; // Select, Period
    QRadioButton *optBatch;
    QRadioButton *OptCompany;
    QComboBox *cmbMode;
    QLabel *Label1[8] = {}; // Select Batch Name, Amount, Date, Ref, Starting CNo., Interval, Excel File, the note
    QComboBox *cmbBatch;
    QLineEdit *txtAmt;
    QLabel *Label5; // No. of Chqs
    QLineEdit *txtNo;
    QDateEdit *dt;
    QGroupBox *Frame1; // Period
    QRadioButton *Option1; // Days
    QRadioButton *Option2; // Month
    QLineEdit *txtInt;
    QLineEdit *txtRef;
    QLineEdit *txtCno;
    QCheckBox *Check1; // Add to Report
    QPushButton *Command3;  // Set Data
    QPushButton *Command2;  // Clear Data
    QPushButton *Command1;  // Start Printing
    QPushButton *Command6;  // Just Add To PDC
    QPushButton *Command10; // Other Charges (hidden)
    QGroupBox *Frame2;      // Import From Excel
    QLineEdit *Text1;       // the workbook
    QLabel *Label2;         // Worksheet
    QComboBox *Combo1;      // the worksheet
    QPushButton *Command8;  // Open
    QPushButton *Command7;  // Import Data
    QLabel *Label3;         // under the import frame
    QTableWidget *FG;
    QFrame *Picture1;
    QPushButton *Command9; // Paste
    QPushButton *Command5; // &Close
    QPushButton *Command4; // hidden; unloads the form
    QPlainTextEdit *Text2; // hidden; the pasted text
    QLabel *lbl[8] = {};   // messages
    QLabel *lbl8;          // the grid's column titles
    QLabel *lblPaste;      // pasted lines that cannot be rows (the lines follow)
    QLabel *lblPasteEmpty; // the clipboard holds no rows: the grid stays
    QLabel *lblAddFailed;  // "Just Add To PDC" stored nothing (the reason follows)
    QLabel *lblTooMany;    // Company mode asks for too many cheques

public Q_SLOTS:
    void Command1_Click(); // Start Printing
    void Command2_Click(); // Clear Data
    void Command3_Click(); // Set Data
    void Command5_Click(); // Close
    void Command6_Click(); // Just Add To PDC
    void Command7_Click(); // Import Data
    void Command8_Click(); // Open
    void Command9_Click(); // Paste
    void Command10_Click(); // Other Charges

protected:
    void lockForRun(bool locked) override;
    void runDone() override;
    void unloadForm() override;
    void formActivate() override;

    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyMode();
    void cmbMode_Change(const QString &text);
    void deleteRow();
    batch::Series series() const;
    batch::ImportContext importContext() const;
    Texts texts() const;
};
