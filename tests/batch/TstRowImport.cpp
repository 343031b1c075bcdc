/*
 * Feeds cheque batches into the import code by its two routes, clipboard text through parsePaste
 * and worksheet cells through sheetRows, and compares the rows that come out. Pasted text is
 * judged as it is read: one bad line yields faults and no rows. A sheet's cells are taken even
 * where they make no valid cheque, and checkRows refuses them later. Both routes take the same
 * context, which supplies the entry date, the account and the number of decimals.
 */
#include "TestRegistry.h"
#include "core/batch/RowCheck.h"
#include "core/batch/RowImport.h"
#include "platform/workbook/Workbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <xlsxwriter.h>

using batch::Row;

namespace {

// The 2 is the number of decimals: with it a pasted 1500 becomes 1500.00. The date must come out
// as 01-02-2015 in each row's entryDate.
const batch::ImportContext context{QDate(2015, 2, 1), QStringLiteral("HSBC-001122"), 2, QString()};

// Flattens each row into one text so that a failed comparison shows the whole row. An empty
// reference leaves two bars side by side. The entry date and account are not included, so tests
// that care about them compare them separately.
QStringList summary(const QList<Row> &rows)
{
    QStringList out;
    for (const Row &r : rows)
        out << QStringList{r.serial, r.payee, r.chequeDate, r.chequeNo, r.reference, r.amount}.join(u'|');
    return out;
}

} // namespace

