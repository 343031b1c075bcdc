#include "ChequeSample.h"
#include "Patience.h"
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
PdfText drawToPdf(const QString &path, int resolution, QPageLayout::Orientation orientation, Draw draw,
                  const testsupport::Patience &patience)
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
    return readPdfWords(path, patience);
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
                                      [&](QPainter &p) { drawPageImage(p, surface, origin); }, testsupport::Patience());
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        checkAt(pdf, "ACME", 1440 + 1560, 720 + 960);
        checkAt(pdf, "Dollars", 1440 + 960, 720 + 1680);
        checkAt(pdf, "Fifty", 1440 + 960, 720 + 2040);
        checkAt(pdf, "15-03-2024", 1440 + 7320, 720 + 360);
        checkAt(pdf, "REF-77", 1440 + 3480, 720 + 240);
        // Right-aligned in the amount box's width of 1935 twips.
        const PdfWord *amount = pdf.find("$1,234.50");
        QVERIFY(amount);
        QVERIFY2(qAbs(amount->xMax - (1440 + 7200 + 1935) / 20.0) <= 0.5, qPrintable(QString::number(amount->xMax)));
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
        const PdfText pdf = drawToPdf(dir.filePath("land.pdf"), 600, QPageLayout::Landscape,
                                      [&](QPainter &p) { drawItems(p, items); }, testsupport::Patience());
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

    // Every field is drawn within its box: a words line too long for its
    // box stops at the box's right edge, on the page image and in the
    // landscape feeds alike.
    void textsStayInTheirBoxes()
    {
        ScreenCheque s = sampleScreenCheque();
        s.words2.text = QString(120, u'W');
        const ChequeRender surface = fillPrev(buildPreview(s));
        const QRectF box = surface.find(u"Label12")->rect; // 960..6135 twips, from 2040 down
        const double figureLeft = surface.find(u"Label10")->rect.left();
        // Ink between the box's right edge and the figure.
        auto inkRightOf = [&](const QImage &img, double originX, double originY) {
            int ink = 0;
            const int top = int((originY + box.top()) / 15), bottom = int((originY + box.bottom()) / 15);
            for (int x = int((originX + box.right()) / 15) + 1; x < int((originX + figureLeft) / 15); ++x)
                for (int y = top; y <= bottom; ++y)
                    ink += qGray(img.pixel(x, y)) < 200;
            return ink;
        };
        const QImage page = renderImage(surface, 96);
        QVERIFY(qGray(page.pixel(int(box.left() / 15) + 5, int(box.top() / 15) + 6)) < 200); // drawn at all
        QCOMPARE(inkRightOf(page, 0, 0), 0);

        QImage land(800, 400, QImage::Format_RGB32);
        land.fill(Qt::white);
        {
            QPainter p(&land);
            p.scale(96.0 / 1440, 96.0 / 1440);
            drawItems(p, landscapeItems(surface, QPointF(300, 300)));
        }
        QCOMPARE(inkRightOf(land, 300, 300), 0);
    }

    // A caption's text is never covered by the white background of the field
    // it stands beside.
    void captionsAreNotCovered()
    {
        ScreenCheque s = sampleScreenCheque();
        s.payeeCaption.rect.moveLeft(1200); // runs into the payee box at 1560
        s.payeeCaption.text = QStringLiteral("Pay Against");
        s.payee.text.clear();
        const ChequeRender preview = buildPreview(s);
        const RenderItem *caption = preview.find(u"Label2");
        QVERIFY(caption->rect.right() > 1700);
        const QImage img = renderImage(preview, 96);
        int ink = 0;
        for (int x = 1560 / 15 + 1; x < int(caption->rect.right() / 15); ++x)
            for (int y = int(caption->rect.top() / 15); y <= int(caption->rect.bottom() / 15); ++y)
                ink += qGray(img.pixel(x, y)) < 240;
        QVERIFY(ink > 0);
    }
};

VELLUMO_TEST(TstChequeDraw)
#include "TstChequeDraw.moc"
