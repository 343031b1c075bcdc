#include "register/VoucherLinks.h"

#include "shell/WindowReturn.h"
#include "vouchers/frmPV.h"
#include "vouchers/frmRV.h"

namespace voucherlinks {

namespace {

// Each opening starts a fresh form; the voucher of the cheque already open
// only comes forward. A form with unsaved changes asks first, and stays
// open when the clerk cancels or its save is refused.
template <class Form>
void open(qint64 chequeKey, QWidget *owner)
{
    if (Form::isLoaded()) {
        Form *open = Form::instance();
        if (open->lblRef->text() == QString::number(chequeKey) && open->isVisible()) {
            shell::activate(open);
            return;
        }
        if (!open->closeForAnother())
            return;
    }
    Form::instance()->openFor(chequeKey, owner);
}

template <class Form>
bool close(QWidget *owner)
{
    if (!Form::isLoaded() || Form::instance()->parentWidget() != owner)
        return true;
    return Form::instance()->closeForAnother(Form::ClosingFor::Owner);
}

} // namespace

void openPaymentVoucher(qint64 chequeKey, QWidget *owner) { open<frmPV>(chequeKey, owner); }
void openReceiptVoucher(qint64 chequeKey, QWidget *owner) { open<frmRV>(chequeKey, owner); }

bool closeVouchers(QWidget *owner) { return close<frmPV>(owner) && close<frmRV>(owner); }

} // namespace voucherlinks
