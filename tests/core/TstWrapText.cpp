/*
 * Checks how WrapText breaks a text into lines for a width limit in twips. The rows of wrap_data
 * feed wrap, where a fixed width for each character lets the breaks be worked out by hand. The
 * last test runs a real font through FontTextMeasurer instead, so its figures are approximate.
 */
#include "TestRegistry.h"
#include "core/WrapText.h"

#include <QFontInfo>
#include <QTest>

class TstWrapText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every character measures 100 twips.
    void wrap_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("limit");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << "" << 1000.0 << QStringList{""};
        QTest::newRow("fits, blanks kept") << "  ab  " << 1000.0 << QStringList{"  ab  "};
        QTest::newRow("exactly the limit") << "abcde" << 500.0 << QStringList{"abcde"};
        QTest::newRow("two words") << "abc def" << 500.0 << QStringList{"abc", "def"};
        QTest::newRow("CR LF in a text that fits") << "ab\r\ncd" << 10000.0 << QStringList{"ab", "cd"};
        // 600 twips with no blank to break at: the word stays whole, after an empty line.
        QTest::newRow("word wider than the limit") << "abcdef" << 300.0 << QStringList{"", "abcdef"};
        // "abc" + two blanks = 500, + "de" = 700: both blanks count.
        QTest::newRow("two blanks count") << "abc  de" << 650.0 << QStringList{"abc", "de"};
        QTest::newRow("tab is a blank") << "ab\tcd\r" << 10000.0 << QStringList{"ab cd", ""};
        QTest::newRow("several CR give empty lines") << "a\r\r b" << 10000.0 << QStringList{"a", "", "b"};
        // The literal is split because b is a hex digit and would otherwise be read as part of
        // \x02.
        QTest::newRow("other control characters dropped") << QString("a\x01\x02" "b\rc") << 10000.0
                                                          << QStringList{"ab", "c"};
        QTest::newRow("three lines") << "aa bb cc" << 250.0 << QStringList{"aa", "bb", "cc"};
        QTest::newRow("other scripts are one word") << QStringLiteral(u"واحددرهم") << 300.0
                                                     << QStringList{"", QStringLiteral(u"واحددرهم")};
    }
    void wrap()
    {
        QFETCH(QString, text);
        QFETCH(double, limit);
        QFETCH(QStringList, lines);
        QCOMPARE(WrapText(text, FixedWidthMeasurer(100), limit), lines);
    }

    // Ten characters of a 12 pt monospaced face (0.6 em each) are one inch.
    void fontMeasurerInTwips()
    {
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPointSize(12);
        // QFontInfo reports the font really matched; a substitute would have other widths.
        if (QFontInfo(font).family() != QStringLiteral("Liberation Mono"))
            QSKIP("Liberation Mono is not installed");
        const FontTextMeasurer measurer(font);
        // 10 x 0.6 x 12 pt = 72 pt = 1440 twips, with 80 twips of tolerance.
        QVERIFY(qAbs(measurer.widthTwips(QStringLiteral("0123456789")) - 1440.0) < 80.0);
        // All eleven characters need about 1584 twips, five about 720.
        QCOMPARE(WrapText(QStringLiteral("01234 56789"), measurer, 1000.0),
                 (QStringList{"01234", "56789"}));
    }
};

VELLUMO_TEST(TstWrapText)
#include "TstWrapText.moc"
