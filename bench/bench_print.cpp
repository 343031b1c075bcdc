// Prints 1,000 cheques to PDF through the print surface in the portrait feed
// and in each landscape feed, one document per cheque as the printer receives
// them, and reports cheques per second. The batch prints one cheque a second,
// so rendering must take a small fraction of that: the target is 50 cheques
// a second, the median of three rounds. Exits non-zero when a feed falls
// short or a cheque did not print as given. After each pass, untimed, every
// cheque is read back: its PDF must hold one page of A4 in the feed's
// orientation, and its text (poppler's pdftotext, several files at once) must
// hold every field the cheque prints, each as a whole: the reference, payee,
// both lines of words, amount and date. Ten cheques a pass are also drawn
// (pdftoppm) and must not be blank.
#include "core/SharedState.h"
#include "core/printing/ChequeRender.h"
#include "printing/PrinterHost.h"
#include "printing/frmPrev.h"

#include "BenchChecks.h"
#include "BenchProcess.h"
#include "BenchReport.h"
#include "PrintedCheques.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

const int chequeCount = bench::sized(1000, 20);
constexpr double target = 50.0;

ScreenField field(double left, double top, double width, double height, const QString &text, double size,
                  bool bold = false)
{
    ScreenField f;
    f.rect = QRectF(left, top, width, height);
    f.font = RenderFont{QStringLiteral("Arial"), size, bold, false};
    f.text = text;
    return f;
}

QString dateOf(int i) { return QDate(2024, 3, 15).addDays(i % 300).toString(QStringLiteral("dd-MM-yyyy")); }

// The texts cheque i prints, each of which must be found on its page: its
// fields (the captions and the number are the preprinted leaf's, not printed).
QStringList printedTexts(int i)
{
    return {QStringLiteral("INV-%1").arg(i),
            QStringLiteral("ACME TRADING COMPANY %1").arg(i),
            QStringLiteral("Dollars One Thousand Two Hundred Thirty Four and"),
            QStringLiteral("Fifty Cents Only *******"),
            QStringLiteral("$1,234.50"),
            dateOf(i)};
}

ChequeRender cheque(int i)
{
    ScreenCheque s;
    s.size = QSizeF(9000, 3600);
    s.reference = field(3480, 240, 2895, 285, QStringLiteral("INV-%1").arg(i), 8.25);
    s.payee = field(1560, 960, 4215, 315, QStringLiteral("ACME TRADING COMPANY %1").arg(i), 10, true);
    s.payee2 = field(1160, 1180, 4575, 255, QString(), 10, true);
    s.words1 = field(960, 1680, 6135, 315, QStringLiteral("Dollars One Thousand Two Hundred Thirty Four and"), 10);
    s.words2 = field(960, 2040, 5175, 315, QStringLiteral("Fifty Cents Only *******"), 10);
    s.amount = field(7200, 2280, 1935, 435, QStringLiteral("$1,234.50"), 12, true);
    s.date = field(7320, 360, 1815, 315, QString(), 10);
    s.dateValue = QDate(2024, 3, 15).addDays(i % 300); // printed as dateOf(i)
    s.dateFormat = QStringLiteral("dd-MM-yyyy");
    s.payeeCaption = field(600, 1000, 900, 195, QStringLiteral("Pay Against  "), 8.25);
    s.wordsCaption = field(300, 1700, 600, 195, QStringLiteral("Words  "), 8.25);
    s.amountCaption = field(6400, 2300, 700, 195, QStringLiteral("Amount  "), 8.25);
    s.dateCaption = field(6700, 380, 500, 195, QStringLiteral("Date "), 8.25);
    QImage stamp(120, 40, QImage::Format_RGB32);
    stamp.fill(QColor(200, 0, 0));
    s.stamp = stamp;
    s.stampPos = QPointF(1440, 60);
    s.chequeNo = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
    s.symbol = QStringLiteral("$");
    return printing::fillPrev(printing::buildPreview(s));
}

QTemporaryDir &outDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString pdfOf(int i) { return outDir().filePath(QStringLiteral("cheque-%1.pdf").arg(i)); }

// The cheques of a pass as printed: each one's file and fields.
const std::vector<bench::PrintedCheque> &printedCheques()
{
    static const std::vector<bench::PrintedCheque> list = [] {
        std::vector<bench::PrintedCheque> out;
        for (int i = 0; i < chequeCount; ++i)
            out.push_back({pdfOf(i), printedTexts(i)});
        return out;
    }();
    return list;
}

// One pass: 1,000 cheques, each a PDF document of its own.
void printFeed(benchmark::State &state, const char *orientation)
{
    std::vector<ChequeRender> cheques;
    for (int i = 0; i < chequeCount; ++i)
        cheques.push_back(cheque(i));
    const std::vector<bench::PrintedCheque> &printed = printedCheques();
    const bool portrait = qstrcmp(orientation, "Portrait") == 0;
    QPrinter &printer = printing::currentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    for (auto _ : state) {
        state.PauseTiming();
        for (const bench::PrintedCheque &c : printed)
            QFile::remove(c.pdf);
        state.ResumeTiming();
        for (int i = 0; i < chequeCount; ++i) {
            printer.setOutputFileName(printed[size_t(i)].pdf);
            frmPrev *surface = frmPrev::instance();
            surface->setSurface(cheques[size_t(i)]);
            const bool ok = portrait ? surface->PrintForm() : surface->redy();
            if (!ok) {
                state.SkipWithError(QStringLiteral("printed cheques: cheque %1 did not print").arg(i).toStdString().c_str());
                return;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        state.PauseTiming();
        const std::optional<QString> fault = bench::printedFault(printed, portrait);
        state.ResumeTiming();
        if (fault) {
            state.SkipWithError(("printed cheques: " + fault->toStdString()).c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * chequeCount);
}

const char *const feeds[] = {"Portrait", "Landscape Center"};

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    std::vector<std::pair<std::string, bench::Body>> list;
    for (const char *feed : feeds)
        list.push_back({std::string("PrintCheques/") + feed, [feed](benchmark::State &s) { printFeed(s, feed); }});
    bench::registerRounds(list, [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });
    bench::Report report;
    if (!report.run(argc, argv))
        return 2;

    bool allMet = true;
    std::printf("\n%d cheques printed to PDF, one document each, median of %d rounds (target %.0f cheques a "
                "second)\n",
                chequeCount, bench::rounds, target);
    for (const char *feed : feeds) {
        const auto seconds = report.median(std::string("PrintCheques/") + feed);
        if (!seconds)
            continue;
        const double rate = chequeCount / *seconds;
        allMet = allMet && rate >= target;
        std::printf("%-20s %8.1f cheques a second, %6.2f ms a cheque%s\n", feed, rate, 1e3 / rate,
                    rate >= target || bench::checksOnly() ? "" : "  below target");
    }
    // At least `target` cheques a second: the pass's seconds at most its
    // cheques' share of one.
    for (const char *feed : feeds)
        report.grossGuardSeconds(std::string("cheques printed in the feed ") + feed,
                                 std::string("PrintCheques/") + feed, chequeCount / target);
    return report.status(allMet);
}
