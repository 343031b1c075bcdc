#include "TestRegistry.h"
#include "core/register/ExportGrid.h"
#include "platform/workbook/Workbook.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace exportgrid;

namespace {

// A grid of texts: the first row fixed, every column 1500 twips wide.
Grid gridOf(const QList<QStringList> &rows)
{
    Grid g;
    g.rows = int(rows.size());
    g.cols = int(rows[0].size());
    g.fixedRows = 1;
    g.colWidth.assign(size_t(g.cols), 1500);
    g.rowHeight.assign(size_t(g.rows), 300);
    for (const QStringList &r : rows)
        for (const QString &t : r)
            g.cells.push_back(GridCell{t, 0, 0, QStringLiteral("Arial"), 8, false});
    g.backColor = 0xFFFFFF;
    g.backColorFixed = 0x808000; // teal
    g.foreColorFixed = 0xFFFFFF;
    return g;
}

QStringList cellsOf(const xlsx::Sheet &s, int row)
{
    QStringList out;
    for (int c = 0; c < s.columnCount; ++c) {
        const xlsx::Cell &cell = s.cell(row, c);
        out << (cell.date.isValid() ? cell.date.toString(QStringLiteral("'date' yyyy-MM-dd")) : cell.text);
    }
    return out;
}

} // namespace

