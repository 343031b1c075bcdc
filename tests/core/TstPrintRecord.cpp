/*
 * Follows a cheque from the screen to its stored record and tests the decision to print it. Most
 * tests start from sampleScreenCheque, change the fields under test and let buildPreview turn the
 * screen into values; printedRow makes a record of them, which addPrintedRow writes to a fixture
 * database. planPrint works apart from that path: it takes a HandOffInput and answers with refuse,
 * print now or preview, plus a message and a stamp flag. One test sends the same typed amount
 * through Words, Save and Print, so that a change in one reading shows up against the others.
 */
#include "ChequeSample.h"
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/entry/ChequeSave.h"
#include "core/entry/WordsCommand.h"
#include "core/printing/HandOff.h"
#include "core/printing/PrintRecord.h"

#include <QTest>

using namespace printing;

// Test table columns carry their values by meta type, so both enums are declared here, outside any
// namespace and before handOff_data makes columns of them.
Q_DECLARE_METATYPE(printing::HandOffPlan::Action)
Q_DECLARE_METATYPE(dialogs::Icon)

class TstPrintRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void row_data()
    {
        // The names and types of these columns must match the QFETCH lines in row(), which look
        // them up by name at run time.
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<bool>("security");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QDate>("cdate");
        QTest::addColumn<QString>("sec");
        QTest::addColumn<qint64>("thousandths");
        // Must stay the same day that row() passes to printedRow, since one row below expects it
        // back as the cheque date.
        const QDate today(2024, 6, 1);
        QTest::newRow("ordinary") << QDate(2024, 3, 15) << false << "$1,234.50" << QDate(2024, 3, 15) << "0"
                                  << qint64(1'234'500);
        QTest::newRow("security cheque") << QDate(2000, 1, 1) << true << "$10.00" << QDate(2000, 1, 1) << "1"
                                         << qint64(10'000);
        // The tick outranks the date picked: 15 March 2024 is dropped and the cheque is recorded
        // under 1 January 2000, with sec "1".
        QTest::newRow("security tick, other date") << QDate(2024, 3, 15) << true << "$10.00" << QDate(2000, 1, 1)
                                                   << "1" << qint64(10'000);
        // That date stands for a security cheque, so without the tick it is not kept: the cheque
        // gets the day of printing instead.
        QTest::newRow("1 January 2000 without tick") << QDate(2000, 1, 1) << false << "$10.00" << today << "0"
                                                     << qint64(10'000);
        // An empty amount is no error at this stage and is recorded as zero. Outside batch and
        // reprint it is planPrint that turns it away.
        QTest::newRow("empty amount") << QDate(2024, 3, 15) << false << "" << QDate(2024, 3, 15) << "0" << qint64(0);
        QTest::newRow("symbol both sides") << QDate(2024, 3, 15) << false << "$1,234.50$" << QDate(2024, 3, 15)
                                           << "0" << qint64(1'234'500);
    }
    void row()
    {
        QFETCH(QDate, picked);
        QFETCH(bool, security);
        QFETCH(QString, amount);
        QFETCH(QDate, cdate);
        QFETCH(QString, sec);
        QFETCH(qint64, thousandths);
        ScreenCheque s = sampleScreenCheque();
        s.dateValue = picked;
        s.security = security;
        s.amount.text = amount;
        // Company 3 and user 4 differ on purpose from each other and from the account key, so
        // arguments passed in the wrong order would fail the comparisons below.
        const PrintedRow r = printedRow(buildPreview(s).values, 3, 4, QDate(2024, 6, 1));
        QCOMPARE(r.cdate, cdate);
        QCOMPARE(r.odate, QDate(2024, 6, 1));
        QCOMPARE(r.sec, sec);
        QCOMPARE(r.amt.thousandths(), thousandths);
        // Account key 7 and cheque number 123 are not set in this test; they come from
        // sampleScreenCheque, and a change to the sample has to be followed here.
        QCOMPARE(r.accAutokey, 7);
        QCOMPARE(r.compAutokey, 3);
        QCOMPARE(r.userAutokey, 4);
        QCOMPARE(r.cno, 123);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("chequeNo");
        QTest::newRow("amount not a number") << "12a" << "000123";
        QTest::newRow("cheque number not a number") << "$5.00" << "12a";
        // Unlike an empty amount, which counts as zero, an empty cheque number stops the record
        // from being made.
        QTest::newRow("no cheque number") << "$5.00" << "";
    }
    void refused()
    {
        QFETCH(QString, amount);
        QFETCH(QString, chequeNo);
        ScreenCheque s = sampleScreenCheque();
        s.amount.text = amount;
        s.chequeNo = chequeNo;
        // The whole expression is watched, so a PrintError from buildPreview would satisfy this as
        // well as one from printedRow.
        QVERIFY_THROWS_EXCEPTION(PrintError, printedRow(buildPreview(s).values, 1, 1, QDate(2024, 6, 1)));
    }

    void storedRow()
    {
        FixtureDb fx;
        const qint64 acc = fx.addAccount(fx.firstCompany(), "HSBC", "HSBC Bank", "001122");
        ScreenCheque s = sampleScreenCheque();
        s.accAutokey = acc;
        // The quote in the name also shows that the payee reaches the table unchanged by SQL
        // quoting.
        s.payee.text = QStringLiteral("O'Brien & Sons  "); // stored without the padding
        const PrintedRow r = printedRow(buildPreview(s).values, fx.firstCompany(), fx.firstUser(),
                                        QDate(2024, 6, 1));
        const qint64 key = addPrintedRow(fx.con(), r);
        // The columns are read by position after SELECT *, so the numbers below depend on the
        // column order of tblChequeDet; a column put in the middle shifts the ones after it.
        db::Statement st = fx.con().query(QStringLiteral("SELECT * FROM tblChequeDet WHERE CAutokey = ?"), key);
        QVERIFY(st.next());
        QCOMPARE(st.value(1).toLongLong(), acc);
        QCOMPARE(st.value(2).toLongLong(), fx.firstCompany());
        QCOMPARE(st.text(3), QStringLiteral("O'Brien & Sons"));
        // Column 4 is the day of printing handed to printedRow, column 5 the date on the cheque
        // itself.
        QCOMPARE(st.text(4), QStringLiteral("2024-06-01"));
        QCOMPARE(st.text(5), QStringLiteral("2024-03-15"));
        // The table holds the amount in whole units with decimals, 1234.5, although Money counts
        // 1,234,500 thousandths.
        QCOMPARE(st.value(6).toDouble(), 1234.5);
        QCOMPARE(st.text(7), QStringLiteral("HSBC-001122"));
        QCOMPARE(st.text(8), QStringLiteral("REF-77"));
        // The received amount: a printed cheque is an issued one, so nothing is received on it.
        QCOMPARE(st.value(9).toDouble(), 0.0);
        QCOMPARE(st.value(10).toLongLong(), 123);
        QCOMPARE(st.value(11).toLongLong(), fx.firstUser());
        QVERIFY(st.isNull(12));
        QCOMPARE(st.text(13), QStringLiteral("Printed"));
        QCOMPARE(st.text(14), QStringLiteral("0"));
    }

    // The words are those Words wrote for `worded` (none when empty); a
    // payee "(too wide)" does not fit its box.
    void handOff_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::addColumn<bool>("reprint");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("worded");
        QTest::addColumn<HandOffPlan::Action>("action");
        QTest::addColumn<QString>("message");
        QTest::addColumn<dialogs::Icon>("icon");
        using A = HandOffPlan;
        using I = dialogs::Icon;
        // Copied into a QString so that it can be streamed into the rows as the message column.
        const QString mismatch = wordsMismatchMessage;
        // Batch comes before reprint: both flags are set, the label differs from the bank of the
        // reprint and the payee is empty, yet it prints, because the words agree with the amount.
        QTest::newRow("batch: no other checks") << true << true << "" << "" << "$5.00" << "5" << A::PrintNow << ""
                                                << I::None;
        QTest::newRow("batch: words of another amount")
            << true << false << "HSBC-1" << "X" << "$500.00" << "7.25" << A::Refuse << mismatch << I::Critical;
        // Two absent amounts do not count as agreeing. Batch reports the mismatch here, where a
        // single print with an empty amount asks for one to be typed.
        QTest::newRow("batch: no words") << true << false << "HSBC-1" << "X" << "" << "" << A::Refuse << mismatch
                                         << I::Critical;
        QTest::newRow("reprint, same account") << false << true << "HSBC-1" << "X" << "$5.00" << "5" << A::PrintNow
                                               << "" << I::None;
        QTest::newRow("reprint, words of another amount")
            << false << true << "HSBC-1" << "X" << "$5.00" << "6" << A::Refuse << mismatch << I::Critical;
        // The label is compared with reprintBank, "HSBC-1" in every row. This refusal carries no
        // icon, while the same text on a first print is critical.
        QTest::newRow("reprint, other account") << false << true << "CITI-2" << "X" << "$5.00" << "5" << A::Refuse
                                                << "no account" << I::None;
        // Account and payee are both missing, and the single message returned fixes the order of
        // the two checks.
        QTest::newRow("no account before no payee") << false << false << "" << "" << "$5.00" << "5" << A::Refuse
                                                    << "no account" << I::Critical;
        QTest::newRow("no payee") << false << false << "HSBC-1" << "" << "$5.00" << "5" << A::Refuse
                                  << "payee required" << I::Critical;
        QTest::newRow("payee of blanks") << false << false << "HSBC-1" << "   " << "$5.00" << "5" << A::Refuse
                                         << "payee required" << I::Critical;
        QTest::newRow("empty amount") << false << false << "HSBC-1" << "X" << "" << "" << A::Refuse
                                      << "Please type an amount." << I::Critical;
        // Once the symbol is taken off nothing is left, so this gets the message of an empty
        // amount and not that of a wrong number.
        QTest::newRow("symbol alone") << false << false << "HSBC-1" << "X" << "$" << "" << A::Refuse
                                      << "Please type an amount." << I::Critical;
        QTest::newRow("not a number") << false << false << "HSBC-1" << "X" << "12a" << "" << A::Refuse
                                      << "The amount is not a number." << I::Critical;
        QTest::newRow("zero") << false << false << "HSBC-1" << "X" << "$0.00" << "" << A::Refuse
                              << "The amount must be more than zero." << I::Critical;
        // "-5" does read as a number, so it passes that check and fails the next one, which wants
        // more than zero.
        QTest::newRow("below zero") << false << false << "HSBC-1" << "X" << "-5" << "" << A::Refuse
                                    << "The amount must be more than zero." << I::Critical;
        // Words wrote 7.25 and the box now says 500: printing would put two different amounts on
        // one cheque.
        QTest::newRow("amount changed after Words") << false << false << "HSBC-1" << "X" << "500" << "7.25"
                                                    << A::Refuse << mismatch << I::Critical;
        QTest::newRow("no Words since the words were emptied")
            << false << false << "HSBC-1" << "X" << "$7.25" << "" << A::Refuse << mismatch << I::Critical;
        QTest::newRow("payee wider than its box") << false << false << "HSBC-1" << "(too wide)" << "$5.00" << "5"
                                                  << A::Refuse << payeeTooWideMessage << I::Critical;
        // The typed text reads as 1234.50 once the comma and blanks are left out, which equals the
        // worded 1234.5. A first print that passes its checks still goes to the preview, with a
        // notice, and is not printed at once.
        QTest::newRow("preview after notice") << false << false << "HSBC-1" << "X" << "$1,234 .      50" << "1234.5"
                                              << A::Preview << "notice" << I::Information;
    }
    void handOff()
    {
        QFETCH(bool, batch);
        QFETCH(bool, reprint);
        QFETCH(QString, label);
        QFETCH(QString, payee);
        QFETCH(QString, amount);
        QFETCH(QString, worded);
        QFETCH(HandOffPlan::Action, action);
        QFETCH(QString, message);
        QFETCH(dialogs::Icon, icon);
        HandOffInput in;
        in.batchMode = batch;
        in.reprint = reprint;
        in.reprintBank = QStringLiteral("HSBC-1");
        in.accountLabel = label;
        in.payee = payee;
        // No width is measured in this test; planPrint is simply told whether the payee fits.
        in.payeeFits = payee != QLatin1String("(too wide)");
        in.amountText = amount;
        in.symbol = QStringLiteral("$");
        // With no words the amount stays unset, which is different from an amount of zero.
        if (!worded.isEmpty())
            in.wordedAmount = Money::parse(worded, QString(), 2).value;
        // The three texts go in by position: payee missing, account missing, notice before the
        // preview. They come back unchanged in the plan's message.
        const HandOffPlan plan = planPrint(in, {"payee required", "no account", "notice"});
        QCOMPARE(plan.action, action);
        // A plan that prints at once has no message; it is compared as a null string, which Qt
        // treats as equal to the empty text in the table. The icon is compared only when there is
        // a message.
        QCOMPARE(plan.message ? plan.message->text : QString(), message);
        if (plan.message)
            QCOMPARE(plan.message->icon, icon);
    }

    // The amount box reads as one amount for Words, Save and Print, under
    // every locale: blanks of any kind between the thousands left out, a
    // symbol made of figures kept in the number, "." before the decimals and
    // "," between thousands. Print takes the words Words wrote for the typed
    // amount and records what Save would store.
    void oneAmountReading_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<qint64>("thousandths"); // -1: no amount
        QTest::newRow("no-break space") << QStringLiteral("$1\u00a0234.50") << "$" << qint64(1'234'500);
        QTest::newRow("narrow no-break space") << QStringLiteral("1\u202f234.50") << "$" << qint64(1'234'500);
        QTest::newRow("tab") << "1\t234.50" << "$" << qint64(1'234'500);
        // Were the symbol "2" taken off, ",500.00" would remain; the figure is kept and the text
        // reads as 2500.
        QTest::newRow("symbol made of figures") << "2,500.00" << "2" << qint64(2'500'000);
        // The point starts the decimals and the comma is dropped, giving 1.23450, which at two
        // decimals is 1.23 or 1,230 thousandths.
        QTest::newRow("comma before the decimals") << "1.234,50" << "$" << qint64(1'230);
        QTest::newRow("not a number") << "12a" << "$" << qint64(-1);
        QTest::newRow("symbol alone") << "$" << "$" << qint64(-1);
    }
    void oneAmountReading()
    {
        QFETCH(QString, typed);
        QFETCH(QString, symbol);
        QFETCH(qint64, thousandths);
        entry::WordsInput words;
        words.amount = typed;
        words.language = entry::langEnglish;
        words.symbol = symbol;
        // A fraction base of 100 goes with two decimals, the 2 passed to amountRefusal further
        // down.
        words.fractionBase = QStringLiteral("100");
        const entry::WordsOutput worded = entry::wordsCommand(words);
        entry::ChequeEntry save;
        save.amount = typed;
        save.symbol = symbol;
        save.fractionBase = QStringLiteral("100");
        const MoneyParse saved = entry::savedAmount(save);
        ScreenCheque s = sampleScreenCheque();
        s.amount.text = typed;
        s.symbol = symbol;
        // Set only when Words accepted the text, because its amount has no meaning after a
        // refusal.
        if (worded.ok())
            s.wordedAmount = worded.amount;
        const ChequeValues values = buildPreview(s).values;
        HandOffInput in;
        in.accountLabel = QStringLiteral("HSBC-1");
        in.payee = QStringLiteral("X");
        in.amountText = typed;
        in.symbol = symbol;
        in.wordedAmount = s.wordedAmount;
        const HandOffPlan plan = planPrint(in, {"payee required", "no account", "notice"});
        // Each reader has to turn the text down by itself. The early return also keeps the code
        // below from reading a saved value that is not there.
        if (thousandths < 0) {
            QVERIFY(!worded.ok());
            QVERIFY(!saved.ok());
            QVERIFY(!values.amount);
            QCOMPARE(plan.action, HandOffPlan::Refuse);
            QCOMPARE(plan.message->text, amountRefusal(typed, symbol, 2));
            // Two empty texts would pass the comparison above, so the refusal must also say
            // something.
            QVERIFY(!plan.message->text.isEmpty());
            return;
        }
        QVERIFY2(worded.ok(), qPrintable(worded.refusal));
        QCOMPARE(worded.amount.thousandths(), thousandths);
        QCOMPARE(saved.value->thousandths(), thousandths);
        QCOMPARE(amountRefusal(typed, symbol, 2), QString());
        // Compared before the action so that an unexpected refusal shows its message in the test
        // output.
        QCOMPARE(plan.message->text, QStringLiteral("notice"));
        QCOMPARE(plan.action, HandOffPlan::Preview);
        QVERIFY(wordsAgree(values.amount, values.wordedAmount));
        // Closes the circle: the recorded amount equals what Words and Save read from the same
        // text.
        QCOMPARE(printedRow(values, 1, 1, QDate(2024, 6, 1)).amt.thousandths(), thousandths);
    }

    void cashLosesItsStamp_data()
    {
        QTest::addColumn<QString>("payee");
        QTest::addColumn<bool>("clear");
        QTest::newRow("CASH") << "CASH" << true;
        QTest::newRow("small letters") << "cash" << true;
        // The blanks are not trimmed for this comparison, although they are trimmed from the payee
        // that is stored.
        QTest::newRow("padded with blanks") << "CASH    " << false;
        QTest::newRow("other payee") << "CASHEW LTD" << false;
    }
    void cashLosesItsStamp()
    {
        QFETCH(QString, payee);
        QFETCH(bool, clear);
        // No words are given, so by the handOff rows this plan is a refusal; clearStamp is worked
        // out even so.
        HandOffInput in;
        in.accountLabel = QStringLiteral("HSBC-1");
        in.payee = payee;
        in.amountText = QStringLiteral("5");
        QCOMPARE(planPrint(in, {}).clearStamp, clear);
    }
};

VELLUMO_TEST(TstPrintRecord)
#include "TstPrintRecord.moc"
