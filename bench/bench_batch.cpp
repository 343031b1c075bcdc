// Prints 1,000 batch rows unattended to PDF (no pause between rows, "Add to
// Report" ticked, the register in a database file) and 1,000 cheques through
// the single-cheque path of the entry screen (boxes filled, Words, Print, the
// preview's Enter, the record question answered Yes), and compares the time
// per cheque. The batch drives the same Words and Print, so its cost per
// cheque must stay within 1.5 times the single cheque's. Exits non-zero when
// it does not, or when a pass's register rows (each cheque's payee, cheque
// date, amount to the cent stored exactly, reference and number, in the order printed) are
// not the cheques it was given, or its printed cheques, read back after the
// pass, are not: each print job's PDF file must hold one page of A4, and its
// text every field the cheque prints, each whole: the reference, payee, both
// lines of words (those the entry screen's Words shows for the amount),
// amount and date (PrintedCheques.h, as the print benchmark reads them).
// Every amount carries cents (100.01 to 1099.99), so that one rounded to
// whole units is caught.
//
// No window is painted while either side is timed. The single cheques never
// give the event loop a turn, so neither the entry screen nor the preview is
// painted while they are timed; the batch needs the loop for its pacing, and
// each turn would paint the batch form's grid and the entry screen. Painting
// is kept out of both sides alike, so that the two compare the same work.
#include "batch/BatchRun.h"
#include "batch/frmBPrint.h"
#include "core/MainMod.h"
#include "core/Schema.h"
#include "core/SharedState.h"
#include "core/designs/DesignStore.h"
#include "entry/frmFoil.h"
#include "entry/frmMain.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "printing/PrinterHost.h"
#include "printing/frmPrev.h"
#include "printing/frmPrevew.h"

#include "BenchChecks.h"
#include "BenchProcess.h"
#include "BenchData.h"
#include "BenchReport.h"
#include "PrintedCheques.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const int chequeCount = bench::sized(1000, 10);
constexpr double target = 1.5;
// The cheque date's format of the account's settings.
const QString printedDateFormat = QStringLiteral("dd-MM-yyyy");

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The PDF file of print job n, from 1.
QString jobPdf(int n) { return folder().filePath(QStringLiteral("pdf/job-%1.pdf").arg(n)); }

// Every print job into a PDF file of its own.
class PdfHost : public printing::PrinterHost {
public:
    int jobs = 0;
    Installed installedPrinters() override { return {{QStringLiteral("Cheque PDF")}, {}}; }
    void select(QPrinter &printer, const QString &) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(jobPdf(++jobs));
    }
    bool chooseInDialog(QPrinter &, QWidget *) override { return false; }
};

PdfHost &host()
{
    static PdfHost h;
    return h;
}

// A program folder with a new database, one company, one account with a
// design, the settings of a PDF cheque printer, and the entry screen on it;
// what failed, or an empty text.
QString setUp()
{
    const QString app = folder().filePath(QStringLiteral("app"));
    QDir().mkpath(app);
    QDir().mkpath(folder().filePath(QStringLiteral("pdf")));
    settings::setStoreFolder(folder().filePath(QStringLiteral("settings")));
    setApplicationFolderForTests(app);
    try {
        schema::createMainDatabase(QDir(app).filePath(defaultDatabaseName), databasePassword());
        schema::createImageDatabase(QDir(app).filePath(imageDatabaseName));
        if (!OpenCon())
            return QStringLiteral("the database cannot be opened");
        gCompAutokey = gCon.scalar(QStringLiteral("SELECT compAutokey FROM tblCompMain")).toLongLong();
        gUserAutokey = gCon.scalar(QStringLiteral("SELECT UserAutokey FROM tblLogin")).toLongLong();
        const qint64 account =
            bench::addAccount(gCon, schema::defaultCompanyName, QStringLiteral("HSBC"), QStringLiteral("001122"),
                              gUserAutokey);
        designs::DesignLayout d;
        d.chqWidth = 10305;
        d.chqHeight = 4530;
        d.ref = {2895, 285, 3480, 480};
        d.date = {1815, 315, 7320, 840};
        d.pay = {4215, 315, 1560, 1320};
        d.words = {6135, 315, 960, 2160};
        d.amt = {1935, 435, 7200, 2640};
        d.words2 = {5175, 315, 960, 2640};
        d.cno = QStringLiteral("000001");
        d.logo = {375, 375, 120, 1800};
        designs::storeDesign(gCon, account, d);
    } catch (const db::DbError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    }
    gUserType = QStringLiteral("Admin");
    gLangIndex = -1;
    gAmtLang = QStringLiteral("English");
    settings::save(QStringLiteral("Settings"), QStringLiteral("Printer"), QStringLiteral("Cheque PDF"));
    settings::save(QStringLiteral("Settings"), QStringLiteral("Orintation"), QStringLiteral("Portrait"));
    settings::save(QStringLiteral("Settings"), QStringLiteral("bankname"), QStringLiteral("HSBC-001122"));
    printing::setPrinterHost(&host());
    // The record question is answered Yes, every other box OK.
    dialogs::setMessageHandler([](const dialogs::Message &m) {
        return m.buttons == dialogs::Buttons::YesNo ? dialogs::Answer::Yes : dialogs::Answer::Ok;
    });
    batch::setPacingMs(0);
    frmMain *screen = frmMain::instance();
    screen->show();
    if (screen->Label6->text() != QLatin1String("HSBC-001122"))
        return QStringLiteral("the entry screen shows the account \"%1\", not HSBC-001122").arg(screen->Label6->text());
    return {};
}

