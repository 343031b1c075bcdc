#pragma once
// "Create Cheque+PV": a cheque and its payment voucher entered in one step.
// The account and payee lists are copies of the entry screen's; the cheque
// amount is the total of the bills, typed or pasted from a spreadsheet
// selection. Save stores the cheque as "Prepared" (nothing prints), its
// payment voucher and the bill rows in one transaction.
#include "core/vouchers/VoucherReport.h"
#include "core/vouchers/VoucherStore.h"
#include "platform/forms/FormInstance.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace vouchers {
class BillGrid;
}

class frmPVCh : public QWidget, public FormInstance<frmPVCh> {
    Q_OBJECT
public:
    frmPVCh();
    ~frmPVCh() override;

    // Shows the window modeless, without an owner.
    static void showForm();
    void Form_Load();

    QLabel *Label1[9] = {};
    QDateEdit *dt = nullptr;       // voucher date
    QComboBox *txtPay = nullptr;   // payee
    QLineEdit *txtBeing = nullptr;
    QLineEdit *txtNo = nullptr;    // voucher number (not editable)
    QLineEdit *txtAmount = nullptr; // the bills' total (locked)
    QGroupBox *Frame1 = nullptr;   // "Details"
    QLineEdit *lblCNo = nullptr;   // cheque number
    QDateEdit *lblDate = nullptr;  // cheque date
    QComboBox *lblBank = nullptr;  // account (display key)
    QCheckBox *CheckCash = nullptr;
    QGroupBox *Frame2 = nullptr;   // "Description"
    QTableWidget *FG = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *lblTotal = nullptr;
    QPushButton *Command6 = nullptr;  // "Add Row"
    QPushButton *Command7 = nullptr;  // "Rem Row"
    QFrame *Picture1 = nullptr;       // the bottom bar
    QPushButton *Command10 = nullptr; // "Paste Excel"
    QPushButton *cmd = nullptr;       // "Save"
    QPushButton *Command2 = nullptr;  // "Close"
    // Hidden parts.
    QPlainTextEdit *Text2 = nullptr;   // the clipboard's text
    QPlainTextEdit *txtDesc = nullptr; // the voucher's description
    QLabel *Label2 = nullptr;          // "Logo Path"
    QLineEdit *txtPath = nullptr;
    QPushButton *Command4 = nullptr;   // ">>"
    QCheckBox *Check1 = nullptr;       // "Hide Company Name and Address"
    QLabel *lblRef = nullptr;
    QLabel *lblNew = nullptr;          // the new cheque's key, after Save
    QPushButton *Command5 = nullptr;   // "Delete" (disabled)
    QPushButton *Command8 = nullptr;   // the grid's rows into the description
    QPushButton *Command1 = nullptr;   // no action

    QString fractionBase() const { return m_fractionBase; }
    int decimals() const;

    void addcomp() {}
    // The Save checks of the bill rows: every amount a number, and every
    // bill number already stored accepted by the clerk.
    bool CHECKVal();
    // Prints the cheque through the entry screen (batch mode, no record),
    // then the voucher report. Nothing on the window calls it.
    void printCheque();
    // The report of the saved voucher (lblNew) in the report window; the
    // window closes when it shows.
    void printPV();
    // The steps of Save, in its one write transaction (each throws
    // db::DbError or vouchers::SaveRefused): the cheque row, then the
    // voucher row for its key, then the bill rows.
    void recordCheque();
    void addDetails(qint64 chequeKey);
    void saveGrid(qint64 chequeKey);
    void GetNewNo();
    void addBank();
    void addParty();
    void getTot();
    void setfg();
    // Fills the payment print-out from the window, hidden, and opens the
    // report of the saved voucher; the window stays open.
    void printPV1();
    void getVno();

public Q_SLOTS:
    void cmd_Click();       // Save
    void Command2_Click();  // Close
    void Command4_Click();  // the logo file
    void Command6_Click();  // Add Row
    void Command7_Click();  // Rem Row
    void Command8_Click();
    void Command10_Click(); // Paste Excel

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void buildControls();
    void formActivate();
    void accountChanged();
    vouchers::PrintOptions printOptions() const;
    vouchers::ChequeDraft chequeDraft() const;
    vouchers::VoucherDraft voucherDraft(const QList<vouchers::Bill> &bills) const;
    void closeWindow();

    vouchers::BillGrid *m_grid = nullptr;
    QString m_fractionBase = QStringLiteral("100");
    qint64 m_proposed = 0;
    QList<vouchers::Bill> m_bills; // the rows the Save in progress stores
    QString m_note;                // a number changed by the Save in progress
    bool m_setChequePV = false;    // this window set gChequePV
};
