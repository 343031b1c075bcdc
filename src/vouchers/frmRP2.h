#pragma once
// The receipt voucher print-out window: the page as it prints, with "Print".
#include "platform/forms/FormInstance.h"
#include "vouchers/VoucherPrinting.h"

class frmRP2 : public vouchers::VoucherLayout, public FormInstance<frmRP2> {
    Q_OBJECT
public:
    frmRP2() : VoucherLayout(vouchers::Kind::Receipt, QStringLiteral("frmRP2"), QStringLiteral("RV Print.")) {}

protected:
    void unloadForm() override { unload(); }
};
