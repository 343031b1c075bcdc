/*
 * Checks how the rows of a grid are split into bands, one to a printed page. Each case gives row
 * heights and page measures, and a helper turns the resulting bands into a list of row counts,
 * checking on the way that they cover the rows in order. A broken tiling yields a negative code
 * instead, which no expected list contains. The last test compares whole bands, offsets included.
 */
#include "TestRegistry.h"
#include "core/GridBands.h"

#include <QTest>

using gridprint::Band;

namespace {

// Row counts of the bands, and a check that they tile the rows exactly.
QList<int> counts(const std::vector<Band> &bands, const std::vector<int> &heights, int firstRow)
{
    QList<int> out;
    int row = firstRow;
    long long offset = 0;
    // Offsets count from the top of the grid, so with one header row of 200 the first band starts
    // at offset 200.
    for (int r = 0; r < firstRow; ++r)
        offset += heights[r];
    for (const Band &b : bands) {
        // Each band must begin at the row and offset where the one before it ended.
        if (b.firstRow != row || b.offset != offset)
            return {-1};
        int h = 0;
        for (int r = b.firstRow; r < b.firstRow + b.rowCount; ++r)
            h += heights[r];
        if (h != b.height)
            return {-2};
        out << b.rowCount;
        row += b.rowCount;
        offset += b.height;
    }
    // Catches rows left over after the last band. An empty grid passes with an empty list.
    if (row != int(heights.size()))
        return {-3};
    return out;
}

} // namespace

class TstGridBands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bands_data()
    {
        QTest::addColumn<std::vector<int>>("heights");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("header");
        QTest::addColumn<QList<int>>("expected");

        const std::vector<int> hundred(100, 240);
        // 41 rows of 240 and two margins of 1000 need 11840.
        QTest::newRow("register: 41 fit") << hundred << 11840 << 1000 << 40 << 0 << QList<int>{41, 41, 18};
        // One unit less leaves 9839 between the margins, too little for the 9840 of 41 rows.
        QTest::newRow("register: page bounds first") << hundred << 11839 << 1000 << 40 << 0
                                                     << QList<int>{40, 40, 20};
        QTest::newRow("all on one page") << std::vector<int>(10, 240) << 16000 << 1000 << 40 << 0
                                         << QList<int>{10};
        QTest::newRow("no row bound: page alone") << hundred << 11840 << 1000 << -1 << 0
                                                  << QList<int>{41, 41, 18};
        // The rows take 24000 and the margins 2000, so an exact fit stays on one page.
        QTest::newRow("no row bound, tall page") << hundred << 26000 << 1000 << -1 << 0
                                                 << QList<int>{100};
        // 5 rows exactly fill a page; the sixth stands alone.
        QTest::newRow("last row alone") << std::vector<int>(11, 200) << 3000 << 1000 << -1 << 0
                                        << QList<int>{5, 5, 1};
        QTest::newRow("empty grid") << std::vector<int>{} << 11840 << 1000 << 40 << 0 << QList<int>{};
        QTest::newRow("one row") << std::vector<int>{300} << 11840 << 1000 << 40 << 0 << QList<int>{1};
        // A row taller than the page prints alone instead of looping.
        QTest::newRow("row taller than page") << std::vector<int>{240, 240, 20000, 240} << 11840 << 1000
                                              << 40 << 0 << QList<int>{2, 1, 1};
        QTest::newRow("every row too tall") << std::vector<int>{9000, 9000} << 11840 << 1000 << 40 << 0
                                            << QList<int>{1, 1};
        // The page has room for all three rows, so the row bound makes the split: 0 still allows
        // one row, just as 40 allows 41 in the first case.
        QTest::newRow("zero rows per page: one a page") << std::vector<int>(3, 240) << 11840 << 1000 << 0
                                                        << 0 << QList<int>{1, 1, 1};
        // Only -1 lifts the row bound; -5 splits like 0.
        QTest::newRow("odd bound still ends") << std::vector<int>(3, 240) << 11840 << 1000 << -5 << 0
                                              << QList<int>{1, 1, 1};
        // Header rows print above every band and take their room.
        QTest::newRow("one header row") << std::vector<int>(11, 200) << 3000 << 1000 << -1 << 1
                                        << QList<int>{4, 4, 2};
    }
    void bands()
    {
        QFETCH(std::vector<int>, heights);
        QFETCH(int, page);
        QFETCH(int, top);
        QFETCH(int, perPage);
        QFETCH(int, header);
        QFETCH(QList<int>, expected);
        // The header count goes to both calls, since header rows belong to no band and the check
        // must start after them. In the header case 800 of 1000 is left, so the other 10 rows
        // split 4, 4, 2.
        QCOMPARE(counts(gridprint::bands(heights, page, top, perPage, header), heights, header), expected);
    }

    void offsetsFollowHeights()
    {
        const std::vector<int> heights{100, 200, 300, 400};
        // The margins leave 500. Rows of 100 and 200 fit, but adding 300 would make 600, and 300
        // with 400 makes 700, so the last two rows stand alone.
        const auto b = gridprint::bands(heights, 700, 100, -1);
        QCOMPARE(int(b.size()), 3);
        QCOMPARE(b[0], (Band{0, 2, 0, 300}));
        QCOMPARE(b[1], (Band{2, 1, 300, 300}));
        QCOMPARE(b[2], (Band{3, 1, 600, 400}));
    }
};

VELLUMO_TEST(TstGridBands)
#include "TstGridBands.moc"
