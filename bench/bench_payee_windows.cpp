// Opens every window that lists the payees with 100,000 of them: the entry
// screen's payee box, the payee list, the register and its issued- and
// received-cheque dialogs, the batch windows (batch payees, the row editor,
// batch printing, the manual batch's payee cell) and Cheque + PV. For each it
// times the window's fill of its payee boxes against a plain baseline doing
// the same work in the same rounds: the same rows read from where the window
// reads them (a plain query of the same database through SQLite's C API, or
// the list of the window it takes its names from), sorted as a sorted box
// holds them (a plain stable sort with the full comparison of the Unicode
// collation's root order, letter case ignored) and added to a plain QComboBox (target: at most 2 times, the
// median of three paired rounds); and it times opening the window whole
// (target: at most 1 s, the median). Each pass checks, outside the timing,
// that every payee box (and the baseline's) holds every name once and in its
// order: the sorted boxes by name with letter case ignored ("All" where it
// sorts), the batch boxes in the order the payees were stored. A failed
// check fails its benchmark by name and the program goes on; every failure
// is printed at the end.
//
// The names' expected order is made here, by the plain stable sort with
// the Unicode collation's root order (ICU's collator called directly), not
// by the program's comparison; among the names are ones that share their
// first 16 characters and more, and ones with letters outside ASCII:
// accented letters in every letter case, the Kelvin sign (a K to the
// order, as a capital is its small letter) and the long s (an s with a
// difference of the second level, as an accent is), and names equal but for
// their letter case.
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
#include "BenchData.h"
#include "BenchProcess.h"
#include "BenchReport.h"
#include "NameWorkbook.h"

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>
#include <unicode/ucol.h>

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
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const int nameCount = bench::sized(100'000, 3'000);
constexpr double target = 2.0;
constexpr double openLimitSeconds = 1.0;
constexpr qint64 memoryLimit = 50LL * 1024 * 1024;
const char *const freshStartArgument = "--fresh-start-resident";

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The payee stored in place i. Its number is shuffled and its letter case
// mixed, so that neither the stored order nor a case-sensitive sort is the
// order of the sorted boxes. A fifth of the names share their first 30
// characters, a fifth hold accented letters, and two fifths come in threes
// alike but for their letter case: one begins with the Kelvin sign (or holds
// the long s), the others have the ASCII letter it stands for, in capitals
// and in small letters.
QString nameOf(int i)
{
    const int n = int((qint64(i) * 7919) % nameCount);
    static const char16_t *const families[5][3] = {
        {u"PAYEE %1 Trading Company", u"payee %1 Trading Company", u"Payee %1 Trading Company"},
        {u"International Trading Company %1", u"INTERNATIONAL TRADING COMPANY %1",
         u"international trading company %1"},
        {u"Soci\u00e9t\u00e9 G\u00e9n\u00e9rale %1", u"SOCI\u00c9T\u00c9 G\u00c9N\u00c9RALE %1",
         u"soci\u00e9t\u00e9 g\u00e9n\u00e9rale %1"},
        {u"\u212aelvin Supplies %1", u"KELVIN SUPPLIES %1", u"kelvin supplies %1"},
        {u"Ma\u017fter Builders %1", u"MASTER BUILDERS %1", u"master builders %1"},
    };
    const int family = n % 5;
    const int number = family >= 3 ? n - n % 15 : n; // the three of a block of 15 share it
    return QString::fromUtf16(families[family][(n / 5) % 3]).arg(number, 6, 10, QLatin1Char('0'));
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

// The order of a sorted box: the full comparison of the Unicode collation's
// root order, accents counted and letter case ignored (ICU's root collator
// at secondary strength, texts that differ only in their composition equal),
// called for each pair; made here and not by the program.
const UCollator *plainCollator()
{
    static UCollator *const collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator *c = ucol_open("root", &status);
        ucol_setStrength(c, UCOL_SECONDARY);
        ucol_setAttribute(c, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        if (U_FAILURE(status))
            throw std::runtime_error(std::string("the root collator does not open: ") + u_errorName(status));
        return c;
    }();
    return collator;
}

bool plainLess(const QString &a, const QString &b)
{
    return ucol_strcoll(plainCollator(), reinterpret_cast<const UChar *>(a.constData()), int32_t(a.size()),
                        reinterpret_cast<const UChar *>(b.constData()), int32_t(b.size()))
        == UCOL_LESS;
}

void plainSort(QStringList &names) { std::stable_sort(names.begin(), names.end(), plainLess); }

// The names as a sorted box holds them.
const QStringList &sortedOrder()
{
    static const QStringList list = [] {
        QStringList out = storedOrder();
        plainSort(out);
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
        out.insert(std::lower_bound(out.cbegin(), out.cend(), allText, plainLess) - out.cbegin(), allText);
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
        bench::addAccount(gCon, schema::defaultCompanyName, QStringLiteral("HSBC"), QStringLiteral("001122"),
                          gUserAutokey);
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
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
    // A target like the times: not judged for the checks alone.
    if (bench::checksOnly())
        return;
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

// Where a window takes its names from, as its baseline reads them: the rows
// of a plain query of the database, or the list of another window.
struct Source {
    const char *sql;                   // its one parameter: the company; the name in the third column
    std::function<QStringList()> list; // when there is no query
    bool sorted;                       // the window's boxes sort the names
};

Source query(const char *sql, bool sorted = true) { return {sql, {}, sorted}; }
Source listOf(std::function<QStringList()> list) { return {nullptr, std::move(list), true}; }

struct Window {
    std::string name;
    std::function<void()> open;  // loads and shows the window
    std::function<void()> fill;  // the window's fill of its payee boxes
    std::function<void()> close; // unloads it
    std::function<std::vector<BoxCheck>()> boxes;
    Source source;
};

// The plain query's rows: every column read, the names kept in the order
// the query gives them.
QStringList plainQuery(const char *sql)
{
    sqlite3 *db = gCon.handle();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        throw std::runtime_error(std::string("the plain query does not prepare: ") + sqlite3_errmsg(db));
    }
    sqlite3_bind_int64(st, 1, gCompAutokey);
    QStringList names;
    qint64 other = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        other += sqlite3_column_int64(st, 0) + sqlite3_column_int64(st, 1) + sqlite3_column_bytes(st, 3);
        names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)),
                                   sqlite3_column_bytes(st, 2));
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(other);
    return names;
}

