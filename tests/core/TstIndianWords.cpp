/*
 * Pins down the exact wording of rupee amounts, the refusals for amounts that get no words, and
 * the small helpers that word one or two digits. Qt Test calls a slot ending in _data first, then
 * runs the slot of the same name once per row, where QFETCH reads the columns by name. Texts are
 * compared exactly, so the doubled and trailing blanks in the expected strings are part of what
 * callers get and must not be tidied.
 */
#include "TestRegistry.h"
#include "WordsAnswers.h"
#include "core/words/Indian.h"

#include <QTest>

using words::Refusal;

class TstIndianWords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rupees_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1234.50") << "1234.50"
                                 << "Rupees One Thousand Two Hundred Thirty Four  and Fifty  Paisas Only";
        // An amount of exactly one puts the number first and uses the singular: "One Rupee", where
        // two gives "Rupees Two". Paisas follow the same rule in the next row.
        QTest::newRow("1") << "1" << "One Rupee Only";
        QTest::newRow("1.01") << "1.01" << "One Rupee and One Paisa Only";
        QTest::newRow("2.05") << "2.05" << "Rupees Two  and Five Paisas Only";
        QTest::newRow("0") << "0" << "Rupees Zero  Only";
        QTest::newRow("0.50") << "0.50" << "Rupees Zero  and Fifty  Paisas Only";
        // A single decimal digit counts tens of paisas, so 0.5 reads as fifty, not five.
        QTest::newRow("0.5") << "0.5" << "Rupees Zero  and Fifty  Paisas Only";
        QTest::newRow("10") << "10" << "Rupees Ten  Only";
        QTest::newRow("11") << "11" << "Rupees Eleven  Only";
        QTest::newRow("20") << "20" << "Rupees Twenty  Only";
        QTest::newRow("90 spelt right") << "90" << "Rupees Ninety  Only";
        QTest::newRow("100") << "100" << "Rupees One Hundred  Only";
        // "And" stands before a lone unit digit that follows larger words: 101 has it, 110 does
        // not. The row for 105000 shows the same inside the thousands, with "And Five Thousand".
        QTest::newRow("101") << "101" << "Rupees One Hundred And One  Only";
        QTest::newRow("110") << "110" << "Rupees One Hundred Ten  Only";
        QTest::newRow("1001") << "1001" << "Rupees One Thousand And One  Only";
        QTest::newRow("11001") << "11001" << "Rupees Eleven Thousand And One  Only";
        QTest::newRow("20000") << "20000" << "Rupees Twenty Thousand  Only";
        QTest::newRow("1,00,000") << "100000" << "Rupees One Lakh  Only";
        QTest::newRow("1,05,000") << "105000" << "Rupees One Lakh And Five Thousand  Only";
        QTest::newRow("10,00,000") << "1000000" << "Rupees Ten Lakh  Only";
        QTest::newRow("1,00,00,000") << "10000000" << "Rupees One Crore  Only";
        // The digits group as 12 crore, 34 lakh, 56 thousand and 789, by twos above the last
        // three.
        QTest::newRow("12,34,56,789") << "123456789"
            << "Rupees Twelve Crore Thirty Four Lakh Fifty Six Thousand Seven Hundred Eighty Nine  Only";
        // The crore count may itself pass two digits: 1000000000 is 100 crore.
        QTest::newRow("1,00,00,00,000") << "1000000000" << "Rupees One Hundred Crore  Only";
        // Further decimals are cut off: 1.349 gives 34 paisas, where rounding would give 35.
        QTest::newRow("decimals unrounded") << "1.349" << "One Rupee and Thirty Four Paisas Only";
        QTest::newRow("decimals 00") << "5.00" << "Rupees Five  Only";
        // The answers every word of the tables is checked by (the words
        // benchmark checks its timed pass against them too).
        for (const wordsanswers::WordsAnswer &a : wordsanswers::indianAnswers)
            QTest::addRow("known %s", a.amount) << QString::fromLatin1(a.amount) << QString::fromUtf16(a.words);
    }
    void rupees()
    {
        QFETCH(QString, amount);
        QFETCH(QString, expected);
        const words::WordsResult r = words::RupeesInWords(amount);
        // Checked before the text, so that an unexpected refusal shows its own error message.
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.text, expected);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<Refusal>("refusal");
        QTest::newRow("negative") << "-1" << Refusal::BelowZero;
        QTest::newRow("letters") << "x" << Refusal::NotANumber;
        QTest::newRow("16 digits") << "1000000000000000" << Refusal::TooLarge;
    }
    void refusals()
    {
        QFETCH(QString, amount);
        QFETCH(Refusal, refusal);
        const words::WordsResult r = words::RupeesInWords(amount);
        QCOMPARE(r.refusal, refusal);
        // A refusal carries an error and no words, so no partial text can be taken for an answer.
        QVERIFY(r.text.isEmpty());
        QVERIFY(!r.error.isEmpty());
    }

    void twoDigits_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("expected");
        QTest::newRow("05") << "05" << "Five";
        QTest::newRow("10") << "10" << "Ten";
        QTest::newRow("13") << "13" << "Thirteen";
        // Round tens keep a trailing blank, which is why amounts read "Fifty  Paisas" with two
        // blanks but "Five Paisas" with one.
        QTest::newRow("50") << "50" << "Fifty ";
        QTest::newRow("99") << "99" << "Ninety Nine";
        QTest::newRow("00") << "00" << "";
    }
    void twoDigits()
    {
        QFETCH(QString, digits);
        QFETCH(QString, expected);
        QCOMPARE(words::TwoDigitWords(digits), expected);
    }

    void digitWord()
    {
        QCOMPARE(words::DigitWord(QStringLiteral("7")), QStringLiteral("Seven"));
        // Zero, more than one digit and a letter all give empty text; QCOMPARE treats null and
        // empty strings as equal.
        QCOMPARE(words::DigitWord(QStringLiteral("0")), QString());
        QCOMPARE(words::DigitWord(QStringLiteral("10")), QString());
        QCOMPARE(words::DigitWord(QStringLiteral("x")), QString());
    }
};

VELLUMO_TEST(TstIndianWords)
#include "TstIndianWords.moc"
