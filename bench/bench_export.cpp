// Exports a register grid of 100,000 rows to a workbook the way "To Excel"
// does (the grid's texts, dates and formats into one sheet, fitted widths),
// and writes the same texts unformatted with libxlsxwriter alone, taking them
// from the grid inside the timing as the export does. Prints rows per second
// for both and how the export compares, the median of three paired rounds
// (target: within 2x). After its timing each writer reads its last workbook
// back and compares every cell with the grid: the header, then every row's
// texts, a "dd-MM-yyyy" text as the date the export writes for it.
#include "core/register/ExportGrid.h"
#include "core/register/RegisterModel.h"
#include "platform/workbook/Workbook.h"
#include "platform/xlsx/SheetWriter.h"

#include "BenchProcess.h"
#include "BenchReport.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

const int rowCount = bench::sized(100'000, 2'000);
constexpr double target = 2.0;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

Money money(qint64 thousandths) { return Money::fromThousandths(thousandths); }

// The grid of the period tab: brought forward, the rows, the total.
reg::RegisterModel &model()
{
    static reg::RegisterModel m;
    static bool filled = false;
    if (!filled) {
        m.setHeaderLine(QStringLiteral("Key|^No.|^Entry Date|<Pay Against|^Cheque Date|<Bank|^Cheque No.|>Received|"
                                       ">Issued|>Balance|<Reference|User|<Status"));
        reg::GridFill fill;
        fill.broughtForward = reg::BroughtForward{money(123456789), money(987654321)};
        const QDate first(2024, 1, 1);
        for (int i = 0; i < rowCount; ++i) {
            reg::RegisterRow r;
            r.CAutokey = 500000 + i;
            const QDate d = first.addDays(i / 300);
            r.odate = d.addDays(-2).toString(QStringLiteral("yyyy-MM-dd"));
            r.cdate = d.toString(QStringLiteral("yyyy-MM-dd"));
            r.party = QStringLiteral("Payee %1 Trading").arg(i % 20);
            r.bank = QStringLiteral("BANK%1-10000%1").arg(1 + i % 5);
            r.cno = qint64(i);
            (i % 7 == 0 ? r.amtRec : r.amt) = money(10000 + (i * 37) % 2500000);
            r.username1 = QStringLiteral("USER%1").arg(1 + i % 3);
            r.ref = QStringLiteral("Invoice %1").arg(i);
            r.status = QStringLiteral("Printed");
            fill.rows.push_back(std::move(r));
        }
        m.setFill(std::move(fill), 2);
        filled = true;
    }
    return m;
}

exportgrid::GridLook look()
{
    exportgrid::GridLook l;
    l.colWidth = {15, 500, 1200, 2500, 1200, 1400, 1100, 1500, 1500, 1500, 1200, 30, 1500};
    l.headerHeight = 350;
    l.fontName = l.headerFontName = QStringLiteral("MS Sans Serif");
    l.fontSize = l.headerFontSize = 8.25;
    l.fontBold = l.headerFontBold = true;
    l.backColorFixed = 0x8B4513;
    l.foreColorFixed = 0xFFFFFF;
    return l;
}

int fileNo = 0;
QString nextPath() { return folder().filePath(QStringLiteral("export-%1.xlsx").arg(++fileNo)); }

// The sheet the grid gives, row by row from sheet row 1 and column A: the
// header's titles, then the texts of the model's rows; with `dates`, a
// "dd-MM-yyyy" text is the date the reader gives back ("yyyy-MM-dd"). Empty
// rows at the end are no part of a sheet's used range.
QList<QStringList> expectedSheet(const reg::RegisterModel &m, bool dates)
{
    QList<QStringList> rows;
    QStringList header;
    for (int c = 0; c < m.columnCount(); ++c)
        header << m.headerData(c, Qt::Horizontal).toString();
    rows << header;
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < m.columnCount(); ++c) {
            const QString text = m.cellText(r, c);
            const QDate date = QDate::fromString(text, QStringLiteral("dd-MM-yyyy"));
            row << (dates && date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : text);
        }
        rows << row;
    }
    while (!rows.isEmpty() && std::all_of(rows.last().begin(), rows.last().end(), [](const QString &t) {
               return t.isEmpty();
           }))
        rows.removeLast();
    return rows;
}

