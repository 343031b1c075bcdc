/*
 * Checks the Spanish number wording, both as the finished amount text and as the pieces it is
 * joined from. The tables pair an amount string with either its exact words or the kind of
 * refusal, and the slot that shares a table's name runs once per row. Comparisons are exact, so
 * runs of blanks inside and behind the words are part of the expected result. Tidying the blanks
 * in the wording code would therefore fail rows here even where the words stay right.
 */
#include "TestRegistry.h"
#include "WordsAnswers.h"
#include "core/words/Spanish.h"

#include <QTest>

using words::Refusal;

class TstSpanishWords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Besides the rows written out here, the loop at the end adds one per entry of the shared
    // answer list. Its amounts are read as Latin-1 and its words as UTF-16, both without a length,
    // so those strings must end in a zero.
    void words_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("expected");
        // An empty currency name, as the callers pass it.
        QTest::newRow("0") << "0" << "Cero   ";
        // The fraction is dropped, not rounded or worded: 0.50 gives the same text as 0.
        QTest::newRow("0.50") << "0.50" << "Cero   ";
        QTest::newRow("1") << "1" << "Un   ";
        QTest::newRow("16") << "16" << "Dieciseis   ";
        QTest::newRow("21") << "21" << "Veintiun   ";
        QTest::newRow("45") << "45" << "Cuarenta y Cinco   ";
        QTest::newRow("100") << "100" << "Cien   ";
        QTest::newRow("101") << "101" << "Ciento Un   ";
        // Four blanks, one more than after 101: the tens part is empty but the blank in front of
        // it stays.
        QTest::newRow("200") << "200" << "Doscientos    ";
        QTest::newRow("600 spelt right") << "600" << "Seiscientos    ";
        QTest::newRow("1000") << "1000" << "Mil     ";
        QTest::newRow("1001") << "1001" << "Mil  Un   ";
        QTest::newRow("1100") << "1100" << "Mil Cien    ";
        QTest::newRow("2500") << "2500" << "Dos Mil Quinientos    ";
        QTest::newRow("100000") << "100000" << "Cien Mil     ";
        QTest::newRow("200000") << "200000" << "Doscientos  Mil     ";
        QTest::newRow("250000") << "250000" << "Doscientos Cincuenta Mil     ";
        // The seven blanks add up from the joins: one before the thousands part, which is itself a
        // single blank here, one each before the empty hundreds, tens and currency name, and two
        // at the end.
        QTest::newRow("1000000") << "1000000" << QStringLiteral(u"Un Millón       ");
        // A lone thousand is "Mil", but behind millions it is " Un Mil" with its own leading
        // blank, hence the two blanks in the middle.
        QTest::newRow("1001000") << "1001000" << QStringLiteral(u"Un Millón  Un Mil     ");
        QTest::newRow("1500000") << "1500000" << QStringLiteral(u"Un Millón Quinientos  Mil     ");
        QTest::newRow("21000000") << "21000000" << "Veintiun Millones       ";
        QTest::newRow("100000000") << "100000000" << "Cien Millones       ";
        QTest::newRow("123456789") << "123456789"
            << "Ciento Veintitres Millones Cuatrocientos Cincuenta y Seis Mil Setecientos Ochenta y Nueve   ";
        QTest::newRow("largest, fraction not counted") << "999999999.99"
            << "Novecientos Noventa y Nueve Millones Novecientos Noventa y Nueve Mil Novecientos "
               "Noventa y Nueve   ";
        // The answers every word of the tables is checked by (the words
        // benchmark checks its timed pass against them too).
        for (const wordsanswers::WordsAnswer &a : wordsanswers::spanishAnswers)
            QTest::addRow("known %s", a.amount) << QString::fromLatin1(a.amount) << QString::fromUtf16(a.words);
    }
    // The check on ok() comes first so that an amount refused by mistake reports its error text
    // instead of a bare mismatch with an empty string.
    void words()
    {
        QFETCH(QString, amount);
        QFETCH(QString, expected);
        const words::WordsResult r = words::SpanishAmountWords(amount, QString());
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.text, expected);
    }

    // Shows where the currency name goes: one blank before it and two after. With an empty name
    // those run together into the three blanks seen behind "Veintiun" in the table above.
    void currencyName()
    {
        QCOMPARE(words::SpanishAmountWords(QStringLiteral("21"), QStringLiteral("Pesos")).text,
                 QStringLiteral("Veintiun Pesos  "));
    }

    // The helpers take a whole amount and pick out their own digits, so callers need not cut it
    // first: SpanishTens(1234) words the 34, and SpanishHundreds(1100) words the 100 and leaves
    // out the thousand.
    void parts()
    {
        QCOMPARE(words::BuildSpanishTable()[23], QStringLiteral("Veintitres"));
        QCOMPARE(words::BuildSpanishTable()[91], QStringLiteral("Noventa y Un"));
        QCOMPARE(words::SpanishHundreds(100), QStringLiteral("Cien"));
        QCOMPARE(words::SpanishHundreds(1100), QStringLiteral("Cien"));
        QCOMPARE(words::SpanishHundreds(250), QStringLiteral("Doscientos"));
        QCOMPARE(words::SpanishTens(1234), QStringLiteral("Treinta y Cuatro"));
        QCOMPARE(words::SpanishThousands(1001000), QStringLiteral(" Un Mil"));
        QCOMPARE(words::SpanishThousands(1100000), QStringLiteral("Cien  Mil"));
        // No thousands in 5000000 still gives one blank, not an empty string; the blanks behind
        // round millions depend on it.
        QCOMPARE(words::SpanishThousands(5000000), QStringLiteral(" "));
        QCOMPARE(words::SpanishMillions(1000000), QStringLiteral(u"Un Millón"));
        QCOMPARE(words::SpanishMillions(300000000), QStringLiteral("Trescientos  Millones"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<Refusal>("refusal");
        QTest::addColumn<QString>("message");
        const QString large = QStringLiteral("La cantidad es muy grande (>999999999.xx)");
        QTest::newRow("1000000000") << "1000000000" << Refusal::TooLarge << large;
        // This value, 10 to the power 19, is beyond a signed 64-bit integer, so the size limit has
        // to hold for input that such a type cannot carry.
        QTest::newRow("20 digits") << "10000000000000000000" << Refusal::TooLarge << large;
        // An empty message means that the error text is left unchecked for the row, not that it
        // must be empty.
        QTest::newRow("negative") << "-1" << Refusal::BelowZero << QString();
        QTest::newRow("letters") << "abc" << Refusal::NotANumber << QString();
    }
    void refusals()
    {
        QFETCH(QString, amount);
        QFETCH(Refusal, refusal);
        QFETCH(QString, message);
        // A refusal must leave the text empty, so no partly built wording reaches a caller that
        // looks at the text alone.
        const words::WordsResult r = words::SpanishAmountWords(amount, QString());
        QCOMPARE(r.refusal, refusal);
        QVERIFY(r.text.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(r.error, message);
    }
};

// The .moc include has to stay below the class: Q_OBJECT in a .cpp file needs its generated code
// compiled into this same unit, after the full class definition.
VELLUMO_TEST(TstSpanishWords)
#include "TstSpanishWords.moc"
