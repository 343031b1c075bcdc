#pragma once
// The manual batch: cheque rows typed straight into an editable grid (a
// date editor for the dates, the payee list for the payee, number editors
// for the cheque number and the amount), printed unattended through the
// entry screen or added to the register without printing, as on the
// batch-print form. Its texts are fixed English ones.
#include "batch/BatchForm.h"
#include "platform/forms/FormInstance.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class frmManual : public batch::BatchForm, public FormInstance<frmManual> {
    Q_OBJECT
public:
    frmManual();
    ~frmManual() override;

    // Shows the form modeless without an owner, or brings it to the front.
    static void showForm();

    void setfg();     // the header row and one empty data row
    void SetData();   // one row per payee of the batch named in cmbBatch
    void GetNewNos(); // txtCno: the next cheque number of the entry screen's account
    void AddBatch();  // cmbBatch: the company's batch names
    void getSerial(); // serials and cheque numbers from the start number
    // The workbook's sheets into Combo1 (what "Open" does with the chosen file).
    void openWorkbook(const QString &path);

    QTableWidget *fg;
    QFrame *Picture1;
    QPushButton *Command9; // &Add Row
    QPushButton *Command1; // Start Printing
    QPushButton *Command6; // Just Add To PDC
    QPushButton *Command5; // &Close
    QCheckBox *Check1;     // Add to Report
    QRadioButton *Option1; // Days
    QRadioButton *Option2; // Month
    QPushButton *Command3; // Set Data
    QLineEdit *txtAmt;
    QPushButton *Command2; // Clear Data
    QLabel *Label1[5] = {}; // Select Batch Name, Amount, Date, Ref, Starting CNo.
    QDateEdit *dt;
    QLineEdit *txtRef;
    QLineEdit *txtCno;
    QGroupBox *Frame2; // Import From Excel
    QLineEdit *Text1;
    QComboBox *Combo1;
    QLabel *Label6;    // Excel File
    QLabel *Label7;    // Worksheet
    QLabel *Label8;    // the note
    QComboBox *cmbBatch; // hidden
    QGroupBox *Frame1;   // Period, hidden
    QLineEdit *txtInt;
    QLabel *Label9;      // Interval
    QPushButton *Command8; // Open, hidden
    QPushButton *Command7; // Import Data, hidden
    QPushButton *Command4; // hidden

public Q_SLOTS:
    void Command1_Click(); // Start Printing
    void Command2_Click(); // Clear Data
    void Command3_Click(); // Set Data
    void Command5_Click(); // Close
    void Command6_Click(); // Just Add To PDC
    void Command7_Click(); // Import Data
    void Command8_Click(); // Open
    void Command9_Click(); // Add Row

protected:
    void lockForRun(bool locked) override;
    void runDone() override;
    void unloadForm() override;
    void formActivate() override;

    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addRow();
    void newRow(int row);
    void fixCells(int row); // the serial and the account are not typed
    void showRows(const QList<batch::Row> &rows);
    void cellEdited(int row);
    Texts texts() const;

    QStringList m_payees; // the payee list of the grid's payee cells
    bool m_formatting = false;
};
