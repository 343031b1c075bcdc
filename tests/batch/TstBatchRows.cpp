/*
 * Checks the functions that turn a few inputs into cheque rows, the readers of typed dates,
 * numbers and amounts, and the check on finished rows. The slots on rows build a Series with
 * series(), hand it to companyRows or batchRows, and compare whole columns through column(). A
 * slot ending in _data fills a table, and QTest runs the slot of the same name without that ending
 * once per table row, fetching values by column name. The class holds no state between slots, so
 * they can run in any order or alone.
 */
#include "TestRegistry.h"
#include "core/batch/BatchRows.h"
#include "core/batch/RowCheck.h"

#include <QTest>

using batch::Row;

// The rows "Set Data" makes, their dates, the presets, the renumbering and
// the check before a batch prints or is recorded.
class TstBatchRows : public QObject {
    Q_OBJECT

    static batch::Series series(const QString &amount, const QDate &first, qint64 interval = 1, bool months = true,
                                int decimals = 2)
    {
        // The start number, reference, account and today's date are fixed here because the slots
        // compare against them literally: 101 gives "000101", and the fixed day gives the entry
        // date "20-01-2015" whatever the clock says. The amount must be a text that parses, since
        // the result is dereferenced at once.
        batch::Series s;
        s.startNo = 101;
        s.amount = *Money::parse(amount, QString(), 3).value;
        s.reference = QStringLiteral("rent");
        s.account = QStringLiteral("HSBC-001122");
        s.today = QDate(2015, 1, 20);
        s.firstDate = first;
        s.interval = interval;
        s.months = months;
        s.decimals = decimals;
        return s;
    }

    static QStringList column(const QList<Row> &rows, int col)
    {
        // Reads through cells(), so a comparison covers the text a cell shows and the column's
        // position, not just the field of the Row. The column must exist in every row, as at()
        // does not allow an index out of range.
        QStringList out;
        for (const Row &r : rows)
            out << r.cells().at(col);
        return out;
    }

private Q_SLOTS:
    // A monthly series from the 31st: 12 rows, numbers from the start box,
    // the amount shared out, each date clipped to its month's end.
    void monthlySeriesFromThe31st()
    {
        // 1200 over 12 rows is 100.00 each, with nothing left to round.
        const QList<Row> rows = batch::companyRows(series("1200", QDate(2015, 1, 31)), "ACME LTD", 12);
        QCOMPARE(rows.size(), 12);
        QCOMPARE(column(rows, batch::ColSerial).first(), QStringLiteral("1"));
        QCOMPARE(column(rows, batch::ColSerial).last(), QStringLiteral("12"));
        // Numbers are padded to six digits; the twelfth is 101 + 11 = 112.
        QCOMPARE(column(rows, batch::ColChequeNo).first(), QStringLiteral("000101"));
        QCOMPARE(column(rows, batch::ColChequeNo).last(), QStringLiteral("000112"));
        // March is the 31st again after February's 28th: each date is counted from the first date,
        // not from the clipped row before. chainedDates() shows the other rule. The extra
        // parentheses keep the macro from splitting the list at its commas.
        QCOMPARE(column(rows, batch::ColChequeDate).mid(0, 5),
                 (QStringList{"31-01-2015", "28-02-2015", "31-03-2015", "30-04-2015", "31-05-2015"}));
        // A list of 12 equal texts, so one comparison covers every row and the row count too.
        QCOMPARE(column(rows, batch::ColAmount), QStringList(12, "100.00"));
        QCOMPARE(column(rows, batch::ColPayee), QStringList(12, "ACME LTD"));
        QCOMPARE(column(rows, batch::ColReference), QStringList(12, "rent"));
        QCOMPARE(column(rows, batch::ColAccount), QStringList(12, "HSBC-001122"));
        QCOMPARE(column(rows, batch::ColEntryDate), QStringList(12, "20-01-2015"));
    }