// The plain queries of the rows the windows read: the payee list's (every
// payee of the company and of all companies), the entry screen's (the active
// ones), and the batch windows' (the company's own, all or the active ones),
// each in the order stored.
const char *const payeeListRows = "SELECT partyAutokey, compAutokey, partyname, active FROM tblPartyName "
                                  "WHERE compAutokey = ?1 OR compAutokey = 0 ORDER BY partyAutokey";
const char *const entryScreenRows = "SELECT partyAutokey, compAutokey, partyname, active FROM tblPartyName "
                                    "WHERE active = '1' AND (compAutokey = ?1 OR compAutokey = 0) "
                                    "ORDER BY partyAutokey";
const char *const companyRows = "SELECT partyAutokey, compAutokey, partyname, active FROM tblPartyName "
                                "WHERE compAutokey = ?1 ORDER BY partyAutokey";
const char *const activeCompanyRows = "SELECT partyAutokey, compAutokey, partyname, active FROM tblPartyName "
                                      "WHERE active = '1' AND compAutokey = ?1 ORDER BY partyAutokey";

// The entry screen's payee list, which the register, batch printing, the
// manual batch and Cheque + PV take.
Source entryScreenList()
{
    return listOf([] { return listNames(frmMain::instance()->Combo1); });
}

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
    // The register's dialogs take the register's payee box, without "All".
    const Source registerList = listOf([] {
        QStringList names = listNames(frmRep::instance()->Combo1);
        names.removeAll(allText);
        return names;
    });
    return {
        {"EntryScreen", [] { frmMain::instance()->adcmb(); }, [] { frmMain::instance()->adcmb(); }, [] {},
         [] {
             return std::vector<BoxCheck>{{"Combo1", [] { return boxNames(frmMain::instance()->Combo1); },
                                           &sortedOrder()}};
         },
         query(entryScreenRows)},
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
         },
         query(payeeListRows)},
        {"Register", [] { showWindow(frmRep::instance()); }, [] { frmRep::instance()->adparty(); },
         [] { frmRep::unload(); },
         [] {
             frmRep *f = frmRep::instance();
             return std::vector<BoxCheck>{{"Combo1", [f] { return boxNames(f->Combo1); }, &sortedWithAll()},
                                          {"Combo3", [f] { return boxNames(f->Combo3); }, &sortedWithAll()},
                                          {"PcmbParty", [f] { return boxNames(f->PcmbParty); }, &sortedWithAll()},
                                          {"cmbSComp", [f] { return boxNames(f->cmbSComp); }, &allFirst()}};
         },
         entryScreenList()},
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
         },
         registerList},
        {"ReceivedDialog",
         [] {
             frmRep::instance();
             showWindow(frmRecieve::instance());
         },
         [] { frmRecieve::instance()->adcmb1(); }, [] { frmRecieve::unload(); },
         [] {
             return std::vector<BoxCheck>{{"Combo1", [] { return boxNames(frmRecieve::instance()->Combo1); },
                                           &sortedOrder()}};
         },
         registerList},
        {"BatchPayees", [] { showWindow(frmBatch::instance()); }, [] { frmBatch::instance()->addcomp(); },
         [] { frmBatch::unload(); },
         [] {
             return std::vector<BoxCheck>{{"cmbComp", [] { return boxNames(frmBatch::instance()->cmbComp); },
                                           &storedOrder()}};
         },
         query(companyRows, false)},
        {"BatchRowEditor", [] { showWindow(frmAmount::instance()); }, [] { frmAmount::instance()->addcomp(); },
         [] { frmAmount::unload(); },
         [] {
             return std::vector<BoxCheck>{{"cmbComp", [] { return boxNames(frmAmount::instance()->cmbComp); },
                                           &storedOrder()}};
         },
         query(activeCompanyRows, false)},
        {"BatchPrint", [] { showWindow(frmBPrint::instance()); frmBPrint::instance()->addcomp(); },
         [] { frmBPrint::instance()->addcomp(); }, [] { frmBPrint::unload(); },
         [] {
             return std::vector<BoxCheck>{{"cmbBatch (company mode)",
                                           [] { return boxNames(frmBPrint::instance()->cmbBatch); },
                                           &sortedOrder()}};
         },
         entryScreenList()},
        {"ManualBatch", [] { showWindow(frmManual::instance()); }, [] { frmManual::instance()->setfg(); },
         [] { frmManual::unload(); },
         [] { return std::vector<BoxCheck>{{"payee cell", manualCellNames, &sortedOrder()}}; }, entryScreenList()},
        {"ChequeAndPV", [] { showWindow(frmPVCh::instance()); },
         [] { frmPVCh::instance()->addParty(); },
         [] { frmPVCh::unload(); },
         [] {
             return std::vector<BoxCheck>{{"txtPay", [] { return boxNames(frmPVCh::instance()->txtPay); },
                                           &sortedOrder()}};
         },
         entryScreenList()},
    };
}

