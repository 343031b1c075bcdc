#include "OldFiles.h"
#include "Patience.h"
#include "TestRegistry.h"
#include "core/Money.h"
#include "core/maintenance/OldDatabase.h"
#include "core/maintenance/OldMapping.h"
#include "platform/mdb/JetHeader.h"
#include "platform/mdb/MdbFrame.h"

#include <QBuffer>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <numeric>
#include <set>
#include <vector>
#include <limits>

using namespace maintenance;

namespace {

QByteArray headerOf(const QString &name)
{
    QFile f(oldfiles::path(name));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.read(jet::headerSize);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// A read that the program must refuse as a damaged file: whether it was,
// and the details (or what came instead).
struct Refusal {
    bool damaged = false;
    QString detail;
};

Refusal refusalOf(const std::function<void()> &read)
{
    try {
        read();
        return {false, QStringLiteral("read as whole")};
    } catch (const OldDbError &e) {
        return {e.kind() == OldDbError::Kind::Damaged && e.message() == mdb::damagedText,
                e.message() + QLatin1Char('\n') + e.detail()};
    }
}

// Reads the cheques of HSBC from a file of `bytes` through the program, then
// its payees: what is not as it should be, or nothing. The cheques must be
// refused as damaged with `detail` in the details; the payees too when
// `wholeFile`, else they read whole (two of them).
QString chequesRefused(const QByteArray &bytes, const QString &detail, bool wholeFile)
{
    QTemporaryDir dir;
    std::shared_ptr<OldDatabase> old = openOldDatabase(writeFile(dir, "changed.mdb", bytes), "");
    const Refusal cheques = refusalOf([&] { chequesOf(*old, "HSBC"); });
    if (!cheques.damaged || !cheques.detail.contains(detail))
        return cheques.detail;
    if (wholeFile)
        return refusalOf([&] { oldPayees(*old); }).damaged ? QString() : QStringLiteral("the payees were read");
    return oldPayees(*old).size() == 2 ? QString() : QStringLiteral("the payees were not read whole");
}

constexpr qsizetype pageSize = 4096;

// A generated file's table by the row count its definition holds: the
// definition's page and its data pages, as byte offsets.
struct TablePages {
    qsizetype definition = -1;
    QList<qsizetype> data;
};

TablePages tableOf(const QByteArray &file, const std::function<bool(qsizetype)> &isDefinition)
{
    TablePages t;
    for (qsizetype at = pageSize; at < file.size(); at += pageSize)
        if (file.at(at) == char(0x02) && isDefinition(at))
            t.definition = at;
    for (qsizetype at = pageSize; at < file.size(); at += pageSize)
        if (file.at(at) == char(0x01) && qFromLittleEndian<quint32>(file.constData() + at + 4) == t.definition / pageSize)
            t.data << at;
    return t;
}

TablePages tablePages(const QByteArray &file, quint32 rows)
{
    return tableOf(file, [&](qsizetype at) { return qFromLittleEndian<quint32>(file.constData() + at + 16) == rows; });
}

// The same by a column its definition names.
TablePages tableNaming(const QByteArray &file, const QString &column)
{
    const QByteArray name(reinterpret_cast<const char *>(column.utf16()), column.size() * 2);
    return tableOf(file, [&](qsizetype at) { return file.mid(at, pageSize).contains(name); });
}

// A row slot of a data page: where its 2 bytes are, its flags and offset.
struct Slot {
    qsizetype page;
    int row;
    qsizetype at;
    quint16 value;
    qsizetype rowAt() const { return page + (value & 0x1FFF); }
};

QList<Slot> slotsOf(const QByteArray &file, qsizetype page)
{
    QList<Slot> found;
    const int count = qFromLittleEndian<quint16>(file.constData() + page + 12);
    for (int r = 0; r < count; ++r) {
        const qsizetype at = page + 14 + 2 * r;
        found.append({page, r, at, qFromLittleEndian<quint16>(file.constData() + at)});
    }
    return found;
}

// A moved row's pointer: the row number in its low byte, the page above.
QByteArray pointerTo(qsizetype page, int row)
{
    QByteArray bytes(4, 0);
    qToLittleEndian<quint32>(quint32(page / pageSize) << 8 | quint32(row), bytes.data());
    return bytes;
}

QByteArray changed(QByteArray file, qsizetype at, const QByteArray &bytes)
{
    file.replace(at, bytes.size(), bytes);
    return file;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, 0);
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}

// memokinds.mdb as the memo tests change it. det's data page holds cheques 1
// to 5 in slots 0, 1, 3, 4 and 5 (the deleted cheque in slot 2), each
// reference a memo whose 12-byte head stands in the row: its length (the top
// byte how it is kept), the long-value row it points to (page << 8 | row),
// 4 bytes of nothing. The rows of long-value pages (page type 0x01 marked
// "LVAL" where a data page names its table) are found as a data page's are.
struct MemoFile {
    QByteArray bytes;
    qsizetype detPage = 0;
    QList<qsizetype> heads; // by cheque, from 0
    QList<int> places;      // by cheque, from 0: its slot
    qsizetype notesPage = 0; // the long-value page of the table "notes"

    MemoFile() : bytes(fileBytes(oldfiles::path("memokinds.mdb")))
    {
        const QList<qsizetype> data = tableNaming(bytes, QStringLiteral("chequeno")).data;
        detPage = data.value(0);
        const QList<Slot> onPage = slotsOf(bytes, detPage);
        for (const Slot &s : onPage) {
            if (s.value & 0xC000)
                continue;
            const qsizetype end = s.row == 0 ? detPage + pageSize : onPage.at(s.row - 1).rowAt();
            const int mask = (qFromLittleEndian<quint16>(bytes.constData() + s.rowAt()) + 7) / 8;
            // ref is the third of det's variable columns
            heads << s.rowAt() + qFromLittleEndian<quint16>(bytes.constData() + end - mask - 4 - 2 * 2);
            places << s.row;
        }
        const qsizetype notesDefinition = tableNaming(bytes, QStringLiteral("body")).definition;
        for (qsizetype at = pageSize; at < bytes.size(); at += pageSize)
            if (at > notesDefinition && bytes.mid(at + 4, 4) == "LVAL" && notesPage == 0)
                notesPage = at;
    }
    quint32 word(qsizetype at) const { return qFromLittleEndian<quint32>(bytes.constData() + at); }
    quint32 pointer(int cheque) const { return word(heads.at(cheque) + 4); }
    // Where the long-value row a pointer names begins.
    qsizetype rowOf(quint32 pointer) const
    {
        return slotsOf(bytes, qsizetype(pointer >> 8) * pageSize).value(int(pointer & 0xFF)).rowAt();
    }
    // The pointers of a chained memo's pieces, first to last.
    QList<quint32> pieces(int cheque) const
    {
        QList<quint32> found;
        for (quint32 at = pointer(cheque); at != 0 && found.size() < 100; at = word(rowOf(at)))
            found << at;
        return found;
    }
    // The detail that names a cheque's row and its reference.
    QString refOf(int cheque) const
    {
        return QStringLiteral("Table det cannot be read whole: row %1 of page %2: its column ref ")
            .arg(places.at(cheque))
            .arg(detPage / pageSize);
    }
};

// A run of many changes is split into rows, each taking a share of the
// changes: each change starts the reader (a process) once or more, and one
// row must stay far within Qt Test's limit for a function even where the
// machine is busy and the tests run at a low priority, or under the
// sanitizers (some 100 starts of the reader a row). Every row makes the
// whole list of changes (from its fixed seed) and reads its own share.
void shareRows(int shares)
{
    QTest::addColumn<int>("share");
    QTest::addColumn<int>("shares");
    for (int s = 0; s < shares; ++s)
        QTest::addRow("share %d of %d", s + 1, shares) << s << shares;
}

struct Share {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// The changes of a share, of `count` changes in all.
Share shareOf(qsizetype count, int share, int shares)
{
    return {count * share / shares, count * (share + 1) / shares};
}

// Hands each of the files [begin, end) to work(n, path) on as many threads
// as the machine has cores (4 to 8); each thread writes its files under a
// path of its own in dir first (a file that cannot be written is passed
// over).
void readOnThreads(const QTemporaryDir &dir, const QString &stem, Share share,
                   const std::function<QByteArray(qsizetype)> &file,
                   const std::function<void(qsizetype, const QString &)> &work)
{
    std::atomic<qsizetype> next = share.begin;
    QList<QThread *> workers;
    for (int w = 0, count = std::clamp(QThread::idealThreadCount(), 4, 8); w < count; ++w) {
        workers << QThread::create([&, w] {
            const QString path = dir.filePath(QStringLiteral("%1%2.mdb").arg(stem).arg(w));
            for (qsizetype n = next++; n < share.end; n = next++) {
                const QByteArray bytes = file(n);
                QFile f(path);
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
                    continue;
                f.close();
                work(n, path);
            }
        });
        workers.last()->start();
    }
    for (QThread *w : workers) {
        w->wait();
        delete w;
    }
}

} // namespace

// The older database file: the password check on its header page, the
// generated files as mdbtools reads them, and the reader over the helper.
class TstOldDatabaseFile : public QObject {
    Q_OBJECT

    // The counts of each run of changes split into shares (by the run's
    // function): by kind of change and outcome, added up over its rows; and
    // how many of its rows ran.
    QHash<QString, QList<QList<int>>> m_counts;
    QHash<QString, int> m_sharesRun;

    // Prints the counts of the running share of a run of changes, a line for
    // each kind of change ("N <kind>: n1 <outcome 1>, n2 <outcome 2>, ..."),
    // and after its last share the counts of all its shares that ran.
    void report(const QStringList &kinds, const QStringList &outcomes, const QList<QList<int>> &counts, int share,
                int shares)
    {
        const QString run = QString::fromLatin1(QTest::currentTestFunction());
        QList<QList<int>> &all = m_counts[run];
        all.resize(kinds.size(), QList<int>(outcomes.size(), 0));
        for (qsizetype k = 0; k < kinds.size(); ++k)
            for (qsizetype o = 0; o < outcomes.size(); ++o)
                all[k][o] += counts.at(k).at(o);
        const int ran = ++m_sharesRun[run];
        const auto print = [&](const QString &which, const QList<QList<int>> &c) {
            for (qsizetype k = 0; k < kinds.size(); ++k) {
                QStringList parts;
                for (qsizetype o = 0; o < outcomes.size(); ++o)
                    parts << QStringLiteral("%1 %2").arg(c.at(k).at(o)).arg(outcomes.at(o));
                qInfo("%s: %d %s: %s", qPrintable(which), int(std::accumulate(c.at(k).begin(), c.at(k).end(), 0)),
                      qPrintable(kinds.at(k)), qPrintable(parts.join(QStringLiteral(", "))));
            }
        };
        print(QStringLiteral("share %1 of %2").arg(share + 1).arg(shares), counts);
        if (share == shares - 1)
            print(QStringLiteral("all %1 shares run of %2").arg(ran).arg(shares), all);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(QFile::exists(oldfiles::path("long.mdb"))); }

