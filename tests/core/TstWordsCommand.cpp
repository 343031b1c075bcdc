/*
 * Checks the command that turns a typed amount into the figure, one or two lines of words and the
 * cheque number. english() gives a complete account, withChanges() alters it by the pairs of a
 * data row, and the test adds the amount and calls wordsCommand(). All widths are measured at 100
 * twips a character, so a limit can be read as a count of characters. Besides the texts
 * themselves, the tests hold that a refusal gives no output at all and that the command can be run
 * again on its own figure.
 */
#include "TestRegistry.h"
#include "core/entry/WordsCommand.h"

#include <QTest>

using namespace entry;

namespace {

// Every character measures 100 twips; words line 1 holds 100 characters.
const FixedWidthMeasurer perChar(100);

WordsInput english()
{
    WordsInput in;
    in.language = langEnglish;
    in.symbol = QStringLiteral("$");
    in.fractionBase = QStringLiteral("100");
    in.fractionName = QStringLiteral("Cents");
    in.currencyName = QStringLiteral("Dollars");
    in.style = QStringLiteral("E");
    in.russianStem = QStringLiteral(u"руб");
    in.wordsMeasurer = &perChar;
    in.wordsWidth = 10000;
    in.nextChequeNo = 124;
    return in;
}

// A row's changes to the English account above, as "field=value" pairs.
WordsInput withChanges(const QStringList &changes)
{
    WordsInput in = english();
    for (const QString &c : changes) {
        const QString key = c.section(u'=', 0, 0);
        // Takes everything after the first "=", so "symbol=" gives an empty value and removes the
        // symbol.
        const QString value = c.section(u'=', 1);
        // A key that none of the branches knows ends the run through qFatal. Otherwise a misspelt
        // row would quietly test the unchanged account.
        if (key == "lang")
            in.language = value;
        else if (key == "base")
            in.fractionBase = value;
        else if (key == "fraction")
            in.fractionName = value;
        else if (key == "currency")
            in.currencyName = value;
        else if (key == "symbol")
            in.symbol = value;
        else if (key == "caps")
            in.caps = value.toInt();
        else if (key == "block")
            in.block = value;
        else if (key == "style")
            in.style = value;
        else if (key == "width")
            in.wordsWidth = value.toDouble();
        else if (key == "width2") {
            in.words2Measurer = &perChar;
            in.words2Width = value.toDouble();
        } else if (key == "figurebox") {
            in.amountMeasurer = &perChar;
            in.amountWidth = value.toDouble();
        }
        else if (key == "next")
            in.nextChequeNo = value.toLongLong();
        else
            qFatal("unknown change %s", qPrintable(key));
    }
    return in;
}

} // namespace

class TstWordsCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A row names only what differs from the English account. The texts are compared whole, so the
    // doubled blanks, the stars and the blank at the end are part of what is fixed here.
    void command_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("words1");
        QTest::addColumn<QString>("words2");
        QTest::addColumn<QString>("number");

        // The next number 124 is written with at least six digits.
        const QString n124 = QStringLiteral("000124");
        const QString w1234 = QStringLiteral("Dollars One Thousand Two Hundred Thirty Four");
        QTest::newRow("fraction: two blanks after and")
            << QStringList() << "1234.5" << "$1,234.50"
            << w1234 + " and  Fifty Cents Only ******* " << "" << n124;
        QTest::newRow("commas typed") << QStringList() << "1,234" << "$1,234.00"
                                      << w1234 + " Only ******* " << "" << n124;
        QTest::newRow("symbol typed") << QStringList() << "$1234.5" << "$1,234.50"
                                      << w1234 + " and  Fifty Cents Only ******* " << "" << n124;
        QTest::newRow("below one") << QStringList() << "0.5" << "$0.50"
                                   << "Dollars Zero and  Fifty Cents Only ******* " << "" << n124;
        QTest::newRow("999.99 has no comma")
            << QStringList() << "999.99" << "$999.99"
            << "Dollars Nine Hundred Ninety Nine and  Ninety Nine Cents Only ******* " << "" << n124;
        QTest::newRow("1000 has a comma") << QStringList() << "1000" << "$1,000.00"
                                          << "Dollars One Thousand Only ******* " << "" << n124;
        // A double holds 2.005 as slightly less than that and would round to 2.00, so this row
        // fails if the amount is rounded as a plain double.
        QTest::newRow("rounded half away from zero") << QStringList() << "2.005" << "$2.01"
                                                     << "Dollars Two and  One Cents Only ******* " << "" << n124;
        // Base 1000 means three decimals: 1.5 is written 1.500, and the fraction is read as 500
        // parts. Only this case, base 1000 with a fraction, joins the stars to "Only"; the whole
        // amount in the next row keeps the blank.
        QTest::newRow("base 1000: no blank before the stars")
            << QStringList{"base=1000", "fraction=Fils", "currency=Dinars"} << "1.5" << "$1.500"
            << "Dinars One and  Five Hundred Fils Only******* " << "" << n124;
        QTest::newRow("base 1000 whole") << QStringList{"base=1000", "currency=Dinars"} << "7" << "$7.000"
                                         << "Dinars Seven Only ******* " << "" << n124;
        // The fraction names "Automatic" and "00/100" are not written out as they stand; both give
        // Fils, at base 100 too.
        QTest::newRow("Automatic is Fils") << QStringList{"fraction=Automatic"} << "3.25" << "$3.25"
                                           << "Dollars Three and  Twenty Five Fils Only ******* " << "" << n124;
        QTest::newRow("00/100 is Fils") << QStringList{"fraction=00/100"} << "3.25" << "$3.25"
                                        << "Dollars Three and  Twenty Five Fils Only ******* " << "" << n124;
        QTest::newRow("capitals") << QStringList{"caps=1"} << "1234" << "$1,234.00"
                                  << "DOLLARS ONE THOUSAND TWO HUNDRED THIRTY FOUR ONLY ******* " << "" << n124;
        // Block repeats the symbol after the figure and leaves out decimals that are all zero.
        // With a fraction, as in the next row, the decimals stay.
        QTest::newRow("block, whole") << QStringList{"block=1"} << "1234" << "$1,234$"
                                      << w1234 + " Only ******* " << "" << n124;
        QTest::newRow("block, fraction") << QStringList{"block=1"} << "1234.5" << "$1,234.50$"
                                         << w1234 + " and  Fifty Cents Only ******* " << "" << n124;
        QTest::newRow("block, base 1000") << QStringList{"block=1", "base=1000"} << "1234" << "$1,234$"
                                          << w1234 + " Only ******* " << "" << n124;
        // Style A leaves out the thousands commas that style E writes; the words are the same for
        // both.
        QTest::newRow("style A") << QStringList{"style=A"} << "1234.5" << "$1234.50"
                                 << w1234 + " and  Fifty Cents Only ******* " << "" << n124;
        QTest::newRow("style A with block") << QStringList{"style=A", "block=1"} << "1234" << "$1234$"
                                            << w1234 + " Only ******* " << "" << n124;
        QTest::newRow("no symbol") << QStringList{"symbol="} << "1234" << "1,234.00"
                                   << w1234 + " Only ******* " << "" << n124;
        // The blank that follows the currency name is written even when the name is empty, so the
        // words start with it.
        QTest::newRow("no currency name keeps the leading blank")
            << QStringList{"currency="} << "5" << "$5.00" << " Five Only ******* " << "" << n124;
        // 45 characters on line 1: the rest of the words goes to line 2,
        // between blanks; line 2 is measured at its own width, its leading
        // blank included (30 characters here).
        QTest::newRow("two lines") << QStringList{"width=4500"} << "1234.5" << "$1,234.50"
                                   << "Dollars One Thousand Two Hundred Thirty Four " << " and  Fifty Cents Only ******* "
                                   << n124;
        // 3000 twips hold 30 characters. The text has 31 with its last blank, so that blank does
        // not count against the width, while the leading one does.
        QTest::newRow("line 2 just wide enough") << QStringList{"width=4500", "width2=3000"} << "1234.5" << "$1,234.50"
                                                 << "Dollars One Thousand Two Hundred Thirty Four "
                                                 << " and  Fifty Cents Only ******* " << n124;
        // "$1,234.50" is nine characters, exactly 900 twips. A text as wide as its box still fits.
        QTest::newRow("figure just fits its box") << QStringList{"figurebox=900"} << "1234.5" << "$1,234.50"
                                                  << w1234 + " and  Fifty Cents Only ******* " << "" << n124;
        // Six digits is the least, not the most: a seventh digit is kept and nothing is cut.
        QTest::newRow("numbers past 999999 keep their digits")
            << QStringList{"next=1000000"} << "1" << "$1.00" << "Dollars One Only ******* " << "" << "1000000";

        // In French the currency name is joined to the words without a blank, and the fraction is
        // written in digits over its base, filled to the width of the decimals: 05/100.
        QTest::newRow("French fraction") << QStringList{"lang=French"} << "12.05" << "$12.05"
                                         << "DollarsDouze  -05/100 ******* " << "" << n124;
        QTest::newRow("French whole") << QStringList{"lang=French"} << "12" << "$12.00"
                                      << "DollarsDouze  ******* " << "" << n124;
        QTest::newRow("French capitals") << QStringList{"lang=French", "caps=1"} << "12" << "$12.00"
                                         << "DOLLARSDOUZE  ******* " << "" << n124;
        QTest::newRow("German fraction") << QStringList{"lang=German"} << "12.05" << "$12.05"
                                         << QStringLiteral(u"DollarsZwölf  -05/100 ******* ") << "" << n124;
        // With base 1000 the fraction takes three digits, 500/1000.
        QTest::newRow("German base 1000") << QStringList{"lang=German", "base=1000"} << "1.5" << "$1.500"
                                          << "DollarsEins  -500/1000 ******* " << "" << n124;
        // The blanks before the fraction differ by language: one in Portuguese, two in French and
        // German, three in Spanish. They cannot be brought to one form without failing these rows.
        QTest::newRow("Portuguese fraction") << QStringList{"lang=Portuguese"} << "12.05" << "$12.05"
                                             << "DollarsDoze -05/100 ******* " << "" << n124;
        QTest::newRow("Spanish fraction") << QStringList{"lang=Spanish"} << "12.05" << "$12.05"
                                          << "DollarsDoce   -05/100 ******* " << "" << n124;
        // The noun is built on the stem given in the input, "руб" becoming "рублей". The kopecks
        // stay in digits and are written even when they are 00, and the number of stars depends on
        // whether there is a fraction.
        QTest::newRow("Russian fraction: four stars")
            << QStringList{"lang=Russian"} << "12.05" << "$12.05"
            << QStringLiteral(u"DollarsДвенадцать рублей 05 копеек**** ") << "" << n124;
        QTest::newRow("Russian whole: seven stars")
            << QStringList{"lang=Russian"} << "12" << "$12.00"
            << QStringLiteral(u"DollarsДвенадцать рублей 00 копеек******* ") << "" << n124;
        QTest::newRow("Russian capitals") << QStringList{"lang=Russian", "caps=1"} << "12" << "$12.00"
                                          << QStringLiteral(u"DOLLARSДВЕНАДЦАТЬ РУБЛЕЙ 00 КОПЕЕК******* ") << ""
                                          << n124;
        // The words name dirham and fils although the account says Dollars and Cents, while the
        // figure still carries the account's symbol and commas. The text ends in two blanks and
        // has no stars.
        QTest::newRow("Arabic: no currency name, capitals or end mark")
            << QStringList{"lang=Arabic", "caps=1"} << "1234.5" << "$1,234.50"
            << QStringLiteral(u"الف ومئتان واربعة وثلاثون درهم وخمسون فلس فقط لا غير  ") << "" << n124;
    }
    void command()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, amount);
        WordsInput in = withChanges(changes);
        in.amount = amount;
        const WordsOutput out = wordsCommand(in);
        // Stops with the refusal's own text, which says more than four comparisons against empty
        // outputs would.
        QVERIFY2(out.ok(), qPrintable(out.refusal));
        QTEST(out.figure, "figure");
        QTEST(out.words1, "words1");
        QTEST(out.words2, "words2");
        QTEST(out.chequeNoText, "number");
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QStringList() << "" << "Please type an amount.";
        // The symbol is taken off before the test for an empty amount, so a lone "$" counts as
        // nothing typed and not as a wrong number.
        QTest::newRow("only the symbol") << QStringList() << "$" << "Please type an amount.";
        QTest::newRow("not a number") << QStringList() << "12a" << "The amount is not a number.";
        QTest::newRow("two points") << QStringList() << "1.2.3" << "The amount is not a number.";
        QTest::newRow("exponent") << QStringList() << "1e3" << "The amount is not a number.";
        QTest::newRow("zero") << QStringList() << "0" << "The amount must be more than zero.";
        // The amount is rounded to the base before it is compared with zero: 0.004 becomes 0.00
        // and is refused, though what was typed is above zero.
        QTest::newRow("rounds to zero") << QStringList() << "0.004" << "The amount must be more than zero.";
        QTest::newRow("below zero") << QStringList() << "-5" << "The amount must be more than zero.";
        // Words that need a third line, or a second line wider than its own
        // box, do not fit the cheque; nor does a figure wider than its box.
        QTest::newRow("three lines") << QStringList{"width=3000"} << "1234.5" << wordsTooLongMessage;
        // One character short of the row that just fits: 29 places for the 30 that count.
        QTest::newRow("line 2 narrower than the rest")
            << QStringList{"width=4500", "width2=2900"} << "1234.5" << wordsTooLongMessage;
        QTest::newRow("a first word wider than line 1") << QStringList{"width=600"} << "5" << wordsTooLongMessage;
        // Eight places for the nine characters of "$1,234.50", the first width that is too small.
        QTest::newRow("figure wider than its box") << QStringList{"figurebox=800"} << "1234.5" << figureTooWideMessage;
        QTest::newRow("15 digits") << QStringList() << "999999999999999"
                                   << "The amount is too large: the largest amount is 999,999,999,999.99.";
        // The limit is twelve digits before the point with as many decimals as the base has, so
        // the largest amount in the message follows the base. This one is 0.001 above it.
        QTest::newRow("a fil above the largest")
            << QStringList{"base=1000"} << "1,000,000,000,000.000"
            << "The amount is too large: the largest amount is 999,999,999,999.999.";
        // Spanish has a lower limit of its own, nine digits before the point, and its message is
        // in Spanish. 1000000000 is the first whole amount beyond it.
        QTest::newRow("Spanish too large") << QStringList{"lang=Spanish"} << "1000000000"
                                           << "La cantidad es muy grande (>999999999.xx)";
        // French and Arabic keep the general limit and the English message, in contrast to
        // Spanish.
        QTest::newRow("French 13 digits")
            << QStringList{"lang=French"} << "1234567890123"
            << "The amount is too large: the largest amount is 999,999,999,999.99.";
        QTest::newRow("Arabic 13 digits")
            << QStringList{"lang=Arabic"} << "1234567890123"
            << "The amount is too large: the largest amount is 999,999,999,999.99.";
        // The language has to match in its exact spelling; "english" with a small letter is none
        // of the known ones.
        QTest::newRow("no words language") << QStringList{"lang=english"} << "5"
                                           << "Choose the language of the amount in words in the title strip.";
    }
    void refusals()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, amount);
        WordsInput in = withChanges(changes);
        in.amount = amount;
        const WordsOutput out = wordsCommand(in);
        QTEST(out.refusal, "message");
        // A caller must not find a figure without its words, or part of the words, beside a
        // refusal.
        QVERIFY(out.figure.isEmpty() && out.words1.isEmpty() && out.words2.isEmpty());
        // The number is left unset as well, so a refused amount does not use up a cheque number.
        QVERIFY(!out.chequeNo.has_value());
    }

    void callerKeepsItsNumber()
    {
        WordsInput in = english();
        in.amount = QStringLiteral("5");
        // With addToReport set, the command succeeds but gives no number, even though nextChequeNo
        // is 124. An unset chequeNo therefore does not mean a refusal; ok() tells the two apart.
        in.addToReport = true;
        const WordsOutput out = wordsCommand(in);
        QVERIFY(out.ok());
        QVERIFY(!out.chequeNo.has_value());
        QVERIFY(out.chequeNoText.isEmpty());
    }

    // Words run on the figure it wrote itself gives the same figure and words,
    // also after the symbol after the figure and the spread of right alignment.
    void twice_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("amount");
        // The first run rounds this to 1,234,567.89. The second reads the commas back and has
        // nothing left to round.
        QTest::newRow("grouped") << QStringList() << false << "1234567.891";
        QTest::newRow("block") << QStringList{"block=1"} << false << "1234";
        QTest::newRow("block, base 1000") << QStringList{"block=1", "base=1000"} << false << "1234.5";
        QTest::newRow("style A") << QStringList{"style=A"} << false << "1234.5";
        QTest::newRow("right aligned") << QStringList() << true << "1234.5";
        QTest::newRow("right aligned with block") << QStringList{"block=1"} << true << "1234";
        // The symbol ends in a point, so it has to be taken off before the decimal point is looked
        // for. Otherwise "Rs.1234.5" would have two points and be refused like 1.2.3.
        QTest::newRow("symbol of letters and a point") << QStringList{"symbol=Rs."} << false << "Rs.1234.5";
        QTest::newRow("symbol after, right aligned") << QStringList{"symbol=EUR", "block=1"} << true << "99.5";
        QTest::newRow("Arabic") << QStringList{"lang=Arabic"} << false << "1234.5";
        QTest::newRow("symbol with a point, block, right aligned")
            << QStringList{"symbol=Rs.", "block=1", "base=1000"} << true << "5";
    }
    void twice()
    {
        QFETCH(QStringList, changes);
        QFETCH(bool, right);
        QFETCH(QString, amount);
        WordsInput in = withChanges(changes);
        in.alignRight = right;
        // Set for every row, as the spread of a right-aligned figure needs a measurer and a width.
        // 3000 twips give 30 characters, room enough for each figure here.
        in.amountMeasurer = &perChar;
        in.amountWidth = 3000;
        in.amount = amount;
        const WordsOutput first = wordsCommand(in);
        QVERIFY2(first.ok(), qPrintable(first.refusal));
        // The second run gets the text the first one made: for right alignment that is the spread
        // figure, with blanks around its point and after its end, all of which must be read past.
        in.amount = right ? first.spread.text : first.figure;
        const WordsOutput second = wordsCommand(in);
        QVERIFY2(second.ok(), qPrintable(second.refusal));
        QCOMPARE(second.figure, first.figure);
        QCOMPARE(second.words1, first.words1);
        QCOMPARE(second.words2, first.words2);
        // Spreading a figure that was already spread must not widen it further.
        QCOMPARE(second.spread.text, first.spread.text);
    }

    // The figure spread around its point for right alignment.
    void rightAligned()
    {
        WordsInput in = english();
        in.amount = QStringLiteral("1234.5");
        in.alignRight = true;
        in.amountMeasurer = &perChar;
        in.amountWidth = 3000;
        const WordsOutput out = wordsCommand(in);
        // "$1,234 .      50" padded to 28 characters: 2800 + 200 reaches 3000.
        QCOMPARE(out.spread.text, QString("$1,234 .      50").leftJustified(28, u' '));
        QVERIFY(out.spread.separatorVisible);
        // 800 twips is the width of the eight characters "$1,234 .", the point included.
        QCOMPARE(out.spread.separatorLeft, 800);
        // The spread is kept apart from the figure, which stays in its plain form without added
        // blanks.
        QCOMPARE(out.figure, QStringLiteral("$1,234.50"));
    }
};

VELLUMO_TEST(TstWordsCommand)
#include "TstWordsCommand.moc"
