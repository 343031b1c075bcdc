// Opens every window that lists the payees with 100,000 of them: the entry
// screen's payee box, the payee list, the register and its issued- and
// received-cheque dialogs, the batch windows (batch payees, the row editor,
// batch printing, the manual batch's payee cell) and Cheque + PV. For each it
// times the window's fill of its payee boxes and compares it with a plain
// QComboBox::addItems of the same names, already sorted (target: at most 2
// times, the median of three paired rounds), and times opening the window
// whole (target: at most 1 s, the median). Each pass checks, outside the
// timing, that every payee box holds every name once and in its order: the
// sorted boxes by name with letter case ignored ("All" where it sorts), the
// batch boxes in the order the payees were stored.
//
// Before the rounds, the memory a payee window keeps once it closes: from a
// new database, the 100,000 names are imported as a clerk does (Add Payee >
// Import, a workbook read and imported, the import and the list closed), and
// then the payee list is opened and closed again. After each, the program's
// resident size may be at most 50 MB above that of a fresh start of the
// program on the same database with the same payees (measured in a program
// of its own: this one run again).
#include "batch/frmAmount.h"
#include "batch/frmBPrint.h"
#include "batch/frmBatch.h"
#include "batch/frmManual.h"
#include "core/MainMod.h"
#include "core/Schema.h"
#include "core/SharedState.h"
#include "core/SortedNames.h"
#include "entry/frmFoil.h"
#include "entry/frmMain.h"
#include "masters/frmImportComp.h"
#include "masters/frmPartyLst.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/memory/Heap.h"
#include "platform/settings/Settings.h"
#include "register/frmAdj.h"
#include "register/frmRecieve.h"
#include "register/frmRep.h"
#include "shell/ComboBoxes.h"
#include "vouchers/frmPVCh.h"

#include "BenchChecks.h"
#include "BenchReport.h"
#include "NameWorkbook.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int nameCount = 100000;
constexpr double target = 2.0;
constexpr double openLimitSeconds = 1.0;
constexpr qint64 memoryLimit = 50LL * 1024 * 1024;
const char *const freshStartArgument = "--fresh-start-resident";

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The payee stored in place i: the numbers shuffled, the letter case mixed,
// so that neither the stored order nor a case-sensitive sort is the order of
// the sorted boxes.
QString nameOf(int i)
{
    const int n = int((qint64(i) * 7919) % nameCount);
    static const char *const prefixes[] = {"PAYEE", "payee", "Payee"};
    return QStringLiteral("%1 %2 Trading Company").arg(QLatin1String(prefixes[n % 3])).arg(n, 6, 10, QLatin1Char('0'));
}

// The names in the order stored (and imported).
const QStringList &storedOrder()
{
    static const QStringList list = [] {
        QStringList out;
        out.reserve(nameCount);
        for (int i = 0; i < nameCount; ++i)
            out << nameOf(i);
        return out;
    }();
    return list;
}

// The names as a sorted box holds them.
const QStringList &sortedOrder()
{
    static const QStringList list = [] {
        QStringList out = storedOrder();
        std::stable_sort(out.begin(), out.end(), names::lessIgnoringCase);
        return out;
    }();
    return list;
}

const QString allText = QStringLiteral("All");

// "All" where it sorts, and "All" first: the register's filter boxes.
const QStringList &sortedWithAll()
{
    static const QStringList list = [] {
        QStringList out = sortedOrder();
        out.insert(std::lower_bound(out.cbegin(), out.cend(), allText, names::lessIgnoringCase) - out.cbegin(),
                   allText);
        return out;
    }();
    return list;
}

const QStringList &allFirst()
{
    static const QStringList list = QStringList{allText} + sortedOrder();
    return list;
}

QString workbookPath() { return folder().filePath(QStringLiteral("payees.xlsx")); }

bool writeWorkbook()
{
    return bench::writeNameWorkbook(workbookPath(), nameCount, nameOf);
}

