/*
 * Checks how a cheque is placed and handled when printed: which feed an orientation text selects,
 * where the surface or bitmap lands on the page, whether a print is recorded, which items are
 * printed in what order, and how a picture's pixels are averaged. Most tests are tables whose rows
 * give inputs and the exact expected result. Positions are in twips, 20 to a point. The item test
 * alone runs the longer path, from a sample cheque through buildPreview() and fillPrev() to
 * landscapeItems().
 */
#include "ChequeSample.h"
#include "TestRegistry.h"
#include "core/printing/ChequeDraw.h"
#include "core/printing/Feeds.h"

#include <QTest>

using namespace printing;

// QTest::addColumn() and QFETCH need these enums registered as metatypes. The macro has to stand
// outside any namespace and before the first use.
Q_DECLARE_METATYPE(printing::Feed)
Q_DECLARE_METATYPE(printing::LandscapeMethod)
Q_DECLARE_METATYPE(printing::BitmapMethod)
Q_DECLARE_METATYPE(printing::RecordStep)

class TstPrintFeeds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dispatch_data()
    {
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<Feed>("feed");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<LandscapeMethod>("method");
        // The method in this row is only a filler, as dispatch() doesn't ask for one when the feed
        // is portrait.
        QTest::newRow("Portrait") << "Portrait" << Feed::Portrait << "" << LandscapeMethod::PrintLandCenter;
        QTest::newRow("Landscape Center") << "Landscape Center" << Feed::LandscapeCenter << "redy"
                                          << LandscapeMethod::PrintLandCenter;
        QTest::newRow("Landscape") << "Landscape" << Feed::Landscape << "redy2" << LandscapeMethod::PrintLand;
        QTest::newRow("Ex-Landscape Center") << "Ex-Landscape Center" << Feed::ExLandscapeCenter << "redyE"
                                             << LandscapeMethod::PrintExLand;
        QTest::newRow("Vista Landscape") << "Vista Landscape" << Feed::VistaLandscape << "redy3"
                                         << LandscapeMethod::PrintELand2;
        // The text must match exactly. Anything else falls back to LandscapeCenter, even
        // "portrait" in small letters or a known name with a blank after it.
        QTest::newRow("small letters") << "landscape" << Feed::LandscapeCenter << "redy"
                                       << LandscapeMethod::PrintLandCenter;
        QTest::newRow("portrait small") << "portrait" << Feed::LandscapeCenter << "redy"
                                        << LandscapeMethod::PrintLandCenter;
        QTest::newRow("trailing blank") << "Landscape " << Feed::LandscapeCenter << "redy"
                                        << LandscapeMethod::PrintLandCenter;
        QTest::newRow("typed text") << "Sideways" << Feed::LandscapeCenter << "redy"
                                    << LandscapeMethod::PrintLandCenter;
    }
    void dispatch()
    {
        QFETCH(QString, orientation);
        QFETCH(Feed, feed);
        QFETCH(QString, entry);
        QFETCH(LandscapeMethod, method);
        QCOMPARE(feedFor(orientation), feed);
        QCOMPARE(entryMethodFor(feed), entry);
        QCOMPARE(isLandscape(feed), feed != Feed::Portrait);
        if (isLandscape(feed))
            QCOMPARE(methodFor(feed), method);
    }

    void offsets_data()
    {
        QTest::addColumn<LandscapeMethod>("method");
        QTest::addColumn<QSizeF>("page");
        QTest::addColumn<QSizeF>("surface");
        QTest::addColumn<QPointF>("offset");
        const QSizeF a4(16838, 11906), cheque(9000, 3600);
        // Against the right edge: 16838 - 9000 = 7838. Down the page it is centred and then raised
        // by 100: (11906 - 3600) / 2 - 100 = 4053.
        QTest::newRow("Landscape Center") << LandscapeMethod::PrintLandCenter << a4 << cheque << QPointF(7838, 4053);
        // At the left edge and the bottom: 11906 - 3600 = 8306.
        QTest::newRow("Landscape") << LandscapeMethod::PrintLand << a4 << cheque << QPointF(0, 8306);
        QTest::newRow("Vista Landscape") << LandscapeMethod::PrintELand2 << a4 << cheque << QPointF(0, 8306);
        QTest::newRow("Ex-Landscape Center") << LandscapeMethod::PrintExLand << a4 << cheque << QPointF(0, 4153);
        // An odd difference keeps its half: (11907 - 3600) / 2 = 4153.5, where whole-number
        // division would lose it.
        QTest::newRow("half twip kept") << LandscapeMethod::PrintExLand << QSizeF(16838, 11907) << cheque
                                        << QPointF(0, 4153.5);
        // Like PrintLandCenter but without the rise of 100. No row of dispatch_data() leads to
        // this method.
        QTest::newRow("unreached right centre") << LandscapeMethod::PrintELand << a4 << cheque << QPointF(7838, 4153);
        // Negative offsets are kept, not cut to 0: 8000 - 9000 = -1000, and (3000 - 3600) / 2 -
        // 100 = -400.
        QTest::newRow("leaf larger than page") << LandscapeMethod::PrintLandCenter << QSizeF(8000, 3000) << cheque
                                               << QPointF(-1000, -400);
    }
    void offsets()
    {
        QFETCH(LandscapeMethod, method);
        QFETCH(QSizeF, page);
        QFETCH(QSizeF, surface);
        QFETCH(QPointF, offset);
        QCOMPARE(landscapeOffset(method, page, surface), offset);
    }

    // The expected 4153 is (11906 - 3600) / 2, from the height in the third argument. Using the
    // 3000 of the fourth instead would give 4453.
    void midOffsetReadsThePictureHeight()
    {
        QCOMPARE(landscapeOffset(LandscapeMethod::PrintLandMid, QSizeF(16838, 11906), QSizeF(9000, 3600), 3000),
                 QPointF(0, 4153));
    }

    // The same page and cheque as in offsets_data(), so the numbers compare directly: the centred
    // place is 4153, without the rise of 100 that PrintLandCenter has.
    void bitmapPlaces_data()
    {
        QTest::addColumn<BitmapMethod>("method");
        QTest::addColumn<QPointF>("place");
        QTest::newRow("right edge, centred") << BitmapMethod::PrintMethod2 << QPointF(7838, 4153);
        QTest::newRow("bottom left") << BitmapMethod::PrintMethod22 << QPointF(0, 8306);
        QTest::newRow("bottom right") << BitmapMethod::PrintMethod222 << QPointF(7838, 8306);
    }
    void bitmapPlaces()
    {
        QFETCH(BitmapMethod, method);
        QFETCH(QPointF, place);
        QCOMPARE(bitmapPlace(method, QSizeF(16838, 11906), QSizeF(9000, 3600)), place);
    }

    // Points times 20, rounded to the nearest: 16837.8 becomes 16838 and 11905.52 becomes 11906.
    // Cutting off the fraction would lose a twip on both sides.
    void wholeTwipsOfA4() { QCOMPARE(wholeTwips(QSizeF(841.89, 595.276)), QSizeF(16838, 11906)); }

    void recordTable_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::addColumn<bool>("addToReport");
        QTest::addColumn<bool>("reprint");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("copies");
        QTest::addColumn<RecordStep>("step");
        // In a batch only the add-to-report choice decides. The copy count of 0 here and the
        // reprint flag in the next row change nothing.
        QTest::newRow("batch, add to report") << true << true << false << 0 << 1 << RecordStep::Record;
        QTest::newRow("batch, add to report, reprint flag") << true << true << true << 1 << 1 << RecordStep::Record;
        QTest::newRow("batch without add to report") << true << false << false << 1 << 1 << RecordStep::Nothing;
        QTest::newRow("reprint") << false << false << true << 1 << 1 << RecordStep::Nothing;
        // Outside a batch the add-to-report choice has no effect, so a value left over from
        // earlier doesn't cause a record.
        QTest::newRow("reprint, add to report left set") << false << true << true << 1 << 1 << RecordStep::Nothing;
        // The question comes once, when the count reaches the number of copies: copy 3 of 3 asks,
        // copy 2 of 3 does not.
        QTest::newRow("interactive, last copy") << false << false << false << 3 << 3 << RecordStep::Ask;
        QTest::newRow("interactive, earlier copy") << false << false << false << 2 << 3 << RecordStep::Nothing;
    }
    void recordTable()
    {
        QFETCH(bool, batch);
        QFETCH(bool, addToReport);
        QFETCH(bool, reprint);
        QFETCH(int, count);
        QFETCH(int, copies);
        QFETCH(RecordStep, step);
        QCOMPARE(recordStep(batch, addToReport, reprint, count, copies), step);
    }

    // The landscape feeds visit the surface in its order, print no caption,
    // and print every text from its label's left edge.
    void visitOrder()
    {
        ScreenCheque s = sampleScreenCheque();
        // Right alignment and a second payee line are set on purpose: the first to show that
        // alignment doesn't move the text, the second to give "txtPay2" something to print.
        s.amount.align = TextAlign::Right;
        s.payee2.text = QStringLiteral("AND SONS");
        const ChequeRender surface = fillPrev(buildPreview(s));
        const QPointF offset(7838, 4053);
        const auto items = landscapeItems(surface, offset);
        QStringList names;
        for (const PrintedItem &item : items)
            names << item.name;
        // This comparison must come before the indexed checks below. It ends the test on a
        // mismatch, so items[5] is surely "Label10", items[1] "Image1" and items[2] "Logo".
        QCOMPARE(names, (QStringList{"txtPay2", "Image1", "Logo", "Label1", "Label17", "Label10", "Label12",
                                     "Label9", "Label8"}));
        // The offset is added to the item's place on the surface: (7838 + 7200, 4053 + 2280) =
        // (15038, 6333).
        QCOMPARE(items[5].pos, offset + QPointF(7200, 2280)); // right-aligned amount from its left
        QCOMPARE(items[5].text, QStringLiteral("$1,234.50"));
        QCOMPARE(items[1].size, QSizeF(1800, 600));           // the stamp at its picture's size
        QCOMPARE(items[2].size, QSizeF(600, 600));            // the logo at its box's size

        // Without a stamp or logo image, their items must be missing altogether, not present with
        // nothing in them.
        ScreenCheque bare = sampleScreenCheque();
        bare.stamp = QImage();
        bare.logo = QImage();
        names.clear();
        for (const PrintedItem &item : landscapeItems(fillPrev(buildPreview(bare)), offset))
            names << item.name;
        QVERIFY(!names.contains("Image1"));
        QVERIFY(!names.contains("Logo"));
    }

    void smoothing_data()
    {
        QTest::addColumn<QList<int>>("reds"); // one row of pixels
        QTest::addColumn<QList<int>>("smoothed");
        // Three pixels or fewer: no right neighbour is read, so black is averaged in.
        QTest::newRow("three wide") << QList<int>{100, 50, 200} << QList<int>{100, 50, 25};
        // Each written pixel feeds the next average; halves go to the even neighbour.
        QTest::newRow("five wide") << QList<int>{11, 0, 100, 0, 40} << QList<int>{11, 56, 28, 14, 7};
        // The first pixel stays, and the last column is never read as a right neighbour; from
        // there on the last one read is used again. Here that is the 40: (13+100)/2 gives 56,
        // (56+0)/2 = 28, (28+40)/2 = 34, (34+40)/2 = 37, (37+40)/2 gives 38. In the five-wide row
        // it is the 0 at the fourth place, hence 28, 14, 7.
        QTest::newRow("six wide") << QList<int>{13, 0, 100, 0, 40, 0} << QList<int>{13, 56, 28, 34, 37, 38};
    }
    void smoothing()
    {
        QFETCH(QList<int>, reds);
        QFETCH(QList<int>, smoothed);
        QImage img(int(reds.size()), 1, QImage::Format_RGB32);
        for (int x = 0; x < reds.size(); ++x)
            img.setPixel(x, 0, qRgb(reds[x], 0, 0));
        // Changes the image in place, so the pixels are read back from the same object.
        imgCr(img);
        QList<int> got;
        for (int x = 0; x < img.width(); ++x)
            got << qRed(img.pixel(x, 0));
        QCOMPARE(got, smoothed);
    }
};

VELLUMO_TEST(TstPrintFeeds)
#include "TstPrintFeeds.moc"
