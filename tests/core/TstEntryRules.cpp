/*
 * Checks the entry screen's rules without a window or a database: menu rights and pop-up states,
 * the choice of account, bar and field geometry, cheque numbers, fonts, stamps, account settings
 * and copy counts. The slots pass plain values in and compare what is returned, many of them row
 * by row from a matching _data() slot. applyBankSettings() also writes global state, so its test
 * sets those globals first and then applies two rows in turn. An empty optional in a result stands
 * for a value that is missing or left unchanged.
 */
#include "TestRegistry.h"
#include "core/ChequeSize.h"
#include "core/SharedState.h"
#include "core/entry/FixedControls.h"
#include "core/entry/AccountSettings.h"
#include "core/entry/MenuRules.h"
#include "core/entry/ScreenLayout.h"
#include "core/entry/TitleStrip.h"

#include <QTest>

using namespace entry;

Q_DECLARE_METATYPE(entry::FieldPlace)

class TstEntryRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ------------------------------------------------------------ rights

    void rightsAtLoad_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("userType");
        QTest::addColumn<bool>("enabled");
        // These five items are enabled for the exact text Admin; another letter case or an empty
        // type gets the same result as User.
        for (const char *item : {"addUser", "newbank", "upData", "mnuSettings", "chkAutoformat"}) {
            QTest::addRow("%s Admin", item) << item << "Admin" << true;
            QTest::addRow("%s User", item) << item << "User" << false;
            QTest::addRow("%s admin", item) << item << "admin" << false;
            QTest::addRow("%s empty", item) << item << "" << false;
        }
        for (const char *item : {"createacc", "chDate", "addParty", "CompDet", "chgpass", "ext"})
            QTest::addRow("%s User", item) << item << "User" << true;
    }
    void rightsAtLoad()
    {
        QFETCH(QString, item);
        QFETCH(QString, userType);
        QFETCH(bool, enabled);
        QCOMPARE(itemEnabledAtLoad(item, userType), enabled);
    }

    void companyDetailsOnlyForAdmin()
    {
        // The same exact comparison as for the menu rights, so ADMIN is refused.
        QVERIFY(mayOpenCompanyDetails("Admin"));
        QVERIFY(!mayOpenCompanyDetails("ADMIN"));
        QVERIFY(!mayOpenCompanyDetails("User"));
    }

    // ------------------------------------------------------- pop-up rules

    void trayDisablesExitUntilAnEnablingPopup()
    {
        MenuEnables m;
        // The state is passed in and handed back, so m must be reassigned at each step to carry
        // the history of earlier pop-ups.
        m = beforePopup(PopupTrigger::Tray, m);
        QVERIFY(!m.ext);
        m = afterPopup(PopupTrigger::Tray, m, false);
        QVERIFY(!m.ext);
        // Ctrl+M, the title strip and the hidden stamp change nothing.
        for (PopupTrigger t : {PopupTrigger::CtrlM, PopupTrigger::TitleStrip, PopupTrigger::HiddenStamp}) {
            // The result of beforePopup() feeds afterPopup(), which is the order of one whole
            // pop-up.
            m = afterPopup(t, beforePopup(t, m), false);
            QVERIFY(!m.ext);
        }
        for (PopupTrigger t : {PopupTrigger::MenuButton, PopupTrigger::Background, PopupTrigger::BottomBar,
                               PopupTrigger::Stamp}) {
            // Each trigger starts from its own disabled state; with a shared one, the first
            // trigger to enable ext would hide a later one that does not.
            MenuEnables off;
            off.ext = false;
            QVERIFY(beforePopup(t, off).ext);
        }
    }

    // Design mode switched on elsewhere: the first pop-up from "Menu" still
    // shows the two items as they were; after it they are disabled.
    void designModeDisablesSelectBankAndSettingsAfterThePopup()
    {
        MenuEnables m;
        m = beforePopup(PopupTrigger::MenuButton, m);
        QVERIFY(m.sssss && m.mnuSettings);
        // The third argument is design mode. It reaches the rules through afterPopup() alone,
        // which is why the check before this call still finds both items enabled.
        m = afterPopup(PopupTrigger::MenuButton, m, true);
        QVERIFY(!m.sssss && !m.mnuSettings);
        // A bottom-bar pop-up leaves them; the next "Menu" outside design mode enables them.
        m = afterPopup(PopupTrigger::BottomBar, m, false);
        QVERIFY(!m.sssss && !m.mnuSettings);
        // Background updates the two items just as MenuButton does, so leaving design mode shows
        // up here and not after the bottom-bar pop-up.
        m = afterPopup(PopupTrigger::Background, m, false);
        QVERIFY(m.sssss && m.mnuSettings);
    }

    // A user's "Settings", disabled at load, comes back once "Menu" closes.
    void settingsComeBackForAUserAfterThePopup()
    {
        MenuEnables m;
        m.mnuSettings = false;
        m = beforePopup(PopupTrigger::MenuButton, m);
        QVERIFY(!m.mnuSettings);
        // afterPopup() is given no user type, so it enables the item outside design mode whatever
        // the rights at load were.
        m = afterPopup(PopupTrigger::MenuButton, m, false);
        QVERIFY(m.sssss && m.mnuSettings);
    }

    // --------------------------------------------------------- getBank

    void getBankChoice_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QStringList>("captions"); // from index 2 on
        QTest::addColumn<QList<int>>("picks");
        const QStringList three = {"ABC-1", "XYZ-2", "ABC-1"};
        // The three captions stand at indexes 2, 3 and 4, so ABC-1 matches at 2 and 4 and both
        // come back, in that order.
        QTest::newRow("remembered, every match in order") << "ABC-1" << three << QList<int>{2, 4};
        QTest::newRow("remembered, exact case only") << "abc-1" << three << QList<int>{};
        // A remembered account that is gone does not fall back to the first one; that happens when
        // nothing is remembered.
        QTest::newRow("remembered, gone") << "OLD-9" << three << QList<int>{};
        QTest::newRow("nothing remembered: the first") << "" << three << QList<int>{2};
        QTest::newRow("nothing remembered, no accounts") << "" << QStringList{} << QList<int>{};
        // The remembered text equals the caption at index 0, and still nothing is picked.
        QTest::newRow("the fixed item is never picked") << "Bank Names" << QStringList{} << QList<int>{};
    }
    void getBankChoice()
    {
        QFETCH(QString, remembered);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, picks);
        // Index 0 holds the fixed caption and the accounts start at 2. Index 1 is absent, so the
        // keys have a gap and a position in the map is not the same as an index.
        QMap<int, QString> items{{0, "Bank Names"}};
        for (int i = 0; i < captions.size(); ++i)
            items.insert(i + 2, captions.at(i));
        QCOMPARE(entry::getBankChoice(remembered, items), picks);
    }

    // -------------------------------------------------------- bottom bar

    void bottomBarFollowsTheSize_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QList<int>>("expected");
        // image5Width, label17Top, label17Width, image4Top, buttonsTop,
        // line1Right, txtCnoTop, lblCapTop, shape1Width, shape1Height
        QTest::newRow("design size") << 10305 << 4530
                                     << QList<int>{10305, 3630, 10305, 3380, 3980, 10305, 3980, 370, 10205, 4530};
        // A second size tells offsets from constants: 5760 - 900 = 4860 and 12000 - 100 = 11900,
        // while 370 does not move.
        QTest::newRow("wide leaf") << 12000 << 5760
                                   << QList<int>{12000, 4860, 12000, 4610, 5210, 12000, 5210, 370, 11900, 5760};
    }
    void bottomBarFollowsTheSize()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(QList<int>, expected);
        const BottomBarLayout l = bottomBarLayout(w, h);
        // Must keep the order given above the rows in the data slot, since the lists are compared
        // position by position.
        const QList<int> got = {l.image5Width, l.label17Top, l.label17Width, l.image4Top, l.buttonsTop,
                                l.line1Right, l.txtCnoTop, l.lblCapTop, l.shape1Width, l.shape1Height};
        QCOMPARE(got, expected);
    }

    // The smallest cheque holds the screen's own controls as the bar lays
    // them out: each control along the bar wholly on the screen with the
    // bar's own inset to spare at the right, and the Menu button clear of
    // Image4 and the bar below it. One twip less either way would not.
    void smallestChequeHoldsTheFixedControls_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<bool>("holds");
        const int w = chequesize::smallestWidth, h = chequesize::smallestHeight;
        QTest::newRow("smallest") << w << h << true;
        // These two rows make the constants an exact fit, so moving or resizing a control in fixed
        // may require new values in chequesize.
        QTest::newRow("narrower") << w - 1 << h << false;
        QTest::newRow("lower") << w << h - 1 << false;
        QTest::newRow("design size") << 10305 << 4530 << true;
    }
    void smallestChequeHoldsTheFixedControls()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(bool, holds);
        const BottomBarLayout l = bottomBarLayout(w, h);
        // Where each stands on a screen of that size, the bar's own controls
        // taken out of the bar; past the right edge, the bar's inset kept free.
        const QRect room(0, 0, w - fixed::chSec.x(), h);
        QList<QRect> placed;
        for (const QRect &r : {fixed::addPartyButton, fixed::printButton, fixed::wordsButton, fixed::saveButton})
            placed << QRect(r.x(), l.buttonsTop, r.width(), r.height());
        // The tops of chSec and lblCap count from the bar, hence the added label17Top; the layout
        // gives txtCno and the buttons their tops on the screen.
        placed << QRect(fixed::txtCno.x(), l.txtCnoTop, fixed::txtCno.width(), fixed::txtCno.height())
               << fixed::chSec.translated(0, l.label17Top)
               << QRect(fixed::lblCap.x(), l.label17Top + l.lblCapTop, fixed::lblCap.width(), fixed::lblCap.height());
        const QRect bar(0, l.label17Top, l.label17Width, fixed::bar.height());
        const QRect image4(fixed::image4.x(), l.image4Top, fixed::image4.width(), fixed::image4.height());
        bool inside = std::all_of(placed.begin(), placed.end(), [&](const QRect &r) { return room.contains(r); });
        // The bar and image4 are held against the full screen, not the narrowed room, because the
        // bar spans the whole width and would never fit with an inset.
        inside = inside && QRect(0, 0, w, h).contains(bar) && QRect(0, 0, w, h).contains(image4);
        // The Menu button, with its margin below it as above.
        const QRect menu = fixed::menuButton.adjusted(0, 0, 0, fixed::menuButton.y());
        // The Menu button stays put while image4 and the bar move up as h shrinks, so a cheque
        // that is too low can fail here with every control still on the screen.
        const bool clear = !menu.intersects(image4) && !menu.intersects(bar);
        QCOMPARE(inside && clear, holds);
        // The edge is taken as x + width; QRect::right() would give one less.
        QCOMPARE(fixed::barControlsRight(), fixed::saveButton.x() + fixed::saveButton.width());
    }

    // A stored design of a tiny cheque comes up at the smallest one; a
    // larger one keeps its size.
    void tinyDesignRaisedToTheSmallestCheque_data()
    {
        QTest::addColumn<QVariant>("width");
        QTest::addColumn<QVariant>("height");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        const int sw = chequesize::smallestWidth, sh = chequesize::smallestHeight;
        // Sizes come as int, text or double, and each has to be converted before it is held
        // against the minimum.
        QTest::newRow("older 300 x 315") << QVariant(300) << QVariant("315") << sw << sh;
        QTest::newRow("older 100 x 115") << QVariant(100.0) << QVariant(115) << sw << sh;
        // Each side is raised by itself: 12000 stays, while 600 becomes the smallest height.
        QTest::newRow("wide but low") << QVariant(12000) << QVariant(600) << 12000 << sh;
        QTest::newRow("a real leaf") << QVariant(10305) << QVariant(4530) << 10305 << 4530;
    }
    void tinyDesignRaisedToTheSmallestCheque()
    {
        QFETCH(QVariant, width);
        QFETCH(QVariant, height);
        QFETCH(int, w);
        QFETCH(int, h);
        const QMap<QString, QVariant> row = {{"chqWidth", width}, {"chqHeight", height}};
        // designLayout() asks for its columns by name; a name not in the map yields an invalid
        // QVariant, the same as a null column.
        const DesignLayout d = designLayout([&row](const char *c) { return row.value(QString::fromLatin1(c)); });
        QCOMPARE(d.chqWidth, std::optional<int>(w));
        QCOMPARE(d.chqHeight, std::optional<int>(h));
    }

    // ------------------------------------------ design row and placements

    void captionsEndWhereTheirFieldsBegin()
    {
        const QRect amount(7200, 2640, 1935, 435);
        // Left is 7200 - 900 = 6300, so the caption ends where the field begins. Top is 2640 + 100
        // = 2740, and the height is the field's own.
        QCOMPARE(captionPlace(amount, 900), QRect(6300, 2740, 900, 435));
        const QRect payee(1560, 1320, 4215, 315);
        // With the third argument true the caption is also 50 lower in height, 315 - 50 = 265;
        // left is 1560 - 1200 = 360.
        QCOMPARE(captionPlace(payee, 1200, true), QRect(360, 1420, 1200, 265));
        // The second line keeps the size of the first and here lands 400 further left and 350
        // further down.
        QCOMPARE(payeeLine2Place(QRect(1560, 1320, 4215, 450)), QRect(1160, 1670, 4215, 450));
    }

    void titleStripStandsAboveTheScreen()
    {
        // Top is 3000 - 1200 = 1800, so the strip ends where the screen begins; its width is 20
        // less than the screen's, 10305 - 20 = 10285.
        QCOMPARE(foilGeometry(1500, 3000, 10305), QRect(1500, 1800, 10285, 1200));
        // The two leading blanks are added to the Not Found text just as to a real account.
        QCOMPARE(foilTitle("Not Found"), QString("  Not Found"));
        QCOMPARE(foilTitle("City Bank (0042)"), QString("  City Bank (0042)"));
    }

    void chequeNumbers_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        // Six digits are a minimum: shorter numbers get leading zeros, and longer ones, as in the
        // rows below, are kept whole.
        QTest::newRow("1234") << QVariant(1234) << "001234";
        QTest::newRow("text 1234") << QVariant("1234") << "001234";
        QTest::newRow("zero") << QVariant(0) << "000000";
        QTest::newRow("seven digits") << QVariant(1234567) << "1234567";
        QTest::newRow("beyond 32 bits") << QVariant(qint64(12345678901)) << "12345678901";
        // The half goes up to 13 here, whereas copiesFromText() takes 2.5 to the even 2.
        QTest::newRow("fraction") << QVariant(12.5) << "000013";
        // The sign stands in front of the six padded digits and is not counted among them.
        QTest::newRow("negative") << QVariant(-42) << "-000042";
        // Text that is not a number as a whole comes back as it is, without padding.
        QTest::newRow("not a number") << QVariant("12a") << "12a";
        QTest::newRow("empty") << QVariant("") << "";
        QTest::newRow("null") << QVariant() << "";
    }
    void chequeNumbers()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(chequeNumberText(value), text);
    }

    void designRowToLayout()
    {
        // Mixes numbers, numeric text, nulls, bad text and absent columns in one row, to show that
        // a bad column does not spoil its neighbours.
        QMap<QString, QVariant> row = {
            {"AccAutokey", qint64(5000000000)},
            {"chqWidth", 11520.4}, {"chqHeight", 5040},
            {"refWidth", 2000}, {"refHeight", QVariant()}, {"refLeft", -120}, {"refTop", "480"},
            {"payWidth", 4000}, {"payHeight", 999}, {"payLeft", 1500}, {"payTop", 1300},
            {"wordsWidth", -10}, {"wordsHeight", 300}, {"wordsLeft", 900}, {"wordsTop", "abc"},
            {"amtWidth", 1900}, {"amtHeight", 400}, {"amtLeft", 7000}, {"amtTop", 2600},
            {"fontFigurs", "12 pt"}, {"fontPay", 0}, {"fontAmount", 14}, {"fontRef", QVariant()},
            {"cno", "1234"}, {"apl", 1440}, {"lgl", 100}, {"lgt", 200}, {"lgw", 300}, {"lgh", 400},
        };
        const DesignLayout d = designLayout([&row](const char *c) { return row.value(QString::fromLatin1(c)); });
        // This key does not fit in 32 bits, so it must stay a qint64 all the way through.
        QCOMPARE(d.accAutokey, qint64(5000000000));
        QCOMPARE(d.chqWidth, std::optional<int>(11520));
        QCOMPARE(d.chqHeight, std::optional<int>(5040));
        // FieldPlace lists left, top, width and height. A negative left is kept, the text 480 is
        // read as a number, and the null height stays empty.
        QCOMPARE(d.ref, (FieldPlace{-120, 480, 2000, std::nullopt}));
        // The payee box's height follows its font.
        QCOMPARE(d.pay, (FieldPlace{1500, 1300, 4000, std::nullopt}));
        // A negative size and a non-numeric place leave only their property.
        QCOMPARE(d.words, (FieldPlace{900, std::nullopt, std::nullopt, 300}));
        QCOMPARE(d.amount, (FieldPlace{7000, 2600, 1900, 400}));
        // The row has no date columns at all, which leaves all four parts empty.
        QCOMPARE(d.date, FieldPlace{});
        // The column holds 12 pt, which is not a plain number, so fontFigurs stays empty; its
        // leading 12 still becomes formFontSize.
        QVERIFY(!d.fontFigurs);
        QCOMPARE(d.formFontSize, std::optional<double>(12));
        // A font size of 0 counts as none, with the same result as the null in fontRef.
        QVERIFY(!d.fontPay);
        QVERIFY(!d.fontRef);
        QCOMPARE(d.fontAmount, std::optional<double>(14));
        QCOMPARE(d.cno, std::optional<QString>("001234"));
        QCOMPARE(d.apl, std::optional<int>(1440));
        QVERIFY(!d.apt);
        QCOMPARE(d.logo, (FieldPlace{100, 200, 300, 400}));
    }

    void leadingNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("plain") << "9.75" << 9.75;
        // Leading blanks are skipped and reading stops where the number ends, so 12pt gives 12,
        // while pt12 gives 0.
        QTest::newRow("with unit") << " 12pt" << 12.0;
        QTest::newRow("none") << "pt12" << 0.0;
        // 0 also stands for no number found, so a caller cannot tell this from a real 0.
        QTest::newRow("empty") << "" << 0.0;
    }
    void leadingNumbers()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(leadingNumber(text), number);
    }

    // ------------------------------------------------- account settings

    void fontStyles_data()
    {
        QTest::addColumn<QVariant>("style");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<int>("screenBold"); // -1 unchanged
        // Of these rows, Normal and Bold set screenBold; the others leave it unchanged.
        QTest::newRow("Normal") << QVariant("Normal") << false << false << 0;
        QTest::newRow("Bold") << QVariant("Bold") << true << false << 1;
        QTest::newRow("Italic") << QVariant("Italic") << false << true << -1;
        QTest::newRow("BoldItalic") << QVariant("BoldItalic") << true << true << -1;
        // Letter case counts: bold is not taken for Bold and gets the result of BoldItalic, as do
        // an empty and a missing style.
        QTest::newRow("bold, other case") << QVariant("bold") << true << true << -1;
        QTest::newRow("empty") << QVariant("") << true << true << -1;
        QTest::newRow("missing") << QVariant() << true << true << -1;
    }
    void fontStyles()
    {
        QFETCH(QVariant, style);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(int, screenBold);
        // An invalid QVariant becomes nullopt while an empty text stays a value, so the last two
        // rows reach the same result from different inputs.
        const FontStyleFlags f =
            fontStyleFor(style.isValid() ? std::optional<QString>(style.toString()) : std::nullopt);
        QCOMPARE(f.bold, bold);
        QCOMPARE(f.italic, italic);
        QCOMPARE(f.screenBold, screenBold < 0 ? std::nullopt : std::optional<bool>(screenBold == 1));
    }

    void stamps_data()
    {
        QTest::addColumn<QString>("apy");
        QTest::addColumn<int>("stamp");
        QTest::addColumn<int>("apay"); // -1 unchanged
        QTest::addColumn<int>("noneg");
        // A clears both ticks although the stamp itself is Unchanged; the lower-case b leaves the
        // ticks alone too.
        QTest::newRow("A") << "A" << int(Stamp::Unchanged) << 0 << 0;
        QTest::newRow("B") << "B" << int(Stamp::AccountPayee) << 1 << 0;
        QTest::newRow("C") << "C" << int(Stamp::NonNegotiable) << 0 << 1;
        QTest::newRow("b") << "b" << int(Stamp::Unchanged) << -1 << -1;
        QTest::newRow("empty") << "" << int(Stamp::Unchanged) << -1 << -1;
    }
    void stamps()
    {
        QFETCH(QString, apy);
        QFETCH(int, stamp);
        QFETCH(int, apay);
        QFETCH(int, noneg);
        // Turns -1 into an empty optional, 0 into false and 1 into true.
        auto tick = [](int v) { return v < 0 ? std::nullopt : std::optional<bool>(v == 1); };
        QCOMPARE(stampChoiceFor(apy), (StampChoice{Stamp(stamp), tick(apay), tick(noneg)}));
    }

    // The previous account's Arabic names never carry over; columns the
    // row leaves out keep only the date format, fraction name and base.
    void settingsRowIntoSharedState()
    {
        // The globals start from known values, so that what is kept can be told from what is
        // cleared or replaced.
        gDateFormat = "yyyy/MM/dd";
        gFractionName = "Fils";
        gFractionBase = "1000";
        gAr1 = "old1";
        gAr2 = "old2";
        gSymbol = "$";
        BankSettingsRow row;
        // An empty lng falls back to E, which must reach both gLng and gLngCopy.
        row.lng = "";
        row.amtAlign = "Right";
        row.logo = "Yes";
        row.curname = "Dollars";
        const ScreenSettings s = applyBankSettings(row);
        QCOMPARE(gDateFormat, QString("yyyy/MM/dd"));
        QCOMPARE(gFractionName, QString("Fils"));
        QCOMPARE(gFractionBase, QString("1000"));
        QCOMPARE(gAr1, QString());
        QCOMPARE(gAr2, QString());
        QCOMPARE(gSymbol, QString());
        QCOMPARE(gLng, QString("E"));
        QCOMPARE(gLngCopy, QString("E"));
        QVERIFY(gAmtRight && s.amountRight && s.showLogo);
        QCOMPARE(s.dollar, QString("Dollars"));
        QVERIFY(!s.fontName);

        // Starts from a filled template, so the format and base kept above are now replaced:
        // yyyy/MM/dd by dd-MM-yyyy and 1000 by 100.
        BankSettingsRow next = builtInTemplate();
        next.lng = "A";
        next.ar1 = "dinar";
        next.amtAlign = "right"; // case counts
        const ScreenSettings t = applyBankSettings(next);
        QCOMPARE(gLng, QString("A"));
        QCOMPARE(gAr1, QString("dinar"));
        QCOMPARE(gDateFormat, QString("dd-MM-yyyy"));
        QCOMPARE(gFractionBase, QString("100"));
        QCOMPARE(gSymbol, QString("#"));
        // The first row left gAmtRight true, so this also shows that an alignment not recognised
        // resets it.
        QVERIFY(!gAmtRight && !t.amountRight && !t.showLogo);
        QCOMPARE(t.fontName, std::optional<QString>("Arial"));
    }

    // --------------------------------------------------------- copies

    void copies_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("copies"); // -1: not a number, the strip puts "1"
        QTest::newRow("3") << "3" << 3;
        // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4, and -0.5 to 0.
        QTest::newRow("2.5 to even") << "2.5" << 2;
        QTest::newRow("3.5 to even") << "3.5" << 4;
        QTest::newRow("-0.5") << "-0.5" << 0;
        QTest::newRow("blanks") << " 2 " << 2;
        QTest::newRow("exponent") << "1e1" << 10;
        // Zero counts as a number and comes back as 0, not as an empty result.
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("letters") << "abc" << -1;
        QTest::newRow("digits then letters") << "2x" << -1;
        QTest::newRow("empty") << "" << -1;
        // 40000 is above 32767, the largest signed 16-bit value, and gives the same empty result
        // as text that is no number.
        QTest::newRow("beyond 16 bits") << "40000" << -1;
    }
    void copies()
    {
        QFETCH(QString, text);
        QFETCH(int, copies);
        QCOMPARE(copiesFromText(text), copies < 0 ? std::nullopt : std::optional<int>(copies));
    }
};

VELLUMO_TEST(TstEntryRules)
#include "TstEntryRules.moc"
