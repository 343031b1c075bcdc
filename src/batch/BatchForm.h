#pragma once
// What the two batch-printing forms (the batch-print grid and the manual
// batch) have in common: a grid of cheque rows printed unattended through
// the entry screen or written to the register, and a run that locks the
// grid while it prints and ends with the form.
#include "batch/BatchRun.h"
#include "core/batch/BatchRows.h"
#include "core/batch/RowCheck.h"

#include <QDialog>
#include <QList>
#include <QString>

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

    // RunGrid: the data rows of the form's grid.
    int runRowCount() const override;
    Row runRow(int index) const override;
    void removeRunRow(int index) override;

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

    void setGrid(QTableWidget *grid) { m_grid = grid; }
    QTableWidget *grid() const { return m_grid; }
    QList<Row> rows() const;
    void setRows(const QList<Row> &rows);

    // "Start Printing": the check, the account, the question, then the run.
    void startPrinting(const Texts &texts, bool addToReport);
    // "Just Add To PDC": the check, the account, the question, then every
    // row in one transaction. True when the rows were stored.
    bool addToRegister(const Texts &texts);

    // Close: at once between rows; during a row the form goes once the row
    // is done. False while it waits for the row.
    bool closeNow();

    // Shows the form, centred the first time it comes up, in front.
    void bringUp();

    // The form's controls that a run locks.
    virtual void lockForRun(bool locked) = 0;
    // The form is shown or becomes the active window.
    virtual void formActivate() = 0;
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    // The run printed every row.
    virtual void runDone() = 0;
    // The form goes (Close while a row was printing, now done).
    virtual void unloadForm() = 0;

private:
    void runFinished(const RunEnd &end);

    QTableWidget *m_grid = nullptr;
    BatchRun *m_run;
    bool m_closeAsked = false;
};

// The message of a run that did not print every row.
QString stopMessage(const RunEnd &end);

} // namespace batch
