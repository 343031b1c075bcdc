#include "TestRegistry.h"
#include "platform/workbook/Workbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <xlsxwriter.h>
#include <zip.h>

using workbook::Range;
using workbook::Workbook;
using workbook::WorkbookError;

namespace {

const QString xlsFixture = QStringLiteral(VELLUMO_FIXTURES "/workbook/names.xls");

// Writes the sheet "Payees" with its used range at B3:C8 and a sheet
// "Second" before it, in either string mode of the writer (shared strings, or
// inline strings in constant-memory mode).
void writePayeesWorkbook(const QString &path, bool constantMemory)
{
    lxw_workbook_options options = {};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    lxw_workbook *wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    QVERIFY(wb);
    lxw_worksheet *second = workbook_add_worksheet(wb, "Second");
    worksheet_write_string(second, 0, 0, "only cell", nullptr);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Payees");
    lxw_format *date = workbook_add_format(wb);
    format_set_num_format(date, "dd/mm/yyyy");
    lxw_format *stamp = workbook_add_format(wb);
    format_set_num_format(stamp, "yyyy-mm-dd hh:mm");
    lxw_format *time = workbook_add_format(wb);
    format_set_num_format(time, "hh:mm:ss");
    lxw_format *money = workbook_add_format(wb);
    format_set_num_format(money, "#,##0.00");
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    // Rows in order: constant-memory mode writes each row once.
    worksheet_write_string(ws, 2, 1, "Party Name", bold);
    worksheet_write_string(ws, 2, 2, "Amount", nullptr);
    worksheet_write_string(ws, 3, 1, "Alpha Traders", nullptr);
    worksheet_write_number(ws, 3, 2, 1234.5, money);
    worksheet_write_blank(ws, 4, 1, bold); // formatting only: still blank
    worksheet_write_number(ws, 4, 2, 42, nullptr);
    lxw_datetime day = {2024, 1, 15, 0, 0, 0};
    worksheet_write_datetime(ws, 5, 1, &day, date);
    worksheet_write_number(ws, 5, 2, 0.1 + 0.2, nullptr);
    lxw_datetime moment = {2024, 2, 29, 13, 45, 0};
    worksheet_write_datetime(ws, 6, 1, &moment, stamp);
    worksheet_write_boolean(ws, 6, 2, 1, nullptr);
    worksheet_write_string(ws, 7, 1, "Zoë & Söhne <Ltd>", nullptr);
    worksheet_write_formula_num(ws, 7, 2, "=C5*2", nullptr, 84);
    lxw_datetime clock = {0, 0, 0, 8, 30, 15};
    worksheet_write_datetime(ws, 7, 3, &clock, time);
    worksheet_write_number(ws, 7, 4, 123456789012345.0, nullptr);
    worksheet_write_number(ws, 7, 5, 1e20, nullptr);
    QCOMPARE(workbook_close(wb), LXW_NO_ERROR);
}

bool hasPart(const QString &path, const char *part)
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z)
        return false;
    const bool found = zip_name_locate(z, part, 0) >= 0;
    zip_discard(z);
    return found;
}

} // namespace

