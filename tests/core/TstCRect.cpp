/*
 * Pins down the integer rectangle that design controls are placed with: rounding, hit testing,
 * edge changes, and the way from a control's place to a rectangle and back. SetRectToCtrl reads a
 * place and notes a line's direction in flags, and SetCtrlToRect uses those flags to write the
 * ends back in their old order. The conversions between twips and pixels share the rounding tested
 * first, so a change to roundHalfEven shifts the expected edges further down too.
 */
#include "TestRegistry.h"
#include "core/designs/CRect.h"

#include <QTest>

using designs::ControlPlace;
using designs::CRect;
using designs::ScreenMapping;

class TstCRect : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundsHalfToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        // A tie goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4, and the
        // negative values mirror this. Rounding halves up would give 3 for the first.
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("-3.5") << -3.5 << -4;
        QTest::newRow("66.67") << 1000.0 / 15 << 67;
        QTest::newRow("7.5 (half of 15 twips)") << 7.5 << 8;
        QTest::newRow("just below a half") << 4.4999 << 4;
    }
    void roundsHalfToEven()
    {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(designs::roundHalfEven(value), rounded);
    }

    void pointInside_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<bool>("inside");
        // Left and top edges belong to the rectangle, right and bottom do not, so two rectangles
        // sharing an edge never both claim a point on it.
        QTest::newRow("top-left corner") << 100.f << 200.f << true;
        QTest::newRow("just inside bottom-right") << 299.5f << 399.5f << true;
        QTest::newRow("on the right edge") << 300.f << 250.f << false;
        QTest::newRow("on the bottom edge") << 150.f << 400.f << false;
        QTest::newRow("left of it") << 99.9f << 250.f << false;
        QTest::newRow("above it") << 150.f << 199.9f << false;
    }
    void pointInside()
    {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(bool, inside);
        QCOMPARE(CRect::fromEdges(100, 200, 300, 400).PtInRect(x, y), inside);
    }

    void emptyRectangleHoldsNoPoint()
    {
        // With left and right both 100, a point would need x >= 100 and x < 100 at once, so even
        // the point on the edge is outside.
        const CRect r = CRect::fromEdges(100, 200, 100, 400);
        QVERIFY(!r.PtInRect(100, 300));
        QVERIFY(!r.PtInRect(99.5f, 300));
    }

    void widthAndHeightMoveOnlyRightAndBottom()
    {
        // The size is added to the fixed left and top: 100 + 50 = 150 and 200 - 30 = 170. A
        // negative height is accepted and leaves bottom above top.
        CRect r = CRect::fromEdges(100, 200, 0, 0);
        r.setWidth(50);
        r.setHeight(-30);
        QCOMPARE(r, CRect::fromEdges(100, 200, 150, 170));

        // Width is signed, 100 - 300 = -200, until NormalizeRect swaps the two edges; top and
        // bottom are in order already and stay.
        CRect reversed = CRect::fromEdges(300, 0, 100, 10);
        QCOMPARE(reversed.Width(), -200);
        reversed.NormalizeRect();
        QCOMPARE(reversed, CRect::fromEdges(100, 0, 300, 10));
        QCOMPARE(reversed.Width(), 200);
    }

    void boxIsReadRoundedAndWrittenInOrder()
    {
        CRect r;
        // Both starts are ties and go to even, 100.5 to 100 and 201.5 to 202. The bottom is 201.5
        // + 50 = 251.5, which goes to 252.
        r.SetRectToCtrl(ControlPlace::box(100.5, 201.5, 299.5, 50));
        QCOMPARE(r, CRect::fromEdges(100, 202, 400, 252)); // 400 = round(100.5 + 299.5)
        QCOMPARE(r.lineFlags(), 0);

        // A box is written with its edges put in order first.
        CRect swapped = CRect::fromEdges(500, 10, 300, 40);
        ControlPlace box = ControlPlace::box(0, 0, 0, 0);
        swapped.SetCtrlToRect(box);
        QCOMPARE(*box.left, 300.);
        QCOMPARE(*box.width, 200.);
        QCOMPARE(*box.top, 10.);
        QCOMPARE(*box.height, 30.);
    }

    void lineKeepsItsDirection()
    {
        CRect r;
        // The arguments are x1, y1, x2, y2, so this line runs from (100, 500) up and left to (50,
        // 200). The rectangle holds the ordered edges and the two flags keep the direction.
        ControlPlace line = ControlPlace::line(100, 500, 50, 200);
        r.SetRectToCtrl(line);
        QCOMPARE(r, CRect::fromEdges(50, 200, 100, 500));
        QCOMPARE(r.lineFlags(), CRect::LineReversedX | CRect::LineReversedY);

        // Moving the edges leaves the flags alone. On writing, the reversed x sends the right
        // edge, 110, to x1 and the left edge, 60, to x2.
        r.setLeft(r.Left() + 10);
        r.setRight(r.Right() + 10);
        r.SetCtrlToRect(line);
        QCOMPARE(*line.x1, 110.);
        QCOMPARE(*line.x2, 60.);
        QCOMPARE(*line.y1, 500.);
        QCOMPARE(*line.y2, 200.);

        // Reading a box afterwards clears the flags.
        r.SetRectToCtrl(ControlPlace::box(0, 0, 10, 10));
        QCOMPARE(r.lineFlags(), 0);
    }

    void unreadablePlaceLeavesEdges()
    {
        CRect r = CRect::fromEdges(1, 2, 3, 4);
        r.SetRectToCtrl(ControlPlace{});
        QCOMPARE(r, CRect::fromEdges(1, 2, 3, 4));

        // Each axis is read by itself: top and height give 40 and 40 + 10 = 50, while the absent
        // left and width leave 1 and 3 in place.
        ControlPlace onlyTop;
        onlyTop.top = 40;
        onlyTop.height = 10;
        r.SetRectToCtrl(onlyTop);
        QCOMPARE(r, CRect::fromEdges(1, 40, 3, 50));
    }

    // 1000 twips are 67 pixels at 15 twips per pixel and come back as 1005:
    // a round trip lays every edge on the pixel grid. Each axis has its own scale.
    void conversionsPerAxis()
    {
        ScreenMapping m;
        m.twipsPerPixelX = 15;
        m.twipsPerPixelY = 12;
        m.clientOrigin = QPoint(200, 100);

        // Each edge is divided by its axis scale, rounded, then shifted by the origin: the top is
        // 1000 / 12 = 83.33, so 83 + 100 = 183. The way back takes the origin off first: 83 * 12 =
        // 996.
        CRect r = CRect::fromEdges(1000, 1000, 1500, 1206);
        r.TwipsToScreen(m);
        QCOMPARE(r, CRect::fromEdges(200 + 67, 100 + 83, 200 + 100, 100 + 100)); // 83.33, 100.5 -> 100
        r.ScreenToTwips(m);
        QCOMPARE(r, CRect::fromEdges(1005, 996, 1500, 1200));

        // The integer division makes this 37, not 37.5. The default mapping divides by 15 and adds
        // no offset.
        CRect half = CRect::fromEdges(15 * 5 / 2, 0, 0, 0); // 37 twips: 2.47 pixels
        half.TwipsToScreen(ScreenMapping{});
        QCOMPARE(half.Left(), 2);
        CRect even = CRect::fromEdges(45, 0, 0, 0); // exactly 3 pixels
        even.TwipsToScreen(ScreenMapping{});
        QCOMPARE(even.Left(), 3);
        CRect twoAndHalf = CRect::fromEdges(75, 0, 0, 0);
        twoAndHalf.TwipsToScreen(ScreenMapping{30, 30, QPoint()}); // 2.5 pixels go to 2
        QCOMPARE(twoAndHalf.Left(), 2);
    }
};

VELLUMO_TEST(TstCRect)
#include "TstCRect.moc"
