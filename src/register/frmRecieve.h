#pragma once
// "Cheque Receive ": records a cheque the company received and paid into
// one of its accounts, or edits such a row of the register.
#include "platform/forms/FormInstance.h"
#include "register/ChequeDialog.h"

class frmRecieve : public ChequeDialog, public FormInstance<frmRecieve> {
    Q_OBJECT
public:
    frmRecieve();
    void Form_Load();

    // "Dep./Rec Chq": modeless, without an owner (nothing while a modal
    // window is open, such as the reminder).
    static void openNew();
    // "Edit": the row, modeless, owned by `owner`.
    static void openEdit(qint64 key, QWidget *owner);

protected:
    void unloadDialog() override { unload(); }
    QString unknownAccountText() const override;
    QString noStatusText() const override;
    QString amountBase() const override;
};
