#pragma once
// One printed document on a QPrinter, drawn in twips: the painter is scaled
// so that 1440 units are one inch of paper, with its origin at the top-left
// corner of the printer's printable area. A job that is not finished is
// aborted when it goes out of scope.
#include <QPainter>
#include <QSizeF>
#include <QString>

class QPrinter;

namespace printing {

class PrintJob {
public:
    // `document` names what is printed in the messages ("cheque", "voucher").
    explicit PrintJob(QPrinter &printer, const QString &document = QStringLiteral("cheque"));
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    // Starts the document; false (with error()) when there is no printer,
    // its print system would not take the document or the printer cannot
    // start.
    bool begin();
    QPainter &painter() { return m_painter; }
    // The page's width and height in whole twips, as the page is turned.
    QSizeF pageTwips() const { return m_page; }
    // Ends the document and hands it to the print system (the page is
    // printed); false (with error()) when the printer reports an error or
    // the print system did not take the document.
    bool finish();
    // Gives the document up: nothing more reaches the printer.
    void abort();
    QString error() const { return m_error; }

private:
    QString notTaken(const QString &cause) const;

    QPrinter &m_printer;
    QPainter m_painter;
    QSizeF m_page;
    QString m_error;
    QString m_document;
    bool m_active = false;
};

} // namespace printing