QString appFolder() { return folder().filePath(QStringLiteral("app")); }
QString settingsFolder() { return folder().filePath(QStringLiteral("settings")); }

// The program's state on the folders given: the database opened, the first
// company and user, every message answered Yes or OK; the entry screen shown.
QString startProgram(const QString &app, const QString &settingsStore)
{
    settings::setStoreFolder(settingsStore);
    setApplicationFolderForTests(app);
    if (!OpenCon())
        return QStringLiteral("the database cannot be opened");
    try {
        gCompAutokey = gCon.scalar(QStringLiteral("SELECT compAutokey FROM tblCompMain")).toLongLong();
        gUserAutokey = gCon.scalar(QStringLiteral("SELECT UserAutokey FROM tblLogin")).toLongLong();
    } catch (const db::DbError &e) {
        return e.message();
    }
    gUserType = QStringLiteral("Admin");
    gLangIndex = -1;
    dialogs::setMessageHandler([](const dialogs::Message &m) {
        return m.buttons == dialogs::Buttons::YesNo ? dialogs::Answer::Yes : dialogs::Answer::Ok;
    });
    frmMain::instance()->show();
    return {};
}

// A new database with one company and one account, no payees yet.
QString setUp()
{
    QDir().mkpath(appFolder());
    if (!writeWorkbook())
        return QStringLiteral("the workbook of names cannot be written");
    try {
        schema::createMainDatabase(QDir(appFolder()).filePath(defaultDatabaseName), databasePassword());
        schema::createImageDatabase(QDir(appFolder()).filePath(imageDatabaseName));
    } catch (const db::DbError &e) {
        return e.message();
    }
    const QString started = startProgram(appFolder(), settingsFolder());
    if (!started.isEmpty())
        return started;
    try {
        gCon.exec(QStringLiteral("INSERT INTO tblAccount (compAutokey, bankCode, Bank, AccNo, AccBank, active) "
                                 "VALUES (?, 'HSBC', 'HSBC Bank', '001122', 'HSBC-001122', '1')"),
                  gCompAutokey);
    } catch (const db::DbError &e) {
        return e.message();
    }
    return {};
}

// Closed windows go, with what they held, and their memory is given back
// (the turns of the event loop a closing takes).
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

qint64 resident() { return memory::statusBytes("VmRSS"); }

// ------------------------------------------------------------ memory

// The fresh start's resident size, in a run of this program of its own.
qint64 freshStartResident(QString &fault)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {QString::fromLatin1(freshStartArgument), appFolder(), settingsFolder()});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        fault = QStringLiteral("the fresh start did not run: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return -1;
    }
    bool ok = false;
    const qint64 bytes = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toLongLong(&ok);
    if (!ok || bytes <= 0)
        fault = QStringLiteral("the fresh start gave no resident size");
    return ok ? bytes : -1;
}

int freshStart(const QString &app, const QString &settingsStore)
{
    const QString fault = startProgram(app, settingsStore);
    if (!fault.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(fault));
        return 1;
    }
    settle();
    if (frmMain::instance()->Combo1->count() != nameCount) {
        std::fprintf(stderr, "the entry screen lists %d payees\n", frmMain::instance()->Combo1->count());
        return 1;
    }
    std::printf("%lld\n", resident());
    return 0;
}

struct MemoryFigures {
    qint64 fresh = -1;
    qint64 afterImport = -1;
    qint64 afterList = -1;
};

