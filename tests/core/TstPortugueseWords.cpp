/*
 * Checks the spelling of amounts in Portuguese against fixed answers, character for character,
 * blanks included. The data functions supply an amount as text with the currency's plural and
 * singular names, and the test functions pass them to words::PortugueseAmountWords(). One pair
 * covers amounts that yield words, the other those that are refused with a reason and no text.
 */
#include "TestRegistry.h"
#include "WordsAnswers.h"
#include "core/words/Portuguese.h"

#include <QTest>

using words::Refusal;

class TstPortugueseWords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void words_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("plural");
        QTest::addColumn<QString>("singular");
        QTest::addColumn<QString>("expected");
        const QString p = QStringLiteral("Euros");
        const QString s = QStringLiteral("Euro");
        // Zero is a valid amount with an empty text, so an empty text alone doesn't mean a
        // refusal.
        QTest::newRow("0") << "0" << p << s << "";
        // The singular name goes with a whole part of exactly 1, as here and in 1.01; 1000001 also
        // ends in "Um" but takes the plural.
        QTest::newRow("1") << "1" << p << s << "Um Euro";
        QTest::newRow("2") << "2" << p << s << "Dois Euros";
        QTest::newRow("21") << "21" << p << s << "Vinte e Um Euros";
        // A bare hundred is "Cem"; with anything after it in the group it becomes "Cento", as in
        // the next two rows.
        QTest::newRow("100") << "100" << p << s << "Cem Euros";
        QTest::newRow("101") << "101" << p << s << "Cento e Um Euros";
        QTest::newRow("110") << "110" << p << s << "Cento e Dez Euros";
        QTest::newRow("200") << "200" << p << s << "Duzentos Euros";
        // One thousand is written without "Um", and the blank before "Mil" stays. After a million
        // it follows the separator's own blank, which gives the two blanks in the 1001000 row.
        QTest::newRow("1000") << "1000" << p << s << " Mil Euros";
        QTest::newRow("1001") << "1001" << p << s << " Mil e Um Euros";
        // A last group of 100 or less is joined by "e", a larger one by a comma: compare 1100 with
        // 1234 and 1250.
        QTest::newRow("1100") << "1100" << p << s << " Mil e Cem Euros";
        QTest::newRow("1234") << "1234" << p << s << " Mil, Duzentos e Trinta e Quatro Euros";
        QTest::newRow("1250") << "1250" << p << s << " Mil, Duzentos e Cinquenta Euros";
        QTest::newRow("2000") << "2000" << p << s << "Dois Mil Euros";
        QTest::newRow("1000000") << "1000000" << p << s << QStringLiteral(u"Um Milhão Euros");
        QTest::newRow("1000001") << "1000001" << p << s << QStringLiteral(u"Um Milhão e Um Euros");
        QTest::newRow("1001000") << "1001000" << p << s << QStringLiteral(u"Um Milhão,  Mil Euros");
        QTest::newRow("1000100") << "1000100" << p << s << QStringLiteral(u"Um Milhão e Cem Euros");
        QTest::newRow("2500000") << "2500000" << p << s << QStringLiteral(u"Dois Milhões, Quinhentos Mil Euros");
        QTest::newRow("100000000") << "100000000" << p << s << QStringLiteral(u"Cem Milhão Euros");
        QTest::newRow("600") << "600" << p << s << "Seiscentos Euros";
        QTest::newRow("12.29") << "12.29" << p << s << QStringLiteral(u"Doze Euros e Vinte e Nove Cêntimos");
        // With no whole part, both the currency name and the joining "e" are dropped.
        QTest::newRow("0.50") << "0.50" << p << s << QStringLiteral(u"Cinquenta Cêntimos");
        QTest::newRow("1.01") << "1.01" << p << s << QStringLiteral(u"Um Euro e Um Cêntimo");
        // Rounding to hundredths comes before the split: 1.999 becomes 2.00, so the plural is used
        // and no hundredths are named.
        QTest::newRow("hundredths rounded into the whole") << "1.999" << p << s << "Dois Euros";
        // The largest amount accepted: six groups of three digits. One more is the refused
        // 1000000000000000000 in refusals_data().
        QTest::newRow("18 digits") << "999999999999999999" << p << s
            << QStringLiteral(u"Novecentos e Noventa e Nove Quatriliões, Novecentos e Noventa e Nove Triliões, "
                              u"Novecentos e Noventa e Nove Biliões, Novecentos e Noventa e Nove Milhões, "
                              u"Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove Euros");
        // An empty currency name still leaves the blank before it. With hundredths, that makes two
        // blanks before "e".
        QTest::newRow("empty names") << "21" << "" << "" << "Vinte e Um ";
        QTest::newRow("empty names, hundredths") << "1.01" << "" << ""
                                                 << QStringLiteral(u"Um  e Um Cêntimo");
        // The answers every word of the tables is checked by (the words
        // benchmark checks its timed pass against them too).
        for (const wordsanswers::WordsAnswer &a : wordsanswers::portugueseAnswers)
            QTest::addRow("known %s", a.amount) << QString::fromLatin1(a.amount) << QString() << QString()
                                                << QString::fromUtf16(a.words);
    }
    void words()
    {
        QFETCH(QString, value);
        QFETCH(QString, plural);
        QFETCH(QString, singular);
        QFETCH(QString, expected);
        const words::WordsResult r = words::PortugueseAmountWords(value, plural, singular);
        // Tested before the text, so that an unexpected refusal prints its reason and not just a
        // mismatch.
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.text, expected);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<Refusal>("refusal");
        QTest::newRow("negative") << "-5" << Refusal::BelowZero;
        // The whole part is 0 here, so the sign can't be found by looking at the whole part's
        // value alone.
        QTest::newRow("negative fraction") << "-0.50" << Refusal::BelowZero;
        QTest::newRow("letters") << "abc" << Refusal::NotANumber;
        QTest::newRow("19 digits") << "1000000000000000000" << Refusal::TooLarge;
    }
    void refusals()
    {
        QFETCH(QString, value);
        QFETCH(Refusal, refusal);
        const words::WordsResult r = words::PortugueseAmountWords(value, QString(), QString());
        QCOMPARE(r.refusal, refusal);
        // A refused amount must bring no text along that could be printed by mistake.
        QVERIFY(r.text.isEmpty());
    }
};

VELLUMO_TEST(TstPortugueseWords)
#include "TstPortugueseWords.moc"