    void sharedAmounts_data()
    {
        QTest::addColumn<QString>("amount");
        // QTest checks the type of each value against its column, so the counts below need their
        // qint64 casts; a bare 3 would be an int and stop the test.
        QTest::addColumn<qint64>("count");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("each");
        // 100 / 3 = 33.333..., rounded down to 33.33; the next row's 66.666... goes up to 66.67.
        // The shares are rounded to the nearest unit of the given decimals, so they need not add
        // up to the amount: 3 x 33.33 is 99.99.
        QTest::newRow("100 over 3") << "100" << qint64(3) << 2 << "33.33";
        QTest::newRow("200 over 3 rounds up") << "200" << qint64(3) << 2 << "66.67";
        QTest::newRow("three decimals") << "2" << qint64(3) << 3 << "0.667";
        QTest::newRow("exact") << "1200" << qint64(12) << 2 << "100.00";
        QTest::newRow("zero") << "0" << qint64(4) << 2 << "0.00";
    }
    void sharedAmounts()
    {
        QFETCH(QString, amount);
        QFETCH(qint64, count);
        QFETCH(int, decimals);
        QFETCH(QString, each);
        // The interval and the month flag are the defaults, written out only to reach the decimals
        // after them.
        const QList<Row> rows = batch::companyRows(series(amount, QDate(2015, 1, 1), 1, true, decimals), "A", count);
        QCOMPARE(rows.size(), count);
        // Only the first row is compared, so this table pins the rounding of a share and not how
        // the rows add up.
        QCOMPARE(rows.first().amount, each);
    }

    // A batch: one row per payee in the order given, duplicates included,
    // each with the whole amount; dates step by the interval in days.
    void batchOfThree()
    {
        // The false makes the interval 10 days instead of 10 months: 1, 11 and 21 March.
        const QList<Row> rows =
            batch::batchRows(series("500", QDate(2015, 3, 1), 10, false), {"ACME", "O'BRIEN", "ACME"});
        QCOMPARE(column(rows, batch::ColPayee), (QStringList{"ACME", "O'BRIEN", "ACME"}));
        QCOMPARE(column(rows, batch::ColAmount), (QStringList{"500.00", "500.00", "500.00"}));
        QCOMPARE(column(rows, batch::ColChequeDate), (QStringList{"01-03-2015", "11-03-2015", "21-03-2015"}));
        QCOMPARE(column(rows, batch::ColChequeNo), (QStringList{"000101", "000102", "000103"}));
        // No payees, a count of zero and a negative count each give an empty list, not a failure
        // or a single row.
        QVERIFY(batch::batchRows(series("500", QDate(2015, 3, 1)), {}).isEmpty());
        QVERIFY(batch::companyRows(series("500", QDate(2015, 3, 1)), "A", 0).isEmpty());
        QVERIFY(batch::companyRows(series("500", QDate(2015, 3, 1)), "A", -2).isEmpty());
    }

    // The manual batch steps each date from the row before: once clipped,
    // a month step keeps the clipped day.
    void chainedDates()
    {
        // Three default rows are enough: chainDates writes the dates into rows that already exist
        // and does not add any.
        QList<Row> rows(3);
        // 31 January clips to 28 February, and a month from there is 28 March, where companyRows
        // would give the 31st.
        batch::chainDates(rows, QDate(2015, 1, 31), 1, true);
        QCOMPARE(column(rows, batch::ColChequeDate), (QStringList{"31-01-2015", "28-02-2015", "28-03-2015"}));
        // The second call starts from its own first date and overwrites the earlier ones. 31
        // January plus 30 days is 2 March in 2015, a year with a 28-day February, and 30 more is 1
        // April.
        batch::chainDates(rows, QDate(2015, 1, 31), 30, false);
        QCOMPARE(column(rows, batch::ColChequeDate), (QStringList{"31-01-2015", "02-03-2015", "01-04-2015"}));
    }

