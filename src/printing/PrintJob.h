#pragma once
// One printed document on a QPrinter, drawn in twips: the painter is scaled
// so that 1440 units are one inch of paper, with its origin at the top-left
// corner of the printer's printable area. A job that is not finished is
// aborted when it goes out of scope.
//
// A printer that writes a file is drawn on directly. A printer of the print
// system is drawn as Qt draws for it (a PDF of its page, orientation and
// resolution, written without asking the print system) into a file of a
// private temporary folder, and finish() hands that file to the print
// system with the printer's job options, and reads the print system's
// answer to that hand-over.
#include "platform/printqueue/PrintQueue.h"

#include <QPainter>
#include <QSizeF>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QPdfWriter;
class QPrinter;

namespace printing {

class PrintJob {
public:
    // `document` names what is printed in the messages ("cheque", "voucher").
    explicit PrintJob(QPrinter &printer, const QString &document = QStringLiteral("cheque"));
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    // Starts the document; false (with error()) when there is no printer or
    // the printer cannot start.
    bool begin();
    QPainter &painter() { return m_painter; }
    // The page's width and height in whole twips, as the page is turned.
    QSizeF pageTwips() const { return m_page; }
    // Ends the document and hands it to the print system (the page is
    // printed); false (with error()) when the printer reports an error or
    // the print system did not take the document. The windows stay painted
    // while the print system answers, and a progress dialog offers Cancel
    // once it takes longer than a glance. A document that the print system
    // may still print (a job was made, its end not confirmed) is noted as
    // such for the caller (PrintFailure.h), and error() says so.
    bool finish();
    // Gives the document up: nothing more reaches the printer.
    void abort();
    QString error() const { return m_error; }

private:
    printqueue::Result handOver();

    QPrinter &m_printer;
    // Where the document is drawn for a printer of the print system.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QPdfWriter> m_file;
    QString m_path;
    QPainter m_painter;
    QSizeF m_page;
    QString m_error;
    QString m_document;
    bool m_active = false;
};

} // namespace printing