    void passwordCheck_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        const QByteArray withPass = headerOf("long.mdb");
        const QByteArray noPass = headerOf("short.mdb");
        QByteArray jet3 = withPass;
        jet3[0x14] = 0;
        QByteArray notHeader = withPass;
        notHeader[0] = 1;
        QTest::newRow("right") << withPass << "Old#Pass1" << int(jet::PasswordCheck::Match);
        QTest::newRow("letter case counts") << withPass << "old#pass1" << int(jet::PasswordCheck::Mismatch);
        QTest::newRow("wrong") << withPass << "brisk804" << int(jet::PasswordCheck::Mismatch);
        QTest::newRow("empty") << withPass << "" << int(jet::PasswordCheck::Mismatch);
        QTest::newRow("longer") << withPass << "Old#Pass1x" << int(jet::PasswordCheck::Mismatch);
        QTest::newRow("none stored, any text") << noPass << "anything" << int(jet::PasswordCheck::Match);
        QTest::newRow("none stored, empty") << noPass << "" << int(jet::PasswordCheck::Match);
        QTest::newRow("Jet 3") << jet3 << "Old#Pass1" << int(jet::PasswordCheck::NotJet4);
        QTest::newRow("not a header") << notHeader << "Old#Pass1" << int(jet::PasswordCheck::NotJet4);
        QTest::newRow("cut short") << withPass.left(4000) << "Old#Pass1" << int(jet::PasswordCheck::TooShort);
        QTest::newRow("empty file") << QByteArray() << "" << int(jet::PasswordCheck::TooShort);
    }
    void passwordCheck()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, typed);
        QFETCH(int, expected);
        QCOMPARE(int(jet::checkPassword(page, typed)), expected);
    }

    // The files' generator explains its command line and refuses what it
    // does not know, writing nothing (it once took "--help" for a folder).
    void generatorCommandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("--help") << QStringList{"--help"} << 0;
        QTest::newRow("-h") << QStringList{"-h"} << 0;
        QTest::newRow("an unknown option") << QStringList{"--bogus", "out"} << 2;
        QTest::newRow("nothing") << QStringList{} << 2;
        QTest::newRow("two folders") << QStringList{"out", "more"} << 2;
        QTest::newRow("a folder and a file") << QStringList{"out", "--wide", "5", "w.mdb"} << 2;
        QTest::newRow("a path missing") << QStringList{"--lived", "5"} << 2;
        QTest::newRow("rows not a number") << QStringList{"--wide", "many", "w.mdb"} << 2;
        QTest::newRow("a deletion flag of no deletion") << QStringList{"--deletion", "0x4000", "5", "d.mdb"} << 2;
    }
    void generatorCommandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral("python3"), QStringList{QStringLiteral(VELLUMO_FIXTURES "/olddb/make_mdb.py")} + args);
        QVERIFY2(p.waitForFinished(testsupport::Patience().leftMs()), qPrintable(p.errorString()));
        QCOMPARE(p.exitCode(), exitCode);
        // The usage, on standard output when asked for, else on standard error.
        const QByteArray usage = exitCode == 0 ? p.readAllStandardOutput() : p.readAllStandardError();
        QVERIFY2(usage.startsWith("usage: make_mdb.py"), usage.constData());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // The generated files are real Jet 4 files: mdbtools' own programs read
    // them as written.
    void generatedFilesReadByMdbtools()
    {
        const testsupport::Patience patience;
        const QString longFile = oldfiles::path("long.mdb");
        QCOMPARE(oldfiles::runTool("mdb-ver", {longFile}, patience).trimmed(), QByteArray("JET4"));
        QCOMPARE(oldfiles::runTool("mdb-tables", {"-1", longFile}, patience).split('\n').mid(0, 4),
                 QList<QByteArray>({"details", "Settings", "det", "company"}));
        QCOMPARE(oldfiles::runTool("mdb-tables", {"-1", oldfiles::path("nodetails.mdb")}, patience).trimmed(),
                 QByteArray("det\ncompany"));
        const QList<QByteArray> det = oldfiles::runTool("mdb-export", {longFile, "det"}, patience).split('\n');
        QCOMPARE(det.value(0), QByteArray("ID,party,edate,cdate,amount,bank,ref,printed,chequeno"));
        QVERIFY(det.value(1).startsWith("1,\"Alpha Traders\",\"01/05/08 00:00:00\""));
        QVERIFY(det.value(1).endsWith(",1234.5000,\"HSBC\",\"Rent\",1,\"000123\""));
        QCOMPARE(QString::fromUtf8(oldfiles::runTool("mdb-export", {longFile, "company"}, patience)),
                 QStringLiteral("partyname\n\"Alpha Traders\"\n\"Beta LLC\"\n\"Zoë & Söhne\"\n"));
        const QList<QByteArray> details = oldfiles::runTool("mdb-export", {longFile, "details"}, patience).split('\n');
        QCOMPARE(details.value(0).split(',').size(), 41);
        QCOMPARE(oldfiles::runTool("mdb-export", {oldfiles::path("short.mdb"), "details"}, patience).split('\n').value(0).split(',').size(), 36);
        QCOMPARE(oldfiles::runTool("mdb-export", {longFile, "Settings"}, patience).split('\n').value(0).split(',').size(), 12);
        QCOMPARE(oldfiles::runTool("mdb-export", {oldfiles::path("short.mdb"), "Settings"}, patience).split('\n').value(0).split(',').size(), 7);
        QVERIFY(oldfiles::runTool("mdb-schema", {longFile}, patience).contains("CREATE TABLE [det]"));
    }

    // The reader over the helper: values as the file holds them.
    void readerOnGeneratedFile()
    {
        try {
            std::shared_ptr<OldDatabase> old = openOldDatabase(oldfiles::path("long.mdb"), oldfiles::longPassword);
            QCOMPARE(designNames(*old), QStringList({"HSBC", "ADCB"}));

            const OldRow design = findDesign(*old, "adcb"); // names compare without case
            QCOMPARE(design.columnCount, 41);
            QVERIFY(design.values);
            QCOMPARE(design.values->at(0).toString(), QString("ADCB"));
            QCOMPARE(design.values->at(1).toLongLong(), 2000);
            QCOMPARE(design.values->at(28).toDouble(), 22.0);
            QCOMPARE(design.values->at(40).toString(), QString("ADCB print name"));
            QCOMPARE(findSettings(*old, "HSBC").columnCount, 12);
            QVERIFY(!findDesign(*old, "Nobody").values);

            const QList<QVariantList> cheques = chequesOf(*old, "HSBC");
            QCOMPARE(cheques.size(), 4); // "hsbc" too
            QCOMPARE(cheques.at(0).at(1).toString(), QString("Alpha Traders"));
            QCOMPARE(cheques.at(1).at(1).toString(), QStringLiteral("Zoë & Söhne"));
            QCOMPARE(cheques.at(1).at(2).toDateTime(), QDateTime(QDate(2008, 2, 1), QTime(14, 30), Qt::UTC));
            QCOMPARE(cheques.at(2).at(4).value<mdb::Currency>().tenThousandths, 999950);
            QVERIFY(!cheques.at(1).at(6).isValid()); // NULL reference
            QCOMPARE(cheques.at(0).at(7).toBool(), true);
            // Before 1899-12-30: the raw day number, not libmdb's "1900-01-00".
            QCOMPARE(cheques.at(3).at(2).toDateTime().date(), QDate(1899, 12, 1));
            QCOMPARE(cheques.at(3).at(3).toDateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC));
            QCOMPARE(oldPayees(*old), QStringList({"Alpha Traders", "Beta LLC", QStringLiteral("Zoë & Söhne")}));

            std::shared_ptr<OldDatabase> shortOld = openOldDatabase(oldfiles::path("short.mdb"), "any text");
            QCOMPARE(findDesign(*shortOld, "HSBC").columnCount, 36);
            QCOMPARE(findSettings(*shortOld, "HSBC").columnCount, 7);
            QVERIFY(!findSettings(*shortOld, "ADCB").values);
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    void openRefusals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << "long.mdb" << "brisk804";
        QTest::newRow("missing file") << "nothing-here.mdb" << "";
        QTest::newRow("empty path") << "" << "";
    }
    void openRefusals()
    {
        QFETCH(QString, file);
        QFETCH(QString, password);
        const QString path = file.isEmpty() ? QString() : oldfiles::path(file);
        QVERIFY_THROWS_EXCEPTION(OldDbError, openOldDatabase(path, password));
    }

    void missingTable()
    {
        try {
            std::shared_ptr<OldDatabase> old = openOldDatabase(oldfiles::path("nodetails.mdb"), "x");
            QVERIFY_THROWS_EXCEPTION(OldDbError, designNames(*old));
            QCOMPARE(oldPayees(*old).size(), 3);
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // A damaged file is the file's error, whatever it does to the reader.
    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = fileBytes(oldfiles::path("long.mdb"));
        QByteArray badDef = good;
        for (int i = 2 * 4096 + 8; i < 3 * 4096; ++i)
            badDef[i] = char(0xFF); // the catalog's definition
        QByteArray badRows = good;
        for (int i = 4 * 4096 + 40; i < 5 * 4096; i += 3)
            badRows[i] = char(0xA5); // the first table's definition
        QByteArray badMap = good;
        for (int i = 4096 + 14; i < 2 * 4096; ++i)
            badMap[i] = char(i * 7);
        QTest::newRow("cut after the header") << good.left(4096);
        QTest::newRow("cut inside a page") << good.left(3 * 4096 + 100);
        QTest::newRow("catalog overwritten") << badDef;
        QTest::newRow("table definition scrambled") << badRows;
        QTest::newRow("usage maps scrambled") << badMap;
    }
    void damagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = writeFile(dir, "damaged.mdb", bytes);
        try {
            std::shared_ptr<OldDatabase> old = openOldDatabase(path, oldfiles::longPassword);
            for (const char *table : {"details", "Settings", "det", "company"}) {
                try {
                    const OldTable t = old->table(QString::fromLatin1(table));
                    QVERIFY(t.columnCount() <= 255);
                } catch (const OldDbError &e) {
                    QVERIFY(!e.message().isEmpty());
                }
            }
        } catch (const OldDbError &e) {
            QVERIFY(!e.message().isEmpty());
        }
    }

    // A file cut short or damaged is damaged as a whole: no rows of it at
    // all, the program's words, and what could not be read in the details.
    // detlast.mdb ends with det's last data page (pages of 4,096 bytes).
    void filesReadShort_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("wholeFile"); // no table of it reads, not only det
        const QByteArray good = fileBytes(oldfiles::path("detlast.mdb"));
        QCOMPARE(good.size(), 303104);
        // det's definition is the last definition page; its data pages follow.
        qsizetype detDef = good.size() - 4096;
        while (detDef > 0 && good.at(detDef) != char(0x02))
            detDef -= 4096;
        const qsizetype detData = detDef + 4096;
        QCOMPARE(qFromLittleEndian<quint32>(good.constData() + detDef + 16), 2700u); // its row count
        const auto changed = [&good](qsizetype at, const QByteArray &bytes) {
            QByteArray b = good;
            b.replace(at, bytes.size(), bytes);
            return b;
        };
        const qsizetype firstRow = qFromLittleEndian<quint16>(good.constData() + detData + 14) & 0x1FFF;

        const QString notWhole("not a whole number of its 4096-byte pages");
        for (int cut : {300104, 301604, 302604, 301000, 299009, 20000})
            QTest::addRow("cut at %d bytes", cut) << good.left(cut) << notWhole << true;
        const QString pastEnd("past the end of the file");
        QTest::newRow("cut before det's last page") << good.left(good.size() - 4096) << pastEnd << false;
        QTest::newRow("cut after the catalog") << good.left(4 * 4096) << pastEnd << true;
        QTest::newRow("cut inside the catalog") << good.left(3 * 4096) << "list of the database's tables" << true;
        QTest::newRow("det's definition blanked") << changed(detDef, QByteArray(4096, char(0)))
                                                  << "definition of table det" << false;
        QTest::newRow("a page's row count raised by one")
            << changed(detData + 12, QByteArray(1, char(good.at(detData + 12) + 1)))
            << "row 45 of page 11: it runs from byte 0" << false;
        QTest::newRow("a page's row count lowered by one")
            << changed(detData + 12, QByteArray(1, char(good.at(detData + 12) - 1))) << "2699 rows were read" << false;
        QTest::newRow("a page's row count raised by 256")
            << changed(detData + 13, QByteArray(1, char(good.at(detData + 13) + 1)))
            << "not between the page's 301 row slots" << false;
        QTest::newRow("det's row count raised")
            << changed(detDef + 16, QByteArray("\x8d\x0a", 2)) << "holds 2701 rows; 2700 rows were read" << false;
        QTest::newRow("a row's column count overwritten")
            << changed(detData + firstRow, QByteArray("\xff\xff", 2)) << "row 0 of page 11: it holds 65535 columns"
            << false;
        // libmdb itself falls over on a usage map of no bytes (a null read in
        // mdb_map_find_next): the reader does not hand it one.
        const int usedMapRow = quint8(good.at(detDef + 55));
        QCOMPARE(qFromLittleEndian<quint16>(good.constData() + detDef + 56), quint16(1)); // the maps' page
        const QByteArray previousRow = good.mid(4096 + 14 + 2 * (usedMapRow - 1), 2);
        QTest::newRow("det's usage map emptied")
            << changed(4096 + 14 + 2 * usedMapRow, previousRow) << "its usage map cannot be read" << false;
    }
    void filesReadShort()
    {
        try {
            QFETCH(QByteArray, bytes);
            QFETCH(QString, detail);
            QFETCH(bool, wholeFile);
            QTemporaryDir dir;
            std::shared_ptr<OldDatabase> old = openOldDatabase(writeFile(dir, "cut.mdb", bytes), "");
            const auto checkDamaged = [&detail](const std::function<void()> &read) {
                try {
                    read();
                    QFAIL("a damaged file was read as whole");
                } catch (const OldDbError &e) {
                    QCOMPARE(int(e.kind()), int(OldDbError::Kind::Damaged));
                    QCOMPARE(e.message(), QString("The older database is damaged and cannot be copied."));
                    QVERIFY2(e.detail().contains(detail), qPrintable(e.detail()));
                }
            };
            checkDamaged([&] { chequesOf(*old, "HSBC"); });
            if (wholeFile) {
                checkDamaged([&] { designNames(*old); });
                checkDamaged([&] { oldPayees(*old); });
            } else {
                QCOMPARE(designNames(*old).size(), 2); // the tables before det read whole
            }
            // The whole file reads all of it.
            std::shared_ptr<OldDatabase> whole = openOldDatabase(oldfiles::path("detlast.mdb"), "");
            QCOMPARE(chequesOf(*whole, "HSBC").size(), 2700);
            QCOMPARE(oldPayees(*whole).size(), 5);
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // A file as clerks leave it (lived.mdb): exactly the live rows, each
    // read once and value by value. Its det holds a deleted cheque, one
    // moved by an update (read through its pointer, in its first place), one
    // moved and then deleted, the slots of two deleted columns, and a column
    // "note" added after its first four cheques were written; the catalog
    // holds the deleted entry of an earlier det, and company a deleted payee.
    void livedFileReadValueByValue()
    {
        try {
            const QString lived = oldfiles::path("lived.mdb");
            const QList<mdb::Table> read = mdb::readTablesWith(mdb::toolPath(), lived, {"det", "company"});
            QCOMPARE(read.size(), 2);
            const mdb::Table &det = read.at(0);
            QCOMPARE(int(det.kind), int(mdb::TableRows));
            QCOMPARE(det.columns, QStringList({"ID", "party", "edate", "cdate", "amount", "bank", "ref", "printed",
                                               "chequeno", "note"}));
            // The generator's cheques: i from 0 to 11, the moved one after i = 2.
            const auto day = [](int y, int m, int d) { return QVariant(QDateTime(QDate(y, m, d), QTime(0, 0), Qt::UTC)); };
            QList<QVariantList> expected;
            for (int i = 0; i < 12; ++i) {
                const QDate edate = QDate(2008, 1, 1).addDays(i);
                expected << QVariantList{qint64(i + 1), QStringLiteral("Payee %1").arg(i),
                                         day(edate.year(), edate.month(), edate.day()),
                                         day(2008, 1, 5 + i), QVariant::fromValue(mdb::Currency{qint64(i) * 12500}),
                                         i % 5 ? QStringLiteral("HSBC") : QStringLiteral("ADCB"),
                                         i % 3 ? QVariant(QStringLiteral("ref %1").arg(i)) : QVariant(), i % 2 == 0,
                                         QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                                         i >= 4 && i % 2 ? QVariant(QStringLiteral("note %1").arg(i)) : QVariant()};
                if (i == 2) {
                    expected << QVariantList{qint64(9002), QStringLiteral("Moved Payee"), day(2009, 2, 1), day(2009, 2, 2),
                                             QVariant::fromValue(mdb::Currency{2507500}), QStringLiteral("HSBC"),
                                             QStringLiteral("moved"), false, QStringLiteral("009002"), QStringLiteral("moved")};
                }
            }
            QCOMPARE(det.rows.size(), expected.size());
            for (qsizetype r = 0; r < expected.size(); ++r) {
                for (qsizetype c = 0; c < expected.at(r).size(); ++c) {
                    const QVariant got = det.rows.at(r).value(c);
                    const QVariant want = expected.at(r).at(c);
                    bool same = got.isValid() == want.isValid();
                    if (same && want.metaType() == QMetaType::fromType<mdb::Currency>())
                        same = got.value<mdb::Currency>().tenThousandths == want.value<mdb::Currency>().tenThousandths;
                    else if (same && want.isValid())
                        same = got == want;
                    QVERIFY2(same, qPrintable(QStringLiteral("row %1, column %2: %3 (%4)").arg(r).arg(c).arg(got.toString(), got.typeName())));
                }
            }
            QCOMPARE(read.at(1).rows, QList<QVariantList>({{QStringLiteral("Alpha Traders")}, {QStringLiteral("Beta LLC")}}));

            // Through the program: the cheques of a design, the designs, the payees.
            std::shared_ptr<OldDatabase> old = openOldDatabase(lived, "");
            QCOMPARE(designNames(*old), QStringList({"HSBC", "ADCB"}));
            QCOMPARE(chequesOf(*old, "HSBC").size(), 10);
            QCOMPARE(oldPayees(*old), QStringList({"Alpha Traders", "Beta LLC"}));
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // A memo on chained long-value pages reads whole, however long (libmdb
    // cuts a text to its bind size, 16,384 bytes, without a word): in
    // memos.mdb a reference of 21,008 characters and a payee of 9,008
    // two-byte characters (18,016 bytes), read whole by mdb-export too;
    // memos kept in the row and NULL beside them.
    void longMemosReadWhole()
    {
        try {
            const testsupport::Patience patience;
            const QString path = oldfiles::path("memos.mdb");
            const QString ref = oldfiles::longReference();
            const QString payee = oldfiles::longPayee();
            const QString exported = QString::fromUtf8(oldfiles::runTool("mdb-export", {path, "det"}, patience));
            QVERIFY(exported.contains(ref) && exported.contains(payee));
            const auto same = [](const QVariant &got, const QString &want) {
                return qPrintable(QStringLiteral("%1 characters read, %2 held").arg(got.toString().size()).arg(want.size()));
            };

            std::shared_ptr<OldDatabase> old = openOldDatabase(path, "");
            const OldCheques cheques = chequesOf(*old, "HSBC");
            QCOMPARE(cheques.size(), 3);
            QVERIFY2(cheques.at(0).at(6).toString() == ref, same(cheques.at(0).at(6), ref));
            QVERIFY2(cheques.at(1).at(1).toString() == payee, same(cheques.at(1).at(1), payee));
            QCOMPARE(cheques.at(0).at(1).toString(), QString("Alpha Traders"));
            QCOMPARE(cheques.at(1).at(6).toString(), QString("short"));
            QVERIFY(!cheques.at(2).at(6).isValid());
            QCOMPARE(cheques.at(2).at(8).toString(), QString("000125")); // the columns after the memos
            const QStringList payees = oldPayees(*old);
            QCOMPARE(payees.size(), 2);
            QVERIFY2(payees.at(1) == payee, same(payees.at(1), payee));
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // A memo that cannot be read whole is damage (memos.mdb: cheque 1's
    // reference on chained pages, its 12 bytes in the row its length, 42,016
    // bytes, the first piece's place and 4 bytes of nothing).
    void longMemosDamaged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("detail");
        const QByteArray good = fileBytes(oldfiles::path("memos.mdb"));
        const qsizetype page = tablePages(good, 3).data.first();
        QByteArray length(4, 0);
        qToLittleEndian<quint32>(42016, length.data());
        const qsizetype head = good.indexOf(length, page);
        QVERIFY(head > page && head < page + pageSize);
        const auto lengthOf = [&](quint32 value) {
            qToLittleEndian<quint32>(value, length.data());
            return changed(good, head, length);
        };
        const QString here = QStringLiteral("row 0 of page %1: ").arg(page / pageSize);
        QTest::newRow("its length past its pieces")
            << lengthOf(42016 + 2) << here + "its column ref is a memo of 42018 bytes whose pieces hold 42016.";
        QTest::newRow("its length short of its pieces")
            << lengthOf(42016 - 4096) << here + "its column ref is a memo of 37920 bytes whose pieces up to row 0";
        QTest::newRow("kept in no known way") << lengthOf(42016 | 0x20000000) << here + "its column ref is a memo kept in no way";
        // The row's offsets (9 columns: a 2-byte mask, the variable count,
        // then party's, bank's, ref's and chequeno's starts) with ref's
        // start moved on by 4: bank would read them, ref 8 bytes.
        const qsizetype refStart = page + pageSize - 2 - 2 - 2 * 3;
        const qsizetype rowStart = page + (qFromLittleEndian<quint16>(good.constData() + page + 14) & 0x1FFF);
        QCOMPARE(qFromLittleEndian<quint16>(good.constData() + refStart), quint16(head - rowStart));
        QByteArray start(2, 0);
        qToLittleEndian<quint16>(qFromLittleEndian<quint16>(good.constData() + refStart) + 4, start.data());
        QTest::newRow("its start moved on") << changed(good, refStart, start) << here + "its column ref holds 8 bytes, too few for a memo";
    }
    void longMemosDamaged()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, detail);
        const QString wrong = chequesRefused(bytes, detail, false); // company's payees read whole
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // Memos kept each way a file keeps one, read whole: in the row, on one
    // long-value row, on chained rows (200,000 bytes among them); texts with a
    // character outside the Basic Multilingual Plane (two UTF-16 halves),
    // plain and in the compressed form, read as one character, as they are
    // (libmdb reads "??"). mdb-export reads the same memos (memokinds.mdb).
    void memoKindsReadWhole()
    {
        try {
            const testsupport::Patience patience;
            const QString path = oldfiles::path("memokinds.mdb");
            QString onePage = oldfiles::onePageMemo();
            const QStringList refs{QStringLiteral("kept in the row \U0001F60A"), onePage, oldfiles::chainedMemo(),
                                   oldfiles::bigMemo(), onePage.replace(u'p', u'q')};
            const QString exported = QString::fromUtf8(oldfiles::runTool("mdb-export", {path, "det"}, patience));
            for (const QString &ref : refs.mid(1))
                QVERIFY(exported.contains(ref));

            std::shared_ptr<OldDatabase> old = openOldDatabase(path, "");
            const OldCheques cheques = chequesOf(*old, "HSBC");
            QCOMPARE(cheques.size(), 5);
            for (qsizetype i = 0; i < refs.size(); ++i) {
                const QString read = cheques.at(i).at(6).toString();
                QVERIFY2(read == refs.at(i), qPrintable(QStringLiteral("cheque %1: %2 characters read, %3 held: %4")
                                                            .arg(i + 1)
                                                            .arg(read.size())
                                                            .arg(refs.at(i).size())
                                                            .arg(read.left(40))));
            }
            QCOMPARE(cheques.at(1).at(1).toString(), oldfiles::smilePayee);
            QCOMPARE(cheques.at(2).at(1).toString(), oldfiles::cafePayee);
            QCOMPARE(cheques.at(4).at(8).toString(), QString("000205")); // the columns after the memo
            QCOMPARE(oldPayees(*old), QStringList({"Alpha Traders", oldfiles::smilePayee, oldfiles::cafePayee}));
            const mdb::Table notes = mdb::readTablesWith(mdb::toolPath(), path, {"notes"}, {}, patience.leftMs()).at(0);
            QCOMPARE(notes.rows.value(0).value(1).toString(), QStringLiteral("notes' own long value, ").repeated(20));
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // A memo's head checked against what it points at (memokinds.mdb, see
    // MemoFile): each damage refused, naming the table, the row and the
    // column, or read exactly as the file was (bytes no reader reads).
    void memoDamages_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("detail");
        const MemoFile f;
        QCOMPARE(f.heads.size(), 5);
        QCOMPARE(f.places, QList<int>({0, 1, 3, 4, 5}));
        const QByteArray &good = f.bytes;
        const auto page = [](quint32 pointer) { return qsizetype(pointer >> 8); };
        const quint32 shared = f.pointer(1) >> 8; // cheque 2's row, beside the deleted cheque's and the last pieces
        const QList<quint32> chained = f.pieces(2);
        QCOMPARE(chained.size(), 2);
        QCOMPARE(chained.at(1), shared << 8 | 2);
        QCOMPARE(f.pieces(3).size(), 50);
        QCOMPARE(f.pointer(4), shared << 8 | 4);
        const auto pointed = [&](int cheque, quint32 to) { return changed(good, f.heads.at(cheque) + 4, le32(to)); };
        const auto headOf = [&](int cheque, quint32 value) { return changed(good, f.heads.at(cheque), le32(value)); };
        const auto on = [](quint32 pointer) {
            return QStringLiteral("is a memo on row %1 of page %2, which ").arg(pointer & 0xFF).arg(pointer >> 8);
        };
        const int filePages = int(good.size() / pageSize);

        QTest::newRow("the chained flag made in-row (00 to 80)")
            << changed(good, f.heads.at(2) + 3, QByteArray(1, char(0x80)))
            << f.refOf(2) + "is a memo of 4332 bytes kept in the row, where 0 bytes follow its head.";
        QTest::newRow("the stored length lowered to the first piece's")
            << headOf(2, 4076) << f.refOf(2) + QStringLiteral("is a memo of 4076 bytes whose pieces up to row 2 of page %1 hold 4332.").arg(shared);
        QTest::newRow("the second piece pointing back to the first")
            << changed(good, f.rowOf(chained.at(1)), le32(chained.at(0)))
            << f.refOf(2) + QStringLiteral("is a memo whose pieces come back to row 0 of page %1.").arg(page(chained.at(0)));
        QTest::newRow("a pointer to the neighbouring row of a memo as long")
            << pointed(1, shared << 8 | 4) << f.refOf(4) + on(shared << 8 | 4) + "another memo of the table reads too.";
        QTest::newRow("a pointer from that row to the first")
            << pointed(4, shared << 8 | 0) << f.refOf(4) + on(shared << 8 | 0) + "another memo of the table reads too.";
        QTest::newRow("a pointer to page 0") << pointed(1, 0) << f.refOf(1) + on(0) + "is the file's header page.";
        QTest::newRow("a pointer past the file")
            << pointed(1, quint32(filePages + 10) << 8)
            << f.refOf(1) + on(quint32(filePages + 10) << 8) + QStringLiteral("is past the end of the file (%1 pages).").arg(filePages);
        QTest::newRow("an unknown flag byte")
            << changed(good, f.heads.at(1) + 3, QByteArray(1, char(0x20)))
            << f.refOf(1) + "is a memo kept in no way a file keeps one.";
        QTest::newRow("a pointer to a deleted long-value row")
            << pointed(1, shared << 8 | 1) << f.refOf(1) + on(shared << 8 | 1) + "is no live row (its slot is flagged 0x8000).";
        QTest::newRow("a piece's row deleted")
            << changed(good, shared * pageSize + 14 + 2 * 2 + 1,
                       QByteArray(1, char(good.at(shared * pageSize + 14 + 2 * 2 + 1) | 0x80)))
            << f.refOf(2) + on(chained.at(1)) + "is no live row (its slot is flagged 0x8000).";
        QTest::newRow("a pointer past its page's rows")
            << pointed(1, shared << 8 | 9) << f.refOf(1) + on(shared << 8 | 9) + "is past its page's 5 rows.";
        QTest::newRow("a pointer to another table's long-value row")
            << pointed(1, quint32(f.notesPage / pageSize) << 8)
            << f.refOf(1) + on(quint32(f.notesPage / pageSize) << 8) + "is on a long-value page of another column or table.";
        QTest::newRow("a pointer to a row of a data page")
            << pointed(1, quint32(f.detPage / pageSize) << 8)
            << f.refOf(1) + on(quint32(f.detPage / pageSize) << 8) + "is not on a long-value page.";
        QTest::newRow("the long-value page's mark changed")
            << changed(good, shared * pageSize + 4, "LVAM") << f.refOf(1) + on(f.pointer(1)) + "is not on a long-value page.";
        QTest::newRow("an in-row memo's length past its bytes")
            << headOf(0, 0x80000000 | 38) << f.refOf(0) + "is a memo of 38 bytes kept in the row, where 36 bytes follow its head.";
        QTest::newRow("a one-row memo's length short of its row")
            << headOf(1, 0x40000000 | 1198)
            << f.refOf(1) + QStringLiteral("is a memo of 1198 bytes on row 0 of page %1, which holds 1200.").arg(shared);
        QTest::newRow("a chain cut after its first piece")
            << changed(good, f.rowOf(f.pointer(3)), le32(0)) << f.refOf(3) + "is a memo of 200000 bytes whose pieces hold 4076.";
        // Bytes that tell nothing: an in-row memo's pointer, the 4 bytes after
        // a pointer.
        QTest::newRow("an in-row memo's 8 bytes after its length") << changed(good, f.heads.at(0) + 4, "12345678") << QString();
        QTest::newRow("the 4 bytes after a pointer") << changed(good, f.heads.at(1) + 8, "1234") << QString();
    }
    void memoDamages()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, detail);
        QTemporaryDir dir;
        const QString path = writeFile(dir, "changed.mdb", bytes);
        if (!detail.isEmpty()) {
            std::shared_ptr<OldDatabase> old = openOldDatabase(path, "");
            const Refusal cheques = refusalOf([&] { chequesOf(*old, "HSBC"); });
            QVERIFY2(cheques.damaged && cheques.detail.contains(detail), qPrintable(cheques.detail));
            return;
        }
        try {
            const testsupport::Patience patience;
            const QString tool = mdb::toolPath();
            const mdb::Table read = mdb::readTablesWith(tool, path, {"det"}, {}, patience.leftMs()).at(0);
            const mdb::Table whole =
                mdb::readTablesWith(tool, oldfiles::path("memokinds.mdb"), {"det"}, {}, patience.leftMs()).at(0);
            QCOMPARE(read.kind, mdb::TableRows);
            QVERIFY(read.rows == whole.rows);
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // 300 single-byte changes (fixed seed 6464) of what places det's memos
    // in memokinds.mdb: the heads of its references in the rows, the heads and
    // row slots of its long-value pages, the pointers of chained pieces to the
    // next. Each is refused as damaged or reads det exactly as before: none
    // reads another memo, a memo cut, or one piece for another.
    void memoChangeRun_data() { shareRows(3); }
    void memoChangeRun()
    {
        try {
            QFETCH(int, share);
            QFETCH(int, shares);
            const testsupport::Patience patience;
            const MemoFile f;
            const QByteArray &good = f.bytes;
            const QString tool = mdb::toolPath();
            const mdb::Table whole = mdb::readTablesWith(tool, oldfiles::path("memokinds.mdb"), {"det"}, {}, patience.leftMs()).at(0);
            QCOMPARE(whole.rows.size(), 5);

            // The bytes by kind: 0 the memos' heads, 1 the long-value pages'
            // heads and slots, 2 the pieces' pointers.
            std::array<QList<qsizetype>, 3> bytes;
            // In file order, so that the seed draws the same changes in every run.
            std::set<qsizetype> pages;
            for (int cheque = 0; cheque < 5; ++cheque) {
                for (int b = 0; b < 12; ++b)
                    bytes[0] << f.heads.at(cheque) + b;
                if (cheque == 0)
                    continue; // kept in the row
                const bool chained = cheque == 2 || cheque == 3;
                for (quint32 at : chained ? f.pieces(cheque) : QList<quint32>{f.pointer(cheque)}) {
                    pages.insert(qsizetype(at >> 8) * pageSize);
                    for (int b = 0; chained && b < 4; ++b)
                        bytes[2] << f.rowOf(at) + b;
                }
            }
            for (qsizetype page : pages)
                for (qsizetype at = page; at < page + 14 + 2 * qFromLittleEndian<quint16>(good.constData() + page + 12); ++at)
                    bytes[1] << at;
            QCOMPARE(pages.size(), size_t(51));
            struct Change {
                qsizetype at;
                char value;
                int kind;
            };
            QList<Change> changes;
            QRandomGenerator random(6464);
            for (int n = 0; n < 300; ++n) {
                const int kind = n % 3;
                const qsizetype at = bytes[kind].at(random.bounded(int(bytes[kind].size())));
                const quint8 was = quint8(good.at(at));
                quint8 value = was;
                while (value == was)
                    value = std::array<quint8, 4>{quint8(was + 1), quint8(was - 1), quint8(was ^ (1 << random.bounded(8))),
                                                  quint8(random.bounded(256))}[random.bounded(4)];
                changes.append({at, char(value), kind});
            }

            enum Outcome { Refused, Same, Changed, OutcomeCount };
            std::vector<int> outcome(changes.size(), Changed);
            QStringList faults;
            QMutex faultsLock;
            QTemporaryDir dir;
            const Share mine = shareOf(changes.size(), share, shares);
            readOnThreads(dir, QStringLiteral("memos"), mine,
                          [&](qsizetype n) { return changed(good, changes.at(n).at, QByteArray(1, changes.at(n).value)); },
                          [&](qsizetype n, const QString &path) {
                const Change &c = changes.at(n);
                QString why;
                try {
                    const mdb::Table read = mdb::readTablesWith(tool, path, {"det"}, {}, patience.leftMs()).value(0);
                    outcome[n] = read.kind == mdb::TableDamaged ? Refused : read.rows == whole.rows ? Same : Changed;
                    for (qsizetype r = 0; outcome[n] == Changed && r < read.rows.size() && r < whole.rows.size(); ++r) {
                        if (read.rows.at(r) != whole.rows.at(r)) {
                            why = QStringLiteral("cheque %1's reference read %2 characters: %3")
                                      .arg(r + 1)
                                      .arg(read.rows.at(r).value(6).toString().size())
                                      .arg(read.rows.at(r).value(6).toString().left(30));
                            break;
                        }
                    }
                    if (why.isEmpty())
                        why = QStringLiteral("read as table kind %1, %2 rows").arg(int(read.kind)).arg(read.rows.size());
                } catch (const mdb::MdbError &e) {
                    const bool damaged = e.kind() == mdb::MdbError::Kind::Damaged && e.message() == mdb::damagedText;
                    outcome[n] = damaged ? Refused : Changed;
                    why = e.message();
                }
                if (outcome[n] == Changed) {
                    QMutexLocker lock(&faultsLock);
                    faults << QStringLiteral("byte %1 of page %2 = %3: %4").arg(c.at % pageSize).arg(c.at / pageSize).arg(quint8(c.value)).arg(why);
                }
            });
            QList<QList<int>> counts(3, QList<int>(OutcomeCount, 0));
            for (qsizetype n = mine.begin; n < mine.end; ++n)
                ++counts[changes.at(n).kind][outcome.at(n)];
            report({QStringLiteral("single-byte changes of a memo's head"),
                    QStringLiteral("single-byte changes of a long-value page's head or slots"),
                    QStringLiteral("single-byte changes of a chained piece's pointer")},
                   {QStringLiteral("refused as damaged"), QStringLiteral("read unchanged"),
                    QStringLiteral("read otherwise")},
                   counts, share, shares);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join('\n')));
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // A column added after some rows were written reads NULL in them,
    // whatever lies past such a row's null mask (memokinds.mdb's "added": its
    // number "extra" after the slot of a deleted number, its rows 2 and 4
    // written before it, each after a row of 9 columns: libmdb takes that
    // row's first byte for extra's null bit and reads extra from a text's
    // bytes).
    void addedColumnReadNullInOlderRows()
    {
        try {
            const mdb::Table added =
                mdb::readTablesWith(mdb::toolPath(), oldfiles::path("memokinds.mdb"), {"added"}).at(0);
            QCOMPARE(added.columns, QStringList({"ID", "t1", "t2", "t3", "t4", "t5", "t6", "extra"}));
            QCOMPARE(added.rows.size(), 4);
            for (int i = 0; i < 4; ++i) {
                const QVariantList &row = added.rows.at(i);
                QCOMPARE(row.value(0).toLongLong(), i + 1);
                QCOMPARE(row.value(6).toString(), QStringLiteral("%1%2").arg(QChar(u'A' + i)).arg(6));
                if (i % 2)
                    QVERIFY2(!row.value(7).isValid(), qPrintable(QStringLiteral("row %1 reads %2").arg(i + 1).arg(row.value(7).toString())));
                else
                    QCOMPARE(row.value(7).toLongLong(), 100 * (i + 1));
            }
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // Tables keeping the slots of deleted columns first, between others and
    // last, fixed and variable, with rows written before the column "note"
    // was added, read whole (shapes.mdb: make_mdb.py shape_rows).
    void deletedColumnSlots()
    {
        try {
            const QStringList tables{"fixedfirst", "textfirst", "between", "fixedlast", "textlast"};
            const QList<mdb::Table> read = mdb::readTablesWith(mdb::toolPath(), oldfiles::path("shapes.mdb"), tables);
            QStringList expected;
            for (int i = 0; i < 6; ++i) {
                expected << QStringLiteral("%1|%2|%3|%4|%5")
                                .arg(i + 1)
                                .arg(i == 3 ? QStringLiteral("NULL") : QStringLiteral("P%1").arg(i))
                                .arg(i * 12500)
                                .arg(i % 2 == 0)
                                .arg(i < 2 || i == 4 ? QStringLiteral("NULL") : QStringLiteral("N%1").arg(i));
            }
            QCOMPARE(read.size(), tables.size());
            for (const mdb::Table &t : read) {
                QVERIFY2(t.kind == mdb::TableRows, qPrintable(t.name + QStringLiteral(": ") + t.refusal));
                QCOMPARE(t.columns, QStringList({"ID", "party", "amount", "flag", "note"}));
                QStringList got;
                for (const QVariantList &row : t.rows) {
                    const auto text = [](const QVariant &v) { return v.isValid() ? v.toString() : QStringLiteral("NULL"); };
                    got << QStringLiteral("%1|%2|%3|%4|%5")
                               .arg(row.value(0).toLongLong())
                               .arg(text(row.value(1)))
                               .arg(row.value(2).value<mdb::Currency>().tenThousandths)
                               .arg(row.value(3).toBool())
                               .arg(text(row.value(4)));
                }
                QCOMPARE(got, expected);
            }
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // Rows and pointers that are not where their page says are damage.
    void livedFileDamaged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("detail");
        const QByteArray good = fileBytes(oldfiles::path("lived.mdb"));
        // det is the live table whose definition counts 13 rows; its first
        // data page holds cheques 1 and 2, the deleted one, cheque 3, then the
        // moved cheque's pointer in slot 4.
        const qsizetype detDef = tablePages(good, 13).definition;
        QVERIFY(detDef > 0);
        const qsizetype detData = detDef + 4096;
        const quint16 slot = qFromLittleEndian<quint16>(good.constData() + detData + 14 + 2 * 4);
        QCOMPARE(slot & 0xC000, 0x4000);
        const qsizetype pointer = detData + (slot & 0x1FFF);
        const auto changed = [&good](qsizetype at, const QByteArray &bytes) {
            QByteArray b = good;
            b.replace(at, bytes.size(), bytes);
            return b;
        };
        const QString moved("was moved to row");
        QTest::newRow("pointer to a row past its page's rows") << changed(pointer, QByteArray(1, char(9))) << moved;
        QTest::newRow("pointer to the table's definition")
            << changed(pointer + 1, QByteArray(1, char(detDef / 4096))) << moved;
        QTest::newRow("pointer past the file's end") << changed(pointer + 2, QByteArray(1, char(0x7f))) << moved;
        QTest::newRow("pointer to itself") << changed(pointer, pointerTo(detData, 4)) << moved;
        // A live cheque flagged deleted, or the deleted one live: the count tells.
        const qsizetype first = detData + 14;
        QTest::newRow("a live cheque flagged deleted")
            << changed(first + 1, QByteArray(1, char(good.at(first + 1) | 0x80))) << "holds 13 rows; 12 rows were read";
        QTest::newRow("the deleted cheque live")
            << changed(first + 5, QByteArray(1, char(good.at(first + 5) & 0x1F))) << "holds 13 rows; 14 rows were read";
    }
    void livedFileDamaged()
    {
        try {
            QFETCH(QByteArray, bytes);
            QFETCH(QString, detail);
            QTemporaryDir dir;
            std::shared_ptr<OldDatabase> old = openOldDatabase(writeFile(dir, "lived.mdb", bytes), "");
            try {
                chequesOf(*old, "HSBC");
                QFAIL("a damaged file was read as whole");
            } catch (const OldDbError &e) {
                QCOMPARE(e.message(), QString("The older database is damaged and cannot be copied."));
                QVERIFY2(e.detail().contains(detail), qPrintable(e.detail()));
            }
            QCOMPARE(designNames(*old).size(), 2);
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // A moved row is read once, through its pointer: a pointer that leads
    // anywhere but to a moved row's new place, or where another pointer
    // leads, is damage (moved.mdb: det's 30 cheques, every third moved). A
    // pointer changed to name the place of a row moved and then deleted
    // cannot be told from a good one: that place is flagged as a moved row's
    // is, and the pointer left behind, flagged 0xC000, is not read.
    void movedRowPointers_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("detail");
        const QByteArray good = fileBytes(oldfiles::path("moved.mdb"));
        const TablePages det = tablePages(good, 30);
        QList<Slot> pointers, deletedPointers;
        for (qsizetype page : det.data) {
            for (const Slot &s : slotsOf(good, page)) {
                if ((s.value & 0xC000) == 0x4000)
                    pointers << s;
                else if ((s.value & 0xC000) == 0xC000)
                    deletedPointers << s;
            }
        }
        QCOMPARE(pointers.size(), 10);
        QCOMPARE(deletedPointers.size(), 2);
        const Slot a = pointers.at(0);
        const Slot b = pointers.at(1);
        const QString nowhere("which is not a moved row's new place");
        QTest::newRow("to a live row") << changed(good, a.rowAt(), pointerTo(det.data.first(), 0)) << nowhere;
        QTest::newRow("to another pointer") << changed(good, a.rowAt(), pointerTo(b.page, b.row)) << nowhere;
        QTest::newRow("to itself on its own page") << changed(good, a.rowAt(), pointerTo(a.page, a.row)) << nowhere;
        QTest::newRow("two pointers to one target")
            << changed(good, a.rowAt(), good.mid(b.rowAt(), 4)) << "where another row was moved too";
    }
    void movedRowPointers()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, detail);
        const QString wrong = chequesRefused(bytes, detail, false); // the other tables read whole
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // Other writers of the format flag every deletion 0xC000, and then the
    // slot's bytes are the deleted row's own: cheque 1's column count and ID,
    // read as a pointer, name row 9 of page 256, which in this file of
    // 11,000 cheques (every third moved) is a moved cheque's new place. The
    // file reads whole with the deletion flagged either way, alike.
    void deletionFlaggedEitherWay()
    {
        try {
            QTemporaryDir dir;
            QList<QList<QVariantList>> read;
            for (const QString &flag : {QStringLiteral("0x8000"), QStringLiteral("0xC000")}) {
                const QString path = dir.filePath(flag + QStringLiteral(".mdb"));
                QCOMPARE(QProcess::execute(QStringLiteral("python3"),
                                           {QStringLiteral(VELLUMO_FIXTURES "/olddb/make_mdb.py"), QStringLiteral("--deletion"),
                                            flag, QStringLiteral("11000"), path}),
                         0);
                std::shared_ptr<OldDatabase> old = openOldDatabase(path, "");
                read << chequesOf(*old, "HSBC");
            }
            QCOMPARE(read.at(0).size(), 10999);
            QCOMPARE(read.at(0).at(0).at(0).toLongLong(), 2);
            QVERIFY(read.at(1) == read.at(0));

            const QByteArray bytes = fileBytes(dir.filePath("0xC000.mdb"));
            const TablePages det = tablePages(bytes, 10999);
            const Slot deleted = slotsOf(bytes, det.data.first()).at(0);
            QCOMPARE(deleted.value & 0xC000, 0xC000);
            const QByteArray named = bytes.mid(deleted.rowAt(), 4);
            QCOMPARE(named, pointerTo(256 * pageSize, 9));
            qsizetype pointers = 0;
            for (qsizetype page : det.data)
                for (const Slot &s : slotsOf(bytes, page))
                    pointers += (s.value & 0xC000) == 0x4000 && bytes.mid(s.rowAt(), 4) == named;
            QCOMPARE(pointers, 1);
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // A row moved again is read once, through its chain of pointers: in
    // chains.mdb cheques 4, 7 and 10 were moved 2, 3 and 8 times, cheque 13
    // once; their chains' slots flagged 0xC000 and the rows stand on det's
    // last page, in that order (4: slots 0-1, 7: 2-4, 10: 5-12, 13: 13),
    // then the new place of a cheque moved and then deleted (14). A chain
    // that leads anywhere else is damage.
    void movedAgain_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("detail"); // empty: read whole
        const QByteArray good = fileBytes(oldfiles::path("chains.mdb"));
        const TablePages det = tablePages(good, 30);
        const QList<Slot> moved = slotsOf(good, det.data.last());
        QCOMPARE(moved.size(), 15);
        QCOMPARE(moved.at(2).value & 0xC000, 0xC000);
        QCOMPARE(moved.at(4).value & 0xC000, 0x8000);
        Slot movedThenDeleted{};
        for (const Slot &s : slotsOf(good, det.data.first()))
            if ((s.value & 0xC000) == 0xC000 && good.mid(s.rowAt(), 4) == pointerTo(det.data.last(), 14))
                movedThenDeleted = s;
        QVERIFY(movedThenDeleted.page > 0);
        const auto redirected = [&](int slot, const QByteArray &to) { return changed(good, moved.at(slot).rowAt(), to); };
        const QString nowhere("which is not a moved row's new place");
        QTest::newRow("as written") << good << "";
        QTest::newRow("a chain back on itself") << redirected(3, pointerTo(det.data.last(), 2)) << "where it was moved before";
        QTest::newRow("a chain ending at a live row") << redirected(2, pointerTo(det.data.first(), 0)) << nowhere;
        QCOMPARE(slotsOf(good, det.data.first()).at(3).value & 0xC000, 0x4000); // cheque 4's pointer
        QTest::newRow("a chain ending at a live pointer") << redirected(2, pointerTo(det.data.first(), 3)) << nowhere;
        QTest::newRow("a hop off the table's pages") << redirected(2, pointerTo(det.definition, 0)) << "which is not one of its rows";
        QTest::newRow("a hop past a page's slots") << redirected(2, pointerTo(det.data.last(), 15)) << "which is not one of its rows";
        QTest::newRow("two chains through one place")
            << redirected(2, pointerTo(det.data.last(), 6)) << "where another row was moved too";
        QTest::newRow("nine hops")
            << redirected(11, pointerTo(movedThenDeleted.page, movedThenDeleted.row)) << "after it was moved 8 times";
    }
    void movedAgain()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, detail);
        if (!detail.isEmpty()) {
            const QString wrong = chequesRefused(bytes, detail, false);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            return;
        }
        try {
            QTemporaryDir dir;
            std::shared_ptr<OldDatabase> old = openOldDatabase(writeFile(dir, "chains.mdb", bytes), "");
            QStringList read, expected;
            for (const QVariantList &cheque : chequesOf(*old, "HSBC"))
                read << oldText(cheque.at(0)) + QLatin1Char(' ') + oldText(cheque.at(1));
            for (int i = 0; i < 30; ++i)
                expected << QStringLiteral("%1 Payee %2").arg(i + 1).arg(i);
            QCOMPARE(read, expected);
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // Each live row is checked against its place and its table before its
    // values are taken (lived.mdb: det's first data page, its slot 8 holds
    // cheque 6, slot 7 cheque 5; 12 columns, deleted ones included, 6 of them
    // variable). A slot's offset moved shifts this row's start and the next
    // one's end; libmdb would crack both from the wrong bytes.
    void rowStructure_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("detail");
        const QByteArray good = fileBytes(oldfiles::path("lived.mdb"));
        const TablePages det = tablePages(good, 13);
        const QList<Slot> onPage = slotsOf(good, det.data.first());
        const Slot row = onPage.at(8);
        QCOMPARE(row.value & 0xC000, 0);
        QCOMPARE(qFromLittleEndian<quint16>(good.constData() + row.rowAt()), quint16(12));
        const qsizetype end = onPage.at(7).rowAt(); // the row ends where cheque 5's begins
        const auto moved = [&](int by) {
            QByteArray value(2, 0);
            qToLittleEndian<quint16>(quint16(row.value + by), value.data());
            return changed(good, row.at, value);
        };
        const auto word = [](int v) { return QByteArray(1, char(v)) + QByteArray(1, char(v >> 8)); };
        const QString shifted = QStringLiteral("Table det cannot be read whole: row ");
        const QString here = QStringLiteral("row 8 of page %1: ").arg(det.data.first() / pageSize);
        QTest::newRow("its start +2") << moved(2) << shifted;
        QTest::newRow("its start +4") << moved(4) << shifted;
        QTest::newRow("its start +8") << moved(8) << shifted;
        QTest::newRow("its start -2") << moved(-2) << shifted;
        QTest::newRow("its column count past the table's")
            << changed(good, row.rowAt(), word(13)) << here + "it holds 13 columns, a row of the table 1 to 12";
        QTest::newRow("its column count 0") << changed(good, row.rowAt(), word(0)) << here + "it holds 0 columns";
        QTest::newRow("its variable count past the table's")
            << changed(good, end - 2 - 2, word(7)) << here + "it holds 7 variable columns";
        // The offsets stand last to first before the count: the second's
        // raised past the third's.
        QTest::newRow("an offset past the next")
            << changed(good, end - 2 - 2 - 2 * 2, word(good.at(end - 2 - 2 - 2 * 3) + 1))
            << here + "variable column 3 stands at byte";
        // A variable count lowered, its offsets still in place: libmdb would
        // read the columns past it as NULL. Cheque 1 (slot 0) was written
        // before the column "note" was added: its 11 columns hold 5.
        QTest::newRow("its variable count one short")
            << changed(good, end - 2 - 2, word(5)) << here + "it holds 5 variable columns, fewer than the 6 of its 12 columns";
        QTest::newRow("its variable count 0")
            << changed(good, end - 2 - 2, word(0)) << here + "it holds 0 variable columns, fewer than the 6 of its 12";
        const qsizetype oldEnd = det.data.first() + pageSize;
        QCOMPARE(qFromLittleEndian<quint16>(good.constData() + onPage.at(0).rowAt()), quint16(11));
        QTest::newRow("an older row's variable count one short")
            << changed(good, oldEnd - 2 - 2, word(4))
            << QStringLiteral("row 0 of page %1: it holds 4 variable columns, fewer than the 5 of its 11 columns")
                   .arg(det.data.first() / pageSize);
        // A bit past the row's own columns: the older row's 11 columns leave 5
        // bits of its mask's second byte.
        QTest::newRow("an older row's null bit past its columns")
            << changed(good, oldEnd - 1, QByteArray(1, char(good.at(oldEnd - 1) | 1 << 3)))
            << QStringLiteral("row 0 of page %1: its null mask marks column note as holding a value, past its 11 columns.")
                   .arg(det.data.first() / pageSize);
        // A variable column's bit of the null mask (the mask's 2 bytes end
        // the row, a bit a column in its place) cleared: its bytes are there.
        const auto nullBit = [&](int place) {
            const qsizetype at = end - 2 + place / 8;
            return changed(good, at, QByteArray(1, char(good.at(at) & ~(1 << (place % 8)))));
        };
        QTest::newRow("the payee marked NULL") << nullBit(1) << here + "its column party is marked NULL and holds 14 bytes";
        QTest::newRow("the note marked NULL") << nullBit(11) << here + "its column note is marked NULL and holds 12 bytes";

        // libmdb reads as many fixed columns as the column count less the
        // variable count leaves (here 5 listed and the deleted "rate"):
        // lowered past fixed columns, "amount" or "printed" read NULL.
        QTest::newRow("its column count lowered past amount")
            << changed(good, row.rowAt(), word(9)) << here + "it holds 6 variable columns, more than its 9 columns can";
        QTest::newRow("its column count lowered past printed")
            << changed(good, row.rowAt(), word(10)) << here + "it holds 6 variable columns, more than its 10 columns can";
        QTest::newRow("an older row's column count lowered past amount")
            << changed(good, onPage.at(0).rowAt(), word(9))
            << QStringLiteral("row 0 of page %1: it holds 5 variable columns, more than its 9 columns can")
                   .arg(det.data.first() / pageSize);
        // Its 6 offsets and the end of data stand before the count: the end
        // of data moved down would cut the note, the first offset moved
        // into the deleted "rate"'s bytes would read the payee from them.
        const qsizetype dataEnd = end - 2 - 2 - 2 * 6 - 2;
        QCOMPARE(qFromLittleEndian<quint16>(good.constData() + dataEnd), quint16(end - row.rowAt() - 2 - 2 - 2 * 7));
        QTest::newRow("its end of data moved down")
            << changed(good, dataEnd, word(qFromLittleEndian<quint16>(good.constData() + dataEnd) - 2))
            << here + QStringLiteral("its data ends at byte %1, not where its offsets begin at byte %2")
                          .arg(end - row.rowAt() - 2 - 2 - 2 * 7 - 2)
                          .arg(end - row.rowAt() - 2 - 2 - 2 * 7);
        QCOMPARE(qFromLittleEndian<quint16>(good.constData() + end - 2 - 2 - 2), quint16(34));
        QTest::newRow("its first offset in a deleted column's bytes")
            << changed(good, end - 2 - 2 - 2, word(32))
            << here + "its variable columns begin at byte 32, those of a row of as many columns before it at byte 34";
        // The first row of 12 columns read is the moved cheque (slot 4's
        // pointer): its first offset moved, the next such row tells.
        const qsizetype movedEnd = det.data.last() + pageSize;
        QCOMPARE(qFromLittleEndian<quint16>(good.constData() + movedEnd - 2 - 2 - 2), quint16(34));
        QTest::newRow("the first row's first offset in a deleted column's bytes")
            << changed(good, movedEnd - 2 - 2 - 2, word(32))
            << "its variable columns begin at byte 34, those of a row of as many columns before it at byte 32";
        // Without deleted columns (numbers.mdb's det, company as lived.mdb's)
        // the fixed part ends where the listed columns' bytes do.
        const QByteArray numbers = fileBytes(oldfiles::path("numbers.mdb"));
        const qsizetype numbersPage = tablePages(numbers, 3).data.first();
        const qsizetype numbersEnd = numbersPage + pageSize; // its first cheque's
        QCOMPARE(qFromLittleEndian<quint16>(numbers.constData() + numbersEnd - 2 - 2 - 2), quint16(34));
        QTest::newRow("its first offset past the fixed columns")
            << changed(numbers, numbersEnd - 2 - 2 - 2, word(36))
            << QStringLiteral("row 0 of page %1: its variable columns begin at byte 36, not where its fixed columns end")
                   .arg(numbersPage / pageSize);
    }
    void rowStructure()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, detail);
        const QString wrong = chequesRefused(bytes, detail, false);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // The catalog lists more than tables, and its rows are a table's: in
    // objects.mdb a query, a form named det and a linked table, and
    // company's entry moved by an update. Only tables are read. A deleted
    // entry flagged 0xC000 is left out, whatever its bytes name (here the
    // moved entry's new place).
    void catalogObjects_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = fileBytes(oldfiles::path("objects.mdb"));
        const QList<Slot> entries = slotsOf(good, 3 * pageSize);
        QCOMPARE(entries.size(), 9);
        const Slot deletedDet = entries.at(1), company = entries.at(5);
        QCOMPARE(deletedDet.value & 0xC000, 0x8000);
        QCOMPARE(company.value & 0xC000, 0x4000);
        QTest::newRow("as written") << good;
        QTest::newRow("a deleted entry flagged 0xC000 naming a moved entry's place")
            << changed(changed(good, deletedDet.at + 1, QByteArray(1, char(good.at(deletedDet.at + 1) | 0x40))),
                       deletedDet.rowAt(), good.mid(company.rowAt(), 4));
    }
    void catalogObjects()
    {
        try {
            QFETCH(QByteArray, bytes);
            QTemporaryDir dir;
            std::shared_ptr<OldDatabase> old = openOldDatabase(writeFile(dir, "objects.mdb", bytes), "");
            QCOMPARE(chequesOf(*old, "HSBC").size(), 10);
            QCOMPARE(oldPayees(*old), QStringList({"Alpha Traders", "Beta LLC"}));
            QCOMPARE(designNames(*old), QStringList({"HSBC", "ADCB"}));
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // A column's type byte changed has its bytes read as another type: a
    // currency read as a double is of the order of 1e-315, a long read as a
    // single 1e-40. No cheque holds such values: the file is damaged. A
    // double amount as written (numbers.mdb) reads as it is.
    void typeByteChanges_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("type"); // 0: as written
        QTest::addColumn<QString>("detail");
        QTest::newRow("an amount of currency made double") << "long.mdb" << 4 << 0x07
                                                           << "Row 1 of table det holds 6.09924e-317 in column amount (the amount)";
        QTest::newRow("a cheque number of long made single") << "numbers.mdb" << 8 << 0x06
                                                             << "Row 1 of table det holds 1.7236e-43 in column chequeno (the cheque number)";
        QTest::newRow("double amounts as written") << "numbers.mdb" << 4 << 0 << "";
    }
    void typeByteChanges()
    {
        try {
            QFETCH(QString, file);
            QFETCH(int, column);
            QFETCH(int, type);
            QFETCH(QString, detail);
            QByteArray bytes = fileBytes(oldfiles::path(file));
            const qsizetype definition = tablePages(bytes, file == "long.mdb" ? 5 : 3).definition;
            const qsizetype typeAt = definition + 63 + 25 * column;
            QCOMPARE(int(bytes.at(typeAt)), file == "long.mdb" ? 0x05 : column == 4 ? 0x07 : 0x04);
            if (type)
                bytes[typeAt] = char(type);
            QTemporaryDir dir;
            std::shared_ptr<OldDatabase> old =
                openOldDatabase(writeFile(dir, "changed.mdb", bytes), file == "long.mdb" ? oldfiles::longPassword : "");
            if (!detail.isEmpty()) {
                const Refusal r = refusalOf([&] { chequesOf(*old, "HSBC"); });
                QVERIFY2(r.damaged && r.detail.contains(detail), qPrintable(r.detail));
                return;
            }
            const OldCheques cheques = chequesOf(*old, "HSBC");
            QCOMPARE(cheques.size(), 3);
            QCOMPARE(cheques.at(0).at(4), QVariant(1234.56));
            QCOMPARE(oldChequeCells(convertCheques(cheques, 2).at(0), 1, "yyyy-MM-dd", 2).at(7), QString("1234.56"));
            QCOMPARE(cheques.at(2).at(8).toLongLong(), 2147483647);
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // The catalog names each table once and each definition page once, and
    // a table's page is a definition: an entry changed to name another
    // table's page or no definition, or a deleted entry live again, would
    // have one table read for another (lived.mdb: the catalog's page is the
    // 4th; its entries MSysObjects, the deleted det, details, Settings, det,
    // company, each row's Id from its third byte).
    void catalogChanges_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("wholeFile"); // no table of it reads, not only det
        const QByteArray good = fileBytes(oldfiles::path("lived.mdb"));
        const QList<Slot> entries = slotsOf(good, 3 * pageSize);
        QCOMPARE(entries.size(), 6);
        const Slot deletedDet = entries.at(1), det = entries.at(4), company = entries.at(5);
        QCOMPARE(deletedDet.value & 0xC000, 0x8000);
        const auto id = [&](const Slot &s) { return good.mid(s.rowAt() + 2, 4); };
        QCOMPARE(id(company), QByteArray("\x0d\0\0\0", 4));
        // Live again, and counted: the catalog's definition counts one entry more.
        const qsizetype catalogCount = 2 * pageSize + 16;
        QCOMPARE(good.at(catalogCount), char(5));
        const QByteArray revived = changed(changed(good, deletedDet.at + 1, QByteArray(1, char(good.at(deletedDet.at + 1) & 0x1F))),
                                           catalogCount, QByteArray(1, char(6)));
        QTest::newRow("det's entry names company's definition")
            << changed(good, det.rowAt() + 2, id(company)) << "Tables det and company are both defined on page 13" << true;
        QTest::newRow("a deleted entry live again") << revived << "It lists table det twice" << true;
        QTest::newRow("a deleted entry live again, its name in capitals")
            << changed(revived, deletedDet.rowAt() + 16, QByteArray("D", 1)) << "It lists table det twice" << true;
        QTest::newRow("det's entry names a data page")
            << changed(good, det.rowAt() + 2, QByteArray(1, char(11))) << "definition of table det is not on page 11" << false;
        // The deleted det's definition is one; its three columns are not
        // those of the cheques.
        // A catalog row broken in its own structure would leave a live
        // table with no name: the file is damaged, not without det. The
        // catalog's rows hold 6 columns, 2 of them variable (Name, LvProp).
        const qsizetype detEnd = entries.at(3).rowAt();
        QTest::newRow("det's entry's column count") << changed(good, det.rowAt(), QByteArray("\xff\x00", 2))
                                                    << "MSysObjects cannot be read whole: row 4 of page 3: it holds 255 columns"
                                                    << true;
        QTest::newRow("det's entry's name offset past its end")
            << changed(good, detEnd - 1 - 2 - 2, QByteArray(1, char(good.at(detEnd - 1 - 2 - 4) + 1)))
            << "MSysObjects cannot be read whole: row 4 of page 3: variable column 1 stands at byte" << true;
        QTest::newRow("det's entry names the deleted det's definition")
            << changed(good, det.rowAt() + 2, id(deletedDet)) << "Table det has 3 columns: none in place 3" << false;
    }
    void catalogChanges()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, detail);
        QFETCH(bool, wholeFile);
        const QString wrong = chequesRefused(bytes, detail, wholeFile);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // libmdb prints on standard output and standard error (here, properties
    // of a catalog entry it cannot make out: "Unrecognized format." and their
    // bytes): none of it reaches the tables, and the file is damaged.
    void libraryPrints()
    {
        const QString printing = oldfiles::path("printing.mdb");
        QVERIFY(oldfiles::runTool("mdb-tables", {printing}, testsupport::Patience()).contains("0000x  58 59 5a 00"));
        std::shared_ptr<OldDatabase> old = openOldDatabase(printing, "");
        const Refusal r = refusalOf([&] { designNames(*old); });
        QVERIFY2(r.damaged && r.detail.contains("Unrecognized format."), qPrintable(r.detail));
    }

    // One changed byte of det's definition (long.mdb: its page is the 9th,
    // its columns' entries of 25 bytes from byte 63, ID, party, edate,
    // cdate, amount, bank, ref, printed, chequeno) either reads as before or
    // is refused, with the reason in the details.
    void definitionChanges_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("detail"); // empty: read as before
        const auto entry = [](int column, int field) { return 63 + 25 * column + field; };
        QTest::newRow("a column of no type") << entry(1, 0) << 0x00 << "column party is of no known type (0)";
        QTest::newRow("a text column made a long binary one") << entry(1, 0) << 0x0B << "column party is 510 bytes long";
        QTest::newRow("a number made a text") << entry(0, 0) << 0x0A << "column ID is stored as a fixed column";
        QTest::newRow("a money column made a long") << entry(4, 0) << 0x04 << "column amount is 8 bytes long, not 4";
        // A yes/no column has no bytes of its own: every amount would read
        // True. The rows' fixed parts now run past the listed columns'.
        QTest::newRow("a money column made a yes/no") << entry(4, 0) << 0x01
                                                      << "its variable columns begin at byte 30, not where its fixed columns end";
        QTest::newRow("a column's place past a row's columns") << entry(5, 5) << 0x40 << "column bank has the place 64 of a row's 9 columns";
        QTest::newRow("two columns in one place") << entry(5, 5) << 0x06 << "has the place 6 of a row's 9";
        QTest::newRow("a variable slot past the row's") << entry(1, 7) << 0x05 << "column party has the variable slot 5 of a row's 4";
        QTest::newRow("two columns in one variable slot") << entry(1, 7) << 0x01 << "has the variable slot 1 of a row's 4";
        QTest::newRow("a fixed column marked variable") << entry(0, 15) << 0x02 << "column ID is stored as a variable column";
        QTest::newRow("a fixed column over another") << entry(3, 21) << 0x06 << "two of its columns share bytes";
        QTest::newRow("a fixed column outside the row") << entry(3, 22) << 0x10 << "column cdate is placed outside the row";
        QTest::newRow("137 columns") << 0x2D << 137 << "it lists 137 columns, more than the 9 a row holds";
        QTest::newRow("fewer columns in a row") << 0x29 << 8 << "it lists 9 columns, more than the 8 a row holds";
        QTest::newRow("a name of no letters") << 63 + 25 * 9 << 0 << "the definition of table det cannot be read";
        QTest::newRow("one more variable slot") << 0x2B << 5 << "";
        QTest::newRow("a letter of a name (the values as before)") << 63 + 25 * 9 + 2 << int('X') << "";
    }
    void definitionChanges()
    {
        try {
            QFETCH(int, at);
            QFETCH(int, value);
            QFETCH(QString, detail);
            QByteArray bytes = fileBytes(oldfiles::path("long.mdb"));
            QCOMPARE(bytes.at(8 * 4096), char(0x02));
            QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 8 * 4096 + 16), 5u); // det's 5 cheques
            QVERIFY(quint8(bytes.at(8 * 4096 + at)) != value);
            bytes[8 * 4096 + at] = char(value);
            QTemporaryDir dir;
            const QString path = writeFile(dir, "changed.mdb", bytes);
            const QList<mdb::Table> whole = mdb::readTablesWith(mdb::toolPath(), oldfiles::path("long.mdb"), {"det"});
            if (detail.isEmpty()) {
                const QList<mdb::Table> read = mdb::readTablesWith(mdb::toolPath(), path, {"det"});
                QCOMPARE(int(read.at(0).kind), int(mdb::TableRows));
                QCOMPARE(read.at(0).rows, whole.at(0).rows);
                return;
            }
            std::shared_ptr<OldDatabase> old = openOldDatabase(path, oldfiles::longPassword);
            try {
                chequesOf(*old, "HSBC");
                QFAIL("a damaged definition was read");
            } catch (const OldDbError &e) {
                QCOMPARE(e.message(), QString("The older database is damaged and cannot be copied."));
                QVERIFY2(e.detail().contains(detail, Qt::CaseInsensitive), qPrintable(e.detail()));
            }
            QCOMPARE(oldPayees(*old).size(), 3); // the other tables read whole
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // The cheques are read by position. lived.mdb's det keeps the slots of
    // two deleted columns (its columns' places run 0 to 11, 5 and 8 free):
    // it reads whole. Its payee column moved to the free place 5 by one
    // changed byte would come after the dates: the file is refused.
    void columnPlaces_data()
    {
        QTest::addColumn<int>("at"); // in det's definition; -1: as written
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("detail");
        QTest::newRow("as written") << -1 << 0 << "";
        QTest::newRow("the payee in a deleted column's place")
            << 63 + 25 + 5 << 5 << "Column edate of table det, in place 1 for the payee, is of type date/time";
    }
    void columnPlaces()
    {
        QFETCH(int, at);
        QFETCH(int, value);
        QFETCH(QString, detail);
        QByteArray bytes = fileBytes(oldfiles::path("lived.mdb"));
        const qsizetype definition = tablePages(bytes, 13).definition;
        QVERIFY(definition > 0);
        if (at >= 0) {
            QCOMPARE(int(bytes.at(definition + at)), 1); // party's place
            bytes[definition + at] = char(value);
        }
        if (!detail.isEmpty()) {
            const QString wrong = chequesRefused(bytes, detail, false);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            return;
        }
        QTemporaryDir dir;
        std::shared_ptr<OldDatabase> old = openOldDatabase(writeFile(dir, "lived.mdb", bytes), "");
        const QList<QVariantList> cheques = chequesOf(*old, "HSBC");
        QCOMPARE(cheques.size(), 10);
        QCOMPARE(cheques.at(0).at(1).toString(), QString("Payee 1"));
        QCOMPARE(cheques.at(0).at(8).toString(), QString("000002"));
    }

    // A few hundred single-byte changes of the definitions of det and
    // company (fixed seed): each is refused, or reads unchanged, or reads
    // with changed values (a changed letter of a column's name, a date read
    // as a number); none reads a column as NULL in every row where the file
    // holds values for it, or more columns than the table has.
    void definitionChangeRun_data() { shareRows(4); }
    void definitionChangeRun()
    {
        try {
            QFETCH(int, share);
            QFETCH(int, shares);
            const testsupport::Patience patience;
            const QString source = oldfiles::path("long.mdb");
            const QByteArray good = fileBytes(source);
            const QString tool = mdb::toolPath();
            struct Change {
                int page;
                QString table;
                qsizetype at;
                char value;
            };
            QList<Change> changes;
            QRandomGenerator random(39);
            for (const auto &[page, table] : {std::pair{8, QStringLiteral("det")}, std::pair{10, QStringLiteral("company")}}) {
                const qsizetype start = qsizetype(page) * 4096;
                const int used = 8 + int(qFromLittleEndian<quint32>(good.constData() + start + 8));
                for (int n = 0; n < (table == "det" ? 300 : 100); ++n) {
                    const qsizetype at = start + 8 + random.bounded(used - 8);
                    char value = good.at(at);
                    while (value == good.at(at))
                        value = char(std::array{0x00, 0xFF, 0x01, 0x80, int(random.bounded(256))}[random.bounded(5)] ^ (n % 2 ? good.at(at) : 0));
                    changes.append({page, table, at, value});
                }
            }
            QHash<QString, mdb::Table> whole;
            for (const mdb::Table &t : mdb::readTablesWith(tool, source, {"det", "company"}))
                whole.insert(t.name, t);

            enum Outcome { Refused, Same, Changed, Other, OutcomeCount };
            std::vector<int> outcome(changes.size(), Other);
            QStringList others;
            QMutex othersLock;
            QTemporaryDir dir;
            const auto changed = [&](qsizetype n) {
                QByteArray b = good;
                b[changes.at(n).at] = changes.at(n).value;
                return b;
            };
            const Share mine = shareOf(changes.size(), share, shares);
            readOnThreads(dir, QStringLiteral("changed"), mine, changed, [&](qsizetype n, const QString &path) {
                const Change &c = changes.at(n);
                const QString what = QStringLiteral("%1 byte %2 = %3: ").arg(c.table).arg(c.at % 4096).arg(quint8(c.value));
                const auto other = [&](const QString &why) {
                    QMutexLocker lock(&othersLock);
                    others << what + why;
                };
                try {
                    const mdb::Table read = mdb::readTablesWith(tool, path, {c.table}, {}, patience.leftMs()).value(0);
                    const mdb::Table &was = whole.value(c.table);
                    if (read.kind == mdb::TableDamaged) {
                        outcome[n] = Refused;
                    } else if (read.kind != mdb::TableRows) {
                        other(QStringLiteral("read as table kind %1").arg(int(read.kind)));
                    } else if (read.columns.size() > was.columns.size()) {
                        other(QStringLiteral("read with %1 columns").arg(read.columns.size()));
                    } else if (read.columns == was.columns && read.rows == was.rows) {
                        outcome[n] = Same;
                    } else {
                        outcome[n] = Changed;
                        for (qsizetype col = 0; col < read.columns.size() && read.rows.size() == was.rows.size(); ++col) {
                            bool heldValues = false, allNull = true;
                            for (qsizetype r = 0; r < was.rows.size(); ++r) {
                                heldValues = heldValues || was.rows.at(r).value(col).isValid();
                                allNull = allNull && !read.rows.at(r).value(col).isValid();
                            }
                            if (heldValues && allNull) {
                                outcome[n] = Other;
                                other(QStringLiteral("column %1 read as NULL in every row").arg(col));
                            }
                        }
                    }
                } catch (const mdb::MdbError &e) {
                    if (e.kind() == mdb::MdbError::Kind::Damaged && e.message() == mdb::damagedText)
                        outcome[n] = Refused;
                    else
                        other(e.message());
                }
            });
            QList<QList<int>> counts(2, QList<int>(OutcomeCount, 0));
            for (qsizetype n = mine.begin; n < mine.end; ++n)
                ++counts[changes.at(n).table == "det" ? 0 : 1][outcome.at(n)];
            report({QStringLiteral("single-byte changes of det's definition"),
                    QStringLiteral("single-byte changes of company's definition")},
                   {QStringLiteral("refused as damaged"), QStringLiteral("read unchanged"),
                    QStringLiteral("read with changed values"), QStringLiteral("anything else")},
                   counts, share, shares);
            QVERIFY2(others.isEmpty(), qPrintable(others.join('\n')));
            QCOMPARE(counts[0][Other] + counts[1][Other], 0);
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // A few hundred single-byte changes (fixed seed) of moved.mdb's
    // pointers (the slots of det's moved and moved-then-deleted cheques and
    // the pointers they hold) and of its catalog's page (the entries' slots
    // and rows), each read through the program: the cheques of HSBC, the
    // payees, the designs. Each is refused as damaged, reads unchanged, or
    // finds a table missing (a changed letter of its name); none reads a row
    // twice, misses a row, or reads a row that is not the table's, but where
    // a pointer was changed to name a deleted cheque's place (Revived below).
    void pointerAndCatalogChangeRun_data() { shareRows(12); }
    void pointerAndCatalogChangeRun()
    {
        QFETCH(int, share);
        QFETCH(int, shares);
        const QString source = oldfiles::path("moved.mdb");
        const QByteArray good = fileBytes(source);
        using Rows = QStringList; // a row's values as text, one row a line
        const auto readAll = [](const QString &path) {
            std::shared_ptr<OldDatabase> old = openOldDatabase(path, "");
            std::array<std::function<Rows()>, 3> reads{
                [old] {
                    Rows rows;
                    for (const QVariantList &cheque : chequesOf(*old, "HSBC")) {
                        QStringList values;
                        for (const QVariant &v : cheque)
                            values << oldText(v);
                        rows << values.join(QLatin1Char('|'));
                    }
                    return rows;
                },
                [old] { return oldPayees(*old); }, [old] { return designNames(*old); }};
            return reads;
        };
        std::array<Rows, 3> whole;
        for (int t = 0; t < 3; ++t)
            whole[t] = readAll(source)[t]();
        QCOMPARE(whole[0].size(), 30);
        QCOMPARE(whole[0].at(1).section('|', 1, 1), QString("Payee 1")); // moved, read in its place

        const TablePages det = tablePages(good, 30);
        QList<qsizetype> pointerBytes;
        for (qsizetype page : det.data) {
            for (const Slot &s : slotsOf(good, page)) {
                if (s.value & 0x4000)
                    pointerBytes << s.at << s.at + 1 << s.rowAt() << s.rowAt() + 1 << s.rowAt() + 2 << s.rowAt() + 3;
            }
        }
        QCOMPARE(pointerBytes.size(), 12 * 6);
        QList<qsizetype> catalogBytes;
        const QList<Slot> entries = slotsOf(good, 3 * pageSize);
        qsizetype firstRow = 4 * pageSize;
        for (const Slot &s : entries) {
            catalogBytes << s.at << s.at + 1;
            firstRow = std::min(firstRow, s.rowAt());
        }
        for (qsizetype at = firstRow; at < 4 * pageSize; ++at)
            catalogBytes << at;
        QRandomGenerator random(45);
        QList<QPair<qsizetype, char>> changes;
        constexpr qsizetype changesEach = 200; // of the pointers, and of the catalog
        for (const QList<qsizetype> *places : {&pointerBytes, &catalogBytes}) {
            for (int n = 0; n < changesEach; ++n) {
                const qsizetype at = places->at(random.bounded(int(places->size())));
                const quint8 was = quint8(good.at(at));
                quint8 value = was;
                while (value == was)
                    value = std::array<quint8, 5>{quint8(was + 1), quint8(was - 1), quint8(was ^ 0x80), quint8(was ^ 0x40),
                                                  quint8(random.bounded(256))}[random.bounded(5)];
                changes.append({at, char(value)});
            }
        }

        // Revived: a pointer changed to name the place of a cheque moved and
        // then deleted, which cannot be told from a moved cheque's place: that
        // cheque is read for the one whose pointer it was.
        enum Outcome { Refused, Same, Missing, Changed, Revived, Other, OutcomeCount };
        std::vector<int> outcome(changes.size(), Other);
        QStringList faults;
        QMutex faultsLock;
        QTemporaryDir dir;
        const Share mine = shareOf(changes.size(), share, shares);
        readOnThreads(dir, QStringLiteral("structure"), mine,
                      [&](qsizetype n) { return changed(good, changes.at(n).first, QByteArray(1, changes.at(n).second)); },
                      [&](qsizetype n, const QString &path) {
            const auto fault = [&](const QString &why) {
                QMutexLocker lock(&faultsLock);
                faults << QStringLiteral("byte %1 of page %2 = %3: %4")
                              .arg(changes.at(n).first % pageSize)
                              .arg(changes.at(n).first / pageSize)
                              .arg(quint8(changes.at(n).second))
                              .arg(why);
            };
            std::array<int, 3> got{};
            for (int t = 0; t < 3; ++t) {
                got[t] = Other;
                try {
                    const Rows rows = readAll(path)[t]();
                    got[t] = rows == whole[t] ? Same : Changed;
                    QStringList wrong;
                    qsizetype revived = 0, lost = 0;
                    for (const QString &row : rows + whole[t]) {
                        const qsizetype read = rows.count(row), held = whole[t].count(row);
                        if (read > held && held > 0) {
                            wrong << QStringLiteral("read twice: %1").arg(row);
                        } else if (read > held) {
                            wrong << QStringLiteral("read, not the table's: %1").arg(row);
                            revived += t == 0 && row.startsWith(QStringLiteral("90")) && row.contains("Moved Then Deleted");
                        } else if (read < held) {
                            wrong << QStringLiteral("missing: %1").arg(row);
                            ++lost;
                        }
                    }
                    if (!wrong.isEmpty() && 2 * revived == wrong.size() && 2 * lost == wrong.size())
                        got[t] = Revived;
                    else
                        for (const QString &why : wrong)
                            fault(why);
                } catch (const OldDbError &e) {
                    if (e.kind() == OldDbError::Kind::Damaged && e.message() == mdb::damagedText)
                        got[t] = Refused;
                    else if (e.message().startsWith("The database has no table "))
                        got[t] = Missing;
                    else
                        fault(e.message());
                }
            }
            // The worst of the three.
            outcome[n] = *std::max_element(got.begin(), got.end(), [](int a, int b) {
                const auto rank = [](int o) { return std::array{2, 0, 1, 3, 4, 5}[o]; };
                return rank(a) < rank(b);
            });
        });
        QList<QList<int>> counts(2, QList<int>(OutcomeCount, 0));
        for (qsizetype n = mine.begin; n < mine.end; ++n)
            ++counts[n < changesEach ? 0 : 1][outcome.at(n)];
        report({QStringLiteral("single-byte changes of det's pointers"), QStringLiteral("single-byte changes of the catalog")},
               {QStringLiteral("refused as damaged"), QStringLiteral("read unchanged"), QStringLiteral("with a table missing"),
                QStringLiteral("read with changed values"),
                QStringLiteral("with a cheque moved and then deleted read for a moved one"), QStringLiteral("anything else")},
               counts, share, shares);
        QCOMPARE(counts[0][Other] + counts[1][Other], 0);
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Changes of det's row slots on a lived file of 1,496 cheques (fixed
    // seed 50): 300 of one byte, 200 of two to four bytes, and each live
    // row's start on det's first data page moved by -16 to +16 bytes. Each
    // is refused as damaged, reads unchanged, or reads its rows unchanged in
    // another order; none reads a cheque garbled or NULL where the file held
    // values, loses one or reads one twice.
    void slotChangeRun_data() { shareRows(16); }
    void slotChangeRun()
    {
        try {
            QFETCH(int, share);
            QFETCH(int, shares);
            const testsupport::Patience patience;
            QTemporaryDir dir;
            const QString source = oldfiles::lived(1496, patience);
            QVERIFY(!source.isEmpty());
            const QByteArray good = fileBytes(source);
            const QString tool = mdb::toolPath();
            const QList<QVariantList> whole = mdb::readTablesWith(tool, source, {"det"}, {}, patience.leftMs()).at(0).rows;
            QCOMPARE(whole.size(), 1497); // and the moved cheque
            const TablePages det = tablePages(good, 1497);
            QVERIFY(det.data.size() > 20);

            struct Change {
                int kind; // 0: one byte, 1: two to four bytes, 2: a row's start moved
                QList<QPair<qsizetype, char>> bytes;
            };
            QList<Change> changes;
            QList<qsizetype> slotBytes;
            for (qsizetype page : det.data)
                for (const Slot &s : slotsOf(good, page))
                    slotBytes << s.at << s.at + 1;
            QRandomGenerator random(50);
            for (int n = 0; n < 500; ++n) {
                Change c{n < 300 ? 0 : 1, {}};
                for (int k = 0, count = c.kind == 0 ? 1 : 2 + int(random.bounded(3)); k < count; ++k) {
                    const qsizetype at = slotBytes.at(random.bounded(int(slotBytes.size())));
                    const quint8 was = quint8(good.at(at));
                    quint8 value = was;
                    while (value == was)
                        value = std::array<quint8, 5>{quint8(was + 1), quint8(was - 1), quint8(was ^ 0x80),
                                                      quint8(was ^ 0x40), quint8(random.bounded(256))}[random.bounded(5)];
                    c.bytes << qMakePair(at, char(value));
                }
                changes << c;
            }
            for (const Slot &s : slotsOf(good, det.data.first())) {
                if (s.value & 0xC000)
                    continue;
                for (int by = -16; by <= 16; ++by) {
                    QByteArray value(2, 0);
                    qToLittleEndian<quint16>(quint16((s.value & 0xE000) | ((s.value + by) & 0x1FFF)), value.data());
                    if (by != 0)
                        changes << Change{2, {qMakePair(s.at, value.at(0)), qMakePair(s.at + 1, value.at(1))}};
                }
            }
            QVERIFY(changes.size() >= 500 + 30 * 32);

            // A row's values as one text, type and all.
            const auto text = [](const QVariantList &row) {
                QStringList values;
                for (const QVariant &v : row) {
                    if (!v.isValid())
                        values << QStringLiteral("NULL");
                    else if (v.canConvert<mdb::Currency>() && v.metaType() == QMetaType::fromType<mdb::Currency>())
                        values << QStringLiteral("currency %1").arg(v.value<mdb::Currency>().tenThousandths);
                    else
                        values << QLatin1String(v.typeName()) + QLatin1Char(' ') + v.toString();
                }
                return values.join(QLatin1Char('|'));
            };
            QHash<QString, int> held;
            for (const QVariantList &row : whole)
                ++held[text(row)];

            enum Outcome { Refused, Same, Reordered, Other, OutcomeCount };
            std::vector<int> outcome(changes.size(), Other);
            QStringList faults;
            QMutex faultsLock;
            const auto changedFile = [&](qsizetype n) {
                QByteArray b = good;
                for (const auto &[at, value] : changes.at(n).bytes)
                    b[at] = value;
                return b;
            };
            const Share mine = shareOf(changes.size(), share, shares);
            readOnThreads(dir, QStringLiteral("slots"), mine, changedFile, [&](qsizetype n, const QString &path) {
                const auto fault = [&](const QString &why) {
                    QStringList where;
                    for (const auto &[at, value] : changes.at(n).bytes)
                        where << QStringLiteral("byte %1 of page %2 = %3").arg(at % pageSize).arg(at / pageSize).arg(quint8(value));
                    QMutexLocker lock(&faultsLock);
                    faults << where.join(QStringLiteral(", ")) + QStringLiteral(": ") + why;
                };
                try {
                    const mdb::Table read = mdb::readTablesWith(tool, path, {"det"}, {}, patience.leftMs()).value(0);
                    if (read.kind == mdb::TableDamaged) {
                        outcome[n] = Refused;
                        return;
                    }
                    if (read.kind != mdb::TableRows)
                        return fault(QStringLiteral("read as table kind %1").arg(int(read.kind)));
                    if (read.rows == whole) {
                        outcome[n] = Same;
                        return;
                    }
                    QHash<QString, int> got;
                    for (const QVariantList &row : read.rows)
                        ++got[text(row)];
                    if (got == held) {
                        outcome[n] = Reordered;
                        return;
                    }
                    for (auto it = got.cbegin(); it != got.cend(); ++it) {
                        if (it.value() > held.value(it.key()))
                            return fault(QStringLiteral("read, garbled, twice or not the table's: %1").arg(it.key()));
                    }
                    fault(QStringLiteral("%1 rows read, a row lost").arg(read.rows.size()));
                } catch (const mdb::MdbError &e) {
                    if (e.kind() == mdb::MdbError::Kind::Damaged && e.message() == mdb::damagedText)
                        outcome[n] = Refused;
                    else
                        fault(e.message());
                }
            });
            QList<QList<int>> counts(3, QList<int>(OutcomeCount, 0));
            for (qsizetype n = mine.begin; n < mine.end; ++n)
                ++counts[changes.at(n).kind][outcome.at(n)];
            report({QStringLiteral("single-byte changes of det's slots"),
                    QStringLiteral("changes of two to four bytes of det's slots"),
                    QStringLiteral("starts of det's live rows on its first page moved by -16 to +16")},
                   {QStringLiteral("refused as damaged"), QStringLiteral("read unchanged"),
                    QStringLiteral("read unchanged in another order"), QStringLiteral("anything else")},
                   counts, share, shares);
            faults.removeDuplicates();
            QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join('\n')));
            QCOMPARE(counts[0][Other] + counts[1][Other] + counts[2][Other], 0);
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // 300 single-byte changes (fixed seed 7777) of the headers and trailers
    // of det's live rows on a lived file of 1,496 cheques: a row's column
    // count, its variable count, its variable columns' offsets, its null
    // mask. Each is refused as damaged or reads unchanged, but for two
    // changes no check can tell from a good row, each printed apart: a
    // changed bit of a fixed column in the null mask (that row reads the
    // column NULL, a yes/no column the other way), and an offset moved
    // between its neighbours' (bytes of one variable column read as the
    // next one's, or left out). None reads other values changed: a variable
    // column marked NULL that holds bytes, columns left out by a lowered
    // count.
    void rowHeaderChangeRun_data() { shareRows(3); }
    void rowHeaderChangeRun()
    {
        try {
            QFETCH(int, share);
            QFETCH(int, shares);
            const testsupport::Patience patience;
            const QString source = oldfiles::lived(1496, patience);
            QVERIFY(!source.isEmpty());
            const QByteArray good = fileBytes(source);
            const QString tool = mdb::toolPath();
            const mdb::Table whole = mdb::readTablesWith(tool, source, {"det"}, {}, patience.leftMs()).at(0);
            QCOMPARE(whole.rows.size(), 1497); // and the moved cheque
            const TablePages det = tablePages(good, 1497);

            // The bytes of each live row's header and trailer, by kind: 0 its
            // column count, 1 its variable count, 2 its variable columns'
            // offsets, 3 its null mask. A row ends where the row of the slot
            // before begins. Each change takes a kind, a row, a byte of that
            // kind.
            QList<std::array<QList<qsizetype>, 4>> rows;
            for (qsizetype page : det.data) {
                const QList<Slot> onPage = slotsOf(good, page);
                for (const Slot &s : onPage) {
                    if (s.value & 0xC000)
                        continue;
                    const qsizetype end = s.row == 0 ? page + pageSize : onPage.at(s.row - 1).rowAt();
                    const int mask = (qFromLittleEndian<quint16>(good.constData() + s.rowAt()) + 7) / 8;
                    const int varCount = qFromLittleEndian<quint16>(good.constData() + end - mask - 2);
                    std::array<QList<qsizetype>, 4> bytes{QList<qsizetype>{s.rowAt(), s.rowAt() + 1}};
                    for (qsizetype at = end - mask - 2 - 2 * (varCount + 1); at < end; ++at)
                        bytes[at >= end - mask ? 3 : at >= end - mask - 2 ? 1 : 2] << at;
                    rows << bytes;
                }
            }
            QCOMPARE(rows.size(), 1496);
            struct Change {
                qsizetype at;
                char value;
                int kind;
            };
            QList<Change> changes;
            QRandomGenerator random(7777);
            for (int n = 0; n < 300; ++n) {
                const int kind = int(random.bounded(4));
                const QList<qsizetype> &bytes = rows.at(random.bounded(int(rows.size())))[kind];
                const qsizetype at = bytes.at(random.bounded(int(bytes.size())));
                const quint8 was = quint8(good.at(at));
                quint8 value = was;
                while (value == was)
                    value = std::array<quint8, 5>{quint8(was + 1), quint8(was - 1), quint8(was ^ (1 << random.bounded(8))),
                                                  quint8(was ^ (1 << random.bounded(8))), quint8(random.bounded(256))}[random.bounded(5)];
                changes.append({at, char(value), kind});
            }

            // A fixed column: its bytes stand in every row, NULL or not.
            const auto fixed = [&whole](qsizetype column) {
                const quint8 type = whole.types.value(column);
                return type != mdb::ColText && type != mdb::ColMemo && type != mdb::ColOle && type != mdb::ColBinary;
            };
            enum Outcome { Refused, Same, FixedBit, Moved, Changed, Other, OutcomeCount };
            std::vector<int> outcome(changes.size(), Other);
            QStringList faults;
            QMutex faultsLock;
            QTemporaryDir dir;
            const Share mine = shareOf(changes.size(), share, shares);
            readOnThreads(dir, QStringLiteral("headers"), mine,
                          [&](qsizetype n) { return changed(good, changes.at(n).at, QByteArray(1, changes.at(n).value)); },
                          [&](qsizetype n, const QString &path) {
                const Change &c = changes.at(n);
                const auto fault = [&](const QString &why) {
                    QMutexLocker lock(&faultsLock);
                    faults << QStringLiteral("byte %1 of page %2 = %3: %4")
                                  .arg(c.at % pageSize)
                                  .arg(c.at / pageSize)
                                  .arg(quint8(c.value))
                                  .arg(why);
                };
                try {
                    const mdb::Table read = mdb::readTablesWith(tool, path, {"det"}, {}, patience.leftMs()).value(0);
                    if (read.kind == mdb::TableDamaged) {
                        outcome[n] = Refused;
                        return;
                    }
                    if (read.kind != mdb::TableRows || read.rows.size() != whole.rows.size())
                        return fault(QStringLiteral("read as table kind %1, %2 rows").arg(int(read.kind)).arg(read.rows.size()));
                    // Where the values read differ from the file's.
                    QList<QPair<qsizetype, qsizetype>> differ;
                    for (qsizetype r = 0; r < whole.rows.size(); ++r)
                        for (qsizetype col = 0; col < whole.columns.size(); ++col)
                            if (read.rows.at(r).value(col) != whole.rows.at(r).value(col))
                                differ.append({r, col});
                    if (differ.isEmpty()) {
                        outcome[n] = Same;
                        return;
                    }
                    const auto oneRows = [&](bool fixedColumns) {
                        return std::all_of(differ.begin(), differ.end(), [&](const auto &d) {
                            return d.first == differ.first().first && fixed(d.second) == fixedColumns;
                        });
                    };
                    if (c.kind == 3 && oneRows(true)) {
                        outcome[n] = FixedBit;
                        return;
                    }
                    if (c.kind == 2 && oneRows(false)) {
                        outcome[n] = Moved;
                        return;
                    }
                    outcome[n] = Changed;
                    QStringList values;
                    for (const auto &[r, col] : differ.mid(0, 5)) {
                        values << QStringLiteral("row %1's %2 read %3, not %4")
                                      .arg(r)
                                      .arg(whole.columns.at(col), read.rows.at(r).value(col).toString(),
                                           whole.rows.at(r).value(col).toString());
                    }
                    fault(values.join(QStringLiteral("; ")));
                } catch (const mdb::MdbError &e) {
                    if (e.kind() == mdb::MdbError::Kind::Damaged && e.message() == mdb::damagedText)
                        outcome[n] = Refused;
                    else
                        fault(e.message());
                }
            });
            QList<QList<int>> counts(4, QList<int>(OutcomeCount, 0));
            for (qsizetype n = mine.begin; n < mine.end; ++n)
                ++counts[changes.at(n).kind][outcome.at(n)];
            report({QStringLiteral("single-byte changes of a live row's column count"),
                    QStringLiteral("single-byte changes of a live row's variable count"),
                    QStringLiteral("single-byte changes of a live row's variable columns' offsets"),
                    QStringLiteral("single-byte changes of a live row's null mask")},
                   {QStringLiteral("refused as damaged"), QStringLiteral("read unchanged"),
                    QStringLiteral("read with a fixed column's null bit changed"),
                    QStringLiteral("read with an offset moved between its neighbours'"),
                    QStringLiteral("read with other values changed"), QStringLiteral("anything else")},
                   counts, share, shares);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join('\n')));
            for (const QList<int> &kind : counts)
                QCOMPARE(kind[Changed] + kind[Other], 0);
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // 240 single-byte changes (fixed seed 5858) of the bytes that place a
    // live row's columns, on a lived file of 1,496 cheques (a deleted fixed
    // column among each row's columns, the first third written before
    // "note" was added): its column count, its first variable column's
    // offset, its end-of-data offset. Every one is refused as damaged: a
    // count lowered past fixed columns would read them NULL, a first offset
    // or an end of data moved would read a payee or the last text cut.
    void rowPlacesChangeRun_data() { shareRows(3); }
    void rowPlacesChangeRun()
    {
        try {
            QFETCH(int, share);
            QFETCH(int, shares);
            const testsupport::Patience patience;
            const QString source = oldfiles::lived(1496, patience);
            QVERIFY(!source.isEmpty());
            const QByteArray good = fileBytes(source);
            const QString tool = mdb::toolPath();
            const mdb::Table whole = mdb::readTablesWith(tool, source, {"det"}, {}, patience.leftMs()).at(0);
            QCOMPARE(whole.rows.size(), 1497); // and the moved cheque

            // Each live row's bytes by kind: 0 its column count, 1 its first
            // variable offset, 2 its end-of-data offset.
            QList<std::array<qsizetype, 3>> rows;
            for (qsizetype page : tablePages(good, 1497).data) {
                const QList<Slot> onPage = slotsOf(good, page);
                for (const Slot &s : onPage) {
                    if (s.value & 0xC000)
                        continue;
                    const qsizetype end = s.row == 0 ? page + pageSize : onPage.at(s.row - 1).rowAt();
                    const int mask = (qFromLittleEndian<quint16>(good.constData() + s.rowAt()) + 7) / 8;
                    const int varCount = qFromLittleEndian<quint16>(good.constData() + end - mask - 2);
                    rows.append({s.rowAt(), end - mask - 4, end - mask - 2 - 2 * (varCount + 1)});
                }
            }
            QCOMPARE(rows.size(), 1496);
            struct Change {
                qsizetype at;
                char value;
                int kind;
            };
            QList<Change> changes;
            QRandomGenerator random(5858);
            for (int n = 0; n < 240; ++n) {
                const int kind = n % 3;
                const qsizetype at = rows.at(random.bounded(int(rows.size())))[kind] + random.bounded(2);
                const quint8 was = quint8(good.at(at));
                quint8 value = was;
                while (value == was)
                    value = std::array<quint8, 4>{quint8(was - 1), quint8(was - 2), quint8(was + 2),
                                                  quint8(random.bounded(256))}[random.bounded(4)];
                changes.append({at, char(value), kind});
            }

            enum Outcome { Refused, Same, Changed, OutcomeCount };
            std::vector<int> outcome(changes.size(), Changed);
            QStringList faults;
            QMutex faultsLock;
            QTemporaryDir dir;
            const Share mine = shareOf(changes.size(), share, shares);
            readOnThreads(dir, QStringLiteral("places"), mine,
                          [&](qsizetype n) { return changed(good, changes.at(n).at, QByteArray(1, changes.at(n).value)); },
                          [&](qsizetype n, const QString &path) {
                const Change &c = changes.at(n);
                QString why;
                try {
                    const mdb::Table read = mdb::readTablesWith(tool, path, {"det"}, {}, patience.leftMs()).value(0);
                    outcome[n] = read.kind == mdb::TableDamaged ? Refused : read.rows == whole.rows ? Same : Changed;
                    why = QStringLiteral("read as table kind %1, %2 rows").arg(int(read.kind)).arg(read.rows.size());
                } catch (const mdb::MdbError &e) {
                    const bool damaged = e.kind() == mdb::MdbError::Kind::Damaged && e.message() == mdb::damagedText;
                    outcome[n] = damaged ? Refused : Changed;
                    why = e.message();
                }
                if (outcome[n] != Refused) {
                    QMutexLocker lock(&faultsLock);
                    faults << QStringLiteral("byte %1 of page %2 = %3: %4").arg(c.at % pageSize).arg(c.at / pageSize).arg(quint8(c.value)).arg(why);
                }
            });
            QList<QList<int>> counts(3, QList<int>(OutcomeCount, 0));
            for (qsizetype n = mine.begin; n < mine.end; ++n)
                ++counts[changes.at(n).kind][outcome.at(n)];
            report({QStringLiteral("single-byte changes of a live row's column count"),
                    QStringLiteral("single-byte changes of a live row's first variable offset"),
                    QStringLiteral("single-byte changes of a live row's end-of-data offset")},
                   {QStringLiteral("refused as damaged"), QStringLiteral("read unchanged"),
                    QStringLiteral("read otherwise")},
                   counts, share, shares);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join('\n')));
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // A few hundred random corruptions of a generated file (fixed seed), on
    // the bytes in use: each is refused as damaged (found by the helper, or
    // the helper fell over on it), or reads whole, its values possibly
    // changed: a changed byte inside a stored value is one the format cannot
    // tell from a value stored so. Nothing else: no other error, no hang.
    void randomCorruptions_data() { shareRows(3); }
    void randomCorruptions()
    {
        try {
            QFETCH(int, share);
            QFETCH(int, shares);
            const testsupport::Patience patience;
            const QString source = oldfiles::path("long.mdb");
            const QByteArray good = fileBytes(source);
            const QStringList tables{"details", "Settings", "det", "company"};
            const QString tool = mdb::toolPath();
            const QList<mdb::Table> whole = mdb::readTablesWith(tool, source, tables, {}, patience.leftMs());
            // Past the header page (the program's own password check reads it):
            // page heads, row offsets and every byte that is not free space.
            QList<qsizetype> places;
            for (qsizetype i = 4096; i < good.size(); ++i)
                if (good.at(i) != 0 || i % 4096 < 32)
                    places << i;
            QRandomGenerator random(33);
            QList<QByteArray> files;
            for (int n = 0; n < 300; ++n) {
                QByteArray b = good;
                const qsizetype at = places.at(random.bounded(int(places.size())));
                const int count = std::array{1, 1, 2, 8, 60}[random.bounded(5)];
                for (qsizetype i = at; i < std::min(b.size(), at + count); ++i)
                    b[i] = char(random.bounded(256));
                files << b;
            }

            enum Outcome { Refused, Crashed, Changed, Same, Other, OutcomeCount };
            std::vector<int> outcome(files.size(), Other);
            QStringList others;
            QMutex othersLock;
            QTemporaryDir dir;
            const Share mine = shareOf(files.size(), share, shares);
            readOnThreads(dir, QStringLiteral("random"), mine, [&](qsizetype n) { return files.at(n); },
                          [&](qsizetype n, const QString &path) {
                try {
                    const QList<mdb::Table> read = mdb::readTablesWith(tool, path, tables, {}, patience.leftMs());
                    bool same = read.size() == whole.size();
                    for (qsizetype t = 0; same && t < read.size(); ++t)
                        same = read.at(t).columns == whole.at(t).columns && read.at(t).rows == whole.at(t).rows;
                    outcome[n] = same ? Same : Changed;
                } catch (const mdb::MdbError &e) {
                    if (e.kind() == mdb::MdbError::Kind::Damaged && e.message() == mdb::damagedText) {
                        outcome[n] = e.detail().endsWith(mdb::stoppedText) ? Crashed : Refused;
                    } else {
                        QMutexLocker lock(&othersLock);
                        others << QStringLiteral("corruption %1: %2").arg(n).arg(e.message());
                    }
                }
            });
            QList<int> counts(OutcomeCount, 0);
            for (qsizetype n = mine.begin; n < mine.end; ++n)
                ++counts[outcome.at(n)];
            report({QStringLiteral("random corruptions")},
                   {QStringLiteral("refused as damaged"), QStringLiteral("crashed the reader (reported as damaged)"),
                    QStringLiteral("read with changed values"), QStringLiteral("read unchanged"),
                    QStringLiteral("anything else")},
                   {counts}, share, shares);
            QVERIFY2(others.isEmpty(), qPrintable(others.join('\n')));
            QCOMPARE(counts[Other], 0);
            QVERIFY(counts[Refused] > 0);
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // Every kind of value comes through the frame as it went in, at the
    // ends of its range too.
    void frameValues()
    {
        const auto days = [](double d) { return QVariant::fromValue(mdb::JetDays{d}); };
        const auto money = [](qint64 n) { return QVariant::fromValue(mdb::Currency{n}); };
        const QVariantList sent{QVariant(std::numeric_limits<qint64>::min()), QVariant(std::numeric_limits<qint64>::max()),
                                QVariant(qint64(-1)), QVariant(qint64(300)), money(-922337203685477580),
                                money(12345), QVariant(-0.5), QVariant(true), QVariant(false), QVariant(),
                                QVariant(QStringLiteral("Zoë & Söhne")), days(39448), days(-1.25), days(-29),
                                days(39479.604166666664), days(1e300), days(std::nan(""))};
        const QVariantList expected{
            sent.at(0), sent.at(1), sent.at(2), sent.at(3), sent.at(4), sent.at(5), sent.at(6), sent.at(7), sent.at(8),
            QVariant(), sent.at(10), QDateTime(QDate(2008, 1, 1), QTime(0, 0), Qt::UTC),
            QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC), QDateTime(QDate(1899, 12, 1), QTime(0, 0), Qt::UTC),
            QDateTime(QDate(2008, 2, 1), QTime(14, 30), Qt::UTC), QDateTime(), QDateTime()};
        QByteArray frame;
        QBuffer out(&frame);
        out.open(QIODevice::WriteOnly);
        mdb::FrameWriter w(out, 1);
        QStringList names;
        for (qsizetype i = 0; i < sent.size(); ++i)
            names << QString::number(i);
        w.rows("t", names, QList<quint8>(sent.size(), mdb::ColText), {sent});
        w.finish();
        const QVariantList got = mdb::readFrame(frame, {}).at(0).rows.at(0);
        QCOMPARE(got.size(), expected.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            if (got.at(i) != expected.at(i))
                QFAIL(qPrintable(QStringLiteral("value %1: %2").arg(i).arg(got.at(i).toString())));
        }
    }

    // The program side of the helper's frame refuses anything malformed.
    void frameRefusals()
    {
        QByteArray frame;
        QBuffer out(&frame);
        out.open(QIODevice::WriteOnly);
        mdb::FrameWriter w(out, 2);
        w.rows("t", {"a", "b"}, {mdb::ColText, mdb::ColLong},
               {{QVariant("x"), QVariant(qint64(1))}, {QVariant(), QVariant::fromValue(mdb::Currency{15})}});
        w.missing("u");
        w.finish();
        const QList<mdb::Table> tables = mdb::readFrame(frame, {});
        QCOMPARE(tables.size(), 2);
        QCOMPARE(tables.at(0).rows.at(1).at(1).value<mdb::Currency>().tenThousandths, 15);
        QCOMPARE(tables.at(1).kind, mdb::TableMissing);

        // Fed as it arrives, in pieces of any size, it reads the same.
        for (int piece : {1, 3, 7, 64}) {
            mdb::FrameReader reader({});
            for (qsizetype at = 0; at < frame.size(); at += piece)
                reader.feed(frame.mid(at, piece));
            const QList<mdb::Table> fed = reader.finish();
            QCOMPARE(fed.size(), 2);
            QCOMPARE(fed.at(0).rows, tables.at(0).rows);
        }
        // Equal texts of a column share one string.
        QByteArray twice;
        QBuffer twiceOut(&twice);
        twiceOut.open(QIODevice::WriteOnly);
        mdb::FrameWriter tw(twiceOut, 1);
        tw.rows("t", {"a"}, {mdb::ColText}, {{QVariant("HSBC")}, {QVariant("HSBC")}});
        tw.finish();
        const QList<mdb::Table> shared = mdb::readFrame(twice, {});
        QCOMPARE(shared.at(0).rows.at(0).at(0).toString().constData(), shared.at(0).rows.at(1).at(0).toString().constData());

        QVERIFY_THROWS_EXCEPTION(mdb::MdbError, mdb::readFrame(frame.left(frame.size() - 1), {}));
        QVERIFY_THROWS_EXCEPTION(mdb::MdbError, mdb::readFrame(frame + "x", {}));
        mdb::Limits tight;
        tight.maxRows = 1;
        QVERIFY_THROWS_EXCEPTION(mdb::MdbError, mdb::readFrame(frame, tight));
        // A frame that claims what it does not hold is refused: a record
        // longer than any the helper writes, a table's end counting rows
        // that never came.
        QByteArray huge = frame.left(10);
        huge += QByteArray("\xff\xff\xff\x7f", 4);
        QVERIFY_THROWS_EXCEPTION(mdb::MdbError, mdb::readFrame(huge, {}));
        QByteArray miscounted;
        QBuffer miscountedOut(&miscounted);
        miscountedOut.open(QIODevice::WriteOnly);
        mdb::FrameWriter mw(miscountedOut, 1);
        mw.rows("t", {"a"}, {mdb::ColLong}, {{QVariant(qint64(7))}});
        mw.finish();
        QCOMPARE(miscounted.at(miscounted.size() - 5), char(1)); // the end's row count
        miscounted[miscounted.size() - 5] = 2;
        QVERIFY_THROWS_EXCEPTION(mdb::MdbError, mdb::readFrame(miscounted, {}));

        // A table the helper finds damaged after sending rows: the rows are void.
        QByteArray late;
        QBuffer lateOut(&late);
        lateOut.open(QIODevice::WriteOnly);
        mdb::FrameWriter lw(lateOut, 1);
        lw.beginTable("t", {"a"}, {mdb::ColText});
        lw.text("x");
        lw.endRow();
        lw.endTable(mdb::TableDamaged, "Table t holds 2 rows; 1 of them could be read.");
        lw.finish();
        const QList<mdb::Table> damaged = mdb::readFrame(late, {});
        QCOMPARE(damaged.at(0).kind, mdb::TableDamaged);
        QVERIFY(damaged.at(0).rows.isEmpty());
        QVERIFY(damaged.at(0).refusal.contains("2 rows"));
    }

    // The helper hands its tables over on a descriptor of their own: what it
    // (or a library of its) prints on standard output or standard error
    // is never taken for them, and stands in the details when it fails.
    void frameOnItsOwnDescriptor()
    {
        QTemporaryDir dir;
        QByteArray frame;
        QBuffer out(&frame);
        out.open(QIODevice::WriteOnly);
        mdb::FrameWriter w(out, 1);
        w.rows("det", {"ID", "party"}, {mdb::ColLong, mdb::ColText}, {{QVariant(qint64(7)), QVariant("Alpha")}});
        w.finish();
        const QString framePath = writeFile(dir, "frame", frame);
        // Prints `lines` lines of bytes on standard output and a line on
        // standard error, writes the frame, then ends with `end`.
        const auto helper = [&](const char *name, int lines, const QByteArray &end) {
            const QString path = writeFile(dir, QString::fromLatin1(name),
                                           "#!/bin/sh\nfor i in $(seq " + QByteArray::number(lines)
                                               + "); do echo '0000x  58 59 5a 00'; done\necho Unrecognized format. >&2\ncat '"
                                               + QFile::encodeName(framePath) + "' >&3\n" + end + "\n");
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return path;
        };
        const QList<mdb::Table> read = mdb::readTablesWith(helper("talking", 1, "exit 0"), oldfiles::path("long.mdb"), {"det"});
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.at(0).rows, QList<QVariantList>({{QVariant(qint64(7)), QVariant("Alpha")}}));
        // However much it says, its last line (the refusal) is heard.
        for (int lines : {1, 400}) {
            try {
                mdb::readTablesWith(helper("refusing", lines, "echo " + mdb::damagedText.toUtf8() + " >&2; exit 2"),
                                    oldfiles::path("long.mdb"), {"det"});
                QFAIL("a refusal was read as tables");
            } catch (const mdb::MdbError &e) {
                QCOMPARE(int(e.kind()), int(mdb::MdbError::Kind::Damaged));
                QVERIFY(e.detail().startsWith("0000x  58 59 5a 00\n"));
                QVERIFY(e.detail().endsWith("0000x  58 59 5a 00\nUnrecognized format."));
                QVERIFY(e.detail().size() < 6000);
            }
        }
    }

    // A helper that is missing, refuses, crashes, talks nonsense or hangs is
    // an error, never an end.
    void helperFailures()
    {
        QTemporaryDir dir;
        auto script = [&](const char *name, const QByteArray &body) {
            const QString path = writeFile(dir, QString::fromLatin1(name), "#!/bin/sh\n" + body + "\n");
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return path;
        };
        for (const QString &tool : {QStringLiteral("/nonexistent/vellumo-mdbread"), QStringLiteral("/bin/false"),
                                    script("crasher", "kill -SEGV $$"), script("talker", "echo not a frame")})
            QVERIFY_THROWS_EXCEPTION(mdb::MdbError, mdb::readTablesWith(tool, oldfiles::path("long.mdb"), {"det"}));
        // The sleeper would run 100 s: a read that ends it at its time limit,
        // or when cancelled, ends long before that, even on a busy machine.
        const QString sleeper = script("sleeper", "exec sleep 100");
        QElapsedTimer t;
        t.start();
        QVERIFY_THROWS_EXCEPTION(mdb::MdbError, mdb::readTablesWith(sleeper, oldfiles::path("long.mdb"), {"det"}, {}, 500));
        QVERIFY(t.elapsed() < 50000);
        // A wait that is cancelled (a window's Cancel) ends the helper at once.
        t.restart();
        try {
            mdb::readTablesWith(sleeper, oldfiles::path("long.mdb"), {"det"}, {}, 100000,
                                [](helper::Run &run) { run.cancel(); });
            QFAIL("a cancelled read gave tables");
        } catch (const mdb::MdbError &e) {
            QCOMPARE(int(e.kind()), int(mdb::MdbError::Kind::Cancelled));
        }
        QVERIFY(t.elapsed() < 50000);
    }
};

VELLUMO_TEST(TstOldDatabaseFile)
#include "TstOldDatabaseFile.moc"
