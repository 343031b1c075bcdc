#pragma once
// The payment and receipt voucher forms (frmPV, frmRV): one form, the
// differences between the two given as parameters. The register opens a form
// for one of its cheques: lblRef = the cheque's key, getSub, checkPV, then
// the form shows modeless, owned by the register's window.
//
// Save stores the voucher and its bill rows in one transaction, prints it
// (printPV: the print-out window) and closes the form; a refused or failed
// save says why and the form stays open with everything typed.
#include "vouchers/VoucherWindow.h"

class QLabel;
class QLineEdit;

namespace vouchers {

// What tells the two forms apart.
struct VoucherFormShape {
    Kind kind = Kind::Payment;
    QString formName;          // "frmPV"
    QString caption;           // "Payment Voucher"
    QString payerCaption;      // "Paid To"
    int width = 0, height = 0; // client area, twips
    QList<int> gridWidths;     // columns 0 to 4, twips
    bool editKeys = true;      // the edit box's own Enter, Esc, Up and Down
    bool deleteAtStart = false; // "Delete" is enabled before a stored voucher is shown
    bool logoLabelShown = false;
    QString logoButton;        // ">>" / "4"
    QString logoCleared;       // what the Delete key leaves in the logo path: "None" / ""
    QString totalName;         // the total label: "lblTotal" / "Label3"
    // At every activation the logo button takes the form's colour; where
    // this is set, "Add Row" and "Rem Row" do too and "Save" the bottom bar's.
    bool activationColours = true;
};

class VoucherForm : public VoucherWindow {
    Q_OBJECT
public:
    explicit VoucherForm(const VoucherFormShape &shape);
    ~VoucherForm() override;

    const VoucherFormShape &shape() const { return m_shape; }

    // Load: language texts, theme, connection, grid.
    void Form_Load();

    // Opens the form for a cheque: lblRef, getSub, checkPV, then shown
    // modeless, owned by `owner` (which may be null).
    void openFor(qint64 chequeKey, QWidget *owner);

    // The controls of this form under their names (the rest: VoucherWindow).
    QLineEdit *txtPay = nullptr;
    QLabel *lblCno = nullptr;
    QLabel *lblDate = nullptr;
    QLabel *lblBank = nullptr;
    QFrame *Image1 = nullptr;        // the strip along the bottom bar's top
    QPushButton *Command3 = nullptr; // cancel button without an action, out of sight
    QLabel *lbl1 = nullptr;          // the delete question
    QLabel *lbl2 = nullptr;          // the grid's header format text
    // lblTotal is "lblTotal" on payments, "Label3" on receipts; Command1 is
    // the print step of Save; lblNew holds the cheque's key once a stored
    // voucher is shown.

    qint64 tmpVno = 0; // key of the voucher row the last save added

    void getSub();
    void checkPV();
    void getDetails();
    void getData();
    void addFG();
    void getTot() override;
    void setfg();
    // The steps of Save, which runs them in one write transaction (each
    // throws db::DbError or SaveRefused; Save then rolls back and says why):
    // a new voucher row, or the stored one rewritten, each followed by
    // saveGrid, which removes the cheque's stored bill rows (delGrid) and
    // writes the grid's rows that have an amount.
    void addDetails();
    void updateDetails();
    void delGrid();
    void saveGrid();
    void printPV(qint64 key);
    void copyFlex();
    // Keeps the grid's widths, then unloads the form.
    void closeForm();

    // True while the form holds something typed that Save has not stored.
    bool hasUnsavedChanges() const;
    // Before the form gives way to the voucher of another cheque, or goes
    // with the window that owns it: closes it when nothing is unsaved,
    // otherwise asks whether to save the changes (Yes), drop them (No) or keep
    // the form open (Cancel). True when the form has closed.
    enum class ClosingFor { AnotherVoucher, Owner };
    bool closeForAnother(ClosingFor why = ClosingFor::AnotherVoucher);

public Q_SLOTS:
    void cmd_Click() override; // Save
    void Command1_Click();     // the print step
    void Command5_Click();     // Delete

protected:
    virtual void unloadForm() = 0;
    // The print-out window of this kind, fresh.
    virtual void showPrintout(const VoucherPrintInput &input) = 0;

    QString logoSection() const override;
    void formActivate() override;
    void closeWindow() override { closeForm(); }

private:
    void buildControls();
    qint64 chequeKey() const;
    // What Save stores, read and checked from the form (refusals reported).
    std::optional<VoucherDraft> draft(bool stored);
    // What Save would store, as text: compared with what the form was filled with.
    QStringList contents() const;

    VoucherFormShape m_shape;
    qint64 m_accAutokey = 0;
    VoucherPrintInput m_print; // filled by printPV and copyFlex
    VoucherDraft m_draft;      // what the Save in progress stores
    QString m_note;            // a number changed by the Save in progress
    QStringList m_filled;      // contents() when the voucher was last read
    bool m_closing = false;    // the form has unloaded itself
};

} // namespace vouchers
