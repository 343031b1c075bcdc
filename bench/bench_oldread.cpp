// Reads a table of 600,000 rows and 20 columns from an older .mdb database
// through openOldDatabase (the helper program and the frame the program
// decodes), and in the same run mdbtools' own mdb-export of the same table
// into /dev/null. The file is one as years of use leave it: besides its live
// rows the table holds deleted rows, rows moved by an update and rows moved
// and then deleted, and the catalog a deleted entry of the same name before
// the live one; nine rows in ten hold a value in every column. (mdbtools'
// libmdb as Debian ships it takes deleted rows for live ones, and mdb-export
// the first catalog entry of a name: it reads a twin of the file whose
// deleted entry is named otherwise, a measure of time here, not of values.)
// An untimed warm-up of both, then three paired runs; each ratio is the
// median of the three. Every read's table is checked, after its timing,
// value by value against what the generator wrote. Prints time and peak
// memory of both and exits non-zero, naming the check, when a read is wrong
// or a target is missed: at most 2 times mdb-export's time, at most 40 bytes
// of memory added to the program per value read. For the checks alone (at
// 5,000 rows: BenchChecks.h) the time is judged only against a gross
// slow-down, in CPU time, and the memory not at all.
#include "core/maintenance/OldDatabase.h"
#include "platform/mdb/MdbFrame.h"

#include "platform/memory/Heap.h"

#include "BenchChecks.h"
#include "BenchProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QDateTime>
#include <algorithm>
#include <array>
#include <exception>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

const int rowCount = bench::sized(600'000, 5'000);
constexpr int columnCount = 20;
constexpr double timeTarget = 2.0;
constexpr double bytesPerValueTarget = 40.0;

using memory::resetPeak;
using memory::statusBytes;

struct Child {
    double seconds = 0;
    double cpuSeconds = 0;
    qint64 peakBytes = 0;
    bool ok = false;
};

// Runs a program with its standard output into /dev/null; its time and peak.
Child runToNull(const QStringList &args)
{
    std::vector<QByteArray> bytes;
    for (const QString &a : args)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    Child c;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            c.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            c.peakBytes = qint64(usage.ru_maxrss) * 1024;
            c.cpuSeconds = double(usage.ru_utime.tv_sec) + usage.ru_utime.tv_usec / 1e6
                + double(usage.ru_stime.tv_sec) + usage.ru_stime.tv_usec / 1e6;
        }
    }
    c.seconds = t.nsecsElapsed() / 1e9;
    posix_spawn_file_actions_destroy(&actions);
    return c;
}

// A name of this process's own beside `path`, for writing a file that is
// kept there: programs running at once (the tests run each under three
// locales side by side) each write their own.
QString ownName(const QString &path)
{
    return QStringLiteral("%1.%2.part").arg(path).arg(QCoreApplication::applicationPid());
}

