#include "printing/PrinterHost.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace printing {

QStringList PrinterHost::installedPrinters() { return QPrinterInfo::availablePrinterNames(); }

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
