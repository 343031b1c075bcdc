// Prints 1,000 cheques to PDF through the print surface in the portrait feed
// and in each landscape feed, one document per cheque as the printer receives
// them, and reports cheques per second. The batch prints one cheque a second,
// so rendering must take a small fraction of that: the target is 50 cheques
// a second. Exits non-zero when a feed falls short.
#include "core/SharedState.h"
#include "core/printing/ChequeRender.h"
#include "printing/PrinterHost.h"
#include "printing/frmPrev.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int chequeCount = 1000;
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
    s.dateValue = QDate(2024, 3, 15).addDays(i % 300);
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

// One pass: 1,000 cheques, each a PDF document of its own.
void printFeed(benchmark::State &state, const char *orientation)
{
    std::vector<ChequeRender> cheques;
    for (int i = 0; i < chequeCount; ++i)
        cheques.push_back(cheque(i));
    const bool portrait = qstrcmp(orientation, "Portrait") == 0;
    QPrinter &printer = printing::currentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(outDir().filePath(QStringLiteral("cheque.pdf")));
    printer.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    for (auto _ : state) {
        for (const ChequeRender &c : cheques) {
            frmPrev *surface = frmPrev::instance();
            surface->setSurface(c);
            const bool ok = portrait ? surface->PrintForm() : surface->redy();
            if (!ok) {
                state.SkipWithError("the cheque did not print");
                return;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    state.SetItemsProcessed(state.iterations() * chequeCount);
}

// Keeps the mean time of one pass (1,000 cheques) over the repetitions of each feed.
class RateReporter : public benchmark::ConsoleReporter {
public:
    struct Sum {
        double seconds = 0;
        double passes = 0;
    };
    std::map<std::string, Sum> sums;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
                Sum &s = sums[run.run_name.function_name];
                s.seconds += run.real_accumulated_time;
                s.passes += double(run.iterations);
            }
    }
};

const char *const feeds[] = {"Portrait", "Landscape Center"};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const char *feed : feeds)
        benchmark::RegisterBenchmark((std::string("PrintCheques/") + feed).c_str(), printFeed, feed)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool any = false, allMet = true;
    std::printf("\n%d cheques printed to PDF, one document each (target %.0f cheques a second)\n", chequeCount,
                target);
    for (const char *feed : feeds) {
        const auto it = reporter.sums.find(std::string("PrintCheques/") + feed);
        if (it == reporter.sums.end())
            continue;
        any = true;
        const double rate = chequeCount * it->second.passes / it->second.seconds;
        allMet = allMet && rate >= target;
        std::printf("%-20s %8.1f cheques a second, %6.2f ms a cheque%s\n", feed, rate, 1e3 / rate,
                    rate >= target ? "" : "  below target");
    }
    return !any || allMet ? 0 : 1;
}