// Puts the whole file `written` in the place of `path` in one step: a program
// that opens `path` at the same time finds the file before or the one after,
// never one half written. False (`written` removed) when it cannot.
bool putInPlace(const QString &written, const QString &path)
{
    if (std::rename(QFile::encodeName(written).constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    QFile::remove(written);
    return false;
}

// The benchmark's file, written once by the test fixtures' generator and kept
// beside the program until the generator changes.
QString wideFile()
{
    const QString generator = QStringLiteral(VELLUMO_MAKE_MDB);
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("bench-oldread-%1.mdb").arg(rowCount));
    const QFileInfo file(path);
    if (file.exists() && file.lastModified() >= QFileInfo(generator).lastModified())
        return path;
    std::printf("writing %s (%d rows)...\n", qPrintable(path), rowCount);
    std::fflush(stdout);
    const QString written = ownName(path);
    QProcess p;
    p.start(QStringLiteral("python3"), {generator, QStringLiteral("--wide"), QString::number(rowCount), written});
    if (!p.waitForFinished(1'800'000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QFile::remove(written);
        return QString();
    }
    return putInPlace(written, path) ? path : QString();
}

// A twin of the benchmark's file for mdb-export, beside it: the deleted
// catalog entry "wide" (the catalog's first data page is the file's fourth)
// named "wid_", so that mdb-export reads the live table. Empty on failure.
QString exportTwin(const QString &path)
{
    const QString twin = path.chopped(4) + QStringLiteral("-export.mdb");
    const QFileInfo file(twin);
    if (file.exists() && file.lastModified() >= QFileInfo(path).lastModified())
        return twin;
    const QString written = ownName(twin);
    QFile::remove(written);
    if (!QFile::copy(path, written))
        return QString();
    QFile f(written);
    const auto failed = [&f, &written] {
        f.close();
        QFile::remove(written);
        return QString();
    };
    if (!f.open(QIODevice::ReadWrite) || !f.seek(3 * 4096))
        return failed();
    QByteArray page = f.read(4096);
    if (page.size() != 4096)
        return failed();
    const auto word = [&page](int at) { return int(quint8(page.at(at))) | int(quint8(page.at(at + 1))) << 8; };
    const QByteArray name("w\0i\0d\0e\0", 8);
    bool renamed = false;
    for (int r = 0, end = 4096; r < word(12) && !renamed; end = word(14 + 2 * r) & 0x1FFF, ++r) {
        const int slot = word(14 + 2 * r);
        const int at = page.indexOf(name, slot & 0x1FFF);
        if ((slot & 0xC000) == 0x8000 && at >= 0 && at + name.size() <= end) {
            page[at + 6] = '_';
            renamed = true;
        }
    }
    if (!renamed || !f.seek(3 * 4096) || f.write(page) != page.size() || !f.flush())
        return failed();
    f.close();
    return putInPlace(written, twin) ? twin : QString();
}

// The optional columns of "wide": NULL in every tenth row, a value elsewhere.
constexpr std::array optionalColumns{6, 9, 11, 13, 14, 15, 16, 17, 18, 19};

// What the generator (make_mdb.py's wide_row) writes into live row i (from
// 0) of the table "wide", each value of the type the reader gives: the
// amount with cents and thousandths, the doubles with fractions not exact in
// binary, each compared exactly.
QVariantList expectedRow(int i)
{
    const auto day = [](int n) { return QVariant(QDateTime(QDate(2008, 1, 1).addDays(n), QTime(0, 0), Qt::UTC)); };
    const auto number = [](qint64 n) { return QVariant(n); };
    const auto text = [](const QString &t) { return QVariant(t); };
    QVariantList row{number(i + 1),
                     text(QStringLiteral("Payee %1").arg(i % 500)),
                     day(i % 700),
                     day(4 + i % 700),
                     QVariant::fromValue(mdb::Currency{qint64(i % 100000) * 12500 + ((i * 37) % 999 + 1) * 10}),
                     text(i % 4 ? QStringLiteral("HSBC") : QStringLiteral("ADCB")),
                     text(QStringLiteral("ref %1").arg(i % 1000)),
                     QVariant(i % 2 == 0),
                     text(QStringLiteral("%1").arg(i % 1000000, 6, 10, QLatin1Char('0'))),
                     QVariant((i % 2000 - 1000) * 0.37),
                     number(1 + i % 3),
                     number(2000000000 - 3 * qint64(i)),
                     number(i % 5),
                     text(QStringLiteral("Memo %1").arg(i % 250)),
                     text(QStringLiteral("Zo\u00eb & S\u00f6hne %1").arg(i % 300)),
                     text(QStringLiteral("Paid on %1").arg(i % 40)),
                     number(-(i % 70000)),
                     QVariant((i - 300000) / 1000.0),
                     text(QStringLiteral("S%1").arg(i % 3000)),
                     text(QStringLiteral("\u062f\u0641\u0639\u0629 %1").arg(i % 100))};
    if (i % 10 == 9)
        for (int column : optionalColumns)
            row[column] = QVariant();
    return row;
}

// A value as a message shows it.
QString shown(const QVariant &v)
{
    if (!v.isValid())
        return QStringLiteral("NULL");
    const QString text = maintenance::oldText(v);
    return QStringLiteral("\"%1\" (%2)").arg(text, QLatin1String(v.typeName()));
}

// Live row i (from 0) as read, compared value by value, type and all, with
// what the generator wrote: the first difference, or nothing.
QString rowDifference(const QVariantList &row, const QStringList &columns, int i)
{
    if (row.size() != columnCount)
        return QStringLiteral("row %1 has %2 values").arg(i + 1).arg(row.size());
    const QVariantList expected = expectedRow(i);
    for (int c = 0; c < columnCount; ++c) {
        if (row[c].metaType() != expected[c].metaType() || row[c] != expected[c])
            return QStringLiteral("row %1, column %2 (%3): %4, expected %5")
                .arg(i + 1)
                .arg(c + 1)
                .arg(columns.value(c), shown(row[c]), shown(expected[c]));
    }
    return QString();
}

struct Ours {
    double seconds = 0;
    double cpuSeconds = 0; // the helper program's included
    qint64 addedBytes = 0;
    QString wrong; // what the correctness check found, if anything
};

Ours readOurs(const QString &path)
{
    Ours o;
    malloc_trim(0);
    const qint64 before = statusBytes("VmRSS");
    if (!resetPeak()) {
        o.wrong = QStringLiteral("the peak memory cannot be measured (/proc/self/clear_refs)");
        return o;
    }
    QElapsedTimer t;
    t.start();
    const double cpuStart = bench::cpuSeconds();
    try {
        const std::shared_ptr<maintenance::OldDatabase> old = maintenance::openOldDatabase(path, QString());
        const maintenance::OldTable table = old->table(QStringLiteral("wide"));
        o.seconds = t.nsecsElapsed() / 1e9;
        o.cpuSeconds = bench::cpuSeconds() - cpuStart;
        o.addedBytes = statusBytes("VmHWM") - before;
        // What the generator wrote, every value of every row.
        if (table.rows.size() != rowCount || table.columnCount() != columnCount)
            o.wrong = QStringLiteral("%1 rows of %2 columns read").arg(table.rows.size()).arg(table.columnCount());
        for (int i = 0; o.wrong.isEmpty() && i < rowCount; ++i)
            o.wrong = rowDifference(table.rows[i], table.columns, i);
    } catch (const maintenance::OldDbError &e) {
        o.wrong = e.detail().isEmpty() ? e.message() : e.message() + QLatin1Char(' ') + e.detail();
    } catch (const std::exception &e) {
        o.wrong = QString::fromLocal8Bit(e.what());
    }
    return o;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    const QString path = wideFile();
    if (path.isEmpty()) {
        std::printf("FAILED check: set-up: the older database for the benchmark could not be written\n");
        return 1;
    }
    const QString twin = exportTwin(path);
    if (twin.isEmpty()) {
        std::printf("FAILED check: set-up: the file's twin for mdb-export could not be written\n");
        return 1;
    }
    const double values = double(rowCount) * columnCount;
    std::vector<double> timeRatios, bytesPerValue;
    // The least CPU seconds of each over the runs, for the gross guard.
    double oursCpu = 0, exportCpu = 0;
    const int runs = 3;
    for (int run = 0; run <= runs; ++run) { // run 0: the warm-up, untimed
        // A program started from here counts this one's resident memory in
        // its peak: give back what the run before freed first.
        malloc_trim(0);
        const Child exported = runToNull({QStringLiteral("mdb-export"), twin, QStringLiteral("wide")});
        const Ours ours = readOurs(path);
        if (!exported.ok) {
            std::printf("FAILED check: mdb-export (run %d): it could not read the file\n", run);
            return 1;
        }
        if (!ours.wrong.isEmpty()) {
            std::printf("FAILED check: openOldDatabase's read (run %d): %s\n", run, qPrintable(ours.wrong));
            return 1;
        }
        if (run == 0) {
            std::printf("warm-up: openOldDatabase %.2f s, mdb-export %.2f s (not counted)\n", ours.seconds,
                        exported.seconds);
            std::fflush(stdout);
            continue;
        }
        timeRatios.push_back(ours.seconds / exported.seconds);
        oursCpu = run == 1 ? ours.cpuSeconds : std::min(oursCpu, ours.cpuSeconds);
        exportCpu = run == 1 ? exported.cpuSeconds : std::min(exportCpu, exported.cpuSeconds);
        bytesPerValue.push_back(ours.addedBytes / values);
        std::printf("run %d: openOldDatabase %.2f s, %.0f MB added (%.1f bytes a value); "
                    "mdb-export %.2f s, %.0f MB peak; %.2fx its time\n",
                    run, ours.seconds, ours.addedBytes / 1e6, ours.addedBytes / values, exported.seconds,
                    exported.peakBytes / 1e6, ours.seconds / exported.seconds);
        std::fflush(stdout);
    }
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const double timeRatio = median(timeRatios);
    const double perValue = median(bytesPerValue);
    std::printf("oldread: %d rows x %d columns: %.2fx mdb-export's time (target at most %.0fx), "
                "%.1f bytes added a value (target at most %.0f); the largest helper or mdb-export peak %.0f MB\n",
                rowCount, columnCount, timeRatio, timeTarget, perValue, bytesPerValueTarget,
                children.ru_maxrss * 1024 / 1e6);
    int status = 0;
    if (bench::checksOnly()) {
        const double cpuRatio = oursCpu / std::max(exportCpu, 1e-6);
        std::printf("gross guard, time against mdb-export: %.2fx in CPU time, the best of %d runs (fails past %.2fx, "
                    "%g times the target of %gx)\n",
                    cpuRatio, runs, bench::grossMargin * timeTarget, bench::grossMargin, timeTarget);
        if (const auto slow = bench::grossSlowDown(cpuRatio, timeTarget)) {
            std::printf("FAILED check: time against mdb-export: a gross slow-down: %s\n", qPrintable(*slow));
            return 1;
        }
        std::printf("checks only (VELLUMO_BENCH_CHECKS_ONLY=1): every value read as written; the time judged only "
                    "against a gross slow-down, the memory not at all\n");
        return status;
    }
    if (timeRatio > timeTarget) {
        std::printf("FAILED check: time against mdb-export: reading takes %.2f times its time\n", timeRatio);
        status = 1;
    }
    if (perValue > bytesPerValueTarget) {
        std::printf("FAILED check: memory: reading adds %.1f bytes a value\n", perValue);
        status = 1;
    }
    return status;
}
