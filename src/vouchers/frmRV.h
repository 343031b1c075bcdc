#pragma once
// "Receipt Voucher": the receipt voucher of a received cheque of the register.
#include "platform/forms/FormInstance.h"
#include "vouchers/VoucherForm.h"

class frmRV : public vouchers::VoucherForm, public FormInstance<frmRV> {
    Q_OBJECT
public:
    frmRV();

protected:
    void unloadForm() override { unload(); }
    void showPrintout(const vouchers::VoucherPrintInput &input) override;
};
