/*
 * Describes the receipt voucher window as a shape handed to the VoucherForm constructor, and shows
 * its print-out in a newly made frmRP2.
 */
#include "vouchers/frmRV.h"

#include "vouchers/frmRP2.h"

namespace {

vouchers::VoucherFormShape receiptShape()
{
    vouchers::VoucherFormShape s;
    s.kind = vouchers::Kind::Receipt;
    s.formName = QStringLiteral("frmRV");
    s.caption = QStringLiteral("Receipt Voucher");
    s.payerCaption = QStringLiteral("Received From");
    s.width = 10260;
    s.height = 6480;
    // The five widths add up to 9000, which leaves 1260 of the form's width of 10260.
    s.gridWidths = {500, 1500, 1500, 4000, 1500};
    s.editKeys = false;
    s.deleteAtStart = true;
    s.logoLabelShown = true;
    s.logoButton = QStringLiteral("4");
    s.logoCleared = QString();
    s.totalName = QStringLiteral("Label3");
    s.activationColours = false;
    return s;
}

} // namespace

frmRV::frmRV() : VoucherForm(receiptShape()) {}

void frmRV::showPrintout(const vouchers::VoucherPrintInput &input)
{
    // A fresh layout for every print-out.
    frmRP2::unload();
    vouchers::showLayout(frmRP2::instance(), input);
}