void memoryChecks(bench::Report &report, MemoryFigures &m)
{
    // The import as a clerk does it.
    frmPartyLst::showForm(nullptr);
    settle();
    frmPartyLst::instance()->Command4_Click();
    frmImportComp *import = frmImportComp::instance();
    settle();
    import->openWorkbook(workbookPath());
    import->Combo1->setCurrentIndex(0);
    import->Command7_Click();
    if (import->Lstcomp->count() != nameCount)
        report.fail("import", QStringLiteral("%1 lines read from the workbook, expected %2")
                                  .arg(import->Lstcomp->count())
                                  .arg(nameCount)
                                  .toStdString());
    import->Command2_Click();
    import->Command1_Click();
    settle();
    if (frmPartyLst::isLoaded())
        frmPartyLst::instance()->Command1_Click();
    settle();
    m.afterImport = resident();
    const qint64 stored = gCon.scalar(QStringLiteral("SELECT count(*) FROM tblPartyName")).toLongLong();
    if (stored != nameCount)
        report.fail("import", QStringLiteral("%1 payees stored, expected %2").arg(stored).arg(nameCount).toStdString());
    if (const auto d = bench::firstDifference(listNames(frmMain::instance()->Combo1), sortedOrder(),
                                              QStringLiteral("entry screen payee")))
        report.fail("import", "the entry screen's payee box: " + d->toStdString());

    // The list opened and closed again.
    frmPartyLst::showForm(nullptr);
    settle();
    frmPartyLst::instance()->Command1_Click();
    settle();
    m.afterList = resident();

    QString fault;
    m.fresh = freshStartResident(fault);
    if (m.fresh < 0) {
        report.fail("fresh start", fault.toStdString());
        return;
    }
    if (m.afterImport - m.fresh > memoryLimit)
        report.fail("memory after the import", "more than 50 MB above a fresh start");
    if (m.afterList - m.fresh > memoryLimit)
        report.fail("memory after the payee list", "more than 50 MB above a fresh start");
}

// ------------------------------------------------------------ the windows

// A payee box and the names it must hold, in order.
struct BoxCheck {
    std::string name;
    std::function<QStringList()> names;
    const QStringList *expected;
};

struct Window {
    std::string name;
    std::function<void()> open;  // loads and shows the window
    std::function<void()> fill;  // the window's fill of its payee boxes
    std::function<void()> close; // unloads it
    std::function<std::vector<BoxCheck>()> boxes;
};

QStringList boxNames(QComboBox *box) { return listNames(box); }

// The names of the payee box the manual batch puts into a payee cell.
QStringList manualCellNames()
{
    frmManual *f = frmManual::instance();
    QAbstractItemDelegate *delegate = f->fg->itemDelegate();
    QWidget *editor = delegate->createEditor(f->fg->viewport(), QStyleOptionViewItem(),
                                             f->fg->model()->index(0, batch::ColPayee));
    auto *box = qobject_cast<QComboBox *>(editor);
    const QStringList out = box ? listNames(box) : QStringList{QStringLiteral("(no payee box in the cell)")};
    delete editor;
    return out;
}

void showWindow(QWidget *w)
{
    w->show();
    QCoreApplication::processEvents();
}

