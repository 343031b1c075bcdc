#include "TestRegistry.h"
#include "core/designs/FieldDesigner.h"

#include <QTest>

using namespace designs;

Q_DECLARE_METATYPE(designs::CRect)

namespace {
QString show(const CRect &r)
{
    return QStringLiteral("(%1,%2)-(%3,%4)").arg(r.Left()).arg(r.Top()).arg(r.Right()).arg(r.Bottom());
}
} // namespace

class TstFieldDesigner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // At 15 twips per pixel a handle is 75 twips square: hx = hy = 37, px = py = 8.
    void handlePlacesAt15TwipsPerPixel()
    {
        const CRect box = CRect::fromEdges(1000, 2000, 2500, 2300);
        const auto at = handlePlaces(box, 75, 75, 15, 15);
        const QPointF expected[handleCount] = {
            {971, 1971}, {1713, 1971}, {2455, 1971}, {2455, 2113},
            {2455, 2255}, {1713, 2255}, {971, 2255}, {971, 2113},
        };
        for (int i = 0; i < handleCount; ++i)
            QCOMPARE(at[i], expected[i]);

        // Halves of the width and height are exact, never rounded.
        const auto odd = handlePlaces(CRect::fromEdges(1000, 2000, 2501, 2301), 75, 75, 15, 15);
        QCOMPARE(odd[1].x(), 1713.5);
        QCOMPARE(odd[3].y(), 2113.5);

        // Each axis has its own scale: 12 twips per pixel vertically.
        const auto mixed = handlePlaces(box, 75, 60, 15, 12);
        QCOMPARE(mixed[0], QPointF(971, 2000 + 6 - 30));
        QCOMPARE(mixed[4], QPointF(2455, 2300 - 30 - 6));
    }

    void handlesMoveTheirEdges_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<CRect>("after");
        QTest::addColumn<int>("cursor");
        // The band (100,100)-(200,150) with the pointer at (170,130).
        QTest::newRow("0 top-left") << 0 << CRect::fromEdges(170, 130, 200, 150) << int(Qt::SizeFDiagCursor);
        QTest::newRow("1 top") << 1 << CRect::fromEdges(100, 130, 200, 150) << int(Qt::SizeVerCursor);
        QTest::newRow("2 top-right") << 2 << CRect::fromEdges(100, 130, 170, 150) << int(Qt::SizeBDiagCursor);
        QTest::newRow("3 right") << 3 << CRect::fromEdges(100, 100, 170, 150) << int(Qt::SizeHorCursor);
        QTest::newRow("4 bottom-right") << 4 << CRect::fromEdges(100, 100, 170, 130) << int(Qt::SizeFDiagCursor);
        QTest::newRow("5 bottom") << 5 << CRect::fromEdges(100, 100, 200, 130) << int(Qt::SizeVerCursor);
        QTest::newRow("6 bottom-left") << 6 << CRect::fromEdges(170, 100, 200, 130) << int(Qt::SizeBDiagCursor);
        QTest::newRow("7 left") << 7 << CRect::fromEdges(170, 100, 200, 150) << int(Qt::SizeHorCursor);
    }
    void handlesMoveTheirEdges()
    {
        QFETCH(int, handle);
        QFETCH(CRect, after);
        QFETCH(int, cursor);
        CRect band = CRect::fromEdges(100, 100, 200, 150);
        resizeBand(band, handle, QPoint(170, 130));
        QCOMPARE(show(band), show(after));
        QCOMPARE(int(handleCursor(handle)), cursor);
    }

    // A move keeps the band's size and the grip point under the pointer.
    void moveKeepsSizeAndGrip()
    {
        CRect band = CRect::fromEdges(100, 100, 200, 150);
        const QPoint grip = QPoint(130, 110) - QPoint(band.Left(), band.Top());
        moveBand(band, QPoint(500, 410), grip);
        QCOMPARE(show(band), show(CRect::fromEdges(470, 400, 570, 450)));
    }

    // The band as released, settled with 5 pixels as the least size.
    void settling_data()
    {
        QTest::addColumn<CRect>("band");
        QTest::addColumn<int>("handle"); // -1: a move
        QTest::addColumn<CRect>("settled");
        QTest::newRow("move keeps an ordinary box")
            << CRect::fromEdges(10, 10, 60, 40) << -1 << CRect::fromEdges(10, 10, 60, 40);
        QTest::newRow("move grows a tiny box to the right and down")
            << CRect::fromEdges(10, 10, 12, 10) << -1 << CRect::fromEdges(10, 10, 15, 15);
        QTest::newRow("handle 0 past the bottom-right corner turns inside out")
            << CRect::fromEdges(250, 190, 200, 150) << 0 << CRect::fromEdges(200, 150, 250, 190);
        QTest::newRow("handle 0 released on the opposite corner")
            << CRect::fromEdges(200, 150, 200, 150) << 0 << CRect::fromEdges(195, 145, 200, 150);
        QTest::newRow("handle 0 just past the opposite corner")
            << CRect::fromEdges(202, 151, 200, 150) << 0 << CRect::fromEdges(200, 150, 205, 155);
        QTest::newRow("handle 3 dragged left of the left edge")
            << CRect::fromEdges(100, 100, 98, 150) << 3 << CRect::fromEdges(95, 100, 100, 150);
        QTest::newRow("handle 4 squeezed keeps top-left")
            << CRect::fromEdges(100, 100, 101, 102) << 4 << CRect::fromEdges(100, 100, 105, 105);
        QTest::newRow("handle 5 leaves a narrow box's width alone but for the least size")
            << CRect::fromEdges(100, 100, 102, 300) << 5 << CRect::fromEdges(100, 100, 105, 300);
        QTest::newRow("handle 7 to the right edge")
            << CRect::fromEdges(200, 100, 200, 150) << 7 << CRect::fromEdges(195, 100, 200, 150);
        QTest::newRow("handle 1 below the bottom edge")
            << CRect::fromEdges(100, 170, 200, 150) << 1 << CRect::fromEdges(100, 150, 200, 170);
    }
    void settling()
    {
        QFETCH(CRect, band);
        QFETCH(int, handle);
        QFETCH(CRect, settled);
        const unsigned edges = handle < 0 ? 0u : handleEdges(handle);
        QCOMPARE(show(settleBand(band, edges, 5, 5)), show(settled));
    }

    void leastSizeInPixels()
    {
        QCOMPARE(minimumPixels(15), 5);   // 75 twips exactly
        QCOMPARE(minimumPixels(12), 7);   // 6 pixels would be 72 twips
        QCOMPARE(minimumPixels(7.5), 10);
    }

    void pointerIsClamped()
    {
        const QRect window(100, 50, 400, 300); // right 499, bottom 349
        QCOMPARE(clampPointer({50, 500}, window), QPoint(100, 349));
        QCOMPARE(clampPointer({600, 10}, window), QPoint(499, 50));
        QCOMPARE(clampPointer({200, 200}, window), QPoint(200, 200));
    }

    // On a cheque of 2880 x 1800 twips: a box with at least 75 twips (or
    // all of itself) on it either way stays; any other comes the least way on.
    void reachablePlaces_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QRectF>("want");
        const QRectF amount(7995, 2295, 2055, 375);
        QTest::newRow("inside") << QRectF(100, 100, 500, 300) << QRectF(100, 100, 500, 300);
        QTest::newRow("enough of it on") << QRectF(2800, 1700, 900, 300) << QRectF(2800, 1700, 900, 300);
        QTest::newRow("small and whole") << QRectF(2850, 10, 30, 30) << QRectF(2850, 10, 30, 30);
        QTest::newRow("off right and below") << amount << QRectF(825, 1425, 2055, 375);
        QTest::newRow("a sliver on") << QRectF(2830, 100, 500, 300) << QRectF(2380, 100, 500, 300);
        QTest::newRow("off left and above") << QRectF(-900, -400, 500, 300) << QRectF(0, 0, 500, 300);
        QTest::newRow("wider than the cheque") << QRectF(3000, 100, 4000, 300) << QRectF(0, 100, 4000, 300);
    }
    void reachablePlaces()
    {
        QFETCH(QRectF, box);
        QFETCH(QRectF, want);
        QCOMPARE(reachablePlace(box, QSizeF(2880, 1800)), want);
    }

    // Shown while designing: a box smaller than 225 x 225 twips (three
    // handles at 15 twips a pixel) grows from its left and top, then comes
    // within reach of a cheque of 2880 x 1800 ("bare"). On the smallest
    // cheque, 8680 x 1620, with the entry screen's Menu button and the
    // bottom bar's number box and buttons over the fields ("buttons"), a box
    // they leave too little of to grab moves the shortest way beside the one
    // in its way, where enough of it is free.
    void designingPlaces_data()
    {
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QRectF>("want");
        QTest::newRow("bare: large enough") << false << QRectF(100, 100, 225, 225) << QRectF(100, 100, 225, 225);
        QTest::newRow("bare: one line") << false << QRectF(100, 100, 2000, 240) << QRectF(100, 100, 2000, 240);
        QTest::newRow("bare: older logo") << false << QRectF(100, 200, 200, 200) << QRectF(100, 200, 225, 225);
        QTest::newRow("bare: low only") << false << QRectF(100, 200, 2000, 120) << QRectF(100, 200, 2000, 225);
        QTest::newRow("bare: narrow only") << false << QRectF(100, 200, 110, 900) << QRectF(100, 200, 225, 900);
        QTest::newRow("bare: tiny at the corner")
            << false << QRectF(2800, 1750, 100, 115) << QRectF(2655, 1575, 225, 225);
        QTest::newRow("bare: tiny off the cheque")
            << false << QRectF(7995, 2295, 100, 115) << QRectF(2655, 1575, 225, 225);
        QTest::newRow("buttons: clear of them") << true << QRectF(3000, 500, 600, 300) << QRectF(3000, 500, 600, 300);
        QTest::newRow("buttons: enough beside the Menu button")
            << true << QRectF(600, 100, 300, 300) << QRectF(600, 100, 300, 300);
        QTest::newRow("buttons: wide, mostly free")
            << true << QRectF(100, 100, 3000, 250) << QRectF(100, 100, 3000, 250);
        QTest::newRow("buttons: older logo under the Menu button")
            << true << QRectF(200, 200, 200, 200) << QRectF(200, 410, 225, 225);
        QTest::newRow("buttons: tiny at the corner") << true << QRectF(0, 0, 100, 100) << QRectF(0, 410, 225, 225);
        QTest::newRow("buttons: under the Save button")
            << true << QRectF(7600, 1100, 600, 200) << QRectF(7600, 845, 600, 225);
        QTest::newRow("buttons: a sliver above the Print button")
            << true << QRectF(5500, 1000, 400, 300) << QRectF(5500, 770, 400, 300);
    }
    void designingPlaces()
    {
        QFETCH(bool, buttons);
        QFETCH(QRectF, box);
        QFETCH(QRectF, want);
        const std::vector<QRectF> covers = {
            QRectF(60, 60, 615, 350),     // Menu
            QRectF(3360, 1070, 855, 315), // number box
            QRectF(4320, 1070, 1000, 350), QRectF(5400, 1070, 1000, 350), QRectF(6480, 1070, 1000, 350),
            QRectF(7560, 1070, 1000, 350)};
        const QRectF shown = buttons ? designingPlace(box, QSizeF(8680, 1620), QSizeF(225, 225), covers)
                                     : designingPlace(box, QSizeF(2880, 1800), QSizeF(225, 225));
        QCOMPARE(shown, want);
    }

    void nudge_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QPoint>("delta");
        QTest::newRow("left") << int(Qt::Key_Left) << QPoint(-20, 0);
        QTest::newRow("up") << int(Qt::Key_Up) << QPoint(0, -20);
        QTest::newRow("right") << int(Qt::Key_Right) << QPoint(20, 0);
        QTest::newRow("down") << int(Qt::Key_Down) << QPoint(0, 20);
    }
    void nudge()
    {
        QFETCH(int, key);
        QFETCH(QPoint, delta);
        QCOMPARE(nudgeFor(key).value_or(QPoint(99, 99)), delta);
        QVERIFY(!nudgeFor(Qt::Key_Home));
        QVERIFY(!nudgeFor(Qt::Key_Shift));
    }

    // A press goes to the first visible box in the screen's control order.
    void hitTestFollowsControlOrder()
    {
        std::vector<HitCandidate> boxes;
        for (int i = 0; i < designBoxCount; ++i)
            boxes.push_back({true, ControlPlace::box(1000, 1000, 500, 300)});
        QCOMPARE(designBoxes()[0].control, "txtLogo");
        QCOMPARE(designBoxes()[7].control, "Text1");
        QCOMPARE(hitTest(boxes, 1200, 1100), 0);
        boxes[0].visible = false;
        QCOMPARE(hitTest(boxes, 1200, 1100), 1);
        boxes[1].place = ControlPlace::box(0, 0, 100, 100); // moved away
        QCOMPARE(hitTest(boxes, 1200, 1100), 2);
        // Right and bottom edges are outside; a box without a place is never hit.
        QCOMPARE(hitTest(boxes, 1500, 1100), -1);
        QCOMPARE(hitTest(boxes, 50, 50), 1);
        boxes[1].place = ControlPlace{};
        QCOMPARE(hitTest(boxes, 0, 0), -1);
    }

    void fontColumnsByName()
    {
        QVERIFY(fontColumnFromName("fontamount") == FontColumn::Amount);
        QVERIFY(fontColumnFromName("FONTFIGURS") == FontColumn::Figurs);
        QCOMPARE(fontColumnName(FontColumn::Ref), QString("fontRef"));
        QVERIFY(!fontColumnFromName("bname"));
        QVERIFY(!fontColumnFromName("fontAmount; drop table tblBankDetails"));
        QVERIFY(designBox(DesignBox::Amount).font == FontColumn::Amount);
        QVERIFY(!designBox(DesignBox::Words2).font);
    }

    // 400 twips outside the screen's top and left edges; the windows overlap
    // at the corner.
    void rulerWindowsFrameTheScreen()
    {
        const RulerPlaces p = rulerPlaces(QRect(3000, 2000, 9000, 4500));
        QCOMPARE(p.hWindow, QRect(2600, 1600, 9400, 390));
        QCOMPARE(p.hRuler, QRect(420, 0, 8980, 390));
        QCOMPARE(p.vWindow, QRect(2600, 1600, 420, 4900));
        QCOMPARE(p.vRuler, QRect(0, 410, 420, 4490));
    }
};

VELLUMO_TEST(TstFieldDesigner)
#include "TstFieldDesigner.moc"
