#pragma once
// "Payment Voucher": the payment voucher of an issued cheque of the register.
#include "platform/forms/FormInstance.h"
#include "vouchers/VoucherForm.h"

class frmPV : public vouchers::VoucherForm, public FormInstance<frmPV> {
    Q_OBJECT
public:
    frmPV();

protected:
    void unloadForm() override { unload(); }
    void showPrintout(const vouchers::VoucherPrintInput &input) override;
};
