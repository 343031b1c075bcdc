/*
 * Builds or alters workbook files, opens them through workbook::Workbook and compares the ranges,
 * or the exact error message, that come back. Sound .xlsx files come from libxlsxwriter, hostile
 * ones from craftedWorkbook(), which swaps single parts of a small package; .xls input is a
 * fixture, whole or with bytes changed. An .xls is read by a helper program, so further tests put
 * shell scripts in its place and feed damaged answers to the code that takes them in. Tests that
 * write files use a temporary folder of their own, and the fixtures are only read.
 */
#include "CraftedWorkbook.h"
#include "Sanitizers.h"
#include "TestRegistry.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/XlsReader.h"

#include "platform/memory/Heap.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <tuple>
#include <xlsxwriter.h>
#include <zip.h>

using workbook::Range;
using workbook::Workbook;
using workbook::WorkbookError;

namespace {

// A test slot of the class has the same name, so code inside the class must write ::xlsFixture;
// the plain name would find the member function.
const QString xlsFixture = QStringLiteral(VELLUMO_FIXTURES "/workbook/names.xls");
// A damaged compound file on which freexl 1.0.6 reads outside its own stack
// while opening (found by the workbook fuzz target).
const QString xlsOverrun = QStringLiteral(VELLUMO_FIXTURES "/workbook/freexl-overrun.xls");
// The real helper. The failure scripts run it to get a genuine answer to spoil, and
// xlsHelperMissing() compares it with the path the program works out itself.
const QString xlsTool = QStringLiteral(VELLUMO_BIN_DIR "/vellumo-xlsread");

// Gives no bytes when the fixture cannot be opened. The callers count a known pattern or check the
// size before they alter the bytes, so a missing fixture fails there and not in a misleading later
// step.
QByteArray fixtureBytes()
{
    QFile f(xlsFixture);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns the path of the written file, or an empty string when it could not be opened or not all
// bytes were taken.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes,
                  bool executable = false)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    f.close();
    // Without the execute bit a "#!/bin/sh" script could not be started as a helper.
    if (executable)
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

using memory::resetPeak;
using memory::statusBytes;

// Every sheet of the workbook read; throws WorkbookError as the reader does.
void readAll(const QString &path)
{
    // Opening alone is not enough to bring out damage: some of it may show only when a sheet's
    // cells are asked for.
    auto wb = Workbook::open(path);
    for (int i = 0; i < wb->sheetNames().size(); ++i)
        wb->usedRange(i);
}

// Writes the sheet "Payees" with its used range at B3:C8 and a sheet
// "Second" before it, in either string mode of the writer (shared strings, or
// inline strings in constant-memory mode).
void writePayeesWorkbook(const QString &path, bool constantMemory)
{
    // Zeroed first, so that the options not set here keep the library's defaults.
    lxw_workbook_options options = {};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    lxw_workbook *wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    QVERIFY(wb);
    lxw_worksheet *second = workbook_add_worksheet(wb, "Second");
    worksheet_write_string(second, 0, 0, "only cell", nullptr);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Payees");
    // A date is stored as a plain number; only the cell's number format tells the reader to show
    // it as a date, a time or both. The formats used here therefore decide the expected texts,
    // though not their layout: "dd/mm/yyyy" still reads as 2024-01-15.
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
    // As a double this sum is 0.30000000000000004; the expected "0.3" shows that numbers are given
    // with 15 significant digits.
    worksheet_write_number(ws, 5, 2, 0.1 + 0.2, nullptr);
    lxw_datetime moment = {2024, 2, 29, 13, 45, 0};
    worksheet_write_datetime(ws, 6, 1, &moment, stamp);
    worksheet_write_boolean(ws, 6, 2, 1, nullptr);
    worksheet_write_string(ws, 7, 1, "Zoë & Söhne <Ltd>", nullptr);
    // The formula is stored together with its result, 84, twice the 42 in C5. The reader is
    // expected to return that stored result; nothing here calculates.
    worksheet_write_formula_num(ws, 7, 2, "=C5*2", nullptr, 84);
    // With no date the value is just a fraction of a day: 8:30:15 is 30615 of 86400 seconds, about
    // 0.354.
    lxw_datetime clock = {0, 0, 0, 8, 30, 15};
    // The library counts rows and columns from 0, so row 7, column 3 is D8. This cell and the two
    // after it stretch the used range to column F.
    worksheet_write_datetime(ws, 7, 3, &clock, time);
    worksheet_write_number(ws, 7, 4, 123456789012345.0, nullptr);
    worksheet_write_number(ws, 7, 5, 1e20, nullptr);
    // Closing is what writes the package and frees the workbook; before this call there is no file
    // to read.
    QCOMPARE(workbook_close(wb), LXW_NO_ERROR);
}

// True when the package holds a part of this name. zip_name_locate() gives the part's index, for
// which 0 is valid, or -1. The archive was opened read-only, so zip_discard() just lets go of it.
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
        // Proves that the two rows take different paths: in constant-memory mode the texts stand
        // in the cells and there is no shared table.
        QCOMPARE(hasPart(path, "xl/sharedStrings.xml"), !constantMemory);

