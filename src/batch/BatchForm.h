#pragma once
// What the two batch-printing forms (the batch-print grid and the manual
// batch) have in common: a grid of cheque rows printed unattended through
// the entry screen or written to the register, and a run that locks the
// grid while it prints and ends with the form; the controls both forms have
// under the same names (each form makes and places them), and the buttons
// that do the same on both.
#include "batch/BatchRun.h"
#include "core/batch/BatchRows.h"
#include "core/batch/RowCheck.h"

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace batch {

class BatchForm : public QDialog, public RunGrid {
    Q_OBJECT
public:
    BatchForm();
    ~BatchForm() override;

    BatchRun &run() { return *m_run; }
    bool printing() const { return m_run->running(); }

    // Whether every data row can become a cheque (an empty grid passes); the
    // first row that cannot is named under `invalidText` in a message.
    bool checkValid(const QString &invalidText, const CheckRules &rules) const;

    // "Just Add To PDC" once the rows passed the check and the question was
    // answered Yes: every row into the register for the account in one
    // transaction, then the message and a fresh grid. A failure stores
    // nothing, is reported and keeps the grid; false then.
    bool addRC(qint64 accAutokey);

    // RunGrid: the data rows of the form's grid.
    int runRowCount() const override;
    Row runRow(int index) const override;
    void removeRunRow(int index) override;

    virtual void setfg() = 0; // the grid emptied to the form's first rows
    void GetNewNos();         // txtCno: the next cheque number of the entry screen's account
    void AddBatch();          // cmbBatch: the company's batch names
    // The workbook's sheets into Combo1 (what "Open" does with the chosen
    // file). A workbook that cannot be read is reported, changes nothing
    // and gives false.
    virtual bool openWorkbook(const QString &path);

    QPushButton *Command1 = nullptr; // Start Printing
    QPushButton *Command2 = nullptr; // Clear Data
    QPushButton *Command3 = nullptr; // Set Data
    QPushButton *Command4 = nullptr; // hidden; closes the form
    QPushButton *Command5 = nullptr; // &Close
    QPushButton *Command6 = nullptr; // Just Add To PDC
    QPushButton *Command7 = nullptr; // Import Data
    QPushButton *Command8 = nullptr; // Open
    QPushButton *Command9 = nullptr; // the form's own: Paste, or &Add Row
    QCheckBox *Check1 = nullptr;     // Add to Report
    QComboBox *cmbBatch = nullptr;   // the batch name (or payee)
    QLineEdit *txtAmt = nullptr;
    QDateEdit *dt = nullptr;         // the first cheque date
    QLineEdit *txtRef = nullptr;
    QLineEdit *txtCno = nullptr;     // the starting cheque number
    QGroupBox *Frame1 = nullptr;     // Period
    QRadioButton *Option1 = nullptr; // Days
    QRadioButton *Option2 = nullptr; // Month
    QLineEdit *txtInt = nullptr;     // the interval
    QGroupBox *Frame2 = nullptr;     // Import From Excel
    QLineEdit *Text1 = nullptr;      // the workbook
    QComboBox *Combo1 = nullptr;     // the worksheet
    QFrame *Picture1 = nullptr;      // the bottom bar

public Q_SLOTS:
    void Command1_Click(); // Start Printing
    void Command2_Click(); // Clear Data
    virtual void Command3_Click() = 0; // Set Data
    void Command5_Click(); // Close
    void Command6_Click(); // Just Add To PDC
    virtual void Command7_Click() = 0; // Import Data
    virtual void Command8_Click() = 0; // Open
    virtual void Command9_Click() = 0;

protected:
    // The messages of "Start Printing" and "Just Add To PDC".
    struct Texts {
        QString invalid;      // a row fails the check (the row and its fault follow)
        QString noRows;       // Start Printing with no rows
        QString printAsk;     // Yes/No before printing
        QString addAsk;       // Yes/No before adding to the register
        QString added;        // after adding
        QString addFailed;    // adding failed (the reason follows); nothing stored
    };

    // Connects the controls above once the form has made them.
    void connectControls();

    void setGrid(QTableWidget *grid) { m_grid = grid; }
    QTableWidget *grid() const { return m_grid; }
    QList<Row> rows() const;
    void setRows(const QList<Row> &rows);

    // The form's messages for the two.
    virtual Texts texts() const = 0;
    // The rows' series from the boxes: start number, amount, reference,
    // account, today, and the dates from dt by txtInt days or months.
    Series series() const;

    // "Start Printing": the check, the account, the question, then the run.
    void startPrinting(const Texts &texts, bool addToReport);

    // Shows the form, centred the first time it comes up, in front.
    void bringUp();

    // Locks the controls a run must not touch: the buttons but Close, and
    // Add to Report.
    virtual void lockForRun(bool locked);
    // The form is shown or becomes the active window.
    virtual void formActivate() = 0;
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    // The run printed every row (and "Clear Data"): a fresh grid, no amount
    // or reference, the next cheque number.
    virtual void runDone();
    // The form goes: unloads its shared instance.
    virtual void unloadForm() = 0;
    // Close, Esc and the window's close button: at once between rows;
    // during a row the form goes once the row is done.
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    void runFinished(const RunEnd &end);

    QTableWidget *m_grid = nullptr;
    BatchRun *m_run;
    bool m_closeAsked = false;
};

// The message of a run that did not print every row.
QString stopMessage(const RunEnd &end);

} // namespace batch
