#include "ChequeSample.h"
#include "PdfWords.h"
#include "TestRegistry.h"
#include "core/printing/ChequeDraw.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace printing;

namespace {

// Draws on one A4 page of a PDF file at `resolution` and reads it back.
template <class Draw>
PdfText drawToPdf(const QString &path, int resolution, QPageLayout::Orientation orientation, Draw draw)
{
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(orientation);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(resolution);
        QPainter painter(&writer);
        scaleToTwips(painter);
        draw(painter);
    }
    return readPdfWords(path);
}

// A word stands at (x, y) twips: its box's left and top within half a point.
void checkAt(const PdfText &pdf, const QString &word, double xTwips, double yTwips)
{
    const PdfWord *w = pdf.find(word);
    QVERIFY2(w, qPrintable(word + " not printed: " + pdf.pageText()));
    QVERIFY2(qAbs(w->xMin - xTwips / 20) <= 0.5,
             qPrintable(QStringLiteral("%1 left %2 pt, expected %3").arg(word).arg(w->xMin).arg(xTwips / 20)));
    QVERIFY2(qAbs(w->yMin - yTwips / 20) <= 0.5,
             qPrintable(QStringLiteral("%1 top %2 pt, expected %3").arg(word).arg(w->yMin).arg(yTwips / 20)));
}

} // namespace

class TstChequeDraw : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The page image puts each field at its designed twips from the origin,
    // at any device resolution, and leaves the captions off the paper.
    void pageImagePositions_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::newRow("72 dpi") << 72;
        QTest::newRow("600 dpi") << 600;
        QTest::newRow("1200 dpi") << 1200;
    }
    void pageImagePositions()
    {
        QFETCH(int, resolution);
        QTemporaryDir dir;
        ScreenCheque s = sampleScreenCheque();
        s.amount.align = TextAlign::Right;
        const ChequeRender surface = fillPrev(buildPreview(s));
        const QPointF origin(1440, 720);
        const PdfText pdf = drawToPdf(dir.filePath("page.pdf"), resolution, QPageLayout::Portrait,
                                      [&](QPainter &p) { drawPageImage(p, surface, origin); });
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        checkAt(pdf, "ACME", 1440 + 1560, 720 + 960);
        checkAt(pdf, "Dollars", 1440 + 960, 720 + 1680);
        checkAt(pdf, "Fifty", 1440 + 960, 720 + 2040);
        checkAt(pdf, "15-03-2024", 1440 + 7320, 720 + 360);
        checkAt(pdf, "REF-77", 1440 + 3480, 720 + 240);
        // Right-aligned in the amount label's own width of 1815 twips.
        const PdfWord *amount = pdf.find("$1,234.50");
        QVERIFY(amount);
        QVERIFY2(qAbs(amount->xMax - (1440 + 7200 + 1815) / 20.0) <= 0.5, qPrintable(QString::number(amount->xMax)));
        QVERIFY(qAbs(amount->yMin - (720 + 2280) / 20.0) <= 0.5);
        for (const char *caption : {"Pay", "Words", "Amount", "Date"})
            QVERIFY2(!pdf.find(caption), caption);
    }

    void landscapeItemsPositions()
    {
        QTemporaryDir dir;
        ScreenCheque s = sampleScreenCheque();
        s.amount.align = TextAlign::Right;
        const QPointF offset(7838, 4053);
        const auto items = landscapeItems(fillPrev(buildPreview(s)), offset);
        const PdfText pdf = drawToPdf(dir.filePath("land.pdf"), 600, QPageLayout::Landscape, [&](QPainter &p) { drawItems(p, items); });
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        checkAt(pdf, "ACME", 7838 + 1560, 4053 + 960);
        checkAt(pdf, "Dollars", 7838 + 960, 4053 + 1680);
        checkAt(pdf, "15-03-2024", 7838 + 7320, 4053 + 360);
        checkAt(pdf, "Fifty", 7838 + 960, 4053 + 2040);
        checkAt(pdf, "$1,234.50", 7838 + 7200, 4053 + 2280); // from the label's left edge
        QVERIFY(!pdf.find("Pay"));
    }

    void renderedPicture()
    {
        const ChequeRender surface = fillPrev(buildPreview(sampleScreenCheque()));
        const QImage img = renderImage(surface, 96);
        QCOMPARE(img.size(), QSize(600, 240));
        QCOMPARE(img.pixelColor(599, 239), QColor(Qt::white));
        // The stamp at 1440, 60 twips: 96, 4 pixels, 120 x 40 pixels.
        QCOMPARE(img.pixelColor(96 + 60, 4 + 20), QColor(200, 0, 0));
        QCOMPARE(qRound(pictureSizeTwips(img).width()), 9000);
    }
};

VELLUMO_TEST(TstChequeDraw)
#include "TstChequeDraw.moc"