// Rows pasted from the clipboard and read from worksheets.
class TstRowImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paste_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");   // serial|payee|date|number|ref|amount
        QTest::addColumn<QStringList>("faults"); // "line: reason"
        // The slashes of 16/02/2015 become dashes and 75.5 is filled up to 75.50. The CR LF after
        // the second line does not start a third row.
        QTest::newRow("spreadsheet lines, CR LF")
            << "ACME LTD\t15-02-2015\t100201\trent\t1500\r\nB TRADING\t16/02/2015\t100202\t\t75.5\r\n"
            << QStringList{"1|ACME LTD|15-02-2015|100201|rent|1500.00", "2|B TRADING|16-02-2015|100202||75.50"}
            << QStringList{};
        // A year-first date is accepted too and turned into day-month-year. The last line counts
        // even though no break ends it.
        QTest::newRow("no final break")
            << "ACME LTD\t2015-02-15\t1\tr\t10\nLAST ONE\t15-02-2015\t2\t\t20"
            << QStringList{"1|ACME LTD|15-02-2015|1|r|10.00", "2|LAST ONE|15-02-2015|2||20.00"} << QStringList{};
        // The cheque number is handled as text, so 000007 keeps its zeros, while the amount loses
        // its thousands comma.
        QTest::newRow("LF, thousands, further cells ignored")
            << "O'BRIEN & SONS\t01-03-2015\t000007\tx\t1,250.00\textra\n"
            << QStringList{"1|O'BRIEN & SONS|01-03-2015|000007|x|1250.00"} << QStringList{};
        // A line holding nothing but tabs counts as blank. ACME stands on the second line yet gets
        // serial 1, because serials count rows, not lines.
        QTest::newRow("blank lines skipped")
            << "\r\nACME\t01-03-2015\t1\t\t5\r\n\t\t\r\n"
            << QStringList{"1|ACME|01-03-2015|1||5.00"} << QStringList{};
        QTest::newRow("empty text") << "" << QStringList{} << QStringList{};
        // The first line is good, but its row is withheld as well: a paste is taken whole or not
        // at all.
        QTest::newRow("one bad date: nothing")
            << "ACME LTD\t15-02-2015\t100201\trent\t1500\r\nB TRADING\tx\t100202\t\t75.5\r\n"
            << QStringList{} << QStringList{"2: The cheque date \"x\" is not a date."};
        QTest::newRow("every fault, each line")
            << "\t15-02-2015\t1\t\t5\nA\t\t1\t\t5\nB\t31-02-2015\t1\t\t5\nC\t01-01-2015\t1\t\tabc\n"
               "D\t01-01-2015\t1\t\t0\nE\t01-01-2015\t1\t\t-3\nF\t01-01-2015"
            << QStringList{}
            << QStringList{"1: The payee is empty.", "2: The cheque date is empty.",
                           "3: The cheque date \"31-02-2015\" is not a date.",
                           "4: The amount \"abc\" is not a number.", "5: The amount must be above zero.",
                           "6: The amount must be above zero.", "7: The amount is empty."};
        QTest::newRow("the largest, and a cent above it")
            << "ACME\t01-01-2015\t1\t\t999,999,999,999.99\nB\t01-01-2015\t2\t\t1000000000000\n" << QStringList{}
            << QStringList{"2: The amount is too large: the largest amount is 999,999,999,999.99."};
        // The case before cannot show the row, since its second line is faulty; here the amount
        // must survive to the last cent.
        QTest::newRow("the largest alone") << "ACME\t01-01-2015\t1\t\t999999999999.99\n"
                                           << QStringList{"1|ACME|01-01-2015|1||999999999999.99"} << QStringList{};
        // The faulty line is the second one with content, but it is reported as 4 so that the user
        // can find it in the pasted text.
        QTest::newRow("line numbers count skipped lines")
            << "\nACME\t01-01-2015\t1\t\t5\n\nB\tsoon\t2\t\t5\n" << QStringList{}
            << QStringList{"4: The cheque date \"soon\" is not a date."};
    }
    // Runs once for each row of paste_data. A failed QCOMPARE leaves the function, so wrong rows
    // hide any difference in the faults.
    void paste()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, faults);
        const batch::PasteResult r = batch::parsePaste(text, context);
        QCOMPARE(summary(r.rows), rows);
        QStringList got;
        for (const batch::LineFault &f : r.faults)
            got << QStringLiteral("%1: %2").arg(f.line).arg(f.reason);
        QCOMPARE(got, faults);
        // These two values come from the context and not from the text. With faulty input there
        // are no rows and the loop does nothing.
        for (const Row &row : r.rows) {
            QCOMPARE(row.entryDate, QStringLiteral("01-02-2015"));
            QCOMPARE(row.account, QStringLiteral("HSBC-001122"));
        }
    }

    void pasteAmountsFollowTheFractionBase()
    {
        // Works on a copy, because the shared context is const and other tests count on its two
        // decimals.
        batch::ImportContext c = context;
        c.decimals = 3;
        const batch::PasteResult r = batch::parsePaste("ACME\t15-02-2015\t1\t\t1500\nB\t15-02-2015\t2\t\t75.5\n", c);
        QCOMPARE(r.rows.at(0).amount, QStringLiteral("1500.000"));
        QCOMPARE(r.rows.at(1).amount, QStringLiteral("75.500"));
    }

    void faultMessage()
    {
        QList<batch::LineFault> faults;
        for (int i = 1; i <= 25; ++i)
            faults.push_back({i, QStringLiteral("The payee is empty.")});
        // At most 20 faults are listed: 25 give 20 lines and a closing one, 21 in all, and the
        // closing line counts the remaining 5.
        const QStringList lines = batch::faultLines(faults).split(u'\n');
        QCOMPARE(lines.size(), 21);
        QCOMPARE(lines.first(), QStringLiteral("Line 1: The payee is empty."));
        QCOMPARE(lines.last(), QStringLiteral("... and 5 more lines."));
    }

    // A sheet whose used range starts at B3, with date and number cells, a
    // title row and a date typed as text: the first used row is imported,
    // the bank gives way to the account, the numbers stand as given.
    void xlsxFromB3()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("batch.xlsx");
        lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
        // A sheet in front of the wanted one, so that taking the first sheet instead of looking up
        // the name would fail.
        workbook_add_worksheet(wb, "Other");
        lxw_worksheet *ws = workbook_add_worksheet(wb, "Batch");
        // A worksheet stores a date as a plain number; only this format marks the cell as a date.
        lxw_format *date = workbook_add_format(wb);
        format_set_num_format(date, "dd/mm/yyyy");
        const char *titles[6] = {"Party Name", "Chque Date", "Bank Name", "Cheque Number", "Ref", "Amount"};
        // The library counts rows and columns from zero, so row 2 and column 1 is B3, and the six
        // titles fill B3 to G3.
        for (int c = 0; c < 6; ++c)
            worksheet_write_string(ws, 2, lxw_col_t(1 + c), titles[c], nullptr);
        lxw_datetime d1 = {2015, 2, 15, 0, 0, 0};
        worksheet_write_string(ws, 3, 1, "ACME LTD", nullptr);
        worksheet_write_datetime(ws, 3, 2, &d1, date);
        worksheet_write_string(ws, 3, 3, "Some Bank", nullptr);
        worksheet_write_number(ws, 3, 4, 123, nullptr);
        worksheet_write_string(ws, 3, 5, "rent", nullptr);
        worksheet_write_number(ws, 3, 6, 250, nullptr);
        // This row leaves out the bank and the reference. The gaps must not shift the cells after
        // them, so 124 stays the cheque number.
        worksheet_write_string(ws, 4, 1, "Zoë & Söhne", nullptr);
        worksheet_write_string(ws, 4, 2, "16/02/2015", nullptr);
        worksheet_write_number(ws, 4, 4, 124, nullptr);
        worksheet_write_number(ws, 4, 6, 1234.5, nullptr);
        // A seventh cell, in H5, widens the used range to column H but must not show up in the
        // row.
        worksheet_write_string(ws, 4, 7, "ignored", nullptr);
        // Closing is what writes the file, so it has to come before the workbook is opened for
        // reading.
        QCOMPARE(workbook_close(wb), LXW_NO_ERROR);

        // The sheet was created as "Batch" and is asked for as "batch": the lookup ignores case.
        const workbook::Range range = workbook::Workbook::open(path)->usedRange(QStringLiteral("batch"));
        QCOMPARE(range.address(), QStringLiteral("B3:H5"));
        const QList<Row> rows = batch::sheetRows(range, context);
        // The title row becomes row 1 with its words unchanged, although "Chque Date" is no date
        // and "Amount" no number.
        QCOMPARE(summary(rows), (QStringList{"1|Party Name|Chque Date|Cheque Number|Ref|Amount",
                                             "2|ACME LTD|15-02-2015|123|rent|250.00",
                                             "3|Zoë & Söhne|16-02-2015|124||1234.50"}));
        for (const Row &row : rows) {
            QCOMPARE(row.account, QStringLiteral("HSBC-001122"));
            QCOMPARE(row.entryDate, QStringLiteral("01-02-2015"));
        }
    }

    // Number cells of the largest amount and of 15 digits: the sheet's rows
    // are taken, and the check before printing or recording refuses the
    // larger by name.
    void largestAmountFromAWorkbook()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("large.xlsx");
        lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, "Batch");
        // A double carries 15 significant decimal digits, so both values can be read back exactly
        // as written.
        const double amounts[] = {999999999999.99, 999999999999999};
        for (int r = 0; r < 2; ++r) {
            worksheet_write_string(ws, lxw_row_t(r), 0, "ACME LTD", nullptr);
            worksheet_write_string(ws, lxw_row_t(r), 1, "15-02-2015", nullptr);
            // Columns 2 and 4, the bank and the reference, stay empty in both rows.
            worksheet_write_number(ws, lxw_row_t(r), 3, 101 + r, nullptr);
            worksheet_write_number(ws, lxw_row_t(r), 5, amounts[r], nullptr);
        }
        QCOMPARE(workbook_close(wb), LXW_NO_ERROR);
        const QList<Row> rows =
            batch::sheetRows(workbook::Workbook::open(path)->usedRange(QStringLiteral("Batch")), context);
        // The amount within the limit keeps its cents, while the larger one comes through as bare
        // digits without ".00".
        QCOMPARE(summary(rows), (QStringList{"1|ACME LTD|15-02-2015|101||999999999999.99",
                                             "2|ACME LTD|15-02-2015|102||999999999999999"}));
        batch::CheckRules rules;
        rules.fractionBase = QStringLiteral("100");
        rules.recording = true;
        // Row 1 holds exactly the largest amount and passes, so the fault names row 2, counted
        // from one.
        const std::optional<batch::RowFault> fault = batch::checkRows(rows, rules);
        QVERIFY(fault);
        QCOMPARE(fault->row, 2);
        QCOMPARE(fault->reason, QStringLiteral("The amount is too large: the largest amount is 999,999,999,999.99."));
    }

    // The committed .xls, read through the helper program.
    void xlsFixture()
    {
        // The fixture macro has to expand to a quoted string, because it is joined to the path
        // literal next to it.
        const workbook::Range range =
            workbook::Workbook::open(QStringLiteral(VELLUMO_FIXTURES "/workbook/batch.xls"))->usedRange(
                QStringLiteral("Batch"));
        QCOMPARE(summary(batch::sheetRows(range, context)),
                 (QStringList{"1|Alpha Traders|15-01-2024|100201|inv 7|1234.50",
                              "2|Zoë & Söhne|16-01-2024|100202||42.00"}));
    }
};

VELLUMO_TEST(TstRowImport)
#include "TstRowImport.moc"
