#pragma once
// The application's printer and the printers of the desktop.
//
// One QPrinter receives every cheque: it starts as the system's default
// printer, and a printer chosen by a print (by name from the settings or in
// the printer dialog) stays current for the rest of the run. The printer
// list, choosing a printer by name and the printer dialog go through a host
// that tests replace, so that a test prints to PDF files and never waits on
// a dialog. What the print system answers to a job is read by the job
// itself (PrintJob.h), never through the host.
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace printqueue {
class Handover;
}

namespace printing {

class PrinterHost {
public:
    virtual ~PrinterHost() = default;
    // The installed printers, or why the print system did not answer.
    struct Installed {
        QStringList names; // device names, in the platform's order
        QString unanswered; // a sentence for a message; empty when it answered
        bool cancelled = false; // the clerk's Cancel ended the wait for the answer
    };
    // The desktop's own asks the print system on a thread of its own, each
    // wait bounded as a print's hand-over is, while the windows stay
    // painted and offer Cancel.
    virtual Installed installedPrinters();
    // Makes `name` (one of installedPrinters()) the printer's device.
    virtual void select(QPrinter &printer, const QString &name);
    // Shows the printer dialog for the printer; false when it was cancelled
    // (the printer is then left as it was).
    virtual bool chooseInDialog(QPrinter &printer, QWidget *parent);
};

PrinterHost &printerHost();
// Installs a host (nullptr: the desktop's own); returns the one there before.
PrinterHost *setPrinterHost(PrinterHost *host);

// The application's current printer: full-page, at the printer's own resolution.
QPrinter &currentPrinter();
// Starts again from the system's default printer (tests).
void resetCurrentPrinter();

// Runs work with the print system on its own thread (`work` not started
// yet) while the windows stay painted; a progress dialog with `label` and
// Cancel shows once it takes longer than a glance.
void runShowingProgress(printqueue::Handover &work, const QString &label);

// The printer's name for messages: its device name, or the file it writes.
QString printerLabel(const QPrinter &printer);

} // namespace printing