// The grid export: cells, dates, formats and merges, the workbook written
// and read back.
class TstExportGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanSheetName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("kept") << "Cheque List" << "Cheque List";
        QTest::newRow("forbidden") << " a\\b/c[d]e?f*g:h\"i " << "abcdefghi";
        QTest::newRow("long") << QString(40, u'x') << QString(31, u'x');
        QTest::newRow("only forbidden") << "[?*]" << "";
    }
    void cleanSheetName()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(CleanSheetName(title), name);
    }

    void coloursAndNumbers()
    {
        QCOMPARE(ToRgbColor(0x80000005), OleColour(0xFFFFFF)); // window
        QCOMPARE(ToRgbColor(0x80000012), OleColour(0x000000)); // button text
        QCOMPARE(ToRgbColor(0x800000FF), OleColour(0x800000FF)); // no such system colour
        QCOMPARE(ToRgbColor(0x01000003), OleColour(0x01000003)); // a palette index
        QCOMPARE(ToRgbColor(0x02C0E0FF), OleColour(0xC0E0FF));
        QCOMPARE(oleOf(QColor(255, 224, 192)), OleColour(0xC0E0FF));
        QCOMPARE(rgbOf(0xC0E0FF), qRgb(255, 224, 192));

        Grid g = gridOf({{"a", "b"}, {"c", "d"}, {"e", "f"}});
        g.backColorFixed = 0x8000000F; // button face, a system colour
        g.cells[2].backColor = 0xFF0000;
        g.cells[3].foreColor = 0x0000FF;
        g.cells[4].backColor = 0xFF0000; // already there
        g.cells[5].backColor = 0xFFFFFF; // the grid's own
        QCOMPARE(GridPalette(g), (QList<OleColour>{0xFFFFFF, 0xF0F0F0, 0xFF0000, 0x0000FF}));
        Grid many = gridOf({{"h"}});
        for (int i = 0; i < 70; ++i) {
            many.cells.push_back(GridCell{QString(), 0x010101 * (i + 1) & 0xFFFFFF, 0});
            ++many.rows;
        }
        many.rowHeight.assign(size_t(many.rows), 300);
        QCOMPARE(GridPalette(many).size(), 56);

        QVERIFY(IsNumericText(" -1,234.50 "));
        QVERIFY(IsNumericText("000012"));
        QVERIFY(!IsNumericText("15-01-2024"));
        QVERIFY(!IsNumericText(""));
    }

    // Numbers stay text, dd-MM-yyyy becomes a date, hidden rows and columns
    // go; a 1-twip column stays.
    void sheetOfGrid()
    {
        Grid g = gridOf({{"Key", "No.", "Hidden", "Date", "Amount"},
                         {"7", "000012", "x", "15-01-2024", "25.50"},
                         {"", "Brought Forward", "x", "31-02-2024", "0.000"},
                         {"gone", "gone", "x", "gone", "gone"}});
        g.colWidth = {1, 500, 0, 1200, 1500};
        g.rowHeight[3] = 0;
        const xlsx::Sheet s = buildSheet(g, QStringLiteral("Cheque List"), false, true);
        QCOMPARE(s.name, QString("Cheque List"));
        QCOMPARE(s.rowCount, 3);
        QCOMPARE(s.columnCount, 4);
        QCOMPARE(cellsOf(s, 0), (QStringList{"Key", "No.", "Date", "Amount"}));
        QCOMPARE(cellsOf(s, 1), (QStringList{"7", "000012", "date 2024-01-15", "25.50"}));
        QCOMPARE(cellsOf(s, 2), (QStringList{"", "Brought Forward", "31-02-2024", "0.000"}));
        // Without formats only the dates carry one.
        QCOMPARE(s.styles.size(), size_t(1));
        QVERIFY(s.styles[0].date);
        QCOMPARE(s.cell(1, 1).style, -1);
        QCOMPARE(s.columnWidths.size(), size_t(4));
        QVERIFY(s.columnWidths[1] > s.columnWidths[0]);
    }

    void formatsAndMerges()
    {
        Grid g = gridOf({{"Amounts", "Amounts", "Amounts", "Total"}, {"A", "1", "2", "3"}, {"A", "4", "5", "6"},
                         {"B", "7", "8", "9"}});
        g.fixedCols = 1;
        g.mergeRow = {true};
        g.mergeCol = {true};
        g.cells[5].backColor = 0xFF0000;   // blue, marked
        g.cells[6].backColor = 0xFFFFFF;   // the grid's own: no fill
        g.cells[7].foreColor = 0x0000FF;   // red text
        g.cells[9].fontBold = true;
        const xlsx::Sheet s = buildSheet(g, QStringLiteral("x"), true, false);
        // The equal header cells right of the fixed column merge into one range;
        // the equal cells down the fixed column merge and centre.
        QCOMPARE(s.merges, (std::vector<xlsx::Merge>{{0, 1, 0, 2}, {1, 0, 2, 0}}));
        const xlsx::Style &header = s.styles[size_t(s.cell(0, 1).style)];
        QCOMPARE(header.fillColour, std::optional<QRgb>(qRgb(0, 0x80, 0x80)));
        QCOMPARE(header.fontColour, std::optional<QRgb>(qRgb(255, 255, 255)));
        QCOMPARE(s.styles[size_t(s.cell(1, 1).style)].fillColour, std::optional<QRgb>(qRgb(0, 0, 255)));
        QCOMPARE(s.styles[size_t(s.cell(1, 2).style)].fillColour, std::nullopt);
        QCOMPARE(s.styles[size_t(s.cell(1, 3).style)].fontColour, std::optional<QRgb>(qRgb(255, 0, 0)));
        QVERIFY(s.styles[size_t(s.cell(2, 1).style)].bold);
        QVERIFY(s.styles[size_t(s.cell(1, 0).style)].centreVertically);
        QCOMPARE(s.cell(2, 2).style, s.cell(1, 2).style); // one format per style
        QVERIFY(s.columnWidths.empty());
    }

    void workbookReadBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("list.xlsx");
        Grid g = gridOf({{"Cheque No.", "Date", "Payee"}, {"000012", "15-01-2024", "O'Brien"}});
        const mode_t userMask = ::umask(022);
        xlsx::writeWorkbook(path, buildSheet(g, QStringLiteral("Cheque List"), true, true));
        ::umask(userMask);
        const auto wb = workbook::Workbook::open(path);
        QCOMPARE(wb->sheetNames(), QStringList{"Cheque List"});
        const workbook::Range r = wb->usedRange(0);
        QCOMPARE(r.rows, (QList<QStringList>{{"Cheque No.", "Date", "Payee"}, {"000012", "2024-01-15", "O'Brien"}}));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.xlsx"});
        // Saved like any new document of the user, not private as its temporary was.
        QCOMPARE(QFileInfo(path).permissions() & ~QFileDevice::Permissions(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);

        // A name no workbook takes leaves the sheet its own name.
        xlsx::writeWorkbook(dir.filePath("named.xlsx"), buildSheet(g, QStringLiteral("'Cheques'"), true, true));
        QCOMPARE(workbook::Workbook::open(dir.filePath("named.xlsx"))->sheetNames(), QStringList{"Sheet1"});
    }

    // A write that fails leaves no file behind, neither the workbook nor its
    // temporary; a file there already is left as it was.
    void failedWriteLeavesNoFile()
    {
        QTemporaryDir dir;
        xlsx::Sheet tooWide;
        tooWide.rowCount = 1;
        tooWide.columnCount = 16385; // one column more than a worksheet has
        tooWide.cells.resize(16385);
        tooWide.cells.back().text = QStringLiteral("x");
        const QString path = dir.filePath("wide.xlsx");
        try {
            xlsx::writeWorkbook(path, tooWide);
            QFAIL("written");
        } catch (const xlsx::WriteError &e) {
            QCOMPARE(e.step(), 3);
            QVERIFY(e.code() != 0);
        }
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

        QVERIFY_THROWS_EXCEPTION(xlsx::WriteError, xlsx::writeWorkbook(dir.filePath("no/such/folder.xlsx"), tooWide));
        QFile existing(dir.filePath("there.xlsx"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("mine");
        existing.close();
        QVERIFY_THROWS_EXCEPTION(xlsx::WriteError,
                                 xlsx::writeWorkbook(existing.fileName(), buildSheet(gridOf({{"a"}}), "a", true, true)));
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("mine"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"there.xlsx"});
    }
};

VELLUMO_TEST(TstExportGrid)
#include "TstExportGrid.moc"
