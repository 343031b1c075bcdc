#include "TestRegistry.h"
#include "core/entry/AmountText.h"
#include "core/entry/ChequeLayout.h"
#include "core/entry/PrintMeasurer.h"

#include <QFontInfo>
#include <QTest>

using namespace entry;

namespace {
// AlignBoxes takes the address of this measurer, so it must outlive the boxes built in the tests;
// namespace scope ensures that.
const FixedWidthMeasurer perChar(100); // every character 100 twips
}

class TstChequeLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void amountText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("normalised");
        QTest::addColumn<qint64>("leading"); // thousandths
        QTest::newRow("figure") << "$1,500.00" << "$" << "1500.00" << qint64(1500000);
        QTest::newRow("symbol, blank, figure") << "$ 1,500.00" << "$" << "1500.00" << qint64(1500000);
        // The spread form must read back as a plain number: the comma, the blanks around the point
        // and the trailing blanks all go, which leaves 1234.50.
        QTest::newRow("spread figure") << "$1,234 .      50      " << "$" << "1234.50" << qint64(1234500);
        // The symbol goes from both ends together with its own points. A point left over from
        // "Rs." would change the number that is read.
        QTest::newRow("symbol on both sides") << "Rs.1,234Rs." << "Rs." << "1234" << qint64(1234000);
        // Taking the symbol off here would leave 234, a different amount, so a symbol that could
        // be part of the number is not removed.
        QTest::newRow("a symbol of digits stays") << "1234" << "1" << "1234" << qint64(1234000);
        // Removing the point would turn 12.5 into 125.
        QTest::newRow("a point as symbol stays") << "12.5" << "." << "12.5" << qint64(12500);
        // The two results differ on purpose: the cleaned text keeps the letters, while the amount
        // is read from the start and ends at the first letter, giving 150, or 150000 thousandths.
        QTest::newRow("letters after the number") << "150abc" << "$" << "150abc" << qint64(150000);
        QTest::newRow("no number") << "abc" << "$" << "abc" << qint64(0);
        QTest::newRow("empty") << "" << "$" << "" << qint64(0);
        QTest::newRow("sign") << "-20.5" << "" << "-20.5" << qint64(-20500);
    }
    void amountText()
    {
        QFETCH(QString, text);
        QFETCH(QString, symbol);
        QTEST(normaliseAmountText(text, symbol), "normalised");
        QTEST(leadingAmount(text, symbol).thousandths(), "leading");
    }

    void splitPayee_data()
    {
        QTest::addColumn<int>("line2");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // The payee box is 2000 twips: 20 characters.
        QTest::newRow("one-line account") << 0 << "ABCDEFGHIJ KLMNOPQRSTUVWXYZ" << "ABCDEFGHIJ KLMNOPQRSTUVWXYZ" << "";
        QTest::newRow("fits") << 1 << "ACME TRADING" << "ACME TRADING" << "";
        // The first three words with their blanks are 4 + 1 + 7 + 1 + 7 = 20 characters, exactly
        // 2000 twips, so a line that just fills the box still counts as fitting.
        QTest::newRow("twice as wide") << 1 << "ACME TRADING COMPANY LIMITED OF DUBAI"
                                       << "ACME TRADING COMPANY" << "LIMITED OF DUBAI";
        // Two of these words need 31 characters, so each stands on its own line. Only two lines
        // can be returned, so the rest goes into the second one, which is then 3100 twips wide and
        // is not cut.
        QTest::newRow("three lines joined with a blank")
            << 1 << "AAAAAAAAAAAAAAA BBBBBBBBBBBBBBB CCCCCCCCCCCCCCC" << "AAAAAAAAAAAAAAA"
            << "BBBBBBBBBBBBBBB CCCCCCCCCCCCCCC";
        // The 26 letters measure 2600 twips, but the word is neither broken nor moved to the
        // second line, and no empty first line results.
        QTest::newRow("a word wider than the box stays in the box")
            << 1 << "ABCDEFGHIJKLMNOPQRSTUVWXYZ LTD" << "ABCDEFGHIJKLMNOPQRSTUVWXYZ" << "LTD";
    }
    void splitPayee()
    {
        QFETCH(int, line2);
        QFETCH(QString, payee);
        // The namespace is needed because the slot of the same name hides the function inside this
        // class.
        const TwoLines lines = entry::splitPayee(payee, line2, perChar, 2000);
        QTEST(lines.first, "first");
        QTEST(lines.second, "second");
    }

    void spreadFigure_data()
    {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("left");
        // The spread text has 16 characters and is filled up to 28, which is 2800 of the 3000
        // twips. The left value of 800 is the width of the 8 characters up to and including the
        // point.
        QTest::newRow("padded to 200 twips short")
            << "$1,234.50" << 3000.0 << QString("$1,234 .      50").leftJustified(28) << true << 800;
        // At 1600 twips the text is already past the limit of 1000 - 200 = 800, so nothing is
        // added and nothing is cut.
        QTest::newRow("already reaches the width") << "$1,234.50" << 1000.0 << "$1,234 .      50" << true << 800;
        QTest::newRow("no point: no blanks") << "$1,234$" << 3000.0 << "$1,234$" << false << 0;
        // The separator is the point inside the number, not the one in "Rs.", so 6 characters up
        // to it give 600. The padding ends at 18 characters, 2000 - 200 twips.
        QTest::newRow("point of the symbol stays")
            << "Rs.5.000" << 2000.0 << QString("Rs.5 .      000").leftJustified(18) << true << 600;
        // With no separator in the number the figure comes back unpadded as well, although it is
        // far narrower than the box.
        QTest::newRow("only the symbol's point") << "Rs.5Rs." << 2000.0 << "Rs.5Rs." << false << 0;
    }
    void spreadFigure()
    {
        QFETCH(QString, figure);
        QFETCH(double, width);
        const SpreadFigure s = entry::spreadFigure(figure, perChar, width);
        QTEST(s.text, "text");
        QTEST(s.separatorVisible, "visible");
        QTEST(s.separatorLeft, "left");
    }

    void changeAlign_data()
    {
        QTest::addColumn<bool>("payeeRight");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("payee2");
        QTest::addColumn<QString>("words1");
        QTest::addColumn<QString>("words2");
        const QString w12 = QString(12, u'w');
        // Payee box 3000, second line 2000, words lines 3000 and 2500.
        QTest::newRow("nothing ticked") << false << false << "ACME" << "LTD" << w12 << w12;
        // The two lines keep different margins: 24 characters leave 600 of the 3000 twips, and 19
        // leave 100 of the 2000.
        QTest::newRow("payee right") << true << false << QString("ACME").leftJustified(24) << QString("LTD").leftJustified(19)
                                     << w12 << w12;
        // Both words lines stop 400 twips short of their boxes: 12 + 14 characters against 3000,
        // and 12 + 9 against 2500.
        QTest::newRow("Arabic words: to 2600 and 2100")
            << false << true << "ACME" << "LTD" << w12 + QString(14, u'*') << w12 + QString(9, u'*');
    }
    void changeAlign()
    {
        QFETCH(bool, payeeRight);
        QFETCH(bool, arabic);
        const QString w12 = QString(12, u'w');
        AlignBoxes boxes{&perChar, 3000, 2000, &perChar, 3000, 2500};
        const AlignFields out = alignFields({"ACME", "LTD", w12, w12}, boxes, payeeRight, arabic);
        QTEST(out.payee, "payee");
        QTEST(out.payee2, "payee2");
        QTEST(out.words1, "words1");
        QTEST(out.words2, "words2");
    }

    void changeAlignLeavesEmptyAndFullFields()
    {
        AlignBoxes boxes{&perChar, 3000, 2000, &perChar, 3000, 2500};
        // Thirty characters measure 3000 twips, which fills the payee box exactly and exceeds the
        // 2500 of the second words line. Both options are on, so unchanged text shows that the
        // width stopped the padding.
        const QString full(30, u'x');
        const AlignFields out = alignFields({full, QString(), QString(), full}, boxes, true, true);
        QCOMPARE(out.payee, full);
        QCOMPARE(out.payee2, QString());
        QCOMPARE(out.words1, QString());
        QCOMPARE(out.words2, full);
        // A measure that gives blanks no width never loops for ever.
        const FixedWidthMeasurer nothing(0);
        // The text stays at width 0, below the target of 2800, so a loop that waits for the width
        // alone would not end. It stops after one blank that brought no gain.
        QCOMPARE(padToWidth("a", u' ', nothing, 3000, 200), QStringLiteral("a "));
    }

    // The printing measure does not depend on the screen: ten characters of
    // a 12 pt monospaced face (0.6 em each) are one inch, and twice the size
    // is twice the width.
    void printMeasure()
    {
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPointSize(12);
        // Qt silently substitutes another face when the family is missing, and the widths below
        // hold only for this one.
        if (QFontInfo(font).family() != QStringLiteral("Liberation Mono"))
            QSKIP("Liberation Mono is not installed");
        const PrintTextMeasurer m(font);
        QVERIFY(qAbs(m.widthTwips(QStringLiteral("0123456789")) - 1440.0) < 2.0);
        font.setPointSize(24);
        QVERIFY(qAbs(PrintTextMeasurer(font).widthTwips(QStringLiteral("0123456789")) - 2880.0) < 4.0);
        QFont pixels(QStringLiteral("Liberation Mono"));
        // A pixel size becomes points through the screen's resolution, so the bounds are wide: 16
        // pixels give 1440 twips at 96 dpi but 1920 at 72 dpi.
        pixels.setPixelSize(16); // 12 pt on a 96 dpi screen
        const double atScreen = PrintTextMeasurer(pixels).widthTwips(QStringLiteral("0123456789"));
        QVERIFY2(atScreen > 1000 && atScreen < 2500, qPrintable(QString::number(atScreen)));
    }
};

VELLUMO_TEST(TstChequeLayout)
#include "TstChequeLayout.moc"
