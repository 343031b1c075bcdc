#pragma once
// Reads the words of a PDF file with their boxes, in points from the page's
// top-left corner (pdftotext -bbox, poppler-utils).
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace testsupport {
class Patience;
}

struct PdfWord {
    int page = 0; // from 0
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct PdfText {
    bool ok = false;
    QString error;
    QList<QSizeF> pages; // each page's width and height in points
    QList<PdfWord> words;

    // The first word equal to text (on any page), or nullptr.
    const PdfWord *find(const QString &text) const;
    // Every word of the page joined with blanks, in reading order.
    QString pageText(int page = 0) const;
    // What differs between the field printed in `twipsBox` (twips from the
    // page's top-left corner) and `text`: the field is every word whose middle
    // lies within the box, joined with blanks in reading order, and must be
    // the text whole (blanks aside), its first word at the box's top-left
    // within half a point. Empty when they agree.
    QString fieldDifference(const QString &text, const QRectF &twipsBox, int page = 0) const;
};

// Reads the file with pdftotext, waiting for it as long as the test
// function's patience allows.
PdfText readPdfWords(const QString &pdfPath, const testsupport::Patience &patience);
