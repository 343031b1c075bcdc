#pragma once
// A printer host for tests: its printers print into PDF files.
#include "printing/PrinterHost.h"

#include <QStringList>

// Installed printers print into PDF files of a folder, one file per job:
// "<printer>-<n>.pdf". The printer "Broken" writes into a folder that does
// not exist, so it cannot start. (What the print system answers to a job
// is shown with a scheduler of the test's own: PrintSystem.h.)
class PdfHost : public printing::PrinterHost {
public:
    explicit PdfHost(const QString &folder) : m_folder(folder) {}
    QStringList installed{QStringLiteral("Cheque PDF"), QStringLiteral("Broken")};
    bool dialogAccepts = false;
    int dialogsShown = 0;
    int jobs = 0;

    Installed installedPrinters() override { return {installed, {}}; }
    void select(QPrinter &printer, const QString &name) override;
    bool chooseInDialog(QPrinter &printer, QWidget *) override;
    // The PDF files written, in the order of their jobs.
    QStringList files() const;

private:
    QString m_folder;
};
