/*
 * Shows a stored payment voucher in a print preview. OpenReport reads the voucher and lays it out,
 * setReport keeps the page, and the paint handler draws that kept page for the preview and the
 * printer alike. OpenReport does not show the window; showReport does.
 */
#include "vouchers/frmReport.h"
#include "shell/WindowReturn.h"

#include "core/SharedState.h"
#include "core/printing/ChequeDraw.h"
#include "printing/PrinterHost.h"
#include "vouchers/VoucherPrinting.h"

#include <QPainter>
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>

frmReport::frmReport() : QPrintPreviewDialog(&printing::currentPrinter())
{
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QStringLiteral("Cheque Report"));
    setAttribute(Qt::WA_QuitOnClose, false);
    CViewer = findChild<QPrintPreviewWidget *>();
    if (CViewer)
        CViewer->setObjectName(QStringLiteral("CViewer"));
    printer()->setPageOrientation(QPageLayout::Portrait);
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *printer) {
        QPainter painter(printer);
        printing::scaleToTwips(painter);
        // Measured from the printable area's top-left corner, as printing does.
        QPageLayout layout = printer->pageLayout();
        layout.setUnits(QPageLayout::Point);
        // The painter already works in twips, 20 to a point, so a minimum margin of 18 points
        // moves the origin by 360.
        painter.translate(layout.minimumMargins().left() * 20, layout.minimumMargins().top() * 20);
        vouchers::drawPages(painter, m_page);
    });
}

// The page is stored before the refresh, because updatePreview asks the paint handler to draw
// m_page again.
void frmReport::setReport(const vouchers::VoucherPage &page)
{
    m_page = page;
    if (CViewer)
        CViewer->updatePreview();
}

void frmReport::showReport()
{
    showMaximized();
    shell::activate(this);
}

namespace modReport {

// Both failures, an unreadable database and a cheque without a voucher, are thrown before
// setReport, so the window keeps its previous report.
void OpenReport(qint64 chequeKey, const vouchers::PrintOptions &options)
{
    std::optional<vouchers::VoucherPrintInput> input;
    try {
        input = vouchers::storedVoucherInput(gCon, vouchers::Kind::Payment, chequeKey, gCompAutokey, options);
    } catch (const db::DbError &e) {
        throw ReportError(QStringLiteral("The voucher could not be read:\n") + e.message());
    }
    if (!input)
        throw ReportError(QStringLiteral("No payment voucher is stored for this cheque."));
    frmReport::instance()->setReport(vouchers::buildVoucherPage(*input));
}

} // namespace modReport
