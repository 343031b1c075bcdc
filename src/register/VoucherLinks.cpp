#include "register/VoucherLinks.h"

namespace voucherlinks {

void openPaymentVoucher(qint64, QWidget *) {}
void openReceiptVoucher(qint64, QWidget *) {}

} // namespace voucherlinks
