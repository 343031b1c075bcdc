#pragma once
// "Create Cheque+PV": a cheque and its payment voucher entered in one step.
// The account and payee lists are copies of the entry screen's; the cheque
// amount is the total of the bills, typed or pasted from a spreadsheet
// selection. Save stores the cheque as "Prepared" (nothing prints), its
// payment voucher and the bill rows in one transaction.
#include "core/vouchers/VoucherReport.h"
#include "platform/forms/FormInstance.h"
#include "vouchers/VoucherWindow.h"

class QComboBox;

class frmPVCh : public vouchers::VoucherWindow, public FormInstance<frmPVCh> {
    Q_OBJECT
public:
    frmPVCh();
    ~frmPVCh() override;

    // Shows the window modeless, without an owner.
    static void showForm();
    void Form_Load();

    // The controls of this window under their names (the rest:
    // VoucherWindow). txtNo, the voucher number, is not editable; txtAmount,
    // the bills' total, is locked. Hidden: txtDesc, the logo path with its
    // button and tick, lblRef, Delete (Command5, disabled) and Command1 (no
    // action); lblNew holds the new cheque's key after Save.
    QComboBox *txtPay = nullptr;   // payee
    QLineEdit *lblCNo = nullptr;   // cheque number
    QDateEdit *lblDate = nullptr;  // cheque date
    QComboBox *lblBank = nullptr;  // account (display key)
    QPushButton *Command10 = nullptr; // "Paste Excel"
    QPlainTextEdit *Text2 = nullptr;  // the clipboard's text, hidden
    QPushButton *Command8 = nullptr;  // the grid's rows into the description, hidden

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
    void getTot() override;
    void setfg();
    // Fills the payment print-out from the window, hidden, and opens the
    // report of the saved voucher; the window stays open.
    void printPV1();

public Q_SLOTS:
    void cmd_Click() override; // Save
    void Command8_Click();
    void Command10_Click();    // Paste Excel

protected:
    QString logoSection() const override { return QStringLiteral("Settings"); }
    void closeWindow() override;

private:
    void buildControls();
    void accountChanged();
    vouchers::PrintOptions printOptions() const;
    // The report of the saved voucher (lblNew) in the report window; a
    // report that cannot be made is said (false).
    bool showSavedReport();
    vouchers::ChequeDraft chequeDraft() const;
    vouchers::VoucherDraft voucherDraft(const QList<vouchers::Bill> &bills) const;

    QList<vouchers::Bill> m_bills; // the rows the Save in progress stores
    QString m_note;                // a number changed by the Save in progress
    bool m_setChequePV = false;    // this window set gChequePV
};
