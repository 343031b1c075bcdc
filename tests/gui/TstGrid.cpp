/*
 * Two things a grid does outside its window are checked here: its column widths kept in the
 * settings store, and its rows printed to PDF. The print tests write a PDF into the test's
 * temporary folder, have pdftotext list its words with their places, and compare page numbers and
 * positions. This works because each cell's text names its own row and column. The store lives in
 * the same folder, which init replaces before each test, so widths saved by one test never reach
 * the next.
 */
#include "Patience.h"
#include "TestRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/twips/Twips.h"
#include "shell/GridPrint.h"
#include "shell/GridWidths.h"

#include <QHeaderView>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// The text r41c0 stands in row 41, column 0, so a word found in a PDF tells which cell it came
// from. The table owns its items, and the caller owns the table.
std::unique_ptr<QTableWidget> makeGrid(int rows, int columns)
{
    auto grid = std::make_unique<QTableWidget>(rows, columns);
    // A header raises any smaller size to its minimum, so without this the style's minimum could
    // override the row heights the print tests set.
    grid->verticalHeader()->setMinimumSectionSize(1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            grid->setItem(r, c, new QTableWidgetItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    return grid;
}

// Pages count from 1. QMap::value gives a zeroed Word for a text that was not printed, and its
// page 0 fails every page comparison.
struct Word {
    int page;
    double x;
    double y;
};

// Every word of the PDF with its page and top-left corner, in points.
QMap<QString, Word> wordsOf(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    // Should the tool not run, its output is empty, the map is empty and pageCount gives 0, so the
    // caller's page check fails.
    p.waitForFinished(testsupport::Patience().leftMs());
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QMap<QString, Word> words;
    int page = 0;
    // Page openings and words are matched by one pattern, so they come in document order and the
    // counter always holds the page of the words that follow.
    static const QRegularExpression word(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        // A text met again replaces its earlier entry, so the last place wins. Texts looked up by
        // a test should therefore be unique.
        words.insert(m.captured(3), {page, m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

// The highest page that bears a word; a blank page at the end would not be counted.
int pageCount(const QMap<QString, Word> &words)
{
    int pages = 0;
    for (const Word &w : words)
        pages = std::max(pages, w.page);
    return pages;
}

} // namespace

class TstGrid : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        settings::setStoreFolder(m_dir->path());
    }

    // Widths go to the store in twips per form and come back; a hidden
    // column is 0; new columns keep their defaults, vanished ones are ignored.
    void widthsRoundTrip()
    {
        auto grid = makeGrid(2, 3);
        grid->setColumnWidth(0, 100);
        grid->setColumnHidden(1, true);
        grid->setColumnWidth(2, 150);
        SaveColumnWidths(grid.get(), "frmRep");
        QCOMPARE(settings::read("SaveFlexWidths", "frmRep", "Col0"), QString::number(qRound(twips::fromPixelsX(100))));
        // The names are spelled in another case on purpose: looking up a stored setting ignores
        // case.
        QCOMPARE(settings::read("saveflexwidths", "FRMREP", "col1"), QString("0"));
        QCOMPARE(settings::read("SaveFlexWidths", "frmRep", "Col3"), QString());

        auto wider = makeGrid(2, 4);
        // 80 differs from both saved widths, so column 3 still having it after the load shows that
        // a column without a stored value is left alone.
        for (int c = 0; c < 4; ++c)
            wider->setColumnWidth(c, 80);
        LoadColumnWidths(wider.get(), "frmRep");
        QCOMPARE(wider->columnWidth(0), 100);
        QVERIFY(wider->isColumnHidden(1));
        QCOMPARE(wider->columnWidth(2), 150);
        QCOMPARE(wider->columnWidth(3), 80);

        auto narrower = makeGrid(2, 1);
        narrower->setColumnWidth(0, 60);
        LoadColumnWidths(narrower.get(), "frmRep");
        QCOMPARE(narrower->columnWidth(0), 100);

        auto other = makeGrid(2, 3); // another form keeps its own set
        other->setColumnWidth(0, 70);
        LoadColumnWidths(other.get(), "frmPV");
        QCOMPARE(other->columnWidth(0), 70);
        QVERIFY(!other->isColumnHidden(1));
    }

    // The register's call: 100 rows on landscape pages of 41 rows, at the margins.
    void printsBandsAtTheMargins()
    {
        auto grid = makeGrid(100, 2);
        grid->horizontalHeader()->hide();
        // 240 twips are 12 pt, so 41 rows take about 492 pt. A4 has more room than that below the
        // top margin even when turned sideways, so the page breaks come from the 40 passed below
        // and not from the paper's end: rows 0-40, 41-81 and 82-99.
        for (int r = 0; r < 100; ++r)
            grid->setRowHeight(r, twips::toPixelsY(240));
        grid->setColumnWidth(0, twips::toPixelsX(1440));
        grid->setColumnWidth(1, twips::toPixelsX(1440));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        const QString pdf = m_dir->filePath("grid.pdf");
        printer.setOutputFileName(pdf);
        QVERIFY(PrintFlexGrid(grid.get(), 2, 40, 1000, 200, 0, printer));

        const QMap<QString, Word> words = wordsOf(pdf);
        QCOMPARE(pageCount(words), 3);
        QCOMPARE(words.value("r0c0").page, 1);
        QCOMPARE(words.value("r40c0").page, 1);
        QCOMPARE(words.value("r41c0").page, 2);
        QCOMPARE(words.value("r82c0").page, 3);
        QCOMPARE(words.value("r99c1").page, 3);
        // Left margin 200 twips (10 pt) plus the cell padding of 60 (3 pt);
        // the second column 1440 twips (72 pt) further.
        QVERIFY(qAbs(words.value("r0c0").x - 13.0) < 1.0);
        QVERIFY(qAbs(words.value("r0c1").x - 85.0) < 1.0);
        // Each band starts at the top margin, 1000 twips (50 pt).
        for (const char *first : {"r0c0", "r41c0", "r82c0"}) {
            // The range covers the 12 pt row that starts at 50 pt, wherever the text sits in it,
            // with 2 pt to spare above.
            const double y = words.value(first).y;
            QVERIFY2(y > 48.0 && y < 62.0, qPrintable(QString("%1 at %2").arg(first).arg(y)));
        }
        QVERIFY(words.value("r40c0").y > words.value("r39c0").y);
    }

    // A header row prints first; a row taller than the page prints alone.
    void headerAndTallRow()
    {
        auto grid = makeGrid(3, 1);
        grid->setHorizontalHeaderLabels({"Payee"});
        // 20000 twips are 1000 pt, more than the 842 pt height of A4.
        grid->setRowHeight(1, twips::toPixelsY(20000));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = m_dir->filePath("tall.pdf");
        printer.setOutputFileName(pdf);
        QVERIFY(PrintFlexGrid(grid.get(), 1, -1, 1000, 200, 0, printer));
        const QMap<QString, Word> words = wordsOf(pdf);
        QCOMPARE(pageCount(words), 3);
        // As the last place of a repeated text wins in wordsOf, page 1 here also shows that the
        // header is not printed again on the later pages.
        QCOMPARE(words.value("Payee").page, 1);
        QCOMPARE(words.value("r0c0").page, 1);
        QVERIFY(words.value("r0c0").y > words.value("Payee").y);
        QCOMPARE(words.value("r1c0").page, 2);
        QCOMPARE(words.value("r2c0").page, 3);
    }
};

VELLUMO_TEST(TstGrid)
#include "TstGrid.moc"
