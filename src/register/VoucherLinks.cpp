#include "register/VoucherLinks.h"

#include "vouchers/frmPV.h"
#include "vouchers/frmRV.h"

namespace voucherlinks {

namespace {

// Each opening starts a fresh form; the voucher of the cheque already open
// only comes forward.
template <class Form>
void open(qint64 chequeKey, QWidget *owner)
{
    if (Form::isLoaded()) {
        Form *open = Form::instance();
        if (open->lblRef->text() == QString::number(chequeKey) && open->isVisible()) {
            open->raise();
            open->activateWindow();
            return;
        }
        open->closeForm();
    }
    Form::instance()->openFor(chequeKey, owner);
}

} // namespace

void openPaymentVoucher(qint64 chequeKey, QWidget *owner) { open<frmPV>(chequeKey, owner); }
void openReceiptVoucher(qint64 chequeKey, QWidget *owner) { open<frmRV>(chequeKey, owner); }

} // namespace voucherlinks
