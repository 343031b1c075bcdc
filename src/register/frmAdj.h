#pragma once
// "Cheque Issued": records an issued cheque written outside the program, or
// edits an issued row of the register; Print Cheque hands what it holds to
// the cheque entry screen, which prints it.
#include "platform/forms/FormInstance.h"
#include "register/ChequeDialog.h"

#include <QDate>

class frmAdj : public ChequeDialog, public FormInstance<frmAdj> {
    Q_OBJECT
public:
    frmAdj();
    void Form_Load();

    // "Cheque Entry": a new entry dated `date`, modal. While the dialog is
    // open for an edit, that edit comes forward instead.
    static void openNew(const QDate &date);
    // "Edit": the row, modeless, owned by `owner`.
    static void openEdit(qint64 key, QWidget *owner);

    // Stores the boxes as a new issued row of the account with the cheque
    // number 0 (the duplicate question answered Yes).
    void goAdd(qint64 accAutokey, const Money &amount);

    QLabel *lbl1; // the account text names no account
    QLabel *lbl2; // no status chosen
    QLabel *lbl3; // the number is recorded for the account already

public Q_SLOTS:
    void Command4_Click(); // Print Cheque
    void chkSec_Click();

protected:
    void unloadDialog() override { unload(); }
    QString unknownAccountText() const override;
    QString noStatusText() const override;
    bool passesDuplicateTest(qint64 accAutokey, const Money &amount) override;
    QString amountBase() const override;
};
