/*
 * Checks the Arabic wording of whole numbers (ArabicNumberWords) and of money amounts
 * (ArabicAmountWords) against fixed texts, and that input outside their range is refused. An
 * amount goes in as a string, together with its base, which is the number of fraction units in one
 * whole, and the names to write. Texts are compared exactly, so a blank at the start or end
 * counts.
 */
#include "TestRegistry.h"
#include "WordsAnswers.h"
#include "core/words/Arabic.h"

#include <QTest>

using words::ArabicNames;
using words::Refusal;

class TstArabicWords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numberWords_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("expected");
        // Zero succeeds with an empty text here, whereas ArabicAmountWords has a word for a zero
        // amount.
        QTest::newRow("0") << qint64(0) << QString();
        QTest::newRow("10") << qint64(10) << QStringLiteral(u"عشرة");
        QTest::newRow("11") << qint64(11) << QStringLiteral(u"احدى عشر");
        QTest::newRow("12") << qint64(12) << QStringLiteral(u"اثنى عشر");
        QTest::newRow("13") << qint64(13) << QStringLiteral(u"ثلاثة عشر");
        QTest::newRow("20") << qint64(20) << QStringLiteral(u"عشرون");
        QTest::newRow("21") << qint64(21) << QStringLiteral(u"واحد وعشرون");
        QTest::newRow("100") << qint64(100) << QStringLiteral(u"مائة");
        QTest::newRow("200") << qint64(200) << QStringLiteral(u"مئتان");
        QTest::newRow("300") << qint64(300) << QStringLiteral(u"ثلاثمائة");
        QTest::newRow("600") << qint64(600) << QStringLiteral(u"ستمائة");
        QTest::newRow("800") << qint64(800) << QStringLiteral(u"ثمانمائة");
        QTest::newRow("105") << qint64(105) << QStringLiteral(u"مائة وخمسة");
        QTest::newRow("999") << qint64(999) << QStringLiteral(u"تسعمائة وتسعة وتسعون");
        // Thousands change form with their count: 1000 and 2000 are single words without a number,
        // 3000 and 10000 take the plural, and 11000 and 100000 go back to the singular. The
        // millions below follow the same pattern.
        QTest::newRow("1000") << qint64(1000) << QStringLiteral(u"الف");
        QTest::newRow("2000") << qint64(2000) << QStringLiteral(u"الفان");
        QTest::newRow("3000") << qint64(3000) << QStringLiteral(u"ثلاثة آلاف");
        QTest::newRow("10000") << qint64(10000) << QStringLiteral(u"عشرة آلاف");
        QTest::newRow("11000") << qint64(11000) << QStringLiteral(u"احدى عشر الف");
        QTest::newRow("100000") << qint64(100000) << QStringLiteral(u"مائة الف");
        QTest::newRow("1001") << qint64(1001) << QStringLiteral(u"الف وواحد");
        QTest::newRow("1000000") << qint64(1000000) << QStringLiteral(u"مليون");
        QTest::newRow("2000000") << qint64(2000000) << QStringLiteral(u"مليونان");
        QTest::newRow("5000000") << qint64(5000000) << QStringLiteral(u"خمسة ملايين");
        QTest::newRow("11000000") << qint64(11000000) << QStringLiteral(u"احدى عشر مليون");
        QTest::newRow("1000000000") << qint64(1000000000) << QStringLiteral(u"مليار");
        // The word for a thousand million keeps one form: 3 takes the same as 1, unlike 3000 and
        // 5000000 above.
        QTest::newRow("3000000000") << qint64(3000000000) << QStringLiteral(u"ثلاثة مليار");
        // Twelve digits are the upper limit; refusals() checks that one more is too large. All
        // four groups are filled with 999, so the joining letter is needed between the groups as
        // well as inside them.
        QTest::newRow("largest") << qint64(999999999999)
            << QStringLiteral(u"تسعمائة وتسعة وتسعون مليار وتسعمائة وتسعة وتسعون مليون"
                              u" وتسعمائة وتسعة وتسعون الف وتسعمائة وتسعة وتسعون");
    }
    void numberWords()
    {
        QFETCH(qint64, number);
        QFETCH(QString, expected);
        // The column is signed but its rows hold no negative number, so the cast keeps the value.
        const words::WordsResult r = words::ArabicNumberWords(quint64(number));
        QVERIFY(r.ok());
        QCOMPARE(r.text, expected);
    }

    void amountWords_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("expected");
        // A zero amount gives the word alone after a leading blank, without currency or closing
        // phrase.
        QTest::newRow("zero") << "0.00" << "100" << "" << "" << QStringLiteral(u" صفر");
        QTest::newRow("fraction only") << "0.50" << "100" << "" << ""
                                       << QStringLiteral(u"خمسون فلس فقط لا غير");
        QTest::newRow("whole only") << "1.00" << "100" << "" << ""
                                    << QStringLiteral(u"واحد درهم فقط لا غير");
        // With both a whole part and a fraction the text ends in a blank; with just one of them it
        // doesn't.
        QTest::newRow("whole and fraction") << "2.25" << "100" << "" << ""
            << QStringLiteral(u"اثنان درهم وخمسة وعشرون فلس فقط لا غير ");
        // The base decides how many decimals count: with 1000, .250 is 250 fraction units; with
        // 100, as in the row above, .25 is 25.
        QTest::newRow("base 1000") << "1.250" << "1000" << "" << ""
            << QStringLiteral(u"واحد درهم ومئتان وخمسون فلس فقط لا غير ");
        QTest::newRow("empty base reads two decimals") << "1.25" << "" << "" << ""
            << QStringLiteral(u"واحد درهم وخمسة وعشرون فلس فقط لا غير ");
        QTest::newRow("figure with symbol and commas") << "$1,234.50" << "100" << "$" << ""
            << QStringLiteral(u"الف ومئتان واربعة وثلاثون درهم وخمسون فلس فقط لا غير ");
        // A given currency name is put straight after the number, so the caller has to bring the
        // blank, as ownFractionName() does.
        QTest::newRow("name without blank joins") << "1.00" << "100" << "" << QStringLiteral(u"دينار")
                                                  << QStringLiteral(u"واحددينار فقط لا غير");
        // More decimals than the base: rounded, the carry reaching the whole part.
        QTest::newRow("rounded into the whole") << "1.999" << "100" << "" << ""
                                                << QStringLiteral(u"اثنان درهم فقط لا غير");
        // The answers every word of the tables is checked by (the words
        // benchmark checks its timed pass against them too).
        for (const wordsanswers::WordsAnswer &a : wordsanswers::arabicAnswers)
            QTest::addRow("known %s", a.amount) << QString::fromLatin1(a.amount) << QStringLiteral("100") << QString()
                                                << QString() << QString::fromUtf16(a.words);
    }
    void amountWords()
    {
        QFETCH(QString, amount);
        QFETCH(QString, base);
        QFETCH(QString, symbol);
        QFETCH(QString, currency);
        QFETCH(QString, expected);
        const words::WordsResult r = words::ArabicAmountWords(amount, base, ArabicNames{symbol, currency, {}});
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.text, expected);
    }

    void ownFractionName()
    {
        // 3.005 with base 1000 is 3 whole and 5 fraction units, so the zeros after the point must
        // count as places.
        const ArabicNames names{{}, QStringLiteral(u" دينار"), QStringLiteral(u" فلس كويتي")};
        QCOMPARE(words::ArabicAmountWords(QStringLiteral("3.005"), QStringLiteral("1000"), names).text,
                 QStringLiteral(u"ثلاثة دينار وخمسة فلس كويتي فقط لا غير "));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<Refusal>("refusal");
        QTest::newRow("empty") << "" << Refusal::NotANumber;
        QTest::newRow("letters") << "abc" << Refusal::NotANumber;
        QTest::newRow("negative") << "-1.00" << Refusal::BelowZero;
        // One above 999999999999, the largest number that numberWords() expects to be written.
        QTest::newRow("13 digits") << "1000000000000.00" << Refusal::TooLarge;
    }
    void refusals()
    {
        QFETCH(QString, amount);
        QFETCH(Refusal, refusal);
        const words::WordsResult r = words::ArabicAmountWords(amount, QStringLiteral("100"));
        QCOMPARE(r.refusal, refusal);
        // A refusal must leave no text, so that part of an amount can't be taken for the whole.
        QVERIFY(r.text.isEmpty());
        // Doesn't depend on the row: ArabicNumberWords has to apply the limit itself, as it can be
        // called directly.
        QCOMPARE(words::ArabicNumberWords(1000000000000ULL).refusal, Refusal::TooLarge);
    }
};

VELLUMO_TEST(TstArabicWords)
#include "TstArabicWords.moc"
