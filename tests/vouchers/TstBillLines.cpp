// Bill lines: dates and amounts as typed or pasted, the checks at the end of
// a cell edit, the total, the rows a save stores and the clipboard paste.
#include "TestRegistry.h"
#include "VoucherFixture.h"
#include "core/vouchers/BillLines.h"

#include <QTest>

using namespace vouchers;

// Drives the bill line functions with plain values, without a window or a database. Text goes in
// as typed or pasted, and the checks compare the normalised cells, the total, the bills to store
// or the problem texts that come back. A row of cells is bill number, date, description and
// amount, in that order. Qt Test runs a slot that has a "_data" partner once for each row of the
// partner's table. The slots share no state, so they can run in any order or alone.
Q_DECLARE_METATYPE(vouchers::BillCells)

class TstBillLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A column's name and type here must match a QFETCH in dates(), and each row must stream its
    // values in the order of the columns.
    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // null: not a date
        QTest::newRow("shown form") << "12-03-2024" << QDate(2024, 3, 12);
        QTest::newRow("iso") << "2024-03-12" << QDate(2024, 3, 12);
        QTest::newRow("iso with time") << "2024-03-12 00:00:00" << QDate(2024, 3, 12);
        QTest::newRow("slashes") << "12/3/2024" << QDate(2024, 3, 12);
        // Day first wins where it gives a real date, so 12/3/2024 above is 12 March. Here 25
        // cannot be a month, so the text is read again as month 3, day 25.
        QTest::newRow("month first when day first fails") << "3/25/2024" << QDate(2024, 3, 25);
        QTest::newRow("two-digit year") << "12.03.24" << QDate(2024, 3, 12);
        // The century depends on the two digits: 24 above becomes 2024, 99 becomes 1999.
        QTest::newRow("last century") << "12-03-99" << QDate(1999, 3, 12);
        QTest::newRow("month name") << "12-Mar-2024" << QDate(2024, 3, 12);
        QTest::newRow("month name first") << "March 12, 2024" << QDate(2024, 3, 12);
        QTest::newRow("blanks around") << "  01-02-2024 " << QDate(2024, 2, 1);
        QTest::newRow("no such day") << "31-02-2024" << QDate();
        QTest::newRow("words") << "soon" << QDate();
        QTest::newRow("number") << "45363" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        // An empty optional turns into a null QDate, so one comparison serves both the dates and
        // the texts that must be refused.
        QCOMPARE(readBillDate(text).value_or(QDate()), date);
    }

    // Every end of an edit: a date shown dd-MM-yyyy (today when none), an
    // amount in the account's decimals read as the entry screen reads it
    // (the account's symbol "$" and blanks left out; zero when none), other
    // cells as typed.
    void checkedCells_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("kept");
        QTest::newRow("date") << int(DateColumn) << "2024-03-12" << 2 << "12-03-2024";
        QTest::newRow("no date") << int(DateColumn) << "tomorrow" << 2 << "01-06-2024";
        QTest::newRow("empty date") << int(DateColumn) << "" << 2 << "01-06-2024";
        QTest::newRow("amount") << int(AmountColumn) << "1,250" << 2 << "1250.00";
        QTest::newRow("three decimals") << int(AmountColumn) << "1.234" << 3 << "1.234";
        // A half rounds up at the account's last decimal: 1.235 with two decimals gives 1.24,
        // while the row with three decimals above keeps all its digits.
        QTest::newRow("rounded") << int(AmountColumn) << "1.235" << 2 << "1.24";
        QTest::newRow("letters") << int(AmountColumn) << "abc" << 2 << "0.00";
        QTest::newRow("letters, three") << int(AmountColumn) << "abc" << 3 << "0.000";
        QTest::newRow("blank") << int(AmountColumn) << "1 000" << 2 << "1000.00";
        QTest::newRow("no-break space") << int(AmountColumn) << QStringLiteral("1\u00a0000") << 2 << "1000.00";
        QTest::newRow("symbol") << int(AmountColumn) << "$5" << 2 << "5.00";
        // The symbol is taken out from behind the sign too, so "-$5" is read as -5.
        QTest::newRow("negative") << int(AmountColumn) << "-$5" << 2 << "-5.00";
        // Only the account's own symbol is left out. The euro sign stays in the text, which is
        // then no number and ends as zero.
        QTest::newRow("another symbol") << int(AmountColumn) << QStringLiteral("\u20ac5") << 2 << "0.00";
        QTest::newRow("the largest") << int(AmountColumn) << "999,999,999,999.99" << 2 << "999999999999.99";
        // Kept as typed, for the save to refuse by name; no silent zero.
        QTest::newRow("a cent above the largest") << int(AmountColumn) << " 1000000000000 " << 2 << "1000000000000";
        // Blanks around a bill number are kept, whereas the amount in the row above loses its own
        // although its digits stay as typed.
        QTest::newRow("bill number") << int(BillNoColumn) << " O'Neil " << 2 << " O'Neil ";
    }
    void checkedCells()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(QString, kept);
        // The last argument stands for today. Fixing it at 1 June 2024 gives the rows without a
        // date a constant result, "01-06-2024", on whatever day the test runs.
        QCOMPARE(checkedCell(column, text, decimals, QStringLiteral("$"), QDate(2024, 6, 1)), kept);
    }

    void totalCountsNumbersOnly()
    {
        // 1250 - 50.5 + 0.001 = 1199.501; the letters and the empty cell add nothing. With two
        // decimals the thousandth disappears from the text.
        const QList<BillCells> rows = {{"", "", "", "1,250.00"}, {"", "", "", "abc"}, {"", "", "", ""},
                                       {"", "", "", "-50.5"}, {"", "", "", "0.001"}};
        QCOMPARE(billTotalText(rows, 2), QStringLiteral("1199.50"));
        QCOMPARE(billTotalText(rows, 3), QStringLiteral("1199.501"));
        // No bills at all still give a zero in the account's decimals, not an empty text.
        QCOMPARE(billTotalText({}, 2), QStringLiteral("0.00"));
    }

    // Bills of the largest amount add up to the cent, past the largest; an
    // amount above the largest is left out as a text that is no amount is.
    void totalOfLargeAmounts()
    {
        const BillCells largest{"", "", "", "999,999,999,999.99"};
        // Three times 999,999,999,999.99 is 2,999,999,999,999.97, and 1,234,567.89 more makes
        // 3,000,001,234,567.86. The fifth row is above the largest amount and adds nothing.
        QList<BillCells> rows{largest, largest, largest, {"", "", "", "1,234,567.89"}, {"", "", "", "1000000000000"}};
        QCOMPARE(billTotalText(rows, 2), QStringLiteral("3000001234567.86"));
        QVERIFY(!billTotal(rows, 2)->isCarried());
        // The total has a limit of its own: 1001 of the largest amount give no total, while the
        // thousand in totalInWholeThousandths_data() still do.
        rows = QList<BillCells>(1001, largest);
        QVERIFY(!billTotal(rows, 2));
        // Without a total the text is empty, so that no wrong or zero figure is shown.
        QCOMPARE(billTotalText(rows, 2), QString());
    }

    // Bills add up in whole thousandths: sums that doubles get wrong in the
    // last decimal, past the largest amount.
    void totalInWholeThousandths_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("total");
        // Both voucher form tests enter these same amounts and expect six rows, so a change to the
        // list has to be followed there.
        QTest::newRow("six bills, three decimals") << billsPastTheLargest << 3 << billsPastTheLargestTotal;
        QTest::newRow("a thousand of the largest, two decimals")
            << QStringList(1000, QStringLiteral("999999999999.99")) << 2 << "999999999999990.00";
    }
    void totalInWholeThousandths()
    {
        QFETCH(QStringList, amounts);
        QFETCH(int, decimals);
        QFETCH(QString, total);
        QList<BillCells> rows;
        for (const QString &a : amounts)
            rows.push_back({"", "", "", a});
        QCOMPARE(billTotalText(rows, decimals), total);
    }

    // The rows a save stores: those with an amount, checked.
    void billsToStore()
    {
        // B2 has no amount and is dropped without a problem. B3 stays, because a written "0.00" is
        // an amount, and its empty date is allowed and gives an invalid QDate.
        BillsRead r = billsFromCells({{"B1", "12-03-2024", "Rent", "100"}, {"B2", "", "", ""}, {"B3", "", "Tea", "0.00"}}, 2);
        QVERIFY(r.ok());
        QCOMPARE(r.bills.size(), 2);
        // The parentheses around the Bill keep the commas in its braces from splitting the macro's
        // arguments.
        QCOMPARE(r.bills[0], (Bill{"B1", QDate(2024, 3, 12), "Rent", Money::fromWhole(100)}));
        QCOMPARE(r.bills[1].billNo, QStringLiteral("B3"));
        QVERIFY(r.bills[1].amount.isZero());
        QVERIFY(!r.bills[1].date.isValid());

        // Reading goes on past the first bad row, so one attempt reports all three. Rows count
        // from 1 and the texts are quoted as typed, commas included.
        r = billsFromCells({{"B1", "soon", "", "1"}, {"B2", "", "", "ten"}, {"B3", "", "", "1,000,000,000,000"}}, 2);
        QVERIFY(!r.ok());
        QVERIFY(r.bills.isEmpty());
        QCOMPARE(r.problems, (QStringList{"Row 1: the date \"soon\" is not a date",
                                          "Row 2: the amount \"ten\" is not a number",
                                          "Row 3: the amount \"1,000,000,000,000\" is above the largest amount, "
                                          "999,999,999,999.99"}));
    }

    // Pasting: line breaks of every kind, a last line without one, cells that
    // a line lacks, amounts as the entry screen reads them (the account's
    // symbol "$"); lines that do not read are listed and nothing is pasted.
    void paste_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QList<BillCells>>("rows");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("one line, CR LF") << "A1\t2024-03-12\tRent\t1250.5\r\n" << 2
                                         << QList<BillCells>{{"A1", "12-03-2024", "Rent", "1250.50"}} << QStringList();
        // An empty date stays empty in a paste, unlike at the end of a cell edit, where
        // checkedCell() fills in today.
        QTest::newRow("last line without a break") << "A1\t\tRent\t1,250\nA2\t12/3/2024\tTea\t3" << 2
                                                   << QList<BillCells>{{"A1", "", "Rent", "1250.00"},
                                                                       {"A2", "12-03-2024", "Tea", "3.00"}}
                                                   << QStringList();
        // A lone CR ends a line as well. 1.2345 is rounded to the account's three decimals, giving
        // 1.235.
        QTest::newRow("CR only, three decimals") << "A1\t\t\t1.2345\rA2\t\t\t2" << 3
                                                 << QList<BillCells>{{"A1", "", "", "1.235"}, {"A2", "", "", "2.000"}}
                                                 << QStringList();
        QTest::newRow("blank lines skipped, extra cells ignored") << "\n  \nA1\t\tX\t5\tmore\t\n\n" << 2
                                                                   << QList<BillCells>{{"A1", "", "X", "5.00"}}
                                                                   << QStringList();
        QTest::newRow("blanks and the symbol") << QStringLiteral("A1\t\t\t1 000\nA2\t\t\t1\u00a0000\nA3\t\t\t$5") << 2
                                               << QList<BillCells>{{"A1", "", "", "1000.00"}, {"A2", "", "", "1000.00"},
                                                                   {"A3", "", "", "5.00"}}
                                               << QStringList();
        // At the end of a cell edit such a text becomes zero; a paste refuses it instead, so that
        // no bill arrives with a silent 0.00.
        QTest::newRow("still no number") << "A1\t\t\t5 x" << 2 << QList<BillCells>{}
                                         << QStringList{"Line 1: the amount \"5 x\" is not a number"};
        // Nothing to read is no problem: the result is good and has no rows, and the cheque
        // window's grid is emptied by such a paste.
        QTest::newRow("empty clipboard") << "" << 2 << QList<BillCells>{} << QStringList();
        QTest::newRow("bad lines") << "Bill No\tDate\tDescription\tAmount\nA1\t2024-03-12\tRent\t10\nA2\tsoon\tTea\t"
                                   << 2 << QList<BillCells>{}
                                   << QStringList{"Line 1: the amount \"Amount\" is not a number; the date \"Date\" is not a date",
                                                  "Line 3: the amount is missing; the date \"soon\" is not a date"};
        QTest::newRow("one cell") << "A1" << 2 << QList<BillCells>{} << QStringList{"Line 1: the amount is missing"};
        // The largest amount follows the account's decimals: .999 passes with three, where the
        // limit with two ends in .99.
        QTest::newRow("the largest") << "A1\t\t\t999,999,999,999.999\n" << 3
                                     << QList<BillCells>{{"A1", "", "", "999999999999.999"}} << QStringList();
        QTest::newRow("the largest, and a fil above it")
            << "A1\t\t\t999999999999.999\nA2\t\t\t999999999999.9995\n" << 3 << QList<BillCells>{}
            << QStringList{"Line 2: the amount \"999999999999.9995\" is above the largest amount, 999,999,999,999.999"};
    }
    void paste()
    {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(QList<BillCells>, rows);
        QFETCH(QStringList, problems);
        const PastedBills p = parseBillLines(text, decimals, QStringLiteral("$"));
        // Problems are compared first: a failed QCOMPARE leaves the slot, and the problem texts
        // tell more about a refused paste than a missing row would.
        QCOMPARE(p.problems, problems);
        QCOMPARE(p.rows, rows);
    }

    void pasteHasALimit()
    {
        // The line carries its own break, so repeating it n times gives exactly n lines.
        const QString line = QStringLiteral("A\t\t\t1\n");
        QCOMPARE(parseBillLines(line.repeated(maxPastedLines), 2, QString()).rows.size(), maxPastedLines);
        // One line over the limit refuses the whole paste; it is not cut down to the lines that
        // would fit.
        const PastedBills tooMany = parseBillLines(line.repeated(maxPastedLines + 1), 2, QString());
        QVERIFY(!tooMany.ok());
        QVERIFY(tooMany.rows.isEmpty());
    }
};

VELLUMO_TEST(TstBillLines)
#include "TstBillLines.moc"
