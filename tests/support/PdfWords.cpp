/*
 * Runs pdftotext on a file, turns its XML into pages and words with boxes, and answers questions
 * about them. Words keep the order in which the tool prints them, and the page joins and field
 * comparisons rely on it. The results mean something only when ok is set.
 */
#include "PdfWords.h"
#include "Patience.h"

#include <QProcess>
#include <QXmlStreamReader>

const PdfWord *PdfText::find(const QString &text) const
{
    for (const PdfWord &w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

QString PdfText::pageText(int page) const
{
    QStringList out;
    for (const PdfWord &w : words)
        if (w.page == page)
            out << w.text;
    return out.join(u' ');
}

QString PdfText::fieldDifference(const QString &text, const QRectF &twipsBox, int page) const
{
    // Twenty twips make a point: a box 1440 twips from the left starts at 72 pt.
    const QRectF box(twipsBox.topLeft() / 20, twipsBox.size() / 20);
    QStringList printed;
    const PdfWord *first = nullptr;
    for (const PdfWord &w : words) {
        // The middle decides, so a word that sticks out a little over the edge still belongs to
        // the field.
        if (w.page != page || !box.contains(QPointF(w.xMin + w.xMax, w.yMin + w.yMax) / 2))
            continue;
        printed << w.text;
        first = first ? first : &w;
    }
    const QString expected = text.simplified();
    if (printed.join(u' ') != expected)
        return QStringLiteral("\"%1\" printed as \"%2\"; the page: %3").arg(expected, printed.join(u' '), pageText(page));
    // No first word here means that both the text and the box are empty, which counts as
    // agreement.
    if (first && (qAbs(first->xMin - box.left()) > 0.5 || qAbs(first->yMin - box.top()) > 0.5))
        return QStringLiteral("\"%1\" at %2,%3 pt, designed %4,%5")
            .arg(expected)
            .arg(first->xMin)
            .arg(first->yMin)
            .arg(box.left())
            .arg(box.top());
    return QString();
}

PdfText readPdfWords(const QString &pdfPath, const testsupport::Patience &patience)
{
    PdfText result;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    // The wait also fails when the program could not be started or the patience ran out.
    if (!p.waitForFinished(patience.leftMs()) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        result.error = QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return result;
    }
    QXmlStreamReader xml(p.readAllStandardOutput());
    // The first page element raises this to 0, the number that PdfWord::page starts from.
    int page = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == u"page") {
            ++page;
            result.pages << QSizeF(a.value(QLatin1String("width")).toDouble(), a.value(QLatin1String("height")).toDouble());
        } else if (xml.name() == u"word") {
            PdfWord w;
            w.page = page;
            w.xMin = a.value(QLatin1String("xMin")).toDouble();
            w.yMin = a.value(QLatin1String("yMin")).toDouble();
            w.xMax = a.value(QLatin1String("xMax")).toDouble();
            w.yMax = a.value(QLatin1String("yMax")).toDouble();
            // Moves the reader on to the word's end tag.
            w.text = xml.readElementText();
            result.words << w;
        }
    }
    // The loop ends on broken XML too, so the error has to be asked for; the words read until then
    // stay in the result.
    if (xml.hasError()) {
        result.error = xml.errorString();
        return result;
    }
    result.ok = true;
    return result;
}
