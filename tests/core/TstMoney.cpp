/*
 * Checks how Money turns typed text into an amount and back into text. Amounts are built from
 * whole thousandths, and parse rounds to the decimals asked for, with halves going away from zero.
 * A refused text comes back with an error code and a message instead of a value. Each data
 * function supplies the rows for the test of the same name, and the limit is tested from both
 * sides: the largest amounts in one table, those just past it in another.
 */
#include "TestRegistry.h"
#include "core/Money.h"

#include <QTest>

class TstMoney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("figure");

        QTest::newRow("fraction padded") << "1234.5" << "" << 2 << "1234.50" << "1,234.50";
        QTest::newRow("commas removed") << "1,234" << "" << 2 << "1234.00" << "1,234.00";
        // Commas are dropped wherever they stand and the output is grouped in threes again, so
        // 1,00,000 comes back as 100,000.00.
        QTest::newRow("commas anywhere") << "1,00,000" << "" << 2 << "100000.00" << "100,000.00";
        QTest::newRow("symbol removed") << "$1234.5" << "$" << 2 << "1234.50" << "1,234.50";
        QTest::newRow("symbol after and twice") << "$1,234$" << "$" << 2 << "1234.00" << "1,234.00";
        // The symbol holds a point itself, so it must be removed before the decimal point is
        // looked for. Dropping only the letters would leave .12 instead of 12.
        QTest::newRow("long symbol") << "Rs.12" << "Rs." << 2 << "12.00" << "12.00";
        // Blanks beside the point are accepted, but a blank between two digits is refused, as in
        // the row "blank inside" of the refusals.
        QTest::newRow("spread point") << "12 . 5" << "" << 2 << "12.50" << "12.50";
        QTest::newRow("blanks around") << "  7  " << "" << 2 << "7.00" << "7.00";
        QTest::newRow("leading point") << ".5" << "" << 2 << "0.50" << "0.50";
        QTest::newRow("trailing point") << "5." << "" << 2 << "5.00" << "5.00";
        QTest::newRow("zero") << "0" << "" << 2 << "0.00" << "0.00";
        // Nineteen digits, yet the value is 1: leading zeros must not count towards the size
        // limit.
        QTest::newRow("leading zeros") << "0000000000000000001" << "" << 2 << "1.00" << "1.00";
        // Exact decimal halves, where binary floating point rounds down.
        QTest::newRow("half up 1.005") << "1.005" << "" << 2 << "1.01" << "1.01";
        // 2.675 is 267.5 hundredths, which rounds to 268. As a double it is stored slightly below
        // that half and would give 2.67.
        QTest::newRow("half up 2.675") << "2.675" << "" << 2 << "2.68" << "2.68";
        // Rounding must happen once, from the full text. Going through thousandths first would
        // turn 1.00499 into 1.005 and then into 1.01.
        QTest::newRow("below half") << "1.00499" << "" << 2 << "1.00" << "1.00";
        QTest::newRow("negative half away") << "-1.005" << "" << 2 << "-1.01" << "-1.01";
        // The carry adds a digit, so grouping has to follow the rounding.
        QTest::newRow("rounds into 1000") << "999.995" << "" << 2 << "1000.00" << "1,000.00";
        QTest::newRow("999.99 not grouped") << "999.99" << "" << 2 << "999.99" << "999.99";
        QTest::newRow("1000 grouped") << "1000" << "" << 2 << "1000.00" << "1,000.00";
        QTest::newRow("three decimals") << "1.5" << "" << 3 << "1.500" << "1.500";
        QTest::newRow("three decimals round") << "1234.5675" << "" << 3 << "1234.568" << "1,234.568";
        // The last amount that fits with two decimals: one thousandth more, .995, rounds up past
        // the limit and is refused in the tooLarge rows.
        QTest::newRow("largest") << "999999999999.994" << "" << 2 << "999999999999.99" << "999,999,999,999.99";
        QTest::newRow("largest in thousandths") << "999,999,999,999.999" << "" << 3 << "999999999999.999"
                                                << "999,999,999,999.999";
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, symbol);
        QFETCH(int, decimals);
        QFETCH(QString, plain);
        QFETCH(QString, figure);
        const MoneyParse p = Money::parse(text, symbol, decimals);
        // This check guards the uses of p.value below, which holds no amount after a refusal, and
        // it prints the parser's message when it fails.
        QVERIFY2(p.ok(), qPrintable(p.message));
        QCOMPARE(p.value->format(decimals), plain);
        QCOMPARE(p.value->figure(decimals), figure);
        // What the money formats reads back as the same money.
        QCOMPARE(Money::parse(p.value->formatGrouped(decimals), {}, decimals).value, p.value);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<int>("error");
        // The codes travel as int, a type that QTest can store in a column and print when a
        // comparison fails.
        const int empty = int(MoneyError::Empty);
        const int nan = int(MoneyError::NotANumber);
        const int large = int(MoneyError::TooLarge);
        QTest::newRow("empty") << "" << "" << empty;
        QTest::newRow("blanks") << "   " << "" << empty;
        // The symbol is taken out first and nothing remains, so this counts as empty and not as a
        // bad number.
        QTest::newRow("symbol alone") << "$" << "$" << empty;
        QTest::newRow("letters") << "abc" << "" << nan;
        QTest::newRow("exponent") << "1e3" << "" << nan;
        QTest::newRow("two points") << "1.2.3" << "" << nan;
        QTest::newRow("blank inside") << "1 234" << "" << nan;
        QTest::newRow("sign alone") << "-" << "" << nan;
        QTest::newRow("point alone") << "." << "" << nan;
        QTest::newRow("symbol not given") << "12$" << "" << nan;
        QTest::newRow("symbol case") << "usd12" << "USD" << nan;
        QTest::newRow("16 digits") << "1000000000000000" << "" << large;
        // Thirty digits are beyond a 64-bit integer, which ends at 19, so the size must be noticed
        // before the digits overflow.
        QTest::newRow("30 digits") << "123456789012345678901234567890" << "" << large;
    }
    void refusals()
    {
        QFETCH(QString, text);
        QFETCH(QString, symbol);
        QFETCH(int, error);
        const MoneyParse p = Money::parse(text, symbol, 2);
        QVERIFY(!p.ok());
        QCOMPARE(int(p.error), error);
        QVERIFY(!p.message.isEmpty());
    }

    // One past the largest amount, in each way a text can get there, is
    // refused with a message that names the largest in the figure style.
    void tooLarge_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("largest");
        QTest::newRow("13 digits") << "1000000000000" << 2 << "999,999,999,999.99";
        QTest::newRow("15 digits") << "999999999999999" << 2 << "999,999,999,999.99";
        // The typed amount is below a million million but rounds to 1,000,000,000,000.00, so the
        // limit has to be checked after rounding.
        QTest::newRow("rounds up past it") << "999999999999.995" << 2 << "999,999,999,999.99";
        QTest::newRow("thousandths") << "1,000,000,000,000.000" << 3 << "999,999,999,999.999";
        QTest::newRow("thousandths round up") << "999999999999.9995" << 3 << "999,999,999,999.999";
        // The limit applies to the size without the sign, and the message names the same positive
        // figure.
        QTest::newRow("below zero") << "-1000000000000" << 2 << "999,999,999,999.99";
        QTest::newRow("no decimals") << "1000000000000" << 0 << "999,999,999,999";
    }
    void tooLarge()
    {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(QString, largest);
        const MoneyParse p = Money::parse(text, QString(), decimals);
        QVERIFY(!p.ok());
        QCOMPARE(int(p.error), int(MoneyError::TooLarge));
        QCOMPARE(p.message, QStringLiteral("The amount is too large: the largest amount is %1.").arg(largest));
        // The message is also available without a parse, and both ways must give the same words.
        QCOMPARE(Money::tooLargeMessage(decimals), p.message);
    }

    void parts_data()
    {
        QTest::addColumn<qint64>("thousandths");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("grouped");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("fraction");
        // 12050 thousandths are 12.050. The fraction is text so that it keeps its leading zero:
        // 05, not 5.
        QTest::newRow("cents") << qint64(12050) << 2 << "12.05" << "12" << "05";
        QTest::newRow("fils") << qint64(1500) << 3 << "1.500" << "1" << "500";
        QTest::newRow("millions") << qint64(1234567890) << 2 << "1,234,567.89" << "1234567" << "89";
        QTest::newRow("negative grouped") << qint64(-1234500) << 2 << "-1,234.50" << "-1234" << "50";
        // The whole part is text as well: -500 thousandths give "-0", a sign that an integer would
        // lose.
        QTest::newRow("negative below one") << qint64(-500) << 2 << "-0.50" << "-0" << "50";
        // -4 thousandths round to 0.00, and the sign is decided after rounding, so no minus is
        // left.
        QTest::newRow("rounds to zero, no sign") << qint64(-4) << 2 << "0.00" << "0" << "00";
    }
    void parts()
    {
        QFETCH(qint64, thousandths);
        QFETCH(int, decimals);
        QFETCH(QString, grouped);
        QFETCH(QString, whole);
        QFETCH(QString, fraction);
        const Money m = Money::fromThousandths(thousandths);
        QCOMPARE(m.formatGrouped(decimals), grouped);
        QCOMPARE(m.wholeText(decimals), whole);
        QCOMPARE(m.fractionText(decimals), fraction);
    }

    void decimalsForBase()
    {
        // The base is how many small units make one: 1000 needs three decimals and 100 needs two.
        QCOMPARE(Money::decimalsForBase(u"1000"), 3);
        QCOMPARE(Money::decimalsForBase(u"100"), 2);
        QCOMPARE(Money::decimalsForBase(u""), 2);
    }
};

VELLUMO_TEST(TstMoney)
#include "TstMoney.moc"
