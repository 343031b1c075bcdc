/*
 * Checks the ruler's geometry as plain numbers, with no widget involved. The scale cases hand
 * buildScale a unit length in twips, an orientation and the box's width and height, then compare
 * the ticks and labels that come back. Two helpers cut a Scale down to the positions of one tick
 * kind or to its label texts, so a missing or extra entry fails a whole-list comparison. Unit
 * lengths are checked apart, by mode number and twips per pixel.
 */
#include "TestRegistry.h"
#include "RulerScale.h"

#include <QTest>

using tessibar::buildScale;
using tessibar::Scale;
using tessibar::ScaleTick;

namespace {

// Keeps the order of s.ticks, so an index into the result counts the ticks of that kind from the
// first one built.
QList<double> positions(const Scale &s, ScaleTick::Kind kind)
{
    QList<double> out;
    for (const auto &t : s.ticks)
        if (t.kind == kind)
            out << t.pos;
    return out;
}

QStringList texts(const Scale &s)
{
    QStringList out;
    for (const auto &l : s.labels)
        out << l.text;
    return out;
}

} // namespace

class TstRulerScale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unitTable_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("twipsPerPixel");
        QTest::addColumn<int>("unit");
        QTest::newRow("centimetre is 570") << 0 << 15.0 << 570;
        QTest::newRow("inch") << 1 << 15.0 << 1440;
        QTest::newRow("pixel at 96 dpi") << 2 << 15.0 << 1500;
        QTest::newRow("pixel at 120 dpi") << 2 << 12.0 << 1200;
        // A hundred pixels make the unit, so 13.125 and 14.375 give exactly 1312.5 and 1437.5.
        // Both ties go to the even neighbour; rounding halves up would give 1313 here.
        QTest::newRow("pixel half to even, down") << 2 << 13.125 << 1312;
        QTest::newRow("pixel half to even, up") << 2 << 14.375 << 1438;
        QTest::newRow("twip") << 3 << 15.0 << 1000;
        QTest::newRow("4 keeps the unit") << 4 << 15.0 << 777;
        QTest::newRow("-1 keeps the unit") << -1 << 15.0 << 777;
    }
    void unitTable()
    {
        QFETCH(int, mode);
        QFETCH(double, twipsPerPixel);
        QFETCH(int, unit);
        // 777 is the length of no unit in the table, so getting it back shows that the mode left
        // the given unit alone.
        QCOMPARE(tessibar::unitLengthFor(mode, twipsPerPixel, 777), unit);
    }

    // A box 5000 twips wide in centimetres: nine groups, the ninth running
    // past the edge to 5130.
    void centimetreExample()
    {
        // A tick is a tenth of the unit, 57 twips, and ticks come in whole groups of ten, hence 9
        // x 10 = 90. The count is compared first because a failed QCOMPARE leaves the slot before
        // a short list is indexed.
        const Scale s = buildScale(570, 0, 5000, 255);
        QCOMPARE(s.ticks.size(), 90);
        QCOMPARE(s.ticks.first().pos, 57.0);
        QCOMPARE(s.ticks[1].pos, 114.0);
        QCOMPARE(s.ticks[2].pos, 171.0);
        QCOMPARE(s.ticks.last().pos, 5130.0);
        const QList<double> halves = positions(s, ScaleTick::Half);
        QCOMPARE(halves.size(), 9);
        QCOMPARE(halves[0], 285.0);
        QCOMPARE(halves[1], 855.0);
        const QList<double> units = positions(s, ScaleTick::Unit);
        QCOMPARE(units.first(), 570.0);
        QCOMPARE(units[7], 4560.0);
        QCOMPARE(units.last(), 5130.0);
        QCOMPARE(texts(s), (QStringList{" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9"}));
        QCOMPARE(s.labels[0].topLeft, QPointF(570, 0));

        // Ticks stand on the bottom edge; units cross the whole breadth.
        QCOMPARE(s.ticks[0].line, QLineF(57, 255 - 255 * 0.125, 57, 255));
        // Index i stands at (i + 1) x 57, so 4 is the half tick at 285 and 9 the unit tick at 570.
        QCOMPARE(s.ticks[4].line, QLineF(285, 127.5, 285, 255));
        QCOMPARE(s.ticks[9].line, QLineF(570, 0, 570, 255));
    }

    void inchExample()
    {
        const Scale s = buildScale(1440, 0, 5000, 255);
        QCOMPARE(positions(s, ScaleTick::Unit), (QList<double>{1440, 2880, 4320, 5760}));
        QCOMPARE(texts(s), (QStringList{" 1", " 2", " 3", " 4"}));
        // Index 30 is the 31st tick, 31 x 144 = 4464; being below 5000, it brings in the whole
        // group up to 5760.
        QCOMPARE(s.ticks[30].pos, 4464.0); // the fourth group starts inside the box
        QCOMPARE(s.ticks.size(), 40);
    }

    void verticalLabelsWithoutBlank_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::newRow("1") << 1;
        QTest::newRow("any other value draws vertical") << 7;
    }
    void verticalLabelsWithoutBlank()
    {
        QFETCH(int, orientation);
        // The height is the extent here: 2000 twips hold three and a half units, and the fourth
        // group is completed to 2280.
        const Scale s = buildScale(570, orientation, 375, 2000);
        QCOMPARE(texts(s), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(s.labels[0].topLeft, QPointF(0, 570));
        QCOMPARE(s.ticks[9].line, QLineF(0, 570, 375, 570));
        QCOMPARE(s.ticks[4].line, QLineF(187.5, 285, 375, 285)); // half tick from the right edge
        QCOMPARE(s.ticks[0].line, QLineF(375 - 375 * 0.125, 57, 375, 57));
    }

    void extentShorterThanATick_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        // The first tick has to lie strictly inside the extent, so 57 of 57 still gives nothing.
        // The 5000 on the other side shows that only the length along the ruler counts.
        QTest::newRow("horizontal, 56 of 57") << 570 << 0 << 56.0 << 5000.0;
        QTest::newRow("horizontal, exactly one tick") << 570 << 0 << 57.0 << 5000.0;
        QTest::newRow("vertical, 143 of 144") << 1440 << 1 << 5000.0 << 143.0;
        QTest::newRow("empty box") << 1000 << 0 << 0.0 << 0.0;
    }
    void extentShorterThanATick()
    {
        QFETCH(int, unit);
        QFETCH(int, orientation);
        QFETCH(double, w);
        QFETCH(double, h);
        const Scale s = buildScale(unit, orientation, w, h);
        QVERIFY(s.ticks.isEmpty());
        QVERIFY(s.labels.isEmpty());
    }

    // A pixel unit that is not a multiple of ten twips (857 at 168 dpi): the
    // single-precision position of a unit tick falls just short of the unit
    // (1713.9996 for 1714), which must not label the second unit 1 again.
    void labelsCountUnitsForUnevenPixelUnit()
    {
        const int unit = tessibar::pixelUnitLength(1440.0 / 168);
        QCOMPARE(unit, 857);
        // The box ends one twip past the third unit at 2571. A fourth group would have its first
        // tick near 2656.7, outside the box, so three labels are expected.
        const Scale s = buildScale(unit, 0, 3 * unit + 1, 300);
        QCOMPARE(texts(s), (QStringList{" 1", " 2", " 3"}));
    }
};

VELLUMO_TEST(TstRulerScale)
#include "TstRulerScale.moc"
