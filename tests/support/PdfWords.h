#pragma once
// Reads the words of a PDF file with their boxes, in points from the page's
// top-left corner (pdftotext -bbox, poppler-utils).
#include <QList>
#include <QSizeF>
#include <QString>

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
};

PdfText readPdfWords(const QString &pdfPath);
