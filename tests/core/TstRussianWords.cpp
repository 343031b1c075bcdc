/*
 * Holds the Russian wording of money amounts to fixed texts: the whole part in words with the
 * currency in the form its number demands, the fraction in digits with its own noun. The data
 * slots supply rows, and Qt Test runs words() or refusals() once for each. Rows written out here
 * cover the grammar and the rounding; the shared answers from WordsAnswers.h follow in the same
 * table. A refused amount must give its reason and no text.
 */
#include "TestRegistry.h"
#include "WordsAnswers.h"
#include "core/words/Russian.h"

#include <QTest>

using words::Refusal;

class TstRussianWords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void words_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        const QString rub = QStringLiteral(u"руб");
        // The last digit picks the noun's form: 1 takes рубль, 2 to 4 take рубля, 0 and 5 to 9
        // take рублей, so 21 ends like 1.
        QTest::newRow("1") << "1" << rub << 2 << QStringLiteral(u"Один рубль 00 копеек");
        QTest::newRow("2") << "2" << rub << 2 << QStringLiteral(u"Два рубля 00 копеек");
        QTest::newRow("5") << "5" << rub << 2 << QStringLiteral(u"Пять рублей 00 копеек");
        QTest::newRow("10") << "10" << rub << 2 << QStringLiteral(u"Десять рублей 00 копеек");
        // 11 to 14 take рублей whatever their last digit. The rule looks at the last two digits,
        // so 112 follows 12 and not 2.
        QTest::newRow("11") << "11" << rub << 2 << QStringLiteral(u"Одиннадцать рублей 00 копеек");
        QTest::newRow("14") << "14" << rub << 2 << QStringLiteral(u"Четырнадцать рублей 00 копеек");
        QTest::newRow("112") << "112" << rub << 2 << QStringLiteral(u"Сто двенадцать рублей 00 копеек");
        QTest::newRow("21") << "21" << rub << 2 << QStringLiteral(u"Двадцать один рубль 00 копеек");
        // Тысяча is feminine, hence одна and две where the rouble has один and два. The rouble
        // after a round thousand is рублей.
        QTest::newRow("1000") << "1000" << rub << 2 << QStringLiteral(u"Одна тысяча рублей 00 копеек");
        QTest::newRow("2000") << "2000" << rub << 2 << QStringLiteral(u"Две тысячи рублей 00 копеек");
        QTest::newRow("5000") << "5000" << rub << 2 << QStringLiteral(u"Пять тысяч рублей 00 копеек");
        QTest::newRow("10000") << "10000" << rub << 2 << QStringLiteral(u"Десять тысяч рублей 00 копеек");
        QTest::newRow("11000") << "11000" << rub << 2
                               << QStringLiteral(u"Одиннадцать тысяч рублей 00 копеек");
        QTest::newRow("21000") << "21000" << rub << 2
                               << QStringLiteral(u"Двадцать одна тысяча рублей 00 копеек");
        QTest::newRow("1000000") << "1000000" << rub << 2 << QStringLiteral(u"Один миллион рублей 00 копеек");
        QTest::newRow("10000000") << "10000000" << rub << 2
                                  << QStringLiteral(u"Десять миллионов рублей 00 копеек");
        QTest::newRow("1000000000") << "1000000000" << rub << 2
                                    << QStringLiteral(u"Один миллиард рублей 00 копеек");
        QTest::newRow("12000000000") << "12000000000" << rub << 2
                                     << QStringLiteral(u"Двенадцать миллиардов рублей 00 копеек");
        // The groups agree separately: 1 gives одна тысяча, 234 ends in 4 and gives рубля, 56 ends
        // in 6 and gives копеек.
        QTest::newRow("1234.56") << "1234.56" << rub << 2
            << QStringLiteral(u"Одна тысяча двести тридцать четыре рубля 56 копеек");
        // A whole part of zero has no word of its own: the text starts with the capitalised noun,
        // while the fraction keeps its two digits.
        QTest::newRow("0") << "0" << rub << 2 << QStringLiteral(u"Рублей 00 копеек");
        QTest::newRow("0.01") << "0.01" << rub << 2 << QStringLiteral(u"Рублей 01 копейка");
        QTest::newRow("0.11") << "0.11" << rub << 2 << QStringLiteral(u"Рублей 11 копеек");
        QTest::newRow("0.22") << "0.22" << rub << 2 << QStringLiteral(u"Рублей 22 копейки");
        QTest::newRow("Рубли") << "5" << QStringLiteral(u"Рубли") << 2 << QStringLiteral(u"Пять рублей 00 копеек");
        QTest::newRow("РУБ.") << "5" << QStringLiteral(u"РУБ.") << 2 << QStringLiteral(u"Пять рублей 00 копеек");
        QTest::newRow("rouble before dollar") << "5" << QStringLiteral(u"дол руб") << 2
                                              << QStringLiteral(u"Пять рублей 00 копеек");
        QTest::newRow("dollar") << "3.21" << QStringLiteral(u"доллар") << 2
                                << QStringLiteral(u"Три доллара 21 цент");
        // Евро does not decline, but its cents do.
        QTest::newRow("euro") << "3.02" << QStringLiteral(u"евро") << 2 << QStringLiteral(u"Три евро 02 цента");
        QTest::newRow("hryvnia") << "5.21" << QStringLiteral(u"гривна") << 2
                                 << QStringLiteral(u"Пять гривен 21 копейка");
        // A currency outside the known ones is copied as given and not declined; its fraction is
        // named as hundredths, 21 taking the singular сотая.
        QTest::newRow("other currency") << "5.21" << QStringLiteral(u"тенге") << 2
                                        << QStringLiteral(u"Пять тенге 21 сотая");
        QTest::newRow("other currency keeps case") << "5.21" << "TENGE" << 2
                                                   << QStringLiteral(u"Пять TENGE 21 сотая");
        QTest::newRow("no currency") << "25" << "" << 2 << QStringLiteral(u"Двадцать пять  00 ");
        QTest::newRow("three decimals in hundredths") << "12.344" << rub << 2
            << QStringLiteral(u"Двенадцать рублей 34 копейки");
        // A tie goes to the even digit: 12.345 lies halfway between 34 and 35 hundredths and gives
        // 34.
        QTest::newRow("half to even") << "12.345" << rub << 2
            << QStringLiteral(u"Двенадцать рублей 34 копейки");
        // 99.5 hundredths is a tie that goes to the even 100, which carries into the roubles.
        QTest::newRow("hundredths carry") << "0.995" << rub << 2 << QStringLiteral(u"Один рубль 00 копеек");
        // Accounts of three decimals.
        QTest::newRow("thousandths") << "12.344" << rub << 3 << QStringLiteral(u"Двенадцать рублей 344 копейки");
        QTest::newRow("thousandths one") << "1.001" << rub << 3 << QStringLiteral(u"Один рубль 001 копейка");
        // The teen rule also reads the last two of three digits: 011 gives копеек, while 101 below
        // gives копейка.
        QTest::newRow("thousandths teen") << "1.011" << rub << 3 << QStringLiteral(u"Один рубль 011 копеек");
        QTest::newRow("thousandths 101") << "1.101" << rub << 3 << QStringLiteral(u"Один рубль 101 копейка");
        QTest::newRow("thousandths carry") << "1.9996" << rub << 3 << QStringLiteral(u"Два рубля 000 копеек");
        QTest::newRow("thousandths other currency") << "5.2" << QStringLiteral(u"тенге") << 3
            << QStringLiteral(u"Пять тенге 200 тысячных");
        // The answers every word of the tables is checked by (the words
        // benchmark checks its timed pass against them too).
        for (const wordsanswers::WordsAnswer &a : wordsanswers::russianAnswers) {
            // An empty name in the table means roubles here, unlike the row without a currency
            // above.
            const QString name = QString::fromUtf16(a.name);
            QTest::addRow("known %s %s", a.amount, qPrintable(name))
                << QString::fromLatin1(a.amount) << (name.isEmpty() ? rub : name) << a.decimals
                << QString::fromUtf16(a.words);
        }
    }
    void words()
    {
        QFETCH(QString, amount);
        QFETCH(QString, currency);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        const words::WordsResult r = words::RussianAmountWords(amount, currency, decimals);
        // Checked first, so that a refusal shows its message and not just a text mismatch.
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.text, expected);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<Refusal>("refusal");
        QTest::newRow("negative") << "-1" << Refusal::BelowZero;
        QTest::newRow("letters") << "abc" << Refusal::NotANumber;
        QTest::newRow("13 digits") << "1000000000000" << Refusal::TooLarge;
        // Only 12 digits before the point as written, but rounding carries it to 1000000000000, so
        // the limit has to hold for the rounded amount.
        QTest::newRow("carry to 13 digits") << "999999999999.999" << Refusal::TooLarge;
    }
    void refusals()
    {
        QFETCH(QString, amount);
        QFETCH(Refusal, refusal);
        const words::WordsResult r = words::RussianAmountWords(amount, QStringLiteral(u"руб"));
        QCOMPARE(r.refusal, refusal);
        QVERIFY(r.text.isEmpty());
    }
};

VELLUMO_TEST(TstRussianWords)
#include "TstRussianWords.moc"
