#include "printing/PrintJob.h"

#include "core/printing/ChequeDraw.h"
#include "core/printing/Feeds.h"
#include "printing/PrinterHost.h"

#include <QPageLayout>
#include <QPrinter>

namespace printing {

PrintJob::PrintJob(QPrinter &printer, const QString &document) : m_printer(printer), m_document(document) {}

PrintJob::~PrintJob()
{
    if (m_active)
        abort();
}

bool PrintJob::begin()
{
    m_error.clear();
    // Without a printer device (or a file to write), there is nothing to print on.
    if (printerLabel(m_printer).isEmpty()
        || (m_printer.outputFormat() == QPrinter::NativeFormat && !m_printer.isValid())) {
        m_error = QStringLiteral("There is no printer to print the %1 on.").arg(m_document);
        return false;
    }
    if (const QString cause = printerHost().refusal(m_printer); !cause.isEmpty()) {
        m_error = notTaken(cause);
        return false;
    }
    m_printer.setFullPage(true);
    if (!m_painter.begin(&m_printer)) {
        m_error = QStringLiteral("The printer \"%1\" could not start printing.").arg(printerLabel(m_printer));
        return false;
    }
    m_active = true;
    QPageLayout layout = m_printer.pageLayout();
    m_page = wholeTwips(layout.fullRect(QPageLayout::Point).size());
    layout.setUnits(QPageLayout::Point);
    const QMarginsF points = layout.minimumMargins();
    scaleToTwips(m_painter);
    // Every position is measured from the printable area's top-left corner.
    m_painter.translate(points.left() * 20, points.top() * 20);
    return true;
}

bool PrintJob::finish()
{
    if (!m_active)
        return false;
    m_active = false;
    const bool ended = m_painter.end();
    if (!ended || m_printer.printerState() == QPrinter::Error) {
        m_error = QStringLiteral("The printer \"%1\" reported an error; the %2 may not have printed.")
                      .arg(printerLabel(m_printer), m_document);
        return false;
    }
    if (const QString cause = printerHost().handOverFailure(m_printer); !cause.isEmpty()) {
        m_error = notTaken(cause);
        return false;
    }
    return true;
}

QString PrintJob::notTaken(const QString &cause) const
{
    return QStringLiteral("The printer \"%1\" did not take the %2, so it was not printed.\n%3")
        .arg(printerLabel(m_printer), m_document, cause);
}

void PrintJob::abort()
{
    if (!m_active)
        return;
    m_active = false;
    m_printer.abort();
    if (m_painter.isActive())
        m_painter.end();
}

} // namespace printing
