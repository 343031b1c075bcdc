#pragma once
// The payment voucher print-out window: the page as it prints, with "Print".
#include "platform/forms/FormInstance.h"
#include "vouchers/VoucherPrinting.h"

class frmRP : public vouchers::VoucherLayout, public FormInstance<frmRP> {
    Q_OBJECT
public:
    frmRP() : VoucherLayout(vouchers::Kind::Payment, QStringLiteral("frmRP"), QStringLiteral("PV Print")) {}

protected:
    void unloadForm() override { unload(); }
};