// The workbook at `path` read back against the grid: its one sheet, cell by
// cell. The first difference, or nothing.
QString workbookDifference(const QString &path, const QList<QStringList> &expected)
{
    try {
        const std::unique_ptr<workbook::Workbook> book = workbook::Workbook::open(path);
        if (book->sheetNames() != QStringList{QStringLiteral("Cheque List")})
            return QStringLiteral("sheets %1").arg(book->sheetNames().join(QStringLiteral(", ")));
        const workbook::Range range = book->usedRange(0);
        const int cols = expected.value(0).size();
        if (range.firstRow != 1 || range.firstColumn != 1 || range.rowCount() != expected.size()
            || range.columnCount != cols)
            return QStringLiteral("the sheet's cells are %1, expected A1:%2%3")
                .arg(range.address(), workbook::columnName(cols))
                .arg(expected.size());
        for (int r = 0; r < expected.size(); ++r)
            for (int c = 0; c < cols; ++c)
                if (range.cell(r, c) != expected[r][c])
                    return QStringLiteral("cell %1%2 holds \"%3\", the grid \"%4\"")
                        .arg(workbook::columnName(c + 1))
                        .arg(r + 1)
                        .arg(range.cell(r, c), expected[r][c]);
    } catch (const workbook::WorkbookError &e) {
        return e.message();
    }
    return QString();
}

// The last workbook of a run against the grid, untimed.
void checkWorkbook(benchmark::State &state, const QString &path, bool dates)
{
    static const QList<QStringList> withDates = expectedSheet(model(), true);
    static const QList<QStringList> asTexts = expectedSheet(model(), false);
    if (path.isEmpty())
        return;
    if (const QString d = workbookDifference(path, dates ? withDates : asTexts); !d.isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("the workbook read back differs from the grid: ") + d));
}

void exportGrid(benchmark::State &state)
{
    const reg::RegisterModel &m = model();
    QString path;
    for (auto _ : state) {
        if (!path.isEmpty())
            QFile::remove(path); // the run's earlier workbook
        path = nextPath();
        const exportgrid::Grid grid = exportgrid::gridOf(m, look());
        xlsx::writeWorkbook(path, exportgrid::buildSheet(grid, QStringLiteral("Cheque List"), true, true));
    }
    checkWorkbook(state, path, true);
    state.SetItemsProcessed(state.iterations() * m.rowCount());
}

// The same texts, taken from the grid and written unformatted.
void plainWrite(benchmark::State &state)
{
    const reg::RegisterModel &m = model();
    const int cols = m.columnCount();
    QString path;
    for (auto _ : state) {
        if (!path.isEmpty())
            QFile::remove(path); // the run's earlier workbook
        path = nextPath();
        lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, "Cheque List");
        for (int c = 0; c < cols; ++c)
            worksheet_write_string(ws, 0, lxw_col_t(c), m.headerData(c, Qt::Horizontal).toString().toUtf8().constData(),
                                   nullptr);
        for (int r = 0; r < m.rowCount(); ++r)
            for (int c = 0; c < cols; ++c) {
                const QByteArray text = m.cellText(r, c).toUtf8();
                if (!text.isEmpty())
                    worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), text.constData(), nullptr);
            }
        if (workbook_close(wb) != LXW_NO_ERROR) {
            state.SkipWithError("no workbook written");
            path.clear();
            break;
        }
    }
    checkWorkbook(state, path, false);
    state.SetItemsProcessed(state.iterations() * m.rowCount());
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    bench::Report report;
    if (!report.setUp("export set-up", [] {
            if (!folder().isValid())
                throw std::runtime_error("no temporary folder");
            model();
        }))
        return report.status(false);
    bench::registerRounds({{"export/grid", exportGrid}, {"write/plain", plainWrite}},
                          [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond); });
    if (!report.run(argc, argv))
        return 2;

    const auto grid = report.median("export/grid");
    const auto plain = report.median("write/plain");
    const auto ratio = report.ratio("export/grid", "write/plain");
    bool met = true;
    if (grid && plain && ratio) {
        met = *ratio <= target;
        std::printf("\nExport of %d rows: %.0f rows/s; plain libxlsxwriter %.0f rows/s: %.2fx, median of %d rounds "
                    "(target: at most %.0fx): %s\n",
                    rowCount, rowCount / *grid, rowCount / *plain, *ratio, bench::rounds, target, bench::verdict(met));
    }
    report.grossGuard("export against plain libxlsxwriter", "export/grid", "write/plain", target);
    return report.status(met);
}