        auto wb = Workbook::open(path);
        QCOMPARE(wb->sheetNames(), QStringList({"Second", "Payees"}));
        const Range r = wb->usedRange(QStringLiteral("payees")); // names compare without case
        QCOMPARE(r.address(), QStringLiteral("B3:F8"));
        // firstRow and firstColumn count from 1 as the sheet does, so B3 is row 3, column 2, while
        // cell() counts from 0 inside the range: cell(5, 0) is B8.
        QCOMPARE(r.firstRow, 3);
        QCOMPARE(r.firstColumn, 2);
        QCOMPARE(r.rowCount(), 6);
        QCOMPARE(r.columnCount, 5);
        // Rows are filled up to the width of the range: cells never written, and B5 with its
        // formatting only, read as empty strings. 1e20 goes over to the exponent form, while the
        // 15-digit number stays plain.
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
        // A range of one cell still names both corners.
        QCOMPARE(wb->usedRange(0).address(), QStringLiteral("A1:A1"));

        // A window that waits has the package read by the helper: the same
        // sheets, and a Cancel that ends it.
        auto viaHelper = Workbook::open(path, workbook::Limits(), helper::waitBlocking);
        QCOMPARE(viaHelper->sheetNames(), wb->sheetNames());
        QCOMPARE(viaHelper->usedRange(QStringLiteral("payees")).rows, expected);
        QCOMPARE(viaHelper->usedRange(QStringLiteral("payees")).address(), QStringLiteral("B3:F8"));
        // The function passed in gets the running helper; cancelling it at once must end in
        // WorkbookCancelled, so that a caller can tell the user's choice from a failed read.
        QVERIFY_THROWS_EXCEPTION(workbook::WorkbookCancelled,
                                 Workbook::open(path, workbook::Limits(), [](helper::Run &run) { run.cancel(); }));
    }

    // Hostile and damaged packages, each a few hundred bytes: every one ends
    // in "The workbook could not be read" with its reason, never in a crash,
    // an exception of another kind, a cell dropped or memory used up.
    void craftedWorkbooks_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason"); // empty: reads as the plain package
        // Start of the relationship types written below; sheets() also binds it to the prefix r,
        // which its r:id attributes need.
        const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
        auto rootRels = [&](const QByteArray &target) {
            return "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\""
                + target + "\"/></Relationships>";
        };
        // Takes the place of the workbook's whole relationship part, so it must name the shared
        // texts again; otherwise a row about the sheet's target would also lose its table.
        auto sheetRels = [&](const QByteArray &target) {
            return "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"" + target
                + "\"/><Relationship Id=\"rId2\" Type=\"" + rel
                + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
        };
        const QString sheet = "xl/worksheets/sheet1.xml";
        // Only adds a part nothing refers to. It shows what the package reads as when nothing is
        // wrong, which the other rows with an empty reason are compared with.
        QTest::newRow("plain") << "xl/extra.xml" << QByteArray("<x/>") << "";
        QTest::newRow("absolute target in the package") << "xl/_rels/workbook.xml.rels"
                                                        << sheetRels("/xl/worksheets/sheet1.xml") << "";
        // Targets are resolved from the folder of the part they belong to, here xl: one step up
        // reaches the root of the package and the rest leads back in, so this one is valid.
        QTest::newRow("target climbing within the package") << "xl/_rels/workbook.xml.rels"
                                                            << sheetRels("../xl/worksheets/sheet1.xml") << "";
        // The base here is the root itself, so the first ".." already leaves the package.
        QTest::newRow("workbook above the root") << "_rels/.rels" << rootRels("../../xl/workbook.xml")
                                                 << "it refers to a part outside it (../../xl/workbook.xml).";
        QTest::newRow("sheet above the root") << "xl/_rels/workbook.xml.rels" << sheetRels("../../../sheet1.xml")
                                              << "it refers to a part outside it (../../../sheet1.xml).";
        QTest::newRow("sheet elsewhere on the disk") << "xl/_rels/workbook.xml.rels"
                                                     << sheetRels("file:///etc/passwd")
                                                     << "it refers to a part outside it (file:///etc/passwd).";
        // This target stays inside the package but names nothing there, which has a message of its
        // own. The path is quoted as the relationship wrote it, without the folder xl.
        QTest::newRow("sheet that is not there") << "xl/_rels/workbook.xml.rels" << sheetRels("worksheets/none.xml")
                                                 << "it refers to a part it lacks (worksheets/none.xml).";
        // The elements are opened and never closed. The depth limit has to stop the reading at 64,
        // long before 30000 levels could fill the stack and before the missing end tags matter.
        QTest::newRow("deep nesting") << sheet
                                      << sheetWith("<row r=\"1\"><c r=\"A1\"><f>" + QByteArray("<a>").repeated(30000))
                                      << "its part xl/worksheets/sheet1.xml nests its elements more than 64 deep.";
        QTest::newRow("deep nesting in a text") << "xl/sharedStrings.xml"
                                                << "<sst><si><r>" + QByteArray("<rPh>").repeated(30000)
                                                << "its part xl/sharedStrings.xml nests its elements more than 64 deep.";
        QTest::newRow("one long text") << "xl/sharedStrings.xml"
                                       << "<sst><si><t>" + QByteArray(40000, 'x') + "</t></si></sst>"
                                       << "it holds a text longer than 32767 characters.";
        // Neither run is too long by itself; joined they make one text of 40000 characters, so the
        // limit must hold for the sum of the runs.
        QTest::newRow("one long text in runs") << "xl/sharedStrings.xml"
                                               << "<sst><si>" + QByteArray("<r><t>" + QByteArray(20000, 'x') + "</t></r>").repeated(2)
                                                      + "</si></sst>"
                                               << "it holds a text longer than 32767 characters.";
        // 3 MiB in one text node. The expected message is the one about bytes, not the one about
        // 32767 characters, so the size of a single piece of XML has to be checked first.
        QTest::newRow("huge text") << "xl/sharedStrings.xml"
                                   << "<sst><si><t>" + QByteArray(3 << 20, 'x') + "</t></si></sst>"
                                   << "its part xl/sharedStrings.xml holds a text or a tag longer than 1048576 bytes.";
        QTest::newRow("huge tag") << sheet << sheetWith("<row r=\"1\" x=\"" + QByteArray(3 << 20, 'x') + "\"/>")
                                  << "its part xl/worksheets/sheet1.xml holds a text or a tag longer than 1048576 bytes.";
        // The largest 32-bit int. The row after it has no number and would take the next one,
        // which would overflow; the refusal must come at the named row already.
        QTest::newRow("last row, then one more") << sheet
                                                 << sheetWith("<row r=\"2147483647\"><c><v>1</v></c></row>"
                                                              "<row><c><v>2</v></c></row>")
                                                 << "the worksheet \"Names\" names a row \"2147483647\" that cannot be.";
        // Row 1048576 is the last one a sheet has and is accepted. The row after it carries no
        // number, counts on to 1048577, and is refused under that computed number.
        QTest::newRow("row past the sheet's end") << sheet
                                                  << sheetWith("<row r=\"1048576\"><c><v>1</v></c></row>"
                                                               "<row><c><v>2</v></c></row>")
                                                  << "the worksheet \"Names\" names a row \"1048577\" that cannot be.";
        // XFD, column 16384, is the last one; XFE is the first beyond it.
        QTest::newRow("column past the sheet's end") << sheet
                                                     << sheetWith("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>")
                                                     << "the worksheet \"Names\" names a cell \"XFE1\" that cannot be.";
        // The second cell has no reference and follows XFD1, so the message names XFE1, an address
        // that does not stand in the file.
        QTest::newRow("cells past the last column")
            << sheet << sheetWith("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>")
            << "the worksheet \"Names\" names a cell \"XFE1\" that cannot be.";
        QTest::newRow("cell in no row") << sheet << sheetWith("<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>")
                                        << "the worksheet \"Names\" names a cell \"A0\" that cannot be.";
        // Excel refuses two worksheets of one name, letter case aside: found
        // by its name, the second could never be read.
        auto sheets = [&](const QByteArray &first, const QByteArray &second) {
            return "<workbook xmlns:r=\"" + rel + "\"><sheets><sheet name=\"" + first
                + "\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"" + second
                + "\" sheetId=\"2\" r:id=\"rId1\"/></sheets></workbook>";
        };
        QTest::newRow("two sheets of two names") << "xl/workbook.xml" << sheets("Names", "Names 2") << "";
        QTest::newRow("two sheets of one name") << "xl/workbook.xml" << sheets("Names", "Names")
                                                << "it holds two worksheets named \"Names\".";
        // Names that are the same letter for letter are quoted once, as in the row above; names
        // that differ in case are both quoted, so that the user can find them.
        QTest::newRow("two sheets of one name in other capitals")
            << "xl/workbook.xml" << sheets("Names", "NAMES")
            << "it holds two worksheets named \"Names\" and \"NAMES\", which differ only in capitals.";
        // A cell names a shared text by its place in the table; one the table
        // does not hold is no empty cell.
        auto sharedAt = [](const QByteArray &cell, const QByteArray &index) {
            return sheetWith("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row><row r=\"2\"><c r=\"" + cell
                             + "\" t=\"s\"><v>" + index + "</v></c></row>");
        };
        // The index is quoted as the file wrote it, which also covers "-1" and an empty value.
        auto notHeld = [](const QString &cell, const QString &index) {
            return QStringLiteral("the cell %1 of the worksheet \"Names\" names the shared text \"%2\", which the "
                                  "workbook does not hold.")
                .arg(cell, index);
        };
        // The plain package's table holds a single text, so index 1 is the first one past it.
        QTest::newRow("shared text just past the table") << sheet << sharedAt("B2", "1") << notHeld("B2", "1");
        // 2^32: an index cut to 32 bits would name the first text, which the table holds.
        QTest::newRow("shared text far past the table") << sheet << sharedAt("C2", "4294967296")
                                                        << notHeld("C2", "4294967296");
        QTest::newRow("negative shared text") << sheet << sharedAt("A2", "-1") << notHeld("A2", "-1");
        QTest::newRow("shared text that is no number") << sheet << sharedAt("A2", "") << notHeld("A2", "");
        // With an empty table even index 0 names nothing, and A1 is the first cell to ask for it.
        QTest::newRow("shared texts without a table") << "xl/sharedStrings.xml" << QByteArray("<sst/>")
                                                      << notHeld("A1", "0");
        // A table that declares more texts than the limits allow is refused
        // before any of them is read.
        QTest::newRow("table declaring more texts than fit in memory")
            << "xl/sharedStrings.xml" << QByteArray("<sst uniqueCount=\"2000000\"><si><t>Alpha</t></si></sst>")
            << "its part xl/sharedStrings.xml holds shared texts that take more than 100663296 bytes.";
        // 6,000,000 is over the limit on items, so that is the reason given. The 2,000,000 of the
        // row before stay below it and fail on memory, 96 MiB, instead. Both tables hold one text
        // only: the declared count decides.
        QTest::newRow("table declaring more texts than the item limit")
            << "xl/sharedStrings.xml" << QByteArray("<sst uniqueCount=\"6000000\"><si><t>Alpha</t></si></sst>")
            << "its part xl/sharedStrings.xml holds more than 5000000 items.";
        // The entity is declared but never used. The declaration alone is refused, so there is no
        // question of how far entities may expand.
        QTest::newRow("document type") << sheet
                                       << "<!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\">]>" + sheetWith("<row r=\"1\"/>")
                                       << "its part xl/worksheets/sheet1.xml declares a document type.";
    }
    // Puts one part in place and reads the first sheet. A row with an empty reason must give Alpha
    // and Beta; any other must throw, with its reason behind the common opening of the message.
    // The reason is checked before the cells, so a wrongly accepted file is reported as such.
    void craftedWorkbooks()
    {
        QFETCH(QString, part);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = craftedWorkbook(dir, {{part, content}});
        QVERIFY(!path.isEmpty());
        // Contents of up to 3 MiB pack into this little, so the size of the file alone gives no
        // warning of what it unpacks to.
        QVERIFY(QFileInfo(path).size() < 400'000);
        try {
            auto wb = Workbook::open(path);
            const Range range = wb->usedRange(0);
            QVERIFY2(reason.isEmpty(), "read a workbook that cannot be read");
            QCOMPARE(range.rows, QList<QStringList>({{"Alpha"}, {"Beta"}}));
        } catch (const WorkbookError &e) {
            QCOMPARE(e.message(), "The workbook could not be read: " + reason);
        }
    }

    // A number cell holds a number in the file's one form, "." before the
    // decimals, whatever the locale of the program that wrote it; anything
    // else there is damage, never read as another number. Text cells keep
    // their text as it stands.
    void numberCells_data()
    {
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<QString>("text");   // what A1 reads as
        QTest::addColumn<QString>("reason"); // empty: readable
        // The value is quoted with its blanks, as the row with " nan " shows.
        auto notANumber = [](const QString &value) {
            return QStringLiteral("the number cell A1 of the worksheet \"Names\" holds \"%1\", which is not a "
                                  "number.")
                .arg(value);
        };
        QTest::newRow("point decimal") << QByteArray("<c r=\"A1\"><v>1234.5</v></c>") << "1234.5" << "";
        QTest::newRow("typed number with blanks") << QByteArray("<c r=\"A1\" t=\"n\"><v> 42 </v></c>") << "42" << "";
        // A number cell with an empty value is an empty cell, not 0 and not damage.
        QTest::newRow("empty value") << QByteArray("<c r=\"A1\"><v></v></c>") << "" << "";
        // A conversion that stops at the first odd character would make 1234 of this, and one that
        // skips the comma 12345. The whole text has to be a number.
        QTest::newRow("comma decimal") << QByteArray("<c r=\"A1\"><v>1234,5</v></c>") << "" << notANumber("1234,5");
        QTest::newRow("typed number, comma decimal") << QByteArray("<c r=\"A1\" t=\"n\"><v>12,5</v></c>") << ""
                                                     << notANumber("12,5");
        QTest::newRow("thousands separator") << QByteArray("<c r=\"A1\"><v>1,234.50</v></c>") << ""
                                             << notANumber("1,234.50");
        QTest::newRow("words") << QByteArray("<c r=\"A1\"><v>twelve</v></c>") << "" << notANumber("twelve");
        // Figures that are no finite number: a grid would show "#NUM!".
        QTest::newRow("inf") << QByteArray("<c r=\"A1\"><v>inf</v></c>") << "" << notANumber("inf");
        // Number parsers such as strtod() accept the words inf and nan in either case, so being
        // parsable is not enough: the result must be finite too.
        QTest::newRow("typed number, -INF") << QByteArray("<c r=\"A1\" t=\"n\"><v>-INF</v></c>") << ""
                                            << notANumber("-INF");
        QTest::newRow("nan") << QByteArray("<c r=\"A1\"><v> nan </v></c>") << "" << notANumber(" nan ");
        // Written as a proper number, but beyond the range of a double, about 1.8E+308, where it
        // would turn into infinity.
        QTest::newRow("past the largest double") << QByteArray("<c r=\"A1\"><v>1E+400</v></c>") << ""
                                                 << notANumber("1E+400");
        // Still finite, so accepted. Its 17 digits are rounded to 15 for the text: ...86231|57
        // becomes ...86232.
        QTest::newRow("largest double") << QByteArray("<c r=\"A1\"><v>1.7976931348623157E+308</v></c>")
                                        << "1.79769313486232E+308" << "";
        // The same "12,5" that is refused in a number cell is plain text here and in the formula
        // row below, because the cell's type says so.
        QTest::newRow("inline text") << QByteArray("<c r=\"A1\" t=\"inlineStr\"><is><t>12,5</t></is></c>") << "12,5"
                                     << "";
        QTest::newRow("formula text") << QByteArray("<c r=\"A1\" t=\"str\"><f>A2</f><v>12,5</v></c>") << "12,5"
                                      << "";
    }
    void numberCells()
    {
        QFETCH(QByteArray, cell);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = craftedWorkbook(dir, {{"xl/worksheets/sheet1.xml", sheetWith("<row r=\"1\">" + cell + "</row>")}});
        QVERIFY(!path.isEmpty());
        try {
            const Range range = Workbook::open(path)->usedRange(0);
            QVERIFY2(reason.isEmpty(), "read a number cell that holds no number");
            QCOMPARE(range.cell(0, 0), text);
        } catch (const WorkbookError &e) {
            QCOMPARE(e.message(), "The workbook could not be read: " + reason);
        }
    }

    // The limits are the caller's: texts together, and parts whose size the
    // package understates (only reading finds their true size).
    void readingLimits()
    {
        QTemporaryDir dir;
        // Three shared texts of 4000 characters make 12000, and the sheet adds an inline text of
        // 3000. No single text comes near the limit for one text, so only the sum can be refused.
        const QString path = craftedWorkbook(
            dir, {{"xl/sharedStrings.xml", "<sst>" + QByteArray("<si><t>" + QByteArray(4000, 'x') + "</t></si>").repeated(3) + "</sst>"},
                  {"xl/worksheets/sheet1.xml", sheetWith("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>2</v></c>"
                                                         "<c r=\"B1\" t=\"inlineStr\"><is><t>"
                                                         + QByteArray(3000, 'y') + "</t></is></c></row>")}});
        workbook::Limits limits;
        limits.maxAllTextChars = 13000; // the shared texts and the names of parts fit, the sheet's own text not
        try {
            Workbook::open(path, limits)->usedRange(0);
            QFAIL("read more text than allowed");
        } catch (const WorkbookError &e) {
            QCOMPARE(e.message(), QString("The workbook could not be read: its texts hold more than 13000 characters together."));
        }
        // 12000 and 3000 make 15000, which leaves room for the names of parts. Counting the third
        // shared text again for A1, which names it, would give 19000 and fail.
        limits.maxAllTextChars = 16000; // the shared texts count once, however often a cell names them
        // value() gives an empty string for a missing row or column, so a wrong shape fails the
        // comparison instead of stopping on an index out of range.
        QCOMPARE(Workbook::open(path, limits)->usedRange(0).rows.value(0).value(1), QString(3000, 'y'));
    }

    // The shared texts are held to the memory they take, not only to their
    // characters and count: millions of tiny texts in a small package are
    // refused before they hold much more than the limit.
    void sharedTextsBoundedByMemory()
    {
        QTemporaryDir dir;
        QString path;
        {
            // 2,500,000 entries of 17 bytes are 42.5 MB. The inner block ends their life before
            // the memory in use is measured, so that they do not count towards the starting value.
            const QByteArray tiny = QByteArray("<si><t>a</t></si>").repeated(2'500'000);
            path = craftedWorkbook(dir, {{"xl/sharedStrings.xml", "<sst>" + tiny + "</sst>"}});
        }
        QVERIFY(!path.isEmpty());
        QVERIFY(QFileInfo(path).size() < 400'000);
        // VmRSS is the memory held now and VmHWM the highest it has been. The peak is reset before
        // the reading, so that the difference taken afterwards belongs to the reading and not to
        // building the package.
        const qint64 before = statusBytes("VmRSS");
        const bool peakReset = resetPeak();
        try {
            Workbook::open(path)->usedRange(0);
            QFAIL("read 2,500,000 shared texts");
        } catch (const WorkbookError &e) {
            QCOMPARE(e.message(), QString("The workbook could not be read: its part xl/sharedStrings.xml holds "
                                          "shared texts that take more than 100663296 bytes."));
        }
        // Without the reset the peak could stem from earlier work, and the address sanitizer adds
        // memory of its own; in either case the figure would say nothing about the reader.
        if (peakReset && !sanitizers::addressSanitizer) {
            const qint64 added = statusBytes("VmHWM") - before;
            // The limit is 96 MiB, so 130 MiB leaves 34 for the XML reader, the unpacking and the
            // allocator.
            QVERIFY2(added < (130ll << 20), qPrintable(QString("%1 MB held while reading").arg(added >> 20)));
        }

        // The limit counts each text's entry as well as its characters.
        path = craftedWorkbook(dir, {});
        workbook::Limits limits;
        // Exactly the cost of the one shared text. Reaching the limit is allowed, and one byte
        // less is refused.
        limits.maxSharedBytes = workbook::sharedTextCost(5); // "Alpha"
        QCOMPARE(Workbook::open(path, limits)->usedRange(0).cell(0, 0), QString("Alpha"));
        limits.maxSharedBytes -= 1;
        QVERIFY_THROWS_EXCEPTION(WorkbookError, Workbook::open(path, limits)->usedRange(0));
    }

    // A part that unpacks beyond the limit (a zip bomb) is refused by its
    // stated size, and by what reading finds when the package understates it.
    void zipBomb_data()
    {
        QTest::addColumn<bool>("understated");
        QTest::newRow("stated") << false;
        QTest::newRow("understated") << true;
    }
    void zipBomb()
    {
        QFETCH(bool, understated);
        QTemporaryDir dir;
        // 200000 blanks pack to almost nothing but unpack to about three times the limit of 65536
        // bytes set below.
        const QByteArray padding(200'000, ' ');
        QString path = craftedWorkbook(dir, {{"xl/worksheets/sheet1.xml",
                                              sheetWith("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>" + padding)}});
        QVERIFY(QFileInfo(path).size() < 2000);
        if (understated) {
            // The sheet's size in its local header and in the directory: 100 bytes.
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            const QByteArray name = "xl/worksheets/sheet1.xml";
            int patched = 0;
            // A ZIP states the unpacked size twice: in the local header, at offset 22 with the
            // name at 30, and in the central directory entry, at offset 24 with the name at 46.
            // Both copies are changed, so that they agree on the false size.
            for (const auto &[signature, sizeAt, nameAt] :
                 {std::tuple{QByteArray("PK\x03\x04"), 22, 30}, std::tuple{QByteArray("PK\x01\x02"), 24, 46}}) {
                for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 4)) {
                    // Other parts have headers with the same signature, and the four bytes could
                    // also turn up in packed data; the name picks out the sheet.
                    if (bytes.mid(at + nameAt, name.size()) != name)
                        continue;
                    // 100 as a 32-bit number with its low byte first. Four bytes replace four, so
                    // the offsets in the archive stay right.
                    const char small[4] = {100, 0, 0, 0};
                    bytes.replace(at + sizeAt, 4, small, 4);
                    ++patched;
                }
            }
            QCOMPARE(patched, 2);
            // Reading left the position at the end. The bytes are of the same length, so writing
            // from the start replaces the file exactly, and leaving the block closes it before the
            // workbook is opened.
            f.seek(0);
            f.write(bytes);
        }
        workbook::Limits limits;
        // 64 KiB. The stated size of the first row is over it at once; the false 100 of the second
        // passes, and the excess shows only while unpacking. Both must end in the same message.
        limits.maxPartBytes = 64 << 10;
        try {
            Workbook::open(path, limits)->usedRange(0);
            QFAIL("read a part beyond the limit");
        } catch (const WorkbookError &e) {
            QCOMPARE(e.message(), QString("The workbook could not be read: its part xl/worksheets/sheet1.xml "
                                          "unpacks to more than 65536 bytes."));
        }
    }

    void xlsFixture()
    {
        auto wb = Workbook::open(::xlsFixture);
        QCOMPARE(wb->sheetNames(), QStringList({"Payees", "Second"}));
        const Range r = wb->usedRange(QStringLiteral("Payees"));
        // The last row has a name but no amount: it still belongs to the range, with an empty
        // second cell.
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
    // An .xls with two worksheets of one name is refused as an .xlsx is.
    void xlsRepeatedSheetName()
    {
        QByteArray bytes = fixtureBytes();
        // Each ASCII letter followed by a zero byte is its UTF-16 form with the low byte first.
        auto utf16 = [](const QByteArray &ascii) { // as the sheet names stand in the file
            QByteArray out;
            for (char c : ascii)
                out.append(c).append('\0');
            return out;
        };
        // Exactly one match makes sure that the replacement hits the sheet's name and no cell
        // text. "PAYEES" has as many letters as "Second", so the lengths and offsets stored in the
        // file stay valid.
        QCOMPARE(bytes.count(utf16("Second")), 1);
        bytes.replace(utf16("Second"), utf16("PAYEES"));
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("repeated.xls"), bytes);
        try {
            // Refused on opening, before a sheet is asked for: a lookup by name could not tell the
            // two apart.
            Workbook::open(path);
            QFAIL("read a workbook with two worksheets of one name");
        } catch (const WorkbookError &e) {
            QCOMPARE(e.message(), QStringLiteral("The workbook could not be read: it holds two worksheets named "
                                                 "\"Payees\" and \"PAYEES\", which differ only in capitals."));
        }
    }

    // A number record of an .xls holds eight bytes of any double: one that
    // is no finite number is refused as in an .xlsx, naming the cell.
    void xlsNumberCells_data()
    {
        QTest::addColumn<QByteArray>("stored"); // the bytes that replace C4's 1234.5 (a NUMBER record)
        QTest::addColumn<QString>("value");     // empty: readable
        // Lays out the bits from the low byte up, as the file stores them: for infinity that is
        // six zero bytes, then F0 and 7F.
        auto doubleBytes = [](quint64 bits) {
            QByteArray out;
            for (int i = 0; i < 8; ++i)
                out.append(char((bits >> (8 * i)) & 0xFF));
            return out;
        };
        // An exponent with its bits all set marks what is no finite number: a zero fraction means
        // infinity, any other a NaN. Both kinds of NaN are expected as "nan".
        QTest::newRow("infinity") << doubleBytes(0x7FF0000000000000ULL) << "inf";
        QTest::newRow("minus infinity") << doubleBytes(0xFFF0000000000000ULL) << "-inf";
        QTest::newRow("nan") << doubleBytes(0x7FF8000000000000ULL) << "nan";
        QTest::newRow("signalling nan") << doubleBytes(0x7FF0000000000001ULL) << "nan";
        // One bit pattern below infinity, so the highest value that must still be read.
        QTest::newRow("largest double") << doubleBytes(0x7FEFFFFFFFFFFFFFULL) << "";
    }
    void xlsNumberCells()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, value);
        QByteArray bytes = fixtureBytes();
        const double amount = 1234.5;
        // The bytes of the double as this machine holds them, which match those in the file where
        // the low byte comes first. The count of 1 below guards the search, and eight bytes
        // replace eight, so the record keeps its length.
        const QByteArray old(reinterpret_cast<const char *>(&amount), 8);
        QCOMPARE(bytes.count(old), 1);
        bytes.replace(old, stored);
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("numbers.xls"), bytes);
        try {
            auto wb = Workbook::open(path);
            QCOMPARE(wb->usedRange(1).rows, QList<QStringList>({{"only cell"}})); // the other sheet is read
            const Range r = wb->usedRange(QStringLiteral("Payees"));
            QVERIFY2(value.isEmpty(), "read a number cell that holds no number");
            // The range starts at B3, so cell(1, 1) is C4, the cell that was changed.
            QCOMPARE(r.cell(1, 1), QStringLiteral("1.79769313486232E+308"));
        } catch (const WorkbookError &e) {
            QCOMPARE(e.message(), QStringLiteral("The workbook could not be read: the number cell C4 of the "
                                                 "worksheet \"Payees\" holds \"%1\", which is not a number.")
                                      .arg(value));
        }
    }

    void damagedXls_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = fixtureBytes();
        // Makes sure that the cuts at 2000 and 512 bytes below really take something away.
        QVERIFY(good.size() > 4096);
        QByteArray sectorSize = good;
        // The byte holds the sector size as a power of two: 0x20 means 2 to the power of 32, a
        // size that no longer fits in 32 bits.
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
        // The error may come on opening or on reading a sheet; readAll() does both, and either is
        // accepted.
        QVERIFY_THROWS_EXCEPTION(WorkbookError, readAll(path));
    }

    // Whatever the helper does, the caller sees a WorkbookError that says what
    // went wrong; a hang or a flood of output is cut off.
    void xlsHelperFailures_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("timeout");
        QTest::addColumn<QString>("message"); // %1: the workbook's path
        // The %1 stays in the text here and is filled in by the test, once the row's message is
        // compared.
        const QString unread = QStringLiteral("The workbook could not be read: %1");
        const QByteArray tool = QFile::encodeName(xlsTool);
        // The shell kills itself, so the helper ends by a signal and not with an exit code.
        QTest::newRow("crash") << QByteArray("kill -SEGV $$") << 120000 << unread;
        // With exit code 2 the text on the error stream is the message for the user, passed on as
        // it stands. The two rows after this show that code 2 without a text, and another code,
        // give the general message.
        QTest::newRow("refusal") << QByteArray("echo 'The worksheet is hidden.' >&2; exit 2") << 120000
                                 << QStringLiteral("The worksheet is hidden.");
        QTest::newRow("silent refusal") << QByteArray("exit 2") << 120000 << unread;
        QTest::newRow("other exit") << QByteArray("exit 1") << 120000 << unread;
        QTest::newRow("no frame") << QByteArray("echo 'Payees'") << 120000 << unread;
        // The real helper runs, but the pipe's exit code is that of head, which is 0. Only the
        // answer itself can show that it is incomplete; the same goes for the row below, where a
        // whole answer is followed by more bytes.
        QTest::newRow("frame cut short") << "\"" + tool + "\" \"$@\" | head -c 60" << 120000 << unread;
        QTest::newRow("bytes after the frame") << "\"" + tool + "\" \"$@\"; echo more" << 120000 << unread;
        // exec puts sleep in the shell's place, so stopping the helper stops the sleeper too and
        // leaves no child behind. This row alone has a short timeout.
        QTest::newRow("hang") << QByteArray("exec sleep 100") << 300
                              << QStringLiteral("The workbook could not be read in time: %1");
        QTest::newRow("flood") << QByteArray("exec yes") << 120000
                               << QStringLiteral("The workbook is too large to read: %1");
    }
    // Runs a script as the helper on the sound fixture, so whatever goes wrong comes from the
    // script. Opening must throw for each row, and the last check makes sure that it did not wait
    // for the helper to end by itself.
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
            // Only messages with a place for the path get it: arg() on a text without one prints a
            // warning.
            QCOMPARE(e.message(), message.contains(QLatin1String("%1")) ? message.arg(::xlsFixture) : message);
        }
        // Long before the hanging helper would end, even on a busy machine.
        QVERIFY(clock.elapsed() < 50000);
    }

    void xlsHelperMissing()
    {
        QTemporaryDir dir;
        // A path in a fresh, empty folder. The message names the missing program rather than the
        // workbook, since the workbook is not at fault.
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
        // Writes the answer straight into memory, without starting the helper, so the bytes can be
        // cut and changed at will. The comparison below makes sure that the untouched answer is
        // good; otherwise the refusals would prove nothing.
        workbook::xls::writeFrame(::xlsFixture, workbook::Limits(), buffer);
        const QByteArray frame = buffer.data();
        QCOMPARE(workbook::xls::readFrame(frame, workbook::Limits())->usedRange(1).rows,
                 QList<QStringList>({{"only cell"}}));
        // Starts with no bytes at all and stops one short of the whole answer.
        for (qsizetype n = 0; n < frame.size(); ++n)
            QVERIFY_THROWS_EXCEPTION(WorkbookError, workbook::xls::readFrame(frame.left(n), workbook::Limits()));
        for (qsizetype i = 0; i < frame.size(); ++i) {
            // The lowest bit, the highest bit and the whole byte: small changes, sign or size
            // changes, and a complete inversion. XOR with a value other than 0 always changes the
            // byte.
            for (char flip : {char(0x01), char(0x80), char(0xFF)}) {
                QByteArray changed = frame;
                changed[i] = char(changed[i] ^ flip);
                // A changed byte may hit a letter of a text, which still gives a valid answer, so
                // success and WorkbookError both pass. What must not happen is another kind of
                // exception or a row whose length differs from columnCount. The inner try lets the
                // other sheets be looked at after one is refused.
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
        // The range B3:C7 has ten cells. readFrame() itself must throw, although the sheet
        // "Second" with its single cell would fit.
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
        // Rows count from 1, so 0 stands for no row at all.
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
        // Row 999 and column 99, counted from 0, are CV1000. The range from A1 is 1000 by 100, or
        // 100,000 cells, though only two are written; the limits below are set just under that
        // number and exactly at it.
        worksheet_write_string(ws, 999, 99, "last", nullptr);
        QCOMPARE(workbook_close(wb), LXW_NO_ERROR);
        workbook::Limits limits;
        limits.maxCells = 99'999;
        QVERIFY_THROWS_EXCEPTION(WorkbookError, Workbook::open(path, limits)->usedRange(0));
        limits.maxCells = 100'000;
        QCOMPARE(Workbook::open(path, limits)->usedRange(0).address(), QStringLiteral("A1:CV1000"));
        limits.maxCells = 1; // also the count of cells read
        try {
            // The .xls path must keep the same limit.
            Workbook::open(::xlsFixture, limits)->usedRange(0);
            QFAIL("read beyond the cell limit");
        } catch (const WorkbookError &e) {
            QCOMPARE(e.message(), QStringLiteral("The workbook could not be read: the worksheet holds more than 1 cells."));
        }
    }

    // The texts the .xls reader hands over are held to the part limit; a sheet
    // beyond it is refused and the others are still read.
    void xlsTextLimit()
    {
        workbook::Limits limits;
        limits.maxPartBytes = 100;
        auto wb = Workbook::open(::xlsFixture, limits);
        // Opening still lists both sheets: the refusal is kept with the sheet that is too large
        // and comes out when its range is asked for. The text "only cell" fits within the 100
        // bytes.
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
        // f lives until the end of the function, so without this the bytes might still be in its
        // buffer when the file is opened below.
        f.close();
        QVERIFY_THROWS_EXCEPTION(WorkbookError, Workbook::open(text));
        QVERIFY_THROWS_EXCEPTION(WorkbookError, Workbook::open(dir.filePath("missing.xls")));
        auto wb = Workbook::open(::xlsFixture);
        QVERIFY_THROWS_EXCEPTION(WorkbookError, wb->usedRange(QStringLiteral("Nope")));
        // The fixture has two sheets, so index 2 is the first one past the end.
        QVERIFY_THROWS_EXCEPTION(WorkbookError, wb->usedRange(2));
    }

    // The value counts days, with the time as the fraction. The same value is put through all
    // three conversions, whatever it means in its sheet.
    void numberAndDateTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("integer") << 45306.0 << "45306" << "2024-01-15" << "00:00:00";
        QTest::newRow("noon") << 45306.5 << "45306.5" << "2024-01-15" << "12:00:00";
        // A ten-millionth of a day is less than a hundredth of a second before midnight. Rounding
        // to the second reaches 24:00, so the date must move on with the time: the 16th at
        // 00:00:00, not the 15th.
        QTest::newRow("round up to midnight") << 45306.9999999 << "45306.9999999" << "2024-01-16" << "00:00:00";
        QTest::newRow("before the false leap day") << 59.0 << "59" << "1900-02-28" << "00:00:00";
        // The 1900 date system counts a 29 February 1900 that the calendar does not have. No date
        // class can give this day, so it needs a case of its own, and the days from 61 on are
        // shifted by one against those before it.
        QTest::newRow("the false leap day") << 60.0 << "60" << "1900-02-29" << "00:00:00";
        QTest::newRow("after it") << 61.0 << "61" << "1900-03-01" << "00:00:00";
        // There is no date before the count starts, so both texts are empty while the number
        // itself is still shown.
        QTest::newRow("negative") << -1.5 << "-1.5" << "" << "";
        // About 0.09 seconds, rounded down to midnight. Day 0 comes out as the last day of 1899,
        // and the number takes the exponent form.
        QTest::newRow("small") << 0.000001 << "1E-06" << "1899-12-31" << "00:00:00";
    }
    void numberAndDateTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, number);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QCOMPARE(workbook::numberText(value), number);
        // The first flag chooses the 1904 date system; the other two ask for the date and the time
        // part.
        QCOMPARE(workbook::dateText(value, false, true, false), date);
        QCOMPARE(workbook::dateText(value, false, false, true), time);
    }

    void date1904()
    {
        QCOMPARE(workbook::dateText(0, true, true, false), QStringLiteral("1904-01-01"));
        // The 1904 system starts 1462 days later: 43844 + 1462 = 45306, the number that stands for
        // the same day in the table above. With both parts asked for, the time is given even at
        // midnight.
        QCOMPARE(workbook::dateText(43844, true, true, true), QStringLiteral("2024-01-15 00:00:00"));
    }

    // The built-in formats come without a code, so the id alone decides. From 164 on the ids
    // belong to the workbook's own formats, and the code has to be searched for date and time
    // letters.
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
        // The d in [Red] is part of a colour name, not a day. Brackets have to be skipped, except
        // for elapsed time such as the [h] further down.
        QTest::newRow("money") << 164 << "#,##0.00 [$€-407];[Red]-#,##0.00" << false << false;
        // "days" holds the letters d, y and s, but quoted text is only shown. A letter after a
        // backslash, in the next row, is likewise no day.
        QTest::newRow("quoted letters") << 165 << "0 \"days\"" << false << false;
        QTest::newRow("escaped letter") << 166 << "0\\d" << false << false;
        // The letter m has two meanings: beside a year it is the month, and after an hour, as in
        // the next row, the minutes.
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