    void presets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("interval");
        // In each preset, count times interval covers twelve months: 12 x 1, 4 x 3, 2 x 6.
        QTest::newRow("Monthly") << "Monthly" << 12 << 1;
        QTest::newRow("Quarterly") << "Quarterly" << 4 << 3;
        QTest::newRow("Half Yearly") << "Half Yearly" << 2 << 6;
        // A count of 0 marks a text that must give no preset. The lower-case "monthly" below is
        // one too, so the match is case-sensitive.
        QTest::newRow("Custom") << "Custom" << 0 << 0;
        QTest::newRow("typed") << "monthly" << 0 << 0;
    }
    void presets()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(int, interval);
        const std::optional<batch::Preset> p = batch::periodPreset(text);
        QCOMPARE(p.has_value(), count != 0);
        if (p) {
            QCOMPARE(p->count, count);
            QCOMPARE(p->interval, interval);
        }
    }

    // After a row is removed, the numbers start at the start number again,
    // as "Set Data" numbers them.
    void renumbering()
    {
        QList<Row> rows = batch::companyRows(series("500", QDate(2015, 3, 1)), "A", 5);
        // The rows left carry serials 1, 3, 4, 5 and numbers 101, 103, 104, 105; renumber must
        // close the gap in both columns.
        rows.removeAt(1);
        batch::renumber(rows, 101);
        QCOMPARE(column(rows, batch::ColSerial), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(column(rows, batch::ColChequeNo), (QStringList{"000101", "000102", "000103", "000104"}));
        batch::renumber(rows, 999999);
        // 999999 + 3 = 1000002: six digits is the least width, and a longer number keeps all its
        // digits.
        QCOMPARE(column(rows, batch::ColChequeNo).last(), QStringLiteral("1000002"));
        // Numbers beyond 16 bits.
        batch::renumber(rows, 40000);
        // 40000 is above 32767, the largest signed 16-bit value.
        QCOMPARE(column(rows, batch::ColChequeNo).first(), QStringLiteral("040000"));
        // Neighbouring serials join into a range, while a lone one such as 6 stands by itself.
        QCOMPARE(batch::serialList({"1", "2", "3", "4", "6", "8", "9"}), QStringLiteral("1-4, 6, 8-9"));
    }

    void readDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("dd-MM-yyyy") << "15-02-2015" << QDate(2015, 2, 15);
        QTest::newRow("dd/MM/yyyy") << "15/02/2015" << QDate(2015, 2, 15);
        QTest::newRow("one digit") << "5-2-2015" << QDate(2015, 2, 5);
        QTest::newRow("ISO") << "2015-02-15" << QDate(2015, 2, 15);
        QTest::newRow("date cell with time") << "2015-02-15 10:30:00" << QDate(2015, 2, 15);
        QTest::newRow("blanks") << "  15-02-2015 " << QDate(2015, 2, 15);
        // A day that does not exist is refused, not clipped to the month's end as the series dates
        // are.
        QTest::newRow("no such day") << "31-02-2015" << QDate();
        QTest::newRow("mixed separators") << "15-02/2015" << QDate();
        QTest::newRow("words") << "x" << QDate();
        QTest::newRow("empty") << "" << QDate();
        // The day is read first and there is no second try with the month first, so 15 as a month
        // fails.
        QTest::newRow("month first") << "02-15-2015" << QDate();
    }
    void readDates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        // An unread text comes back as an empty optional; value_or turns it into the null QDate
        // that the table uses for "no date".
        QCOMPARE(batch::readDate(text).value_or(QDate()), date);
    }

    void numberBoxes()
    {
        // Leading zeros are dropped and the text is read as decimal. The expected value is spelled
        // as an optional because QCOMPARE wants the same type on both sides.
        QCOMPARE(batch::startNumber("000101"), std::optional<qint64>(101));
        QCOMPARE(batch::startNumber("40000"), std::optional<qint64>(40000));
        QVERIFY(!batch::startNumber("abc"));
        QVERIFY(!batch::startNumber(""));
        QVERIFY(!batch::startNumber("-5"));
        // These 19 digits would still fit in a qint64, so it is the limit on digits that refuses
        // them, not an overflow.
        QVERIFY(!batch::startNumber("1234567890123456789")); // more than 18 digits
        // The fraction is cut, not rounded, which would give 3. Unlike startNumber, wholeNumber
        // also accepts a negative value.
        QCOMPARE(batch::wholeNumber("2.7"), std::optional<qint64>(2));
        QCOMPARE(batch::wholeNumber("-1"), std::optional<qint64>(-1));
        QVERIFY(!batch::wholeNumber(""));
        QVERIFY(!batch::wholeNumber("x"));
        QCOMPARE(batch::amountCell("1,500", 2, "$"), QStringLiteral("1500.00"));
        QCOMPARE(batch::amountCell("$1 000", 2, "$"), QStringLiteral("1000.00"));
        QCOMPARE(batch::amountCell("75.5", 3, "$"), QStringLiteral("75.500"));
        // A text that is no amount stays as it was, so checkRows can later quote it in its
        // message. amountOnLeave differs: it replaces such a text with "0.00".
        QCOMPARE(batch::amountCell("Amount", 2, "$"), QStringLiteral("Amount"));
    }

    // An amount box left: the amount in the account's decimals, read as the
    // entry screen reads it (symbol "$"), "0.00" for other texts; above the
    // largest also "0.00", with the message naming it.
    void amountBoxes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("refusal");
        const QString tooLarge = QStringLiteral("The amount is too large: the largest amount is %1.");
        QTest::newRow("amount") << "1,500" << 2 << "1500.00" << "";
        // The fallback is the fixed text "0.00", even for an account with three decimals.
        QTest::newRow("letters") << "abc" << 3 << "0.00" << "";
        QTest::newRow("blanks and symbol") << "$ 1 000" << 2 << "1000.00" << "";
        // The escape takes exactly four hex digits, so this is a no-break space followed by "000".
        QTest::newRow("no-break space") << QStringLiteral("1\u00a0000") << 2 << "1000.00" << "";
        QTest::newRow("negative") << "-$5" << 2 << "-5.00" << "";
        // Only the symbol passed in is skipped; the euro sign makes the text unreadable when the
        // symbol is "$".
        QTest::newRow("another symbol") << QStringLiteral("\u20ac5") << 2 << "0.00" << "";
        QTest::newRow("the largest") << "999,999,999,999.99" << 2 << "999999999999.99" << "";
        QTest::newRow("the largest in thousandths") << "999999999999.999" << 3 << "999999999999.999" << "";
        QTest::newRow("a cent above") << "1000000000000" << 2 << "0.00" << tooLarge.arg("999,999,999,999.99");
        // Half a thousandth above the largest: it is refused, not cut back to 999999999999.999.
        // The limit in the message follows the decimals, .99 for two and .999 for three.
        QTest::newRow("a fil above") << "999999999999.9995" << 3 << "0.00" << tooLarge.arg("999,999,999,999.999");
    }
    void amountBoxes()
    {
        QFETCH(QString, typed);
        QFETCH(int, decimals);
        const batch::LeftAmount left = batch::amountOnLeave(typed, decimals, QStringLiteral("$"));
        // QTEST compares with the named column of the current table row, so these two need no
        // QFETCH.
        QTEST(left.text, "kept");
        QTEST(left.refusal, "refusal");
    }

    // The check names the first row that cannot become a cheque.
    void check_data()
    {
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("fault"); // empty: passes
        QTest::newRow("good") << "ACME" << "15-02-2015" << "100.00" << "000101" << true << "English" << "";
        QTest::newRow("amount with symbol and commas") << "ACME" << "15-02-2015" << "$1,500" << "1" << true
                                                       << "English" << "";
        QTest::newRow("amount abc") << "ACME" << "15-02-2015" << "abc" << "1" << false << "English"
                                    << "The amount \"abc\" is not a number.";
        QTest::newRow("amount empty") << "ACME" << "15-02-2015" << "" << "1" << false << "English"
                                      << "The amount is empty.";
        QTest::newRow("amount zero") << "ACME" << "15-02-2015" << "0.00" << "1" << false << "English"
                                     << "The amount must be above zero.";
        QTest::newRow("amount negative") << "ACME" << "15-02-2015" << "-5" << "1" << false << "English"
                                         << "The amount must be above zero.";
        // The "*" asks for some reason without fixing its wording. The same amount passes in
        // "recording without words" below, where the language is empty.
        QTest::newRow("refused by Words") << "ACME" << "15-02-2015" << "1234567890.00" << "1" << false
                                          << "Spanish" << "*";
        QTest::newRow("no date") << "ACME" << "31-02-2015" << "10" << "1" << false << "English"
                                 << "The cheque date \"31-02-2015\" is not a date.";
        // The date, amount and number are all unreadable here, and the date is the one reported,
        // so it must be checked before the other two.
        QTest::newRow("title row") << "Party Name" << "Chque Date" << "Amount" << "Cheque Number" << true
                                   << "English" << "The cheque date \"Chque Date\" is not a date.";
        QTest::newRow("empty payee") << " " << "15-02-2015" << "10" << "1" << false << "English"
                                     << "The payee is empty.";
        QTest::newRow("number abc, recording") << "ACME" << "15-02-2015" << "10" << "abc" << true << "English"
                                               << "The cheque number \"abc\" is not a number.";
        QTest::newRow("empty number, recording") << "ACME" << "15-02-2015" << "10" << "" << true << "English"
                                                 << "The cheque number \"\" is not a number.";
        // The same number is refused when recording: the cheque number matters only to a row that
        // goes into the register.
        QTest::newRow("number abc, not recording") << "ACME" << "15-02-2015" << "10" << "abc" << false
                                                   << "English" << "";
        QTest::newRow("recording without words") << "ACME" << "15-02-2015" << "1234567890.00" << "7" << true
                                                 << "" << "";
        const QString tooLarge = QStringLiteral("The amount is too large: the largest amount is 999,999,999,999.99.");
        QTest::newRow("the largest") << "ACME" << "15-02-2015" << "$999,999,999,999.99" << "7" << true << "" << "";
        QTest::newRow("a cent above the largest") << "ACME" << "15-02-2015" << "1,000,000,000,000.00" << "7" << true
                                                  << "" << tooLarge;
        // A language is set here, yet the expected reason is the limit's own message, so the limit
        // must win over anything the wording could report.
        QTest::newRow("15 digits, printing") << "ACME" << "15-02-2015" << "999999999999999" << "7" << false
                                             << "English" << tooLarge;
    }
    void check()
    {
        QFETCH(QString, payee);
        QFETCH(QString, date);
        QFETCH(QString, amount);
        QFETCH(QString, number);
        QFETCH(bool, recording);
        QFETCH(QString, language);
        QFETCH(QString, fault);
        // The tested row stands between two copies of this one, which must pass under every set of
        // rules in the table. The copies share a serial and a cheque number, so repeated numbers
        // are no fault to checkRows.
        Row good;
        good.serial = "1";
        good.payee = "FIRST";
        good.chequeDate = "01-01-2015";
        good.amount = "1.00";
        good.chequeNo = "000001";
        Row row = good;
        row.serial = "2";
        row.payee = payee;
        row.chequeDate = date;
        row.amount = amount;
        row.chequeNo = number;
        batch::CheckRules rules;
        rules.symbol = "$";
        rules.fractionBase = "100";
        rules.wordsLanguage = language;
        rules.recording = recording;
        const std::optional<batch::RowFault> f = batch::checkRows({good, row, good}, rules);
        QCOMPARE(f.has_value(), !fault.isEmpty());
        if (f) {
            // Rows are counted from 1, so the middle one is 2; the serial is the text from the row
            // itself.
            QCOMPARE(f->row, 2);
            QCOMPARE(f->serial, QStringLiteral("2"));
            if (fault != "*")
                QCOMPARE(f->reason, fault);
            else
                QVERIFY(!f->reason.isEmpty());
        }
        QVERIFY(!batch::checkRows({}, rules)); // an empty grid passes
    }
};

VELLUMO_TEST(TstBatchRows)
#include "TstBatchRows.moc"
