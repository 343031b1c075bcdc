#pragma once
// "Cheque Report": a saved payment voucher in a print preview (its preview
// widget is CViewer), maximised, from which it prints. OpenReport hands it
// the voucher of a cheque; the cheque-plus-voucher window shows it.
#include "core/vouchers/VoucherReport.h"
#include "platform/forms/FormInstance.h"

#include <QPrintPreviewDialog>
#include <stdexcept>

class QPrintPreviewWidget;

class frmReport : public QPrintPreviewDialog, public FormInstance<frmReport> {
    Q_OBJECT
public:
    frmReport();

    QPrintPreviewWidget *CViewer = nullptr;

    // The report the preview shows (OpenReport sets it).
    void setReport(const vouchers::VoucherPage &page);
    const vouchers::VoucherPage &report() const { return m_page; }
    // Shows the report modeless, without an owner, maximised.
    void showReport();

private:
    vouchers::VoucherPage m_page;
};

namespace modReport {

// Why a report could not be opened.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Opens the payment-voucher report of the cheque as frmReport's report.
// Throws ReportError when the cheque has no stored payment voucher or the
// database cannot be read.
void OpenReport(qint64 chequeKey, const vouchers::PrintOptions &options = {});

} // namespace modReport
