/*
 * Checks three functions that work on plain values, without a window. edgesAt() turns a point into
 * the edges a press takes, cursorFor() turns edges into a pointer shape, and resized() turns edges
 * and a mouse move into the new geometry. A set of edges is thus what passes from one to the next,
 * and no edges means an arrow and no change of size.
 */
#include "TestRegistry.h"
#include "core/WindowEdges.h"

#include <QTest>

using namespace windowedges;

// Lets Qt Test carry sets of edges in the data columns, which store their values by metatype.
Q_DECLARE_METATYPE(Qt::Edges)

// The sizable border of the cheque screen: which edges a press takes, the
// pointer there and the geometry after a drag.
class TstWindowEdges : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A 600 × 300 window with a 5-pixel band and 16-pixel corners.
    void edgesAtPoint_data()
    {
        QTest::addColumn<QPoint>("p");
        QTest::addColumn<Qt::Edges>("edges");
        const Qt::Edges none;
        QTest::newRow("middle") << QPoint(300, 150) << none;
        QTest::newRow("left side") << QPoint(0, 150) << Qt::Edges(Qt::LeftEdge);
        // The band is 5 pixels deep, so it covers x 0 to 4 at the left and, in a width of 600, x
        // 595 to 599 at the right.
        QTest::newRow("left band's inner pixel") << QPoint(4, 150) << Qt::Edges(Qt::LeftEdge);
        QTest::newRow("just inside the left band") << QPoint(5, 150) << none;
        QTest::newRow("right side") << QPoint(599, 150) << Qt::Edges(Qt::RightEdge);
        QTest::newRow("right band's inner pixel") << QPoint(595, 150) << Qt::Edges(Qt::RightEdge);
        QTest::newRow("just inside the right band") << QPoint(594, 150) << none;
        QTest::newRow("top") << QPoint(300, 0) << Qt::Edges(Qt::TopEdge);
        QTest::newRow("bottom") << QPoint(300, 299) << Qt::Edges(Qt::BottomEdge);
        QTest::newRow("top-left corner") << QPoint(0, 0) << (Qt::TopEdge | Qt::LeftEdge);
        // Within the top band the last 16 pixels at each end take the side as well: x 15 still
        // gives both edges, x 16 only the top.
        QTest::newRow("top band near the corner") << QPoint(15, 0) << (Qt::TopEdge | Qt::LeftEdge);
        QTest::newRow("top band past the corner") << QPoint(16, 0) << Qt::Edges(Qt::TopEdge);
        QTest::newRow("left band near the corner") << QPoint(0, 15) << (Qt::TopEdge | Qt::LeftEdge);
        QTest::newRow("left band past the corner") << QPoint(0, 16) << Qt::Edges(Qt::LeftEdge);
        QTest::newRow("bottom-right corner") << QPoint(599, 299) << (Qt::BottomEdge | Qt::RightEdge);
        // At the far ends the corner starts at 600 - 16 = 584 across and 300 - 16 = 284 down. One
        // pixel before that, at 583 or 283, the press takes a single edge.
        QTest::newRow("bottom band near bottom-right") << QPoint(584, 297) << (Qt::BottomEdge | Qt::RightEdge);
        QTest::newRow("bottom band past bottom-right") << QPoint(583, 297) << Qt::Edges(Qt::BottomEdge);
        QTest::newRow("right band near bottom-right") << QPoint(597, 284) << (Qt::BottomEdge | Qt::RightEdge);
        QTest::newRow("right band past bottom-right") << QPoint(597, 283) << Qt::Edges(Qt::RightEdge);
        QTest::newRow("top-right corner") << QPoint(599, 0) << (Qt::TopEdge | Qt::RightEdge);
        QTest::newRow("bottom-left corner") << QPoint(0, 299) << (Qt::BottomEdge | Qt::LeftEdge);
        // The point is within 16 pixels of both sides but in neither band. Being near a corner is
        // not enough without being in a band.
        QTest::newRow("near a corner but off the band") << QPoint(10, 10) << none;
        // Points outside take nothing, though a test for x < 5 alone would accept -1. The far
        // limits are 600 and 300, one past the last pixel.
        QTest::newRow("left of the window") << QPoint(-1, 150) << none;
        QTest::newRow("right of the window") << QPoint(600, 150) << none;
        QTest::newRow("below the window") << QPoint(300, 300) << none;
    }
    void edgesAtPoint()
    {
        QFETCH(QPoint, p);
        QFETCH(Qt::Edges, edges);
        QCOMPARE(edgesAt(QSize(600, 300), p, Band{5, 16}), edges);
    }

    void pointerShapes()
    {
        QCOMPARE(cursorFor({}), Qt::ArrowCursor);
        QCOMPARE(cursorFor(Qt::LeftEdge), Qt::SizeHorCursor);
        QCOMPARE(cursorFor(Qt::RightEdge), Qt::SizeHorCursor);
        QCOMPARE(cursorFor(Qt::TopEdge), Qt::SizeVerCursor);
        QCOMPARE(cursorFor(Qt::BottomEdge), Qt::SizeVerCursor);
        // The diagonal shapes are shared by opposite corners: SizeFDiagCursor runs from top-left
        // to bottom-right, SizeBDiagCursor from bottom-left to top-right.
        QCOMPARE(cursorFor(Qt::TopEdge | Qt::LeftEdge), Qt::SizeFDiagCursor);
        QCOMPARE(cursorFor(Qt::BottomEdge | Qt::RightEdge), Qt::SizeFDiagCursor);
        QCOMPARE(cursorFor(Qt::TopEdge | Qt::RightEdge), Qt::SizeBDiagCursor);
        QCOMPARE(cursorFor(Qt::BottomEdge | Qt::LeftEdge), Qt::SizeBDiagCursor);
    }

    // A window at 100,100 of 600 × 300, at least 200 × 100.
    void geometryAfterADrag_data()
    {
        QTest::addColumn<Qt::Edges>("edges");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QRect>("result");
        QTest::newRow("bottom-right grows") << (Qt::BottomEdge | Qt::RightEdge) << QPoint(40, 30)
                                            << QRect(100, 100, 640, 330);
        QTest::newRow("bottom-right shrinks") << (Qt::BottomEdge | Qt::RightEdge) << QPoint(-40, -30)
                                              << QRect(100, 100, 560, 270);
        // The left edge moves by -20 to 80 and the width grows to 620, so the right side stays at
        // 700. The 7 down is ignored, as no horizontal edge is held.
        QTest::newRow("left moves out, right stays") << Qt::Edges(Qt::LeftEdge) << QPoint(-20, 7)
                                                     << QRect(80, 100, 620, 300);
        QTest::newRow("top-right") << (Qt::TopEdge | Qt::RightEdge) << QPoint(10, -10)
                                   << QRect(100, 90, 610, 310);
        QTest::newRow("right side ignores the vertical move") << Qt::Edges(Qt::RightEdge) << QPoint(5, 50)
                                                               << QRect(100, 100, 605, 300);
        // The move would leave a height of 300 - 500 = -200, so it is held at 100. The top then
        // comes from the fixed bottom: 400 - 100 = 300. Limiting the height alone would push the
        // window down.
        QTest::newRow("top stops at the minimum height") << Qt::Edges(Qt::TopEdge) << QPoint(0, 500)
                                                         << QRect(100, 300, 600, 100);
        // The same at the left: the width is held at 200 and the left becomes 700 - 200 = 500.
        QTest::newRow("left stops at the minimum width") << Qt::Edges(Qt::LeftEdge) << QPoint(550, 0)
                                                         << QRect(500, 100, 200, 300);
        // Here the top-left corner is the fixed one, so it stays at 100,100 however far the
        // pointer goes past it.
        QTest::newRow("bottom-right past the opposite corner")
            << (Qt::BottomEdge | Qt::RightEdge) << QPoint(-900, -900) << QRect(100, 100, 200, 100);
        QTest::newRow("no edges") << Qt::Edges() << QPoint(30, 30) << QRect(100, 100, 600, 300);
    }
    void geometryAfterADrag()
    {
        QFETCH(Qt::Edges, edges);
        QFETCH(QPoint, delta);
        QFETCH(QRect, result);
        QCOMPARE(resized(QRect(100, 100, 600, 300), edges, delta, QSize(200, 100)), result);
    }
};

VELLUMO_TEST(TstWindowEdges)
#include "TstWindowEdges.moc"
