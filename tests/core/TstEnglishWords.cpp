/*
 * Checks how whole amounts written as digits are turned into English words. Qt Test runs
 * words_data() and refusals_data() first, then calls words() or refusals() once per row, with
 * QFETCH matching the columns by name. Accepted amounts go through both GetFigures() and
 * NumToWords(), which must give the same text; refused ones go through GetFigures(), which reports
 * the reason in its result.
 */
#include "TestRegistry.h"
#include "WordsAnswers.h"
#include "core/words/English.h"

#include <QTest>

using words::Refusal;

class TstEnglishWords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void words_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << "0" << " Zero ";
        QTest::newRow("05") << "05" << " Five ";
        QTest::newRow("10") << "10" << " Ten ";
        QTest::newRow("19") << "19" << " Nineteen ";
        QTest::newRow("20") << "20" << " Twenty ";
        QTest::newRow("99") << "99" << " Ninety Nine ";
        QTest::newRow("100") << "100" << " One Hundred ";
        QTest::newRow("105") << "105" << " One Hundred Five ";
        QTest::newRow("110") << "110" << " One Hundred Ten ";
        QTest::newRow("1000") << "1000" << " One Thousand ";
        QTest::newRow("1001") << "1001" << " One Thousand One ";
        QTest::newRow("1234") << "1234" << " One Thousand Two Hundred Thirty Four ";
        QTest::newRow("100000") << "100000" << " One Hundred Thousand ";
        QTest::newRow("1000001") << "1000001" << " One Million One ";
        QTest::newRow("20000000") << "20000000" << " Twenty Million ";
        QTest::newRow("12000000000") << "12000000000" << " Twelve Billion ";
        // The groups of three are 123, 456, 789 and 012; the last gives just Twelve, with no
        // hundred.
        QTest::newRow("123456789012") << "123456789012"
            << " One Hundred Twenty Three Billion Four Hundred Fifty Six Million Seven Hundred Eighty "
               "Nine Thousand Twelve ";
        QTest::newRow("1000000000000") << "1000000000000" << " One Trillion ";
        // The groups are 1, 000, 001, 000 and 000: an empty group must leave neither a number nor
        // its scale word.
        QTest::newRow("trillion and one million") << "1000001000000" << " One Trillion One Million ";
        QTest::newRow("15 digits") << "999999999999999"
            << " Nine Hundred Ninety Nine Trillion Nine Hundred Ninety Nine Billion Nine Hundred "
               "Ninety Nine Million Nine Hundred Ninety Nine Thousand Nine Hundred Ninety Nine ";
        QTest::newRow("blanks and trailing point") << " 12. " << " Twelve ";
        // Twenty characters long, yet accepted: the 15-digit limit counts after the leading zeros
        // are dropped.
        QTest::newRow("leading zeros past 15 chars") << "00000000000000000012" << " Twelve ";
        // The answers every word of the tables is checked by (the words
        // benchmark checks its timed pass against them too).
        for (const wordsanswers::WordsAnswer &a : wordsanswers::englishAnswers)
            QTest::addRow("known %s", a.amount) << QString::fromLatin1(a.amount) << QString::fromUtf16(a.words);
    }
    void words()
    {
        QFETCH(QString, digits);
        QFETCH(QString, expected);
        const words::WordsResult r = words::GetFigures(digits);
        // Checked before the text so that an unexpected refusal prints its own message.
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.text, expected);
        QCOMPARE(words::NumToWords(digits).text, expected);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<Refusal>("refusal");
        QTest::newRow("empty") << "" << Refusal::NotANumber;
        QTest::newRow("trailing letter") << "7x" << Refusal::NotANumber;
        // A bare trailing point passes in words_data(), but a digit after the point does not.
        QTest::newRow("not whole") << "12.5" << Refusal::NotANumber;
        QTest::newRow("negative") << "-5" << Refusal::BelowZero;
        // This is 10^15, one more than the largest accepted amount, 999999999999999.
        QTest::newRow("16 digits") << "1000000000000000" << Refusal::TooLarge;
    }
    void refusals()
    {
        QFETCH(QString, digits);
        QFETCH(Refusal, refusal);
        const words::WordsResult r = words::GetFigures(digits);
        QCOMPARE(r.refusal, refusal);
        QVERIFY(r.text.isEmpty());
        QVERIFY(!r.error.isEmpty());
    }
};

// Q_OBJECT stands in a .cpp here, so moc's code has to come in through the include below, after
// the class is complete.
VELLUMO_TEST(TstEnglishWords)
#include "TstEnglishWords.moc"
