/*
 * Converts twips to device units and back: 1440 twips make an inch, so 720 at 96 dpi give 48.
 */
#include "TestRegistry.h"
#include "platform/twips/Twips.h"

#include <QTest>

class TstTwips : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void units_data()
    {
        QTest::addColumn<double>("tw");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("units");
        QTest::newRow("one inch at 72") << 1440.0 << 72.0 << 72.0;
        QTest::newRow("half inch at 96") << 720.0 << 96.0 << 48.0;
        // Must be exact: the fuzzy comparison of doubles leaves no tolerance at zero.
        QTest::newRow("zero") << 0.0 << 600.0 << 0.0;
    }
    void units()
    {
        QFETCH(double, tw);
        QFETCH(double, dpi);
        QFETCH(double, units);
        QCOMPARE(twips::toUnits(tw, dpi), units);
        QCOMPARE(twips::fromUnits(units, dpi), tw);
    }
};

VELLUMO_TEST(TstTwips)
#include "TstTwips.moc"