// The number the entry screen gives its next cheque: the account's highest
// number in the register plus one (the design's first number, 1, while it
// has none).
qint64 nextSingleNumber()
{
    return gCon.scalar(QStringLiteral("SELECT coalesce(max(cno), 0) + 1 FROM tblChequeDet WHERE AccAutokey = "
                                      "(SELECT AccAutokey FROM tblAccount WHERE AccBank = 'HSBC-001122')"))
        .toLongLong();
}

// The register's last key: the rows a pass records come after it.
qint64 lastRow() { return gCon.scalar(QStringLiteral("SELECT coalesce(max(CAutokey), 0) FROM tblChequeDet")).toLongLong(); }

const QStringList registerColumns = {"party", "cdate", "amt", "ref", "cno"};

// The register's rows after `after`, in the order recorded, the amount as
// the shortest figure of the double stored.
bench::Rows rowsSince(qint64 after)
{
    bench::Rows rows;
    db::Statement st = gCon.query(QStringLiteral("SELECT party, cdate, amt, ref, cno "
                                                 "FROM tblChequeDet WHERE CAutokey > ? ORDER BY CAutokey"),
                                  after);
    while (st.next())
        rows.push_back({st.text(0), st.text(1), bench::storedFigure(st.value(2).toDouble()), st.text(3), st.text(4)});
    return rows;
}

// While it lives, no window repaints: every window shown has its updates
// off, and on again (painting what changed) when it goes.
class NoPainting {
public:
    NoPainting()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->updatesEnabled()) {
                w->setUpdatesEnabled(false);
                m_windows << w;
            }
        }
    }
    ~NoPainting()
    {
        for (const QPointer<QWidget> &w : std::as_const(m_windows))
            if (w)
                w->setUpdatesEnabled(true);
    }
    NoPainting(const NoPainting &) = delete;
    NoPainting &operator=(const NoPainting &) = delete;

private:
    QList<QPointer<QWidget>> m_windows;
};

QString payee(int i) { return QStringLiteral("PAYEE %1 TRADING COMPANY").arg(i, 4, 10, QLatin1Char('0')); }
QDate chequeDate(int i) { return QDate(2025, 1, 1).addDays(i % 300); }