std::vector<Window> windows()
{
    return {
        {"EntryScreen", [] { frmMain::instance()->adcmb(); }, [] { frmMain::instance()->adcmb(); }, [] {},
         [] {
             return std::vector<BoxCheck>{{"Combo1", [] { return boxNames(frmMain::instance()->Combo1); },
                                           &sortedOrder()}};
         }},
        {"PayeeList", [] { frmPartyLst::showForm(nullptr); }, [] { frmPartyLst::instance()->addFG(); },
         [] { frmPartyLst::instance()->Command1_Click(); },
         [] {
             return std::vector<BoxCheck>{
                 {"cmbComp", [] { return boxNames(frmPartyLst::instance()->cmbComp); }, &sortedOrder()},
                 {"grid names", [] {
                      QStringList out;
                      const QAbstractItemModel *rows = frmPartyLst::instance()->FG->model();
                      out.reserve(rows->rowCount());
                      for (int r = 0; r < rows->rowCount(); ++r)
                          out << rows->index(r, 2).data().toString();
                      return out;
                  },
                  &sortedOrder()}};
         }},
        {"Register", [] { showWindow(frmRep::instance()); }, [] { frmRep::instance()->adparty(); },
         [] { frmRep::unload(); },
         [] {
             frmRep *f = frmRep::instance();
             return std::vector<BoxCheck>{{"Combo1", [f] { return boxNames(f->Combo1); }, &sortedWithAll()},
                                          {"Combo3", [f] { return boxNames(f->Combo3); }, &sortedWithAll()},
                                          {"PcmbParty", [f] { return boxNames(f->PcmbParty); }, &sortedWithAll()},
                                          {"cmbSComp", [f] { return boxNames(f->cmbSComp); }, &allFirst()}};
         }},
        // The dialogs open from the register, which stays open behind them.
        {"IssuedDialog",
         [] {
             frmRep::instance();
             showWindow(frmAdj::instance());
         },
         [] { frmAdj::instance()->adcmb1(); }, [] { frmAdj::unload(); },
         [] {
             return std::vector<BoxCheck>{{"Combo1", [] { return boxNames(frmAdj::instance()->Combo1); },
                                           &sortedOrder()}};
         }},
        {"ReceivedDialog",
         [] {
             frmRep::instance();
             showWindow(frmRecieve::instance());
         },
         [] { frmRecieve::instance()->adcmb1(); }, [] { frmRecieve::unload(); },
         [] {
             return std::vector<BoxCheck>{{"Combo1", [] { return boxNames(frmRecieve::instance()->Combo1); },
                                           &sortedOrder()}};
         }},
        {"BatchPayees", [] { showWindow(frmBatch::instance()); }, [] { frmBatch::instance()->addcomp(); },
         [] { frmBatch::unload(); },
         [] {
             return std::vector<BoxCheck>{{"cmbComp", [] { return boxNames(frmBatch::instance()->cmbComp); },
                                           &storedOrder()}};
         }},
        {"BatchRowEditor", [] { showWindow(frmAmount::instance()); }, [] { frmAmount::instance()->addcomp(); },
         [] { frmAmount::unload(); },
         [] {
             return std::vector<BoxCheck>{{"cmbComp", [] { return boxNames(frmAmount::instance()->cmbComp); },
                                           &storedOrder()}};
         }},
        {"BatchPrint", [] { showWindow(frmBPrint::instance()); frmBPrint::instance()->addcomp(); },
         [] { frmBPrint::instance()->addcomp(); }, [] { frmBPrint::unload(); },
         [] {
             return std::vector<BoxCheck>{{"cmbBatch (company mode)",
                                           [] { return boxNames(frmBPrint::instance()->cmbBatch); },
                                           &sortedOrder()}};
         }},
        {"ManualBatch", [] { showWindow(frmManual::instance()); }, [] { frmManual::instance()->setfg(); },
         [] { frmManual::unload(); },
         [] { return std::vector<BoxCheck>{{"payee cell", manualCellNames, &sortedOrder()}}; }},
        {"ChequeAndPV", [] { showWindow(frmPVCh::instance()); },
         [] { frmPVCh::instance()->addParty(); },
         [] { frmPVCh::unload(); },
         [] {
             return std::vector<BoxCheck>{{"txtPay", [] { return boxNames(frmPVCh::instance()->txtPay); },
                                           &sortedOrder()}};
         }},
    };
}

// Every box of the open window holds its names; else the failed check.
bool boxesHold(benchmark::State &state, const Window &w)
{
    for (const BoxCheck &b : w.boxes()) {
        const auto d = bench::firstDifference(b.names(), *b.expected, QStringLiteral("name"));
        if (!bench::check(state, (w.name + " " + b.name).c_str(), d))
            return false;
    }
    return true;
}

void plainAddItems(benchmark::State &state)
{
    const QStringList &names = sortedOrder();
    for (auto _ : state) {
        state.PauseTiming();
        auto *box = new QComboBox;
        state.ResumeTiming();
        box->addItems(names);
        state.PauseTiming();
        QStringList got;
        got.reserve(box->count());
        for (int i = 0; i < box->count(); ++i)
            got << box->itemText(i);
        delete box;
        const auto d = bench::firstDifference(got, names, QStringLiteral("name"));
        state.ResumeTiming();
        if (!bench::check(state, "plain box", d))
            return;
    }
}

