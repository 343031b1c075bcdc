#include "printing/PrintJob.h"

#include "core/printing/ChequeDraw.h"
#include "core/printing/Feeds.h"
#include "platform/printqueue/PrintQueue.h"
#include "printing/PrintFailure.h"
#include "printing/PrinterHost.h"


#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>

namespace printing {

namespace {

bool ofThePrintSystem(const QPrinter &printer) { return printer.outputFormat() == QPrinter::NativeFormat; }

// A PDF file drawn as Qt draws for `printer`: the same page, turned the
// same way, at the same resolution. It is written without a printer of its
// own, so that nothing asks the print system, with no bound on its answer,
// before the hand-over.
std::unique_ptr<QPdfWriter> drawnLike(const QPrinter &printer, const QString &file)
{
    auto pdf = std::make_unique<QPdfWriter>(file);
    pdf->setResolution(printer.resolution());
    QPageLayout layout = printer.pageLayout();
    layout.setMode(QPageLayout::FullPageMode);
    pdf->setPageLayout(layout);
    pdf->setTitle(printer.docName());
    pdf->setCreator(printer.creator());
    return pdf;
}

// The job's options as Qt gives them for the printer: its paper, copies and
// sides, and what its printer dialog set. The orientation is the document's
// own: its page is turned, and a driver puts it onto the paper as it always
// has (Qt's own hand-over adds "landscape" with no value, which the print
// system reads as false).
printqueue::Options jobOptions(QPrinter &printer)
{
    const QPageLayout layout = printer.pageLayout();
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    printqueue::Options options{{"media", layout.pageSize().key().toLocal8Bit()}};
    const int copies = printer.copyCount();
    if (copies > 1) {
        options.emplaceBack("copies", QByteArray::number(copies));
        if (printer.collateCopies())
            options.emplaceBack("Collate", "True");
    }
    // Grey where the printer dialog asked for it: the print system turns
    // the page grey.
    if (printer.colorMode() == QPrinter::GrayScale)
        options.emplaceBack("print-color-mode", "monochrome");
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        options.emplaceBack("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        options.emplaceBack("sides", landscape ? "two-sided-short-edge" : "two-sided-long-edge");
        break;
    case QPrinter::DuplexLongSide:
        options.emplaceBack("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplaceBack("sides", "two-sided-short-edge");
        break;
    }
    // The printer dialog's own choices, name and value in turn.
    const QStringList chosen =
        printer.printEngine()->property(QPrintEngine::PrintEnginePropertyKey(QPrintEngine::PPK_CustomBase)).toStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        options.emplaceBack(chosen[i].toLocal8Bit(), chosen[i + 1].toLocal8Bit());
    return options;
}

} // namespace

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
    if (printerLabel(m_printer).isEmpty() || (ofThePrintSystem(m_printer) && !m_printer.isValid())) {
        m_error = QStringLiteral("There is no printer to print the %1 on.").arg(m_document);
        return false;
    }
    m_printer.setFullPage(true);
    if (ofThePrintSystem(m_printer)) {
        m_folder = std::make_unique<QTemporaryDir>();
        if (m_folder->isValid()) {
            m_path = m_folder->filePath(m_document + QStringLiteral(".pdf"));
            m_file = drawnLike(m_printer, m_path);
        }
    }
    if ((ofThePrintSystem(m_printer) && !m_file)
        || !(m_file ? m_painter.begin(m_file.get()) : m_painter.begin(&m_printer))) {
        m_file.reset();
        m_folder.reset();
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
    if (!ended || (!m_file && m_printer.printerState() == QPrinter::Error)) {
        m_error = QStringLiteral("The printer \"%1\" reported an error; the %2 may not have printed.")
                      .arg(printerLabel(m_printer), m_document);
        m_file.reset();
        m_folder.reset();
        return false;
    }
    if (!m_file)
        return true;
    const printqueue::Result handed = handOver();
    switch (handed.outcome) {
    case printqueue::Result::Outcome::Printed:
        return true;
    case printqueue::Result::Outcome::NotPrinted:
        m_error = handed.cancelled
                      ? QStringLiteral("The %2 was not printed: printing on the printer \"%1\" was cancelled.")
                            .arg(printerLabel(m_printer), m_document)
                      : QStringLiteral("The printer \"%1\" did not take the %2, so it was not printed.\n%3")
                            .arg(printerLabel(m_printer), m_document, handed.cause);
        return false;
    case printqueue::Result::Outcome::Unknown:
        setLastFailure(FailedPrint::MayPrint);
        m_error = QStringLiteral("The %2 may still print on the printer \"%1\": the print system has a job for it "
                                 "but did not confirm how the job ended.\n%3\nLook at the printer's queue before you "
                                 "print the %2 again.")
                      .arg(printerLabel(m_printer), m_document, handed.cause);
        return false;
    }
    return false;
}

printqueue::Result PrintJob::handOver()
{
    const QString file = m_path;
    m_file.reset();
    const QString title = m_printer.docName().isEmpty() ? m_document : m_printer.docName();
    printqueue::Handover handover(m_printer.printerName(), file, title, jobOptions(m_printer));
    runShowingProgress(handover,
                       QStringLiteral("Printing the %1 on \"%2\"...").arg(m_document, printerLabel(m_printer)));
    m_folder.reset();
    return handover.result();
}

void PrintJob::abort()
{
    if (!m_active)
        return;
    m_active = false;
    // A file that was being drawn goes with its folder.
    if (!m_file)
        m_printer.abort();
    if (m_painter.isActive())
        m_painter.end();
    m_file.reset();
    m_folder.reset();
}

} // namespace printing
