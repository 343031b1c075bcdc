#pragma once
// The voucher forms that the register's "Create PV" and "Create RV" open for
// a cheque of the register, modeless, owned by `owner`. Each does nothing
// while the program has no voucher forms.
#include <QtGlobal>

class QWidget;

namespace voucherlinks {

void openPaymentVoucher(qint64 chequeKey, QWidget *owner);
void openReceiptVoucher(qint64 chequeKey, QWidget *owner);
// Before `owner` closes: each voucher form it owns closes, asking first when
// it holds unsaved changes. False when the clerk kept one open (Cancel, or a
// save that was refused); the owner then stays open too.
bool closeVouchers(QWidget *owner);

} // namespace voucherlinks
