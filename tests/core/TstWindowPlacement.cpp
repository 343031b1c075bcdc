#include "TestRegistry.h"
#include "core/WindowPlacement.h"

#include <QTest>

using namespace placement;

namespace {

// The window manager's frame on the desktop the program was tried on.
const QMargins wmFrame(1, 22, 1, 1);

// The entry screen of the standard design (10305 × 4530 twips at 96 dpi)
// with its title strip above (1200 twips) and the rulers' 400 twips at left.
const QSize standardEntry(687, 302);
const QMargins entryOutside(27, 80, 0, 0);

Input inputFor(QSize screen, bool vertical, QSize entry)
{
    Input in;
    in.screen = QRect(QPoint(0, 0), screen);
    in.verticalToolbar = vertical;
    // Vertical: the designed 11340 twips by the screen's height less 700;
    // horizontal: a seventh of the screen's height.
    in.toolbarClient = vertical ? QSize(756, screen.height() - 47) : QSize(screen.width(), qRound(screen.height() / 7.0));
    in.toolbarFrame = assumedFrame;
    in.toolbarControls = 210; // 3150 twips: buttons, captions and web pane
    in.entry = entry;
    in.entryOutside = entryOutside;
    return in;
}

} // namespace

// The tool-bar window and the entry screen never cover each other, at the
// start (the window manager has not framed the tool-bar window yet) and
// after Show Toolbar (placed again with the frame known).
class TstWindowPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void neitherCoversTheOther_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<QSize>("entry");
        QTest::addColumn<bool>("narrowed");
        for (const QSize screen : {QSize(1366, 768), QSize(1600, 1000), QSize(1920, 1080)}) {
            for (const bool vertical : {true, false}) {
                // Only the smallest screen lacks room beside the whole vertical window.
                const bool narrowed = vertical && screen.width() == 1366;
                QTest::addRow("%dx%d %s", screen.width(), screen.height(), vertical ? "vertical" : "horizontal")
                    << screen << vertical << standardEntry << narrowed;
            }
        }
        QTest::newRow("1366x768 vertical, 8.5 x 3.5 inch leaf") << QSize(1366, 768) << true << QSize(816, 336) << true;
        QTest::newRow("1366x768 horizontal, 8.5 x 3.5 inch leaf") << QSize(1366, 768) << false << QSize(816, 336) << false;
    }
    void neitherCoversTheOther()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, vertical);
        QFETCH(QSize, entry);
        QFETCH(bool, narrowed);
        const QRect area(QPoint(0, 0), screen);
        Input in = inputFor(screen, vertical, entry);

        const Result atStart = place(in);
        // After Show Toolbar: placed again from where they stand, with the
        // tool-bar window's frame known.
        in.toolbarFrame = wmFrame;
        in.toolbarClient = atStart.toolbarClient;
        in.entryNow = atStart.entryPos;
        const Result afterShow = place(in);

        for (int phase = 0; phase < 2; ++phase) {
            const Result &r = phase == 0 ? atStart : afterShow;
            const QRect toolbar = r.toolbarFrame(wmFrame);
            const QRect footprint = QRect(r.entryPos, entry).marginsAdded(entryOutside);
            QVERIFY2(area.contains(footprint), qPrintable(QStringLiteral("entry %1,%2").arg(footprint.x()).arg(footprint.y())));
            QVERIFY2(area.contains(toolbar), qPrintable(QStringLiteral("tool bar at %1").arg(toolbar.x())));
            QVERIFY2(!footprint.intersects(toolbar),
                     qPrintable(QStringLiteral("entry %1..%2 tool bar %3..%4")
                                    .arg(footprint.left()).arg(footprint.right()).arg(toolbar.left()).arg(toolbar.right())));
            QCOMPARE(r.toolbarClient.width() < 756 && vertical, narrowed);
            if (vertical) {
                // At the right edge (at the start by the assumed, wider frame).
                const int wider = phase == 0 ? assumedFrame.left() + assumedFrame.right() - wmFrame.left() - wmFrame.right() : 0;
                QCOMPARE(toolbar.right(), area.right() - wider);
                QVERIFY(r.toolbarClient.width() >= 210); // the button column stays whole
                QCOMPARE(r.toolbarPos.y(), 0);
            } else {
                QCOMPARE(r.toolbarPos, QPoint(0, 0));
                QVERIFY(footprint.top() > toolbar.bottom());
            }
        }
        // Placing again changes nothing.
        const Result again = place(in);
        QCOMPARE(again.entryPos, afterShow.entryPos);
        QCOMPARE(again.toolbarPos, afterShow.toolbarPos);
        QCOMPARE(again.toolbarClient, afterShow.toolbarClient);
    }

    // Where there is room the entry screen stays centred on the screen.
    void centredWhereItIsClear()
    {
        const Result h = place(inputFor(QSize(1920, 1080), false, standardEntry));
        QCOMPARE(h.entryPos, QPoint((1920 - 714) / 2 + 27, (1080 - 382) / 2 + 80));
        // 1600 wide: the whole vertical window leaves 842 pixels at its left,
        // and the entry screen is centred there.
        Input in = inputFor(QSize(1600, 1000), true, standardEntry);
        in.toolbarFrame = wmFrame;
        const Result v = place(in);
        QCOMPARE(v.toolbarPos, QPoint(1600 - 758, 0));
        QCOMPARE(v.entryPos.x(), (1600 - 758 - placement::gap - 714) / 2 + 27);
    }

    // Placed again, the entry screen stays where it stands while it is clear
    // of the tool-bar window and on the screen; otherwise it is placed anew.
    void placedAgain()
    {
        Input in = inputFor(QSize(1600, 1000), true, standardEntry);
        in.toolbarFrame = wmFrame;
        const QPoint clearOfIt((1600 - 758 - placement::gap - 714) / 2 + 27, (1000 - 382) / 2 + 80);
        in.entryNow = QPoint(60, 500);
        QCOMPARE(place(in).entryPos, QPoint(60, 500));
        in.entryNow = QPoint(456, 348); // centred on the whole screen: under the tool-bar window
        QCOMPARE(place(in).entryPos, clearOfIt);
        in.entryNow = QPoint(10, 500); // its rulers would stand off the screen
        QCOMPARE(place(in).entryPos, clearOfIt);
        in.entryNow = QPoint(60, 700); // its foot would
        QCOMPARE(place(in).entryPos, clearOfIt);
    }
};

VELLUMO_TEST(TstWindowPlacement)
#include "TstWindowPlacement.moc"