// Each box of the open window that misses, repeats or misplaces a name,
// with its first difference; nothing when every box holds its names.
std::optional<std::string> boxFaults(const Window &w)
{
    std::string faults;
    for (const BoxCheck &b : w.boxes())
        if (const auto d = bench::firstDifference(b.names(), *b.expected, QStringLiteral("name")))
            faults += (faults.empty() ? "" : "; ") + w.name + " " + b.name + ": " + d->toStdString();
    if (faults.empty())
        return std::nullopt;
    return faults;
}

// The window's baseline: its names read from where the window reads them,
// sorted by the plain sort where its boxes sort them, and added to a plain
// box.
void plainFill(QComboBox &box, const Source &source)
{
    QStringList names = source.sql ? plainQuery(source.sql) : source.list();
    if (source.sorted)
        plainSort(names);
    box.addItems(names);
}

QStringList itemsOf(const QComboBox &box)
{
    QStringList out;
    out.reserve(box.count());
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

enum class Timed { Open, Fill, Plain };

// Times the window's opening, its fill of an opened window, or (Plain) its
// baseline with the window open; then checks what was filled and closes the
// window, untimed. A check that fails, fails the benchmark by name once the
// timing runs again.
bench::Body timing(const Window &w, Timed timed)
{
    return [w, timed](benchmark::State &state) {
        for (auto _ : state) {
            std::unique_ptr<QComboBox> plainBox;
            if (timed == Timed::Open) {
                w.open();
            } else {
                state.PauseTiming();
                w.open();
                if (timed == Timed::Plain)
                    plainBox = std::make_unique<QComboBox>();
                state.ResumeTiming();
                if (plainBox)
                    plainFill(*plainBox, w.source);
                else
                    w.fill();
            }
            state.PauseTiming();
            std::optional<std::string> fault;
            if (plainBox) {
                if (const auto d = bench::firstDifference(itemsOf(*plainBox),
                                                          w.source.sorted ? sortedOrder() : storedOrder(),
                                                          QStringLiteral("name")))
                    fault = w.name + " plain box: " + d->toStdString();
            } else {
                fault = boxFaults(w);
            }
            plainBox.reset();
            w.close();
            settle();
            state.ResumeTiming();
            if (fault) {
                state.SkipWithError(fault->c_str());
                return;
            }
        }
    };
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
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
    std::vector<std::pair<std::string, bench::Body>> benchmarks;
    for (const Window &w : list) {
        benchmarks.emplace_back("Fill" + w.name, timing(w, Timed::Fill));
        benchmarks.emplace_back("Plain" + w.name, timing(w, Timed::Plain));
        benchmarks.emplace_back("Open" + w.name, timing(w, Timed::Open));
    }
    bench::registerRounds(benchmarks, [](benchmark::internal::Benchmark *b) {
        b->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();
    });
    if (!report.run(argc, argv))
        return 2;

    bool met = true;
    const double mb = 1024.0 * 1024.0;
    std::printf("\n%d payees (median of %d rounds)\n", nameCount, bench::rounds);
    std::printf("%-16s %10s %10s %10s %12s\n", "window", "fill ms", "plain ms", "fill/plain", "open ms");
    for (const Window &w : list) {
        const auto fill = report.median("Fill" + w.name);
        const auto plain = report.median("Plain" + w.name);
        const auto ratio = report.ratio("Fill" + w.name, "Plain" + w.name);
        const auto open = report.median("Open" + w.name);
        if (!fill || !plain || !ratio || !open)
            continue;
        const bool ok = *ratio <= target && *open <= openLimitSeconds;
        met = met && ok;
        std::printf("%-16s %10.1f %10.1f %10.2f %12.1f  %s\n", w.name.c_str(), *fill * 1e3, *plain * 1e3, *ratio,
                    *open * 1e3, bench::verdict(ok));
    }
    for (const Window &w : list)
        report.grossGuard("Fill" + w.name + " against its plain baseline", "Fill" + w.name, "Plain" + w.name, target);
    std::printf("targets: fill at most %.0f times its plain baseline (the same rows read, sorted and added to a "
                "plain box), opening at most %.0f s\n",
                target, openLimitSeconds);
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