class TstWorkbook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void xlsxSheetAndCells_data()
    {
        QTest::addColumn<bool>("constantMemory");
        QTest::newRow("shared strings") << false;
        QTest::newRow("inline strings") << true;
    }
    void xlsxSheetAndCells()
    {
        QFETCH(bool, constantMemory);
        QTemporaryDir dir;
        const QString path = dir.filePath("payees.xlsx");
        writePayeesWorkbook(path, constantMemory);
        QCOMPARE(hasPart(path, "xl/sharedStrings.xml"), !constantMemory);

        auto wb = Workbook::open(path);
        QCOMPARE(wb->sheetNames(), QStringList({"Second", "Payees"}));
        const Range r = wb->usedRange(QStringLiteral("payees")); // names compare without case
        QCOMPARE(r.address(), QStringLiteral("B3:F8"));
        QCOMPARE(r.firstRow, 3);
        QCOMPARE(r.firstColumn, 2);
        QCOMPARE(r.rowCount(), 6);
        QCOMPARE(r.columnCount, 5);
        const QList<QStringList> expected = {
            {"Party Name", "Amount", "", "", ""},
            {"Alpha Traders", "1234.5", "", "", ""},
            {"", "42", "", "", ""},
            {"2024-01-15", "0.3", "", "", ""},
            {"2024-02-29 13:45:00", "TRUE", "", "", ""},
            {"Zoë & Söhne <Ltd>", "84", "08:30:15", "123456789012345", "1E+20"},
        };
        QCOMPARE(r.rows, expected);
        QCOMPARE(r.cell(5, 0), QStringLiteral("Zoë & Söhne <Ltd>"));
        QCOMPARE(r.cell(6, 0), QString()); // outside the range
        QCOMPARE(wb->usedRange(0).address(), QStringLiteral("A1:A1"));
    }

    void xlsFixture()
    {
        auto wb = Workbook::open(::xlsFixture);
        QCOMPARE(wb->sheetNames(), QStringList({"Payees", "Second"}));
        const Range r = wb->usedRange(QStringLiteral("Payees"));
        QCOMPARE(r.address(), QStringLiteral("B3:C7"));
        const QList<QStringList> expected = {
            {"Party Name", "Amount"},
            {"Alpha Traders", "1234.5"},
            {"", "42"},
            {"2024-01-15", "-0.25"},
            {"Zoë & Söhne", ""},
        };
        QCOMPARE(r.rows, expected);
        QCOMPARE(wb->usedRange(1).rows, QList<QStringList>({{"only cell"}}));
    }

    void emptySheet()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("empty.xlsx");
        lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
        workbook_add_worksheet(wb, "Blank");
        QCOMPARE(workbook_close(wb), LXW_NO_ERROR);
        const Range r = Workbook::open(path)->usedRange(0);
        QVERIFY(r.isEmpty());
        QCOMPARE(r.firstRow, 0);
        QCOMPARE(r.address(), QString());
    }

    // A used range beyond the cell limit is refused, also when it holds only
    // two cells far apart.
    void cellLimit()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("wide.xlsx");
        lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, "Wide");
        worksheet_write_string(ws, 0, 0, "first", nullptr);
        worksheet_write_string(ws, 999, 99, "last", nullptr);
        QCOMPARE(workbook_close(wb), LXW_NO_ERROR);
        workbook::Limits limits;
        limits.maxCells = 99'999;
        QVERIFY_THROWS_EXCEPTION(WorkbookError, Workbook::open(path, limits)->usedRange(0));
        limits.maxCells = 100'000;
        QCOMPARE(Workbook::open(path, limits)->usedRange(0).address(), QStringLiteral("A1:CV1000"));
        limits.maxCells = 1; // also the count of cells read
        QVERIFY_THROWS_EXCEPTION(WorkbookError, Workbook::open(::xlsFixture, limits)->usedRange(0));
    }

    void refusals()
    {
        QTemporaryDir dir;
        const QString text = dir.filePath("names.xlsx");
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Alpha\nBeta\n");
        f.close();
        QVERIFY_THROWS_EXCEPTION(WorkbookError, Workbook::open(text));
        QVERIFY_THROWS_EXCEPTION(WorkbookError, Workbook::open(dir.filePath("missing.xls")));
        auto wb = Workbook::open(::xlsFixture);
        QVERIFY_THROWS_EXCEPTION(WorkbookError, wb->usedRange(QStringLiteral("Nope")));
        QVERIFY_THROWS_EXCEPTION(WorkbookError, wb->usedRange(2));
    }

    void numberAndDateTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("integer") << 45306.0 << "45306" << "2024-01-15" << "00:00:00";
        QTest::newRow("noon") << 45306.5 << "45306.5" << "2024-01-15" << "12:00:00";
        QTest::newRow("round up to midnight") << 45306.9999999 << "45306.9999999" << "2024-01-16" << "00:00:00";
        QTest::newRow("before the false leap day") << 59.0 << "59" << "1900-02-28" << "00:00:00";
        QTest::newRow("the false leap day") << 60.0 << "60" << "1900-02-29" << "00:00:00";
        QTest::newRow("after it") << 61.0 << "61" << "1900-03-01" << "00:00:00";
        QTest::newRow("negative") << -1.5 << "-1.5" << "" << "";
        QTest::newRow("small") << 0.000001 << "1E-06" << "1899-12-31" << "00:00:00";
    }
    void numberAndDateTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, number);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QCOMPARE(workbook::numberText(value), number);
        QCOMPARE(workbook::dateText(value, false, true, false), date);
        QCOMPARE(workbook::dateText(value, false, false, true), time);
    }

    void date1904()
    {
        QCOMPARE(workbook::dateText(0, true, true, false), QStringLiteral("1904-01-01"));
        QCOMPARE(workbook::dateText(43844, true, true, true), QStringLiteral("2024-01-15 00:00:00"));
    }

    void formatKinds_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("date");
        QTest::addColumn<bool>("time");
        QTest::newRow("general") << 0 << "" << false << false;
        QTest::newRow("built-in date") << 14 << "" << true << false;
        QTest::newRow("built-in date time") << 22 << "" << true << true;
        QTest::newRow("built-in time") << 20 << "" << false << true;
        QTest::newRow("money") << 164 << "#,##0.00 [$€-407];[Red]-#,##0.00" << false << false;
        QTest::newRow("quoted letters") << 165 << "0 \"days\"" << false << false;
        QTest::newRow("escaped letter") << 166 << "0\\d" << false << false;
        QTest::newRow("month year") << 167 << "mmm yy" << true << false;
        QTest::newRow("minutes") << 168 << "h:mm" << false << true;
        QTest::newRow("elapsed hours") << 169 << "[h]:mm" << false << true;
        QTest::newRow("date and time") << 170 << "dd/mm/yyyy hh:mm" << true << true;
        QTest::newRow("scientific") << 171 << "0.00E+00" << false << false;
    }
    void formatKinds()
    {
        QFETCH(int, id);
        QFETCH(QString, code);
        QFETCH(bool, date);
        QFETCH(bool, time);
        const auto kind = workbook::dateKindOfFormat(id, code);
        QCOMPARE(kind.date, date);
        QCOMPARE(kind.time, time);
    }
};

VELLUMO_TEST(TstWorkbook)
#include "TstWorkbook.moc"
