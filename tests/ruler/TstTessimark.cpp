/*
 * Drives the ruler widget from outside, as a host form and a mouse would, and checks what it
 * paints, remembers, stores and signals. Painting is judged by grabbing the inner strip as an
 * image and reading single pixels, with twips turned into pixels by the helper px. The other cases
 * compare marker lists, property maps, converted colours and the state of the unit menu. No slot
 * hands a ruler on to the next, so their order does not matter.
 */
#include "TestRegistry.h"
#include "OleColor.h"
#include "PropertyBag.h"
#include "Tessimark.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

using tessibar::PropertyBag;
using tessibar::Tessimark;

namespace {

constexpr uint white = 0x00FFFFFF;
constexpr uint red = 0x000000FF; // colours are 0x00BBGGRR

// Rounds to the nearest pixel with halves going up, below zero too: 1000 / 15 = 66.67 gives 67,
// and -5 / 15 = -0.33 gives 0.
int px(double twips, double twipsPerPixel) { return int(std::floor(twips / twipsPerPixel + 0.5)); }

// A shown ruler without edge, 600 x 60 pixels (or 60 x 600 when vertical),
// red scale on white.
std::unique_ptr<Tessimark> makeRuler(int orientation = 0)
{
    // Orientation is set before the size because each assignment swaps width and height, even one
    // of 0. Done after resize, it would turn 600 x 60 into 60 x 600.
    auto ruler = std::make_unique<Tessimark>();
    ruler->setOrientation(orientation);
    ruler->setBackColor(white);
    ruler->setForeColor(red);
    ruler->resize(orientation ? QSize(60, 600) : QSize(600, 60));
    ruler->show();
    return ruler;
}

// Grabs and mouse events go to this inner strip, not to the ruler around it. It is looked up by
// object name, so renaming the child makes this return null.
QWidget *box(Tessimark &ruler) { return ruler.findChild<QWidget *>(QStringLiteral("Picture2")); }

QImage shot(Tessimark &ruler) { return box(ruler)->grab().toImage(); }

// The pixel at `along` pixels along the ruler and `across` pixels across it.
QColor pixelAt(Tessimark &ruler, const QImage &image, int along, int across)
{
    // Swapping x and y here lets one set of along/across checks serve both orientations.
    return ruler.Orientation() ? image.pixelColor(across, along) : image.pixelColor(along, across);
}

} // namespace

