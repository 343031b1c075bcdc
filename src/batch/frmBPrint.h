#pragma once
// Batch printing: a grid of cheque rows made for one payee over a period
// (Company mode) or for every payee of a named batch (Batch mode), imported
// from a worksheet or pasted from the clipboard, then printed unattended
// through the entry screen or added to the register without printing.
// Rows are printed on, and recorded for, the entry screen's account.
#include "batch/BatchForm.h"
#include "core/batch/RowImport.h"
#include "platform/forms/FormInstance.h"

class QComboBox;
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

    void setfg() override; // the grid emptied to its header
    void addcomp();   // cmbBatch: the entry screen's payees (Company mode)
    void SetData();   // Batch mode rows
    void SetData1();  // Company mode rows
    // The workbook's sheets into Combo1 (AddBatch fills cmbBatch in Batch
    // mode); the workbook is remembered for the next time.
    bool openWorkbook(const QString &path) override;
    // Opens the row editor for a data row (0 for the first).
    void editRow(int row);

    QLabel *Label4[2] = {}; // Select, Period
    QRadioButton *optBatch;
    QRadioButton *OptCompany;
    QComboBox *cmbMode;
    QLabel *Label1[8] = {}; // Select Batch Name, Amount, Date, Ref, Starting CNo., Interval, Excel File, the note
    QLabel *Label5; // No. of Chqs
    QLineEdit *txtNo;
    QPushButton *Command10; // Other Charges (hidden)
    QLabel *Label2;         // Worksheet
    QLabel *Label3;         // under the import frame
    QTableWidget *FG;
    QPlainTextEdit *Text2; // hidden; the pasted text
    QLabel *lbl[8] = {};   // messages
    QLabel *lbl8;          // the grid's column titles
    QLabel *lblPaste;      // pasted lines that cannot be rows (the lines follow)
    QLabel *lblPasteEmpty; // the clipboard holds no rows: the grid stays
    QLabel *lblAddFailed;  // "Just Add To PDC" stored nothing (the reason follows)
    QLabel *lblTooMany;    // Company mode asks for too many cheques

public Q_SLOTS:
    void Command3_Click() override; // Set Data
    void Command7_Click() override; // Import Data
    void Command8_Click() override; // Open
    void Command9_Click() override; // Paste
    void Command10_Click(); // Other Charges

protected:
    void unloadForm() override;
    void formActivate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    Texts texts() const override;

private:
    void applyMode();
    void cmbMode_Change(const QString &text);
    void deleteRow();
    batch::ImportContext importContext() const;
};
