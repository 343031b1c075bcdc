// Reads a table of 600,000 rows and 20 columns from an older .mdb database
// through openOldDatabase (the helper program and the frame the program
// decodes), and in the same run mdbtools' own mdb-export of the same table
// into /dev/null. An untimed warm-up of both, then three paired runs; each
// ratio is the median of the three. Every read's table is checked, after its
// timing, value by value against what the generator wrote. Prints time and
// peak memory of both and exits non-zero, naming the check, when a read is
// wrong or a target is missed: at most 2 times mdb-export's time, at most 40
// bytes of memory added to the program per value read.
#include "core/Money.h"
#include "core/maintenance/OldDatabase.h"

#include "platform/memory/Heap.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QDateTime>
#include <algorithm>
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

constexpr int rowCount = 600'000;
constexpr int columnCount = 20;
constexpr double timeTarget = 2.0;
constexpr double bytesPerValueTarget = 40.0;

using memory::resetPeak;
using memory::statusBytes;

struct Child {
    double seconds = 0;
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
        }
    }
    c.seconds = t.nsecsElapsed() / 1e9;
    posix_spawn_file_actions_destroy(&actions);
    return c;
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
    QProcess p;
    p.start(QStringLiteral("python3"), {generator, QStringLiteral("--wide"), QString::number(rowCount), path});
    if (!p.waitForFinished(600'000) || p.exitCode() != 0) {
        QFile::remove(path);
        return QString();
    }
    return path;
}

// What the generator writes into row i (from 0) of the table "wide", compared
// value by value with the row read: the first difference, or nothing.
QString rowDifference(const QVariantList &row, int i)
{
    if (row.size() != columnCount)
        return QStringLiteral("row %1 has %2 values").arg(i + 1).arg(row.size());
    const QDate firstDay(2008, 1, 1);
    auto wrong = [&](int column, const char *what) {
        const QVariant &v = row[column];
        return QStringLiteral("row %1, column %2 (%3): \"%4\"")
            .arg(i + 1)
            .arg(column + 1)
            .arg(QLatin1String(what), v.canConvert<Money>() ? v.value<Money>().format(4) : v.toString());
    };
    if (row[0].toLongLong() != i + 1)
        return wrong(0, "ID");
    if (row[1].toString() != QStringLiteral("Payee %1").arg(i % 500))
        return wrong(1, "party");
    if (row[2].toDateTime().date() != firstDay.addDays(i % 700))
        return wrong(2, "edate");
    if (row[3].toDateTime().date() != firstDay.addDays(4 + i % 700))
        return wrong(3, "cdate");
    if (!row[4].canConvert<Money>() || row[4].value<Money>() != Money::fromThousandths(qint64(i % 100000) * 1250))
        return wrong(4, "amount");
    if (row[5].toString() != QLatin1String(i % 4 ? "HSBC" : "ADCB"))
        return wrong(5, "bank");
    if (row[7].toBool() != (i % 2 == 0) || !row[7].isValid())
        return wrong(7, "printed");
    if (row[8].toString() != QStringLiteral("%1").arg(i % 1000000, 6, 10, QLatin1Char('0')))
        return wrong(8, "chequeno");
    if (row[10].toLongLong() != 1 + i % 3)
        return wrong(10, "user");
    if (row[12].toLongLong() != i % 5 || !row[12].isValid())
        return wrong(12, "kind");
    for (int column : {6, 9, 11, 13, 14, 15, 16, 17, 18, 19})
        if (row[column].isValid())
            return wrong(column, "NULL");
    return QString();
}

struct Ours {
    double seconds = 0;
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
    try {
        const std::shared_ptr<maintenance::OldDatabase> old = maintenance::openOldDatabase(path, QString());
        const maintenance::OldTable table = old->table(QStringLiteral("wide"));
        o.seconds = t.nsecsElapsed() / 1e9;
        o.addedBytes = statusBytes("VmHWM") - before;
        // What the generator wrote, every value of every row.
        if (table.rows.size() != rowCount || table.columnCount() != columnCount)
            o.wrong = QStringLiteral("%1 rows of %2 columns read").arg(table.rows.size()).arg(table.columnCount());
        for (int i = 0; o.wrong.isEmpty() && i < rowCount; ++i)
            o.wrong = rowDifference(table.rows[i], i);
    } catch (const maintenance::OldDbError &e) {
        o.wrong = e.message();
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
    QCoreApplication app(argc, argv);
    const QString path = wideFile();
    if (path.isEmpty()) {
        std::printf("FAILED check: set-up: the older database for the benchmark could not be written\n");
        return 1;
    }
    const double values = double(rowCount) * columnCount;
    std::vector<double> timeRatios, bytesPerValue;
    for (int run = 0; run <= 3; ++run) { // run 0: the warm-up, untimed
        // A program started from here counts this one's resident memory in
        // its peak: give back what the run before freed first.
        malloc_trim(0);
        const Child exported = runToNull({QStringLiteral("mdb-export"), path, QStringLiteral("wide")});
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
