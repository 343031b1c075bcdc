/*
 * Gives the shared voucher form its payment shape and sends its print-out to a newly loaded
 * payment print window.
 */
#include "vouchers/frmPV.h"

#include "vouchers/frmRP.h"

namespace {

vouchers::VoucherFormShape paymentShape()
{
    // Fields not set below keep the struct's defaults, so activationColours stays true.
    vouchers::VoucherFormShape s;
    s.kind = vouchers::Kind::Payment;
    s.formName = QStringLiteral("frmPV");
    s.caption = QStringLiteral("Payment Voucher");
    s.payerCaption = QStringLiteral("Paid To");
    s.width = 10785;
    s.height = 6435;
    // The five columns add up to 8500 twips, within the form's 10785.
    s.gridWidths = {500, 1500, 1200, 3800, 1500};
    s.editKeys = true;
    s.deleteAtStart = false;
    s.logoLabelShown = false;
    s.logoButton = QStringLiteral(">>");
    s.logoCleared = QStringLiteral("None");
    s.totalName = QStringLiteral("lblTotal");
    return s;
}

} // namespace

frmPV::frmPV() : VoucherForm(paymentShape()) {}

void frmPV::showPrintout(const vouchers::VoucherPrintInput &input)
{
    // A fresh layout for every print-out.
    frmRP::unload();
    vouchers::showLayout(frmRP::instance(), input);
}