// Cheque i's amount in cents: 100 + i units and 1 to 99 cents, never a
// whole amount, so that a row rounded or cut to whole units shows.
qint64 amountCents(int i) { return (100 + i) * 100LL + 1 + (i * 37) % 99; }
QString amountText(int i)
{
    const qint64 cents = amountCents(i);
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// The register row of cheque i of a pass: its amount, numbered from
// `firstNumber` on.
bench::Rows expectedRows(qint64 firstNumber)
{
    bench::Rows rows;
    for (int i = 0; i < chequeCount; ++i)
        rows.push_back({payee(i), chequeDate(i).toString(Qt::ISODate), bench::decimalFigure(amountCents(i) * 10),
                        QStringLiteral("ref %1").arg(i), QString::number(firstNumber + i)});
    return rows;
}

// What the entry screen's Words shows for each cheque's amount: the figure
// and the two lines of words, read once before the rounds.
struct Worded {
    QString figure, words1, words2;
};

std::vector<Worded> &wordedAmounts()
{
    static std::vector<Worded> list;
    return list;
}

// Words on the entry screen for every cheque's amount, as the screen will
// show them when the cheque prints; what failed, or an empty text.
QString wordAmounts()
{
    if (gDateFormat != printedDateFormat)
        return QStringLiteral("the account prints its dates as \"%1\", not %2").arg(gDateFormat, printedDateFormat);
    frmMain *screen = frmMain::instance();
    std::vector<Worded> &list = wordedAmounts();
    for (int i = 0; i < chequeCount; ++i) {
        screen->Text1->setText(amountText(i));
        if (!screen->Command1_Click())
            return QStringLiteral("Words refuses the amount %1").arg(amountText(i));
        list.push_back({screen->Text1->text(), screen->Text2->text(), screen->Text6->toPlainText()});
    }
    return {};
}

// The texts cheque i prints, each of which must be found on its page.
QStringList printedTexts(int i)
{
    const Worded &w = wordedAmounts().at(size_t(i));
    return {QStringLiteral("ref %1").arg(i), payee(i), w.words1, w.words2, w.figure,
            chequeDate(i).toString(printedDateFormat)};
}

// Every cheque of a pass is in the register as given, in order, and printed
// as given, each by a print job of its own; else what is wrong.
std::optional<QString> missing(qint64 rowsBefore, int jobsBefore, const bench::Rows &expected)
{
    if (const auto difference = bench::firstDifference(rowsSince(rowsBefore), expected, registerColumns))
        return QStringLiteral("register rows: ") + *difference;
    if (const int jobs = host().jobs - jobsBefore; jobs != chequeCount)
        return QStringLiteral("printed cheques: %1 print jobs, expected one for each of %2 cheques")
            .arg(jobs)
            .arg(chequeCount);
    std::vector<bench::PrintedCheque> printed;
    printed.reserve(chequeCount);
    for (int i = 0; i < chequeCount; ++i)
        printed.push_back({jobPdf(jobsBefore + 1 + i), printedTexts(i)});
    if (const auto fault = bench::printedFault(printed, true))
        return QStringLiteral("printed cheques: ") + *fault;
    return std::nullopt;
}

// The single cheque as a clerk prints it.
void singleCheques(benchmark::State &state)
{
    frmMain *screen = frmMain::instance();
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 before = lastRow();
        const int jobs = host().jobs;
        const bench::Rows expected = expectedRows(nextSingleNumber());
        auto unpainted = std::make_unique<NoPainting>();
        state.ResumeTiming();
        for (int i = 0; i < chequeCount; ++i) {
            screen->Combo1->setEditText(payee(i));
            screen->dt->setDate(chequeDate(i));
            screen->Text1->setText(amountText(i));
            screen->Text3->setPlainText(QStringLiteral("ref %1").arg(i));
            screen->Command1_Click();
            screen->Command2_Click();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(frmPrevew::instance(), &enter);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        state.PauseTiming();
        unpainted.reset();
        const std::optional<QString> fault = missing(before, jobs, expected);
        state.ResumeTiming();
        if (fault) {
            state.SkipWithError(("single cheques: " + fault->toStdString()).c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * chequeCount);
}

// The same number of cheques as batch rows, numbered 100000 on.
void batchRows(benchmark::State &state)
{
    QString text;
    for (int i = 0; i < chequeCount; ++i)
        text += QStringLiteral("%1\t%2\t%3\tref %4\t%5\n")
                    .arg(payee(i), chequeDate(i).toString(QStringLiteral("dd-MM-yyyy")))
                    .arg(100000 + i)
                    .arg(i)
                    .arg(amountText(i));
    for (auto _ : state) {
        state.PauseTiming();
        frmBPrint::showForm(nullptr);
        frmBPrint *form = frmBPrint::instance();
        QGuiApplication::clipboard()->setText(text);
        form->Command9_Click();
        const qint64 before = lastRow();
        const int jobs = host().jobs;
        auto unpainted = std::make_unique<NoPainting>();
        state.ResumeTiming();
        form->Command1_Click();
        while (form->printing())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        state.PauseTiming();
        unpainted.reset();
        const std::optional<QString> fault = form->FG->rowCount() == 0
                                                 ? missing(before, jobs, expectedRows(100000))
                                                 : QStringLiteral("a row was left in the grid");
        frmBPrint::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        if (fault) {
            state.SkipWithError(("batch rows: " + fault->toStdString()).c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * chequeCount);
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    bench::Report report;
    QString fault = setUp();
    if (fault.isEmpty())
        fault = wordAmounts();
    if (!fault.isEmpty()) {
        report.fail("entry screen", "set-up failed: " + fault.toStdString());
        return report.status(false);
    }
    bench::registerRounds({{"SingleCheques", singleCheques}, {"BatchRows", batchRows}},
                          [](benchmark::internal::Benchmark *b) {
                              b->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();
                          });
    if (!report.run(argc, argv))
        return 2;

    frmPrevew::unload();
    frmPrev::unload();
    frmFoil::unload();
    frmMain::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gCon.close();
    gImgCon.close();
    bool met = true;
    const auto single = report.median("SingleCheques"), batch = report.median("BatchRows");
    const auto singleCpu = report.median("SingleCheques", true), batchCpu = report.median("BatchRows", true);
    const auto wall = report.ratio("BatchRows", "SingleCheques");
    const auto cpu = report.ratio("BatchRows", "SingleCheques", true);
    if (wall && cpu) {
        met = *wall <= target && *cpu <= target;
        const double ms = 1e3 / chequeCount;
        std::printf("\n%d cheques each way, to PDF, recorded in the register (median of %d rounds)\n", chequeCount,
                    bench::rounds);
        std::printf("single cheque  %7.2f ms a cheque wall, %7.2f ms CPU\n", *single * ms, *singleCpu * ms);
        std::printf("batch row      %7.2f ms a cheque wall, %7.2f ms CPU\n", *batch * ms, *batchCpu * ms);
        std::printf("batch against single: %.2f times in wall time, %.2f times in CPU time (target at most %.1f "
                    "each): %s\n",
                    *wall, *cpu, target, bench::verdict(met));
    }
    report.grossGuard("batch against single", "BatchRows", "SingleCheques", target);
    return report.status(met);
}
