/*
 * Checks the French and German wording of amounts, from the number as text to the finished words.
 * Qt Test runs each _data slot first and then its partner once per row, so the tables hold the
 * cases and the short slots make the calls. Hand-written rows pin down spacing, cents and zero,
 * and shared answer tables add the known rows. Amounts that cannot be worded are checked apart, by
 * the refusal they give.
 */
#include "TestRegistry.h"
#include "WordsAnswers.h"
#include "core/words/FrenchGerman.h"

#include <QTest>

using words::Refusal;

class TstFrenchGermanWords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void french_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expected");
        // Empty text is accepted like zero: the result is ok and holds no words.
        QTest::newRow("empty") << "" << "";
        QTest::newRow("0") << "0" << "";
        // Two spaces close the whole part when its last three digits give words, but one when they
        // are zero, as in "Un Mille ". The comparison is exact, so a change in trailing spaces
        // fails.
        QTest::newRow("5") << "5" << "Cinq  ";
        QTest::newRow("15") << "15" << "Quinze  ";
        QTest::newRow("17") << "17" << "Dix-sept  ";
        // Tens and units stand side by side with no "et" between them; 71 is likewise built from
        // 70 and 1.
        QTest::newRow("21") << "21" << "Vingt Un  ";
        QTest::newRow("70") << "70" << "Soixante-dix  ";
        QTest::newRow("71") << "71" << "Soixante-dix Un  ";
        QTest::newRow("80") << "80" << "Quatre-vingts  ";
        QTest::newRow("99") << "99" << "Quatre-vingt-dix Neuf  ";
        QTest::newRow("100") << "100" << "Un Cent  ";
        QTest::newRow("200") << "200" << "Deux Cent  ";
        QTest::newRow("1000") << "1000" << "Un Mille ";
        QTest::newRow("1001") << "1001" << "Un Mille Un  ";
        QTest::newRow("1000000") << "1000000" << "Un Million ";
        QTest::newRow("2000000000") << "2000000000" << "Deux Milliard ";
        // The digits are worded in groups of three: 1, 250 and 300 give Un Million, Deux Cent
        // Cinquante Mille and Trois Cent.
        QTest::newRow("1250300") << "1250300" << "Un Million Deux Cent Cinquante Mille Trois Cent  ";
        QTest::newRow("12000000") << "12000000" << "Douze Million ";
        QTest::newRow("largest") << "999999999999"
            << "Neuf Cent Quatre-vingt-dix Neuf Milliard Neuf Cent Quatre-vingt-dix Neuf Million "
               "Neuf Cent Quatre-vingt-dix Neuf Mille Neuf Cent Quatre-vingt-dix Neuf  ";
        // .05 is worded as 5 cents. Without a whole part the And goes too, and .00 adds nothing.
        QTest::newRow("12.05") << "12.05" << "Douze  And Cinq Cents ";
        QTest::newRow("0.50") << "0.50" << "Cinquante Cents ";
        QTest::newRow("12.00") << "12.00" << "Douze  ";
        // The answers every word of the tables is checked by (the words
        // benchmark checks its timed pass against them too).
        for (const wordsanswers::WordsAnswer &a : wordsanswers::frenchAnswers)
            QTest::addRow("known %s", a.amount) << QString::fromLatin1(a.amount) << QString::fromUtf16(a.words);
    }
    void french()
    {
        QFETCH(QString, number);
        QFETCH(QString, expected);
        const words::WordsResult r = words::FrenchAmountWords(number);
        // A failed check leaves the slot at once, so a refused amount shows its error text rather
        // than a mismatch of words.
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.text, expected);
    }

    void german_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << "0" << "";
        QTest::newRow("5") << "5" << QStringLiteral(u"Fünf  ");
        QTest::newRow("17") << "17" << "Siebzehn  ";
        QTest::newRow("21") << "21" << "Zwanzig Eins  ";
        QTest::newRow("100") << "100" << "Eins Hundert  ";
        QTest::newRow("1000") << "1000" << "Eins Tausend ";
        QTest::newRow("2000000000") << "2000000000" << "Zwei Milliarde ";
        QTest::newRow("12000000") << "12000000" << QStringLiteral(u"Zwölf Million ");
        QTest::newRow("30000") << "30000" << QStringLiteral(u"Dreißig Tausend ");
        QTest::newRow("12.05") << "12.05" << QStringLiteral(u"Zwölf  And Fünf Cents ");
        // The answers every word of the tables is checked by (the words
        // benchmark checks its timed pass against them too).
        for (const wordsanswers::WordsAnswer &a : wordsanswers::germanAnswers)
            QTest::addRow("known %s", a.amount) << QString::fromLatin1(a.amount) << QString::fromUtf16(a.words);
    }
    void german()
    {
        QFETCH(QString, number);
        QFETCH(QString, expected);
        const words::WordsResult r = words::GermanAmountWords(number);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.text, expected);
    }

    // Single words come in lower case with one trailing space, unlike the capitalised amounts. A
    // number that needs two words, such as 25, gives empty text.
    void numberWord()
    {
        QCOMPARE(words::FrenchNumberWord(QStringLiteral("17")), QStringLiteral("dix-sept "));
        QCOMPARE(words::FrenchNumberWord(QStringLiteral("80")), QStringLiteral("quatre-vingts "));
        QCOMPARE(words::FrenchNumberWord(QStringLiteral("25")), QString());
        QCOMPARE(words::FrenchNumberWord(QStringLiteral("0")), QString());
        QCOMPARE(words::GermanNumberWord(QStringLiteral("30")), QStringLiteral(u"dreißig "));
        QCOMPARE(words::GermanNumberWord(QStringLiteral("x")), QString());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<Refusal>("refusal");
        QTest::newRow("letters") << "abc" << Refusal::NotANumber;
        QTest::newRow("negative") << "-5" << Refusal::BelowZero;
        QTest::newRow("13 digits") << "1000000000000" << Refusal::TooLarge;
        // Rounding to cents lifts .995 to a full unit, which makes 1000000000000, the amount
        // refused in the row above.
        QTest::newRow("rounds to 13 digits") << "999999999999.995" << Refusal::TooLarge;
    }
    // Both languages must refuse the same input for the same reason, so one table serves both.
    void refusals()
    {
        QFETCH(QString, number);
        QFETCH(Refusal, refusal);
        QCOMPARE(words::FrenchAmountWords(number).refusal, refusal);
        QCOMPARE(words::GermanAmountWords(number).refusal, refusal);
    }
};

VELLUMO_TEST(TstFrenchGermanWords)
#include "TstFrenchGermanWords.moc"
