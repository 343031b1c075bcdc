/*
 * Checks frame styles first as a lookup from style number to frame width and edge flags, then on
 * widgets. One test applies styles in turn to a single widget and reads back the style and the
 * contents rectangle. The last shows a ruler and samples pixels of its inner widget, which covers
 * the painting the other two leave out.
 */
#include "TestRegistry.h"
#include "EdgeStuff.h"
#include "Tessimark.h"

#include <QTest>

using namespace tessibar;

class TstEdgeStuff : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void edgeMap_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("frame");
        // In these rows the frame equals the number of bits set in the edge: 0x0A has two and
        // gives 2, 0x04 has one and gives 1.
        QTest::addColumn<uint>("edge");
        QTest::newRow("0 none") << 0 << 0 << 0u;
        QTest::newRow("1 sunken") << 1 << 2 << 0x0Au;
        QTest::newRow("2 sunken outer") << 2 << 1 << 0x02u;
        QTest::newRow("3 raised") << 3 << 2 << 0x05u;
        QTest::newRow("4 raised inner") << 4 << 1 << 0x04u;
        QTest::newRow("5 bump") << 5 << 2 << 0x09u;
        QTest::newRow("6 etched") << 6 << 2 << 0x06u;
        QTest::newRow("7 as none") << 7 << 0 << 0u;
        QTest::newRow("-1 as none") << -1 << 0 << 0u;
    }
    void edgeMap()
    {
        QFETCH(int, style);
        QFETCH(int, frame);
        QFETCH(uint, edge);
        const EdgeStuff::Edge e = EdgeStuff::edgeFor(style);
        QCOMPARE(e.frameWidth, frame);
        QCOMPARE(e.edge, edge);
    }

    // Applying styles one after another: the border reserved is always that
    // of the last style, and a style outside 0..6 leaves none.
    void applyReservesTheBorder()
    {
        QWidget w;
        w.resize(100, 20);
        struct Step { int style; int inset; };
        // Thin, thick, thin again: insets that added up would show, as the third step must return
        // to 98 by 18 at (1, 1). The 7 follows a two-pixel style so that there is a border to
        // clear.
        for (const Step s : {Step{2, 1}, Step{1, 2}, Step{2, 1}, Step{0, 0}, Step{6, 2}, Step{7, 0}}) {
            QVERIFY(EdgeStuff::ApplyEdge(&w, s.style));
            QCOMPARE(EdgeStuff::edgeStyleOf(&w), s.style);
            QCOMPARE(w.contentsRect(), w.rect().adjusted(s.inset, s.inset, -s.inset, -s.inset));
        }
        QVERIFY(!EdgeStuff::ApplyEdge(nullptr, 2));
    }

    // The ruler's thin sunken edge: shadow on the top and left, highlight on
    // the bottom and right, the scale inside it. Without an edge the strip
    // reaches the border.
    void rulerPaintsItsEdge()
    {
        Tessimark ruler;
        ruler.setBackColor(0x00FFFFFF);
        ruler.setBorderStyle(Tessimark::tessibarSunkenOuter);
        ruler.resize(200, 30);
        ruler.show();
        auto *box = ruler.findChild<QWidget *>(QStringLiteral("Picture2"));
        const QPalette pal = box->palette();
        QImage image = box->grab().toImage();
        // The samples lie along the sides, away from the corners where the two colours meet; 199
        // and 29 are the last column and row.
        QCOMPARE(image.pixel(50, 0), pal.color(QPalette::Dark).rgb());
        QCOMPARE(image.pixel(0, 15), pal.color(QPalette::Dark).rgb());
        QCOMPARE(image.pixel(50, 29), pal.color(QPalette::Light).rgb());
        QCOMPARE(image.pixel(199, 15), pal.color(QPalette::Light).rgb());
        QCOMPARE(image.pixel(50, 1), qRgb(255, 255, 255));

        ruler.setBorderStyle(Tessimark::tessibarNoBorder);
        image = box->grab().toImage();
        QCOMPARE(image.pixel(50, 0), qRgb(255, 255, 255));
        QCOMPARE(box->contentsRect(), box->rect());
    }
};

VELLUMO_TEST(TstEdgeStuff)
#include "TstEdgeStuff.moc"
