#pragma once
// The manual batch: cheque rows typed straight into an editable grid (a
// date editor for the dates, the payee list for the payee, number editors
// for the cheque number and the amount), printed unattended through the
// entry screen or added to the register without printing, as on the
// batch-print form. Its texts are fixed English ones.
#include "batch/BatchForm.h"
#include "platform/forms/FormInstance.h"

class QLabel;
class QTableWidget;

class frmManual : public batch::BatchForm, public FormInstance<frmManual> {
    Q_OBJECT
public:
    frmManual();
    ~frmManual() override;

    // Shows the form modeless without an owner, or brings it to the front.
    static void showForm();

    void setfg() override; // the header row and one empty data row
    void SetData();   // one row per payee of the batch named in cmbBatch
    void getSerial(); // serials and cheque numbers from the start number

    // The controls of generated rows and of the import lie hidden under it.
    QTableWidget *fg;
    QLabel *Label1[5] = {}; // Select Batch Name, Amount, Date, Ref, Starting CNo.
    QLabel *Label6;    // Excel File
    QLabel *Label7;    // Worksheet
    QLabel *Label8;    // the note
    QLabel *Label9;    // Interval

public Q_SLOTS:
    void Command3_Click() override; // Set Data
    void Command7_Click() override; // Import Data
    void Command8_Click() override; // Open
    void Command9_Click() override; // Add Row

protected:
    void lockForRun(bool locked) override;
    void unloadForm() override;
    void formActivate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    Texts texts() const override;

private:
    void addRow();
    void newRow(int row);
    void fixCells(int row); // the serial and the account are not typed
    void showRows(const QList<batch::Row> &rows);
    void cellEdited(int row);

    QStringList m_payees; // the payee list of the grid's payee cells
    bool m_formatting = false;
};