// Times the window's opening, or (fillOnly) its fill of an opened window;
// then checks its boxes and closes it, untimed.
bench::Body timing(const Window &w, bool fillOnly)
{
    return [w, fillOnly](benchmark::State &state) {
        for (auto _ : state) {
            if (fillOnly) {
                state.PauseTiming();
                w.open();
                state.ResumeTiming();
                w.fill();
            } else {
                w.open();
            }
            state.PauseTiming();
            const bool ok = boxesHold(state, w);
            w.close();
            settle();
            state.ResumeTiming();
            if (!ok)
                return;
        }
    };
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    memory::keepFreedMemory(); // as the program does
    if (argc == 4 && qstrcmp(argv[1], freshStartArgument) == 0)
        return freshStart(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    bench::Report report;
    if (const QString fault = setUp(); !fault.isEmpty()) {
        report.fail("set-up", fault.toStdString());
        return report.status(false);
    }
    MemoryFigures memoryFigures;
    memoryChecks(report, memoryFigures);

    const std::vector<Window> list = windows();
    std::vector<std::pair<std::string, bench::Body>> benchmarks{{"PlainAddItems", plainAddItems}};
    for (const Window &w : list) {
        benchmarks.emplace_back("Fill" + w.name, timing(w, true));
        benchmarks.emplace_back("Open" + w.name, timing(w, false));
    }
    bench::registerRounds(benchmarks, [](benchmark::internal::Benchmark *b) {
        b->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();
    });
    if (!report.run(argc, argv))
        return 2;

    bool met = true;
    const double mb = 1024.0 * 1024.0;
    std::printf("\n%d payees (median of %d rounds)\n", nameCount, bench::rounds);
    if (const auto plain = report.median("PlainAddItems"))
        std::printf("plain sorted addItems into one box: %.1f ms\n", *plain * 1e3);
    std::printf("%-16s %10s %10s %12s\n", "window", "fill ms", "fill/plain", "open ms");
    for (const Window &w : list) {
        const auto fill = report.median("Fill" + w.name);
        const auto ratio = report.ratio("Fill" + w.name, "PlainAddItems");
        const auto open = report.median("Open" + w.name);
        if (!fill || !ratio || !open)
            continue;
        const bool ok = *ratio <= target && *open <= openLimitSeconds;
        met = met && ok;
        std::printf("%-16s %10.1f %10.2f %12.1f  %s\n", w.name.c_str(), *fill * 1e3, *ratio, *open * 1e3,
                    bench::verdict(ok));
    }
    std::printf("targets: fill at most %.0f times the plain box, opening at most %.0f s\n", target, openLimitSeconds);
    if (memoryFigures.fresh > 0) {
        const bool ok = memoryFigures.afterImport - memoryFigures.fresh <= memoryLimit
            && memoryFigures.afterList - memoryFigures.fresh <= memoryLimit;
        std::printf("resident: fresh start %.0f MB; after the import closed %.0f MB (+%.0f); after the payee list "
                    "closed %.0f MB (+%.0f); at most +50 MB: %s\n",
                    memoryFigures.fresh / mb, memoryFigures.afterImport / mb,
                    (memoryFigures.afterImport - memoryFigures.fresh) / mb, memoryFigures.afterList / mb,
                    (memoryFigures.afterList - memoryFigures.fresh) / mb, bench::verdict(ok));
    }
    frmPVCh::unload();
    frmManual::unload();
    frmBPrint::unload();
    frmAmount::unload();
    frmBatch::unload();
    frmAdj::unload();
    frmRecieve::unload();
    frmRep::unload();
    frmPartyLst::unload();
    frmFoil::unload();
    frmMain::unload();
    settle();
    gCon.close();
    gImgCon.close();
    return report.status(met);
}
