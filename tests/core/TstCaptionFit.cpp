/*
 * Checks how captionfit::grow widens a control by the missing width: to the right first, then to
 * the left for the rest, and no result when both sides together are too narrow. Each data row
 * gives the missing width, the neighbours and the expected place for one fixed control.
 */
#include "TestRegistry.h"
#include "core/CaptionFit.h"

#include <QTest>

using Rects = QList<QRect>;
using OptRect = std::optional<QRect>;
// Lets the test table carry an optional rectangle, where an empty one means that no place was
// found.
Q_DECLARE_METATYPE(OptRect)

class TstCaptionFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A control at x 50..149, y 10..29, in a container 0..299 wide; gap 2.
    void grow_data()
    {
        QTest::addColumn<int>("missing");
        QTest::addColumn<Rects>("others");
        QTest::addColumn<OptRect>("place");
        const QRect c(50, 10, 100, 20);
        QTest::newRow("fits already") << 0 << Rects{} << OptRect(c);
        QTest::newRow("grows right") << 30 << Rects{} << OptRect(QRect(50, 10, 130, 20));
        // The right side has 300 - 150 = 150 to give, so the last 10 of the 160 come from the left
        // and x becomes 40.
        QTest::newRow("up to the container's edge, then left")
            << 160 << Rects{} << OptRect(QRect(40, 10, 260, 20));
        // The neighbour starts at 160, so with the gap the control may reach 158: 8 to the right,
        // the other 12 to the left.
        QTest::newRow("stops before a neighbour on the right, then left")
            << 20 << Rects{QRect(160, 15, 50, 20)} << OptRect(QRect(38, 10, 120, 20));
        // The left neighbour ends at 45 and its gap at 47, which frees 3 where 12 are needed.
        QTest::newRow("a neighbour on the left keeps its gap")
            << 20 << Rects{QRect(160, 15, 50, 20), QRect(0, 0, 45, 30)} << std::optional<QRect>();
        QTest::newRow("controls above and below are not in the way")
            << 100 << Rects{QRect(0, 0, 300, 10), QRect(0, 30, 300, 10)} << OptRect(QRect(50, 10, 200, 20));
        QTest::newRow("a frame behind it is not in the way")
            << 20 << Rects{QRect(0, 0, 300, 100)} << OptRect(QRect(50, 10, 120, 20));
        // Both neighbours are only 1 away, less than the gap, so neither side can give anything.
        QTest::newRow("no room at all") << 5 << Rects{QRect(151, 10, 10, 20), QRect(40, 10, 9, 20)}
                                        << std::optional<QRect>();
    }
    void grow()
    {
        QFETCH(int, missing);
        QFETCH(Rects, others);
        QFETCH(OptRect, place);
        QCOMPARE(captionfit::grow(QRect(50, 10, 100, 20), missing, QRect(0, 0, 300, 200), others), place);
    }
};

VELLUMO_TEST(TstCaptionFit)
#include "TstCaptionFit.moc"
