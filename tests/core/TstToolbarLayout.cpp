/*
 * Checks the toolbar's button table, who may press a button, and the geometry of its two layouts.
 * The buttons carry a gate, which verdict combines with the user type and the design mode to run,
 * deny or ignore a press. Vertical positions are asked for one button at a time, while strip
 * computes the whole horizontal bar from the screen size. The remaining slots cover the placement
 * of windows and pictures and the reading of two text settings. Rectangles are written as left,
 * top, width, height.
 */
#include "TestRegistry.h"
#include "core/ToolbarLayout.h"

#include <QSet>
#include <QTest>

using toolbar::Gate;
using toolbar::Rect;
using toolbar::Verdict;

Q_DECLARE_METATYPE(toolbar::Verdict)

class TstToolbarLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The table: each button once, placed on its own square, gated as designed.
    void buttonTable()
    {
        // Sets drop duplicates, so a size of 10 after ten inserts proves that no digit and no grid
        // cell is used twice.
        QSet<int> digits;
        QSet<QPair<int, int>> cells;
        for (int i = 0; i < 10; ++i) {
            const toolbar::Button &b = toolbar::buttons()[i];
            QCOMPARE(b.captionIndex, i);
            digits.insert(b.digit);
            cells.insert({b.column, b.row});
            // Compares addresses: the lookup by digit must return the table's own entry, not
            // merely an equal copy.
            QCOMPARE(&toolbar::buttonByDigit(b.digit), &b);
        }
        QCOMPARE(digits.size(), 10);
        QCOMPARE(cells.size(), 10);
        QSet<QString> admin, design;
        for (const auto &b : toolbar::buttons()) {
            if (b.gate == Gate::AdminOnly)
                admin.insert(b.caption);
            if (b.gate == Gate::NotInDesignMode)
                design.insert(b.caption);
        }
        QCOMPARE(admin, (QSet<QString>{"Design Chq", "Add Bank", "Users"}));
        QCOMPARE(design, (QSet<QString>{"Select Bank", "Settings"}));
        QCOMPARE(toolbar::verticalButton(toolbar::buttonByDigit(5)), (Rect{1440, 6120, 1080, 1080}));
        // The top is written as a sum to show its origin: the square's top at 4800 plus its side
        // of 1080, so the caption starts at 5880, right at the lower edge.
        QCOMPARE(toolbar::verticalCaption(toolbar::buttonByDigit(8)), (Rect{240, 4800 + 1080, 1095, 255}));
    }

    // Denied and Ignored are separate answers: the first comes from the user type, the second from
    // design mode. The user type must be exactly "Admin"; a trailing blank or a small letter is
    // enough to be denied. Being Admin does not lift the design gate.
    void gate_data()
    {
        QTest::addColumn<Gate>("gate");
        QTest::addColumn<QString>("userType");
        QTest::addColumn<bool>("designMode");
        QTest::addColumn<Verdict>("expected");
        QTest::newRow("admin button, Admin") << Gate::AdminOnly << "Admin" << false << Verdict::Run;
        QTest::newRow("admin button, Admin in design") << Gate::AdminOnly << "Admin" << true << Verdict::Run;
        QTest::newRow("admin button, User") << Gate::AdminOnly << "User" << false << Verdict::Denied;
        QTest::newRow("admin button, lower-case admin") << Gate::AdminOnly << "admin" << false << Verdict::Denied;
        QTest::newRow("admin button, blank") << Gate::AdminOnly << "Admin " << false << Verdict::Denied;
        QTest::newRow("admin button, nobody") << Gate::AdminOnly << "" << false << Verdict::Denied;
        QTest::newRow("design gate off") << Gate::NotInDesignMode << "User" << false << Verdict::Run;
        QTest::newRow("design gate on") << Gate::NotInDesignMode << "Admin" << true << Verdict::Ignored;
        QTest::newRow("open, User in design") << Gate::Open << "User" << true << Verdict::Run;
    }
    void gate()
    {
        QFETCH(Gate, gate);
        QFETCH(QString, userType);
        QFETCH(bool, designMode);
        QFETCH(Verdict, expected);
        QCOMPARE(toolbar::verdict(gate, userType, designMode), expected);
    }

    void strip_data()
    {
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<int>("side");
        QTest::addColumn<QList<int>>("firstLefts");
        // Worked through: 11520 / 7 rounds to a window height of 1646, and the side is 700 less,
        // 946. Buttons start at 200 and step by the side plus 100, so the next ones stand at 1246
        // and 2292.
        QTest::newRow("11520 high") << 11520 << 946 << QList<int>{200, 1246, 2292};
        QTest::newRow("16200 high") << 16200 << 1614 << QList<int>{200, 1914, 3628};
    }
    void strip()
    {
        QFETCH(int, screenHeight);
        QFETCH(int, side);
        QFETCH(QList<int>, firstLefts);
        const toolbar::Strip s = toolbar::strip(28800, screenHeight);
        QCOMPARE(s.window, (Rect{0, 0, 28800, qRound(screenHeight / 7.0)}));
        QCOMPARE(s.side, side);
        QCOMPARE(s.designSide, side + 30);
        // Lists button indexes from left to right, while s.buttons is indexed by the button
        // itself. Position 1 holds button 9, so its left edge is s.buttons[9].left, not
        // s.buttons[1].left.
        QCOMPARE(s.order, (std::array<int, 10>{1, 9, 2, 3, 6, 0, 8, 4, 7, 5}));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(s.buttons[s.order[i]].left, firstLefts[i]);
        QCOMPARE(s.buttons[9], (Rect{firstLefts[1], 100, side + 30, side + 30}));
        QCOMPARE(s.buttons[2].width, side);
        // The design button is wider but the step stays: a gap of 70 behind it.
        QCOMPARE(s.buttons[2].left - (s.buttons[9].left + s.buttons[9].width), 70);
        // Button 5 is last in the order, nine steps from the start; for a side of 946 that is 200
        // + 9 * 1046 = 9614.
        QCOMPARE(s.buttons[5].left, 200 + 9 * (side + 100));
    }

    void placements()
    {
        // The window sits against the right edge, 28800 - 11340 = 17460, and is 700 lower than the
        // screen is high.
        QCOMPARE(toolbar::loadPlacement(28800, 16200, 11340), (Rect{17460, 0, 11340, 15500}));
        QCOMPARE(toolbar::webPane(15500), (Rect{-350, 7560, 3500, 10500}));
        // A window too low for the pane gives a height of 0, not a negative one.
        QCOMPARE(toolbar::webPane(3000).height, 0);
        // The pane starts at -350 and is 3500 wide, so its right edge is at 3150.
        QCOMPARE(toolbar::controlsWidth(), 3150); // the web pane reaches furthest
        // Leaves 500 free at the right: 28800 - 2160 - 500 = 26140.
        QCOMPARE(toolbar::rightAligned(28800, 2160), 26140);
        QCOMPARE(toolbar::backdropWidth(11340), 8465);
        // Smaller picture: own size, centred (cut to whole twips).
        QCOMPARE(toolbar::backdropPicture(8465, 9000, 4000, 3001), (Rect{2232, 2999, 4000, 3001}));
        QCOMPARE(toolbar::backdropPicture(4000, 3000, 4000, 3000), (Rect{0, 0, 4000, 3000}));
        // Larger either way: fills the box.
        QCOMPARE(toolbar::backdropPicture(8465, 2000, 4000, 3000), (Rect{0, 0, 8465, 2000}));
        // One side too large is enough to fill the box, and the picture's proportions are then
        // given up: 4000 by 3000 becomes 3000 by 9000.
        QCOMPARE(toolbar::backdropPicture(3000, 9000, 4000, 3000), (Rect{0, 0, 3000, 9000}));
    }

    // Only the exact word "Vertical" selects the vertical bar; an empty or differently spelt
    // setting means horizontal.
    void barSetting_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("Vertical") << "Vertical" << true;
        QTest::newRow("vertical") << "vertical" << false;
        QTest::newRow("Horizontal") << "Horizontal" << false;
        QTest::newRow("empty") << "" << false;
    }
    void barSetting()
    {
        QFETCH(QString, bar);
        QFETCH(bool, vertical);
        QCOMPARE(toolbar::isVertical(bar), vertical);
    }

    // The text is judged as a number, so "1.0" counts as 1. A number other than 1 hides the pane,
    // while text that is no number, including an empty setting, shows it.
    void googleSetting_data()
    {
        QTest::addColumn<QString>("google");
        QTest::addColumn<bool>("shown");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("2") << "2" << false;
        QTest::newRow("1.0") << "1.0" << true;
        QTest::newRow("not a number") << "yes" << true;
        QTest::newRow("empty") << "" << true;
    }
    void googleSetting()
    {
        QFETCH(QString, google);
        QFETCH(bool, shown);
        QCOMPARE(toolbar::showsWebPane(google), shown);
    }
};

VELLUMO_TEST(TstToolbarLayout)
#include "TstToolbarLayout.moc"
