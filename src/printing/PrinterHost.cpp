#include "printing/PrinterHost.h"

#include "platform/printqueue/PrintQueue.h"
#include "shell/ProgressWait.h"
#include "shell/WindowReturn.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace printing {

void runShowingProgress(printqueue::Handover &work, const QString &label)
{
    work.start();
    // The windows stay painted, and the clerk may cancel, while the print
    // system takes its time. The progress window belongs to the window that
    // has the keys, also while the window manager's choice after a close
    // (an earlier progress window's) is active.
    shell::waitWithProgress(shell::keysHolder(), label,
                            {[&work] { return work.isDone(); },
                             [&work](std::function<void()> callback) { work.onDone(std::move(callback)); },
                             [&work] { work.cancel(); }});
    work.waitForDone();
}

PrinterHost::Installed PrinterHost::installedPrinters()
{
    auto asked = std::make_shared<printqueue::PrinterNames>();
    printqueue::Handover lookup([asked](const std::function<bool()> &cancelled) {
        *asked = printqueue::printerNames({}, cancelled);
        return printqueue::Result{};
    });
    runShowingProgress(lookup, QStringLiteral("Asking the print system for its printers..."));
    switch (asked->answer) {
    case printqueue::PrinterNames::Answer::Named:
        return {asked->names, {}};
    case printqueue::PrinterNames::Answer::Unanswered:
        return {{}, asked->cause, asked->cancelled};
    case printqueue::PrinterNames::Answer::Unreachable:
        break;
    }
    // No print system listens where the desktop names it: the platform's
    // own list, at once.
    return {QPrinterInfo::availablePrinterNames(), {}};
}

void PrinterHost::select(QPrinter &printer, const QString &name)
{
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(name);
}

bool PrinterHost::chooseInDialog(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog.exec() == QDialog::Accepted;
}

namespace {

PrinterHost *&installedHost()
{
    static PrinterHost *host = nullptr;
    return host;
}

std::unique_ptr<QPrinter> &printerSlot()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

} // namespace

PrinterHost &printerHost()
{
    static PrinterHost desktop;
    return installedHost() ? *installedHost() : desktop;
}

PrinterHost *setPrinterHost(PrinterHost *host)
{
    PrinterHost *old = installedHost();
    installedHost() = host;
    return old;
}

QPrinter &currentPrinter()
{
    auto &slot = printerSlot();
    if (!slot) {
        slot = std::make_unique<QPrinter>(QPrinter::HighResolution);
        slot->setFullPage(true);
    }
    return *slot;
}

void resetCurrentPrinter() { printerSlot().reset(); }

QString printerLabel(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return printer.outputFileName();
    return printer.printerName();
}

} // namespace printing