class TstTessimark : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every unit and both orientations paint their unit lines across the
    // strip at the unit's distance, in the foreground colour.
    void scaleIsPainted_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("orientation");
        // Two orientations by four modes give eight rows; the mode number also indexes the table
        // of expected units in the test.
        for (int orientation : {0, 1}) {
            const char *o = orientation ? "vertical" : "horizontal";
            QTest::addRow("centimetre, %s", o) << 0 << orientation;
            QTest::addRow("inch, %s", o) << 1 << orientation;
            QTest::addRow("pixel, %s", o) << 2 << orientation;
            QTest::addRow("twip, %s", o) << 3 << orientation;
        }
    }
    void scaleIsPainted()
    {
        QFETCH(int, mode);
        QFETCH(int, orientation);
        auto ruler = makeRuler(orientation);
        ruler->setRulerMode(mode);
        const double tpp = 1440.0 / (orientation ? ruler->logicalDpiY() : ruler->logicalDpiX());
        // The pixel unit is taken from the horizontal resolution in both orientations, while tpp
        // follows the ruler's own axis. nearbyint sends ties to the even number by default, as the
        // unit table for the scale expects.
        const int units[] = {570, 1440, int(std::nearbyint(100 * 1440.0 / ruler->logicalDpiX())), 1000};
        QCOMPARE(ruler->UnitLength(), units[mode]);

        const QImage image = shot(*ruler);
        // In a strip 60 pixels broad a half tick begins at 30 and a short one at about 52, so at
        // 20 only unit lines can be met.
        const int across = 20; // above the half ticks, beside the labels
        for (int n : {1, 2}) {
            // For centimetres at 96 dpi the lines fall on 570 / 15 = 38 and 1140 / 15 = 76. The
            // pixel before each must still be white, which catches a line that is too thick or one
            // pixel early.
            const int at = px(n * ruler->UnitLength(), tpp);
            QCOMPARE(pixelAt(*ruler, image, at, across), QColor(Qt::red));
            QCOMPARE(pixelAt(*ruler, image, at - 1, across), QColor(Qt::white));
        }
        // The short ticks stand on the bottom (horizontal) or right (vertical) edge.
        const int firstTick = px(ruler->UnitLength() / 10.0, tpp);
        // A short tick covers an eighth of the breadth, 7.5 of 60 pixels, so it reaches 59 but not
        // 40. For centimetres at 96 dpi it stands at 57 / 15 = 3.8, pixel 4.
        QCOMPARE(pixelAt(*ruler, image, firstTick, 59), QColor(Qt::red));
        QCOMPARE(pixelAt(*ruler, image, firstTick, 40), QColor(Qt::white));
    }

    // Marker lines: moves, repeated positions, lines at 0 or below, and what
    // clears them. Moves are twips; 15 twips to the pixel at 96 dpi.
    void markerBookkeeping_data()
    {
        // A step is either a word for a property change or a move in twips. The lines are the
        // pixels expected in markerPixels() at the end: 300, 450 and 900 twips are 20, 30 and 60.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<float>("markerPos");
        QTest::newRow("one move") << QStringList{"300"} << QList<int>{20} << 300.f;
        QTest::newRow("same place twice") << QStringList{"300", "300"} << QList<int>{20} << 300.f;
        QTest::newRow("moving on removes the old line")
            << QStringList{"300", "450", "900"} << QList<int>{60} << 900.f;
        // Only a line above pixel 0 is taken away by the next move: 300 goes when 450 comes, but
        // the 0 remains in the list.
        QTest::newRow("a line at 0 stays") << QStringList{"0", "300", "450"} << QList<int>{0, 30} << 450.f;
        // -5 twips rounds to pixel 0 and is listed there, so it stays just as a move to 0 does.
        QTest::newRow("a line below 0 stays")
            << QStringList{"-5", "300", "450"} << QList<int>{0, 30} << 450.f;
        // These land on pixels -200 and 2000 of a strip 600 wide, and neither leaves an entry
        // behind.
        QTest::newRow("off the strip") << QStringList{"-3000", "30000", "300"} << QList<int>{20} << 300.f;
        QTest::newRow("another unit clears")
            << QStringList{"300", "unit", "450"} << QList<int>{30} << 450.f;
        QTest::newRow("back colour clears")
            << QStringList{"300", "back", "450"} << QList<int>{30} << 450.f;
        QTest::newRow("fore colour keeps the line")
            << QStringList{"300", "fore"} << QList<int>{20} << 300.f;
        // Here the remembered position falls back to 0 along with the lines; a change of fore
        // colour keeps both.
        QTest::newRow("resize clears") << QStringList{"300", "resize"} << QList<int>{} << 0.f;
        QTest::newRow("edge clears") << QStringList{"300", "edge"} << QList<int>{} << 0.f;
    }
    void markerBookkeeping()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, lines);
        QFETCH(float, markerPos);
        auto ruler = makeRuler();
        if (ruler->logicalDpiX() != 96)
            QSKIP("the rows are worked out at 96 dpi");
        // Any step that is not one of the words is read as a number, and toFloat() gives 0 for
        // text it cannot read. A new word therefore needs its own branch, or it acts as a move to
        // 0.
        for (const QString &step : steps) {
            if (step == "unit")
                ruler->setRulerMode(Tessimark::Inch);
            else if (step == "back")
                ruler->setBackColor(0x00F0F0F0);
            else if (step == "fore")
                ruler->setForeColor(0x00FF0000);
            else if (step == "resize")
                ruler->resize(500, 60);
            else if (step == "edge")
                ruler->setBorderStyle(Tessimark::tessibarSunkenOuter);
            else
                ruler->MouseMoved(step.toFloat());
        }
        QCOMPARE(ruler->markerPixels(), lines);
        QCOMPARE(ruler->MarkerPos(), markerPos);
    }

    // The marker inverts what is under it: black on the white strip, cyan
    // over a red unit line.
    void markerIsDrawnInverted()
    {
        auto ruler = makeRuler();
        const double tpp = 1440.0 / ruler->logicalDpiX();
        ruler->MouseMoved(300);
        QImage image = shot(*ruler);
        QCOMPARE(image.pixelColor(px(300, tpp), 20), QColor(Qt::black));
        // Both 570 twips and the unit line go to the same pixel, 38 at 96 dpi, so the marker
        // covers the red line exactly.
        ruler->MouseMoved(570); // the first centimetre line
        image = shot(*ruler);
        QCOMPARE(image.pixelColor(px(570, tpp), 20), QColor(Qt::cyan));
        // The old marker must be gone without a trace: at this height no tick crosses pixel 20, so
        // the strip is white again.
        QCOMPARE(image.pixelColor(px(300, tpp), 20), QColor(Qt::white));
    }

    // Every assignment of Orientation swaps width and height, also one that
    // repeats the current value.
    void orientationSwapsSize()
    {
        Tessimark ruler;
        const QSize design = ruler.size();
        const double tx = 1440.0 / ruler.logicalDpiX();
        const double ty = 1440.0 / ruler.logicalDpiY();
        // The design size is 4815 x 315 twips, 321 x 21 pixels at 96 dpi.
        QCOMPARE(design, QSize(px(4815, tx), px(315, ty)));
        ruler.setOrientation(Tessimark::tessibarHorizontal);
        QCOMPARE(ruler.size(), design.transposed());
        QCOMPARE(ruler.Orientation(), 0);
        // The strip has to follow the new size at once, although this ruler is never shown.
        QCOMPARE(box(ruler)->size(), ruler.size());
        ruler.setOrientation(Tessimark::tessibarVertival);
        QCOMPARE(ruler.size(), design);
        QCOMPARE(ruler.Orientation(), 1);
    }

    void propertyBag()
    {
        PropertyBag bag;
        bag.WriteProperty("BackColor", 255, 0);
        QCOMPARE(bag.ReadProperty("backcolor", 7), QVariant(255));
        QCOMPARE(bag.ReadProperty("FORECOLOR", 7), QVariant(7)); // missing reads as the default
        bag.WriteProperty("BACKCOLOR", 10, 0);                  // another spelling replaces it
        QCOMPARE(bag.names(), QStringList{"BACKCOLOR"});
        // Writing the default also drops the 10 stored before; if it were merely skipped, the old
        // value would be read back.
        bag.WriteProperty("backColor", 0, 0);                   // the default is left out
        QVERIFY(bag.isEmpty());
    }

    // Loading from the host's store and saving back: names without regard to
    // case, defaults for what is missing, defaults left out when saving.
    void storedProperties_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QList<qint64>>("values"); // Orientation, BorderStyle, RulerMode, BackColor, ForeColor
        QTest::addColumn<QVariantMap>("written");
        QTest::addColumn<int>("unit");
        // System colours have the top bit set. The expected list is 64 bits wide to hold them as
        // positive numbers, whereas a stored int carries the same bits as a negative one.
        QTest::newRow("empty store")
            << QVariantMap{} << QList<qint64>{0, 2, 0, 0x80000018, 0x80000012} << QVariantMap{} << 570;
        // 9358725 is 0x8ECD85. Whatever spelling the store used, saving writes the names in their
        // fixed form.
        QTest::newRow("the design's vertical ruler, lower case")
            << QVariantMap{{"orientation", 1}, {"backcolor", 16777215}, {"forecolor", 9358725}}
            << QList<qint64>{1, 2, 0, 0xFFFFFF, 0x8ECD85}
            << QVariantMap{{"Orientation", 1}, {"BackColor", 16777215}, {"ForeColor", 9358725}} << 570;
        // Orientation is stored as 0, its default, and so is missing from what is written.
        // ForeColor is written although its value is BackColor's default, since each property is
        // measured against its own.
        QTest::newRow("everything stored")
            << QVariantMap{{"ORIENTATION", 0}, {"BorderStyle", 6}, {"rulermode", 3},
                           {"BackColor", 255}, {"ForeColor", int(0x80000018)}}
            << QList<qint64>{0, 6, 3, 255, 0x80000018}
            << QVariantMap{{"BorderStyle", 6}, {"RulerMode", 3}, {"BackColor", 255},
                           {"ForeColor", int(0x80000018)}}
            << 1000;
        QTest::newRow("values out of range are kept")
            << QVariantMap{{"Orientation", 5}, {"BorderStyle", -1}, {"RulerMode", 9}}
            << QList<qint64>{5, -1, 9, 0x80000018, 0x80000012}
            << QVariantMap{{"Orientation", 5}, {"BorderStyle", -1}, {"RulerMode", 9}}
            << 570; // a mode outside 0..3 keeps the centimetre
    }
    void storedProperties()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QList<qint64>, values);
        QFETCH(QVariantMap, written);
        QFETCH(int, unit);
        auto check = [&values](const Tessimark &r) {
            QCOMPARE((QList<qint64>{r.Orientation(), r.BorderStyle(), r.RulerMode(), r.BackColor(),
                                    r.ForeColor()}),
                     values);
        };
        Tessimark ruler;
        ruler.ReadProperties(stored);
        check(ruler);
        QCOMPARE(ruler.UnitLength(), unit);
        QCOMPARE(ruler.WriteProperties(), written);

        // A second ruler loads what the first saved, which shows that properties left out come
        // back as the same defaults.
        Tessimark again;
        again.ReadProperties(ruler.WriteProperties());
        check(again);
    }

    // A new control has no edge and a white background, and saves both.
    void newControlSavesItsDesignValues()
    {
        Tessimark ruler;
        ruler.InitProperties();
        // These two differ from the defaults used when loading, 2 and 0x80000018. Were they left
        // out, the ruler would come back with an edge and another background.
        QCOMPARE(ruler.WriteProperties(), (QVariantMap{{"BorderStyle", 0}, {"BackColor", 16777215}}));
    }

    void oleColours_data()
    {
        QTest::addColumn<qlonglong>("stored");
        QTest::addColumn<QColor>("colour");
        const QPalette pal;
        // The lowest byte is red: 0x85 is red, 0xCD green and 0x8E blue.
        QTest::newRow("plain colour is BGR") << 0x008ECD85ll << QColor(0x85, 0xCD, 0x8E);
        QTest::newRow("info background") << 0x80000018ll << pal.color(QPalette::ToolTipBase);
        QTest::newRow("button text") << 0x80000012ll << pal.color(QPalette::ButtonText);
        // As a signed 32-bit number this is -2147483624; widened to 64 bits it must still lead to
        // the same system colour.
        QTest::newRow("stored signed") << qlonglong(qint32(0x80000018)) << pal.color(QPalette::ToolTipBase);
        QTest::newRow("unknown system colour") << 0x800000FFll << QColor(Qt::black);
    }
    void oleColours()
    {
        QFETCH(qlonglong, stored);
        QFETCH(QColor, colour);
        const quint32 ole = tessibar::oleColorFromVariant(stored, 0);
        QCOMPARE(tessibar::oleColorToQColor(ole, QPalette()), colour);
    }

    // A right release over the strip opens the unit menu with the current
    // unit checked; choosing an item switches the unit and tells the host.
    void unitMenu()
    {
        auto ruler = makeRuler();
        ruler->setRulerMode(Tessimark::Pixel);
        auto *menu = ruler->findChild<QMenu *>(QStringLiteral("mnuMenu"));
        QVERIFY(menu);
        QStringList captions;
        for (QAction *a : menu->actions())
            captions << a->text();
        QCOMPARE(captions, (QStringList{"Centimeter", "Inch", "Pixel", "Twip"}));

        // The press alone must leave the menu closed. The checks after the release are reached
        // because the menu opens without waiting for a choice.
        QTest::mousePress(box(*ruler), Qt::RightButton, {}, QPoint(50, 20));
        QVERIFY(!menu->isVisible());
        QTest::mouseRelease(box(*ruler), Qt::RightButton, {}, QPoint(50, 20));
        QVERIFY(menu->isVisible());
        QList<bool> checked;
        for (QAction *a : menu->actions())
            checked << a->isChecked();
        QCOMPARE(checked, (QList<bool>{false, false, true, false}));

        // The spy is attached after the unit was set to Pixel, so it counts only the change made
        // through the menu.
        QSignalSpy changed(ruler.get(), &Tessimark::PropertyChanged);
        // Puts down a marker line, so that the empty list checked below shows the unit change
        // cleared it.
        ruler->MouseMoved(300);
        // An item's place is its mode number, so index 1 is Inch. trigger() does not close the
        // menu, hence the hide() after it.
        menu->actions().at(1)->trigger();
        menu->hide();
        QCOMPARE(ruler->RulerMode(), int(Tessimark::Inch));
        QCOMPARE(ruler->UnitLength(), 1440);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), QString("RulerMode"));
        QVERIFY(ruler->markerPixels().isEmpty());

        // A unit outside 0..3 checks no item.
        ruler->setRulerMode(9);
        // Opened again, the menu must no longer show the check that Inch had, and the value 9 must
        // not be mapped to some item.
        QTest::mouseClick(box(*ruler), Qt::RightButton, {}, QPoint(50, 20));
        for (QAction *a : menu->actions())
            QVERIFY(!a->isChecked());
        menu->hide();
    }
};

VELLUMO_TEST(TstTessimark)
#include "TstTessimark.moc"
