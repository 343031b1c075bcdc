#include "TestRegistry.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/XlsReader.h"

#include <QBuffer>
#include <QElapsedTimer>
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
// A damaged compound file on which freexl 1.0.6 reads outside its own stack
// while opening (found by the workbook fuzz target).
const QString xlsOverrun = QStringLiteral(VELLUMO_FIXTURES "/workbook/freexl-overrun.xls");
const QString xlsTool = QStringLiteral(VELLUMO_BIN_DIR "/vellumo-xlsread");

QByteArray fixtureBytes()
{
    QFile f(xlsFixture);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes,
                  bool executable = false)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    f.close();
    if (executable)
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Every sheet of the workbook read; throws WorkbookError as the reader does.
void readAll(const QString &path)
{
    auto wb = Workbook::open(path);
    for (int i = 0; i < wb->sheetNames().size(); ++i)
        wb->usedRange(i);
}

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

    // A damaged .xls ends in a WorkbookError, whatever freexl makes of it in
    // the helper, and this process goes on.
    void damagedXls_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = fixtureBytes();
        QVERIFY(good.size() > 4096);
        QByteArray sectorSize = good;
        sectorSize[0x1E] = 0x20; // 4 GiB sectors
        QFile overrun(xlsOverrun);
        QVERIFY(overrun.open(QIODevice::ReadOnly));
        QTest::newRow("cut short") << good.left(2000);
        QTest::newRow("header only") << good.left(512);
        QTest::newRow("sector size") << sectorSize;
        QTest::newRow("freexl overrun") << overrun.readAll();
    }
    void damagedXls()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("damaged.xls"), bytes);
        QVERIFY_THROWS_EXCEPTION(WorkbookError, readAll(path));
    }

    // Whatever the helper does, the caller sees a WorkbookError that says what
    // went wrong; a hang or a flood of output is cut off.
    void xlsHelperFailures_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("timeout");
        QTest::addColumn<QString>("message"); // %1: the workbook's path
        const QString unread = QStringLiteral("The workbook could not be read: %1");
        const QByteArray tool = QFile::encodeName(xlsTool);
        QTest::newRow("crash") << QByteArray("kill -SEGV $$") << 20000 << unread;
        QTest::newRow("refusal") << QByteArray("echo 'The worksheet is hidden.' >&2; exit 2") << 20000
                                 << QStringLiteral("The worksheet is hidden.");
        QTest::newRow("silent refusal") << QByteArray("exit 2") << 20000 << unread;
        QTest::newRow("other exit") << QByteArray("exit 1") << 20000 << unread;
        QTest::newRow("no frame") << QByteArray("echo 'Payees'") << 20000 << unread;
        QTest::newRow("frame cut short") << "\"" + tool + "\" \"$@\" | head -c 60" << 20000 << unread;
        QTest::newRow("bytes after the frame") << "\"" + tool + "\" \"$@\"; echo more" << 20000 << unread;
        QTest::newRow("hang") << QByteArray("exec sleep 30") << 300
                              << QStringLiteral("The workbook could not be read in time: %1");
        QTest::newRow("flood") << QByteArray("exec yes") << 20000
                               << QStringLiteral("The workbook is too large to read: %1");
    }
    void xlsHelperFailures()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, timeout);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString tool = writeFile(dir, QStringLiteral("helper"), "#!/bin/sh\n" + script + "\n", true);
        workbook::Limits limits;
        limits.maxPartBytes = 1 << 20;
        QElapsedTimer clock;
        clock.start();
        try {
            workbook::xls::openWith(tool, ::xlsFixture, limits, timeout);
            QFAIL("the helper's failure was taken for a workbook");
        } catch (const WorkbookError &e) {
            QCOMPARE(e.message(), message.contains(QLatin1String("%1")) ? message.arg(::xlsFixture) : message);
        }
        QVERIFY(clock.elapsed() < 15000);
    }

    void xlsHelperMissing()
    {
        QTemporaryDir dir;
        const QString tool = dir.filePath(QStringLiteral("vellumo-xlsread"));
        try {
            workbook::xls::openWith(tool, ::xlsFixture, workbook::Limits());
            QFAIL("opened without its reader");
        } catch (const WorkbookError &e) {
            QCOMPARE(e.message(), QStringLiteral("The workbook could not be read: the program's reader for "
                                                 ".xls files is missing (%1).")
                                      .arg(tool));
        }
        // The tool is found beside the running program.
        QCOMPARE(workbook::xls::toolPath(), xlsTool);
    }

    // The program takes nothing from the helper's answer that is not whole
    // and within the limits: every cut and every changed byte of a good
    // answer is refused or still gives ranges of their stated width.
    void xlsFrameChecked()
    {
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        workbook::xls::writeFrame(::xlsFixture, workbook::Limits(), buffer);
        const QByteArray frame = buffer.data();
        QCOMPARE(workbook::xls::readFrame(frame, workbook::Limits())->usedRange(1).rows,
                 QList<QStringList>({{"only cell"}}));
        for (qsizetype n = 0; n < frame.size(); ++n)
            QVERIFY_THROWS_EXCEPTION(WorkbookError, workbook::xls::readFrame(frame.left(n), workbook::Limits()));
        for (qsizetype i = 0; i < frame.size(); ++i) {
            for (char flip : {char(0x01), char(0x80), char(0xFF)}) {
                QByteArray changed = frame;
                changed[i] = char(changed[i] ^ flip);
                try {
                    auto wb = workbook::xls::readFrame(changed, workbook::Limits());
                    for (int s = 0; s < wb->sheetNames().size(); ++s) {
                        try {
                            const Range r = wb->usedRange(s);
                            for (const QStringList &row : r.rows)
                                QCOMPARE(row.size(), r.columnCount);
                        } catch (const WorkbookError &) {
                        }
                    }
                } catch (const WorkbookError &) {
                }
            }
        }
        // A frame that claims more cells than the limit is refused whole.
        workbook::Limits small;
        small.maxCells = 5;
        QVERIFY_THROWS_EXCEPTION(WorkbookError, workbook::xls::readFrame(frame, small));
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
        try {
            Workbook::open(::xlsFixture, limits)->usedRange(0);
            QFAIL("read beyond the cell limit");
        } catch (const WorkbookError &e) {
            QCOMPARE(e.message(), QStringLiteral("The worksheet is too large to read (more than 1 cells)."));
        }
    }

    // The texts the .xls reader hands over are held to the part limit; a sheet
    // beyond it is refused and the others are still read.
    void xlsTextLimit()
    {
        workbook::Limits limits;
        limits.maxPartBytes = 100;
        auto wb = Workbook::open(::xlsFixture, limits);
        QCOMPARE(wb->sheetNames(), QStringList({"Payees", "Second"}));
        try {
            wb->usedRange(0);
            QFAIL("read beyond the part limit");
        } catch (const WorkbookError &e) {
            QCOMPARE(e.message(), QStringLiteral("The worksheet \"Payees\" is too large to read."));
        }
        QCOMPARE(wb->usedRange(1).rows, QList<QStringList>({{"only cell"}}));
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
