#include "OldFiles.h"
#include "TestRegistry.h"
#include "core/Money.h"
#include "core/maintenance/OldDatabase.h"
#include "platform/mdb/JetHeader.h"
#include "platform/mdb/MdbFrame.h"

#include <QBuffer>
#include <QDataStream>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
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

} // namespace

// The older database file: the password check on its header page, the
// generated files as mdbtools reads them, and the reader over the helper.
class TstOldDatabaseFile : public QObject {
    Q_OBJECT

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

    // The generated files are real Jet 4 files: mdbtools' own programs read
    // them as written.
    void generatedFilesReadByMdbtools()
    {
        const QString longFile = oldfiles::path("long.mdb");
        QCOMPARE(oldfiles::runTool("mdb-ver", {longFile}).trimmed(), QByteArray("JET4"));
        QCOMPARE(oldfiles::runTool("mdb-tables", {"-1", longFile}).split('\n').mid(0, 4),
                 QList<QByteArray>({"details", "Settings", "det", "company"}));
        QCOMPARE(oldfiles::runTool("mdb-tables", {"-1", oldfiles::path("nodetails.mdb")}).trimmed(),
                 QByteArray("det\ncompany"));
        const QList<QByteArray> det = oldfiles::runTool("mdb-export", {longFile, "det"}).split('\n');
        QCOMPARE(det.value(0), QByteArray("ID,party,edate,cdate,amount,bank,ref,printed,chequeno"));
        QVERIFY(det.value(1).startsWith("1,\"Alpha Traders\",\"01/05/08 00:00:00\""));
        QVERIFY(det.value(1).endsWith(",1234.5000,\"HSBC\",\"Rent\",1,\"000123\""));
        QCOMPARE(QString::fromUtf8(oldfiles::runTool("mdb-export", {longFile, "company"})),
                 QStringLiteral("partyname\n\"Alpha Traders\"\n\"Beta LLC\"\n\"Zoë & Söhne\"\n"));
        const QList<QByteArray> details = oldfiles::runTool("mdb-export", {longFile, "details"}).split('\n');
        QCOMPARE(details.value(0).split(',').size(), 41);
        QCOMPARE(oldfiles::runTool("mdb-export", {oldfiles::path("short.mdb"), "details"}).split('\n').value(0).split(',').size(), 36);
        QCOMPARE(oldfiles::runTool("mdb-export", {longFile, "Settings"}).split('\n').value(0).split(',').size(), 12);
        QCOMPARE(oldfiles::runTool("mdb-export", {oldfiles::path("short.mdb"), "Settings"}).split('\n').value(0).split(',').size(), 7);
        QVERIFY(oldfiles::runTool("mdb-schema", {longFile}).contains("CREATE TABLE [det]"));
    }

    // The reader over the helper: values as the file holds them.
    void readerOnGeneratedFile()
    {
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
        QCOMPARE(cheques.at(2).at(4).value<Money>(), Money::fromThousandths(99995));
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
        std::shared_ptr<OldDatabase> old = openOldDatabase(oldfiles::path("nodetails.mdb"), "x");
        QVERIFY_THROWS_EXCEPTION(OldDbError, designNames(*old));
        QCOMPARE(oldPayees(*old).size(), 3);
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
            << changed(detData + 12, QByteArray(1, char(good.at(detData + 12) + 1))) << "2701 rows were read" << false;
        QTest::newRow("a page's row count lowered by one")
            << changed(detData + 12, QByteArray(1, char(good.at(detData + 12) - 1))) << "2699 rows were read" << false;
        QTest::newRow("a page's row count raised by 256")
            << changed(detData + 13, QByteArray(1, char(good.at(detData + 13) + 1))) << "mdb_crack_row" << false;
        QTest::newRow("det's row count raised")
            << changed(detDef + 16, QByteArray("\x8d\x0a", 2)) << "holds 2701 rows; 2700 rows were read" << false;
        QTest::newRow("a row's column count overwritten")
            << changed(detData + firstRow, QByteArray("\xff\xff", 2))
            << "Invalid page buffer detected in mdb_crack_row" << false;
        // libmdb itself falls over on a usage map of no bytes (a null read in
        // mdb_map_find_next): the helper's crash is the file's damage.
        const int usedMapRow = quint8(good.at(detDef + 55));
        QCOMPARE(qFromLittleEndian<quint16>(good.constData() + detDef + 56), quint16(1)); // the maps' page
        const QByteArray previousRow = good.mid(4096 + 14 + 2 * (usedMapRow - 1), 2);
        QTest::newRow("det's usage map emptied (the reader crashes)")
            << changed(4096 + 14 + 2 * usedMapRow, previousRow) << mdb::stoppedText << false;
    }
    void filesReadShort()
    {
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
    }

    // A few hundred random corruptions of a generated file (fixed seed), on
    // the bytes in use: each is refused as damaged (found by the helper, or
    // the helper fell over on it), or reads whole, its values possibly
    // changed: a changed byte inside a stored value is one the format cannot
    // tell from a value stored so. Nothing else: no other error, no hang.
    void randomCorruptions()
    {
        const QString source = oldfiles::path("long.mdb");
        const QByteArray good = fileBytes(source);
        const QStringList tables{"details", "Settings", "det", "company"};
        const QString tool = mdb::toolPath();
        const QList<mdb::Table> whole = mdb::readTablesWith(tool, source, tables);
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
        std::atomic<int> next = 0;
        QList<QThread *> workers;
        for (int w = 0; w < 4; ++w) {
            workers << QThread::create([&, w] {
                const QString path = dir.filePath(QStringLiteral("random%1.mdb").arg(w));
                for (int n = next++; n < files.size(); n = next++) {
                    QFile f(path);
                    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(files.at(n)) != files.at(n).size())
                        continue;
                    f.close();
                    try {
                        const QList<mdb::Table> read = mdb::readTablesWith(tool, path, tables, {}, 60000);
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
                }
            });
            workers.last()->start();
        }
        for (QThread *w : workers) {
            w->wait();
            delete w;
        }
        QList<int> counts(OutcomeCount, 0);
        for (int o : outcome)
            ++counts[o];
        qInfo("%lld random corruptions: %d refused as damaged, %d crashed the reader (reported as damaged), "
              "%d read with changed values, %d read unchanged",
              qlonglong(files.size()), counts[Refused], counts[Crashed], counts[Changed], counts[Same]);
        QVERIFY2(others.isEmpty(), qPrintable(others.join('\n')));
        QCOMPARE(counts[Other], 0);
        QVERIFY(counts[Refused] > 0);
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
        const QString sleeper = script("sleeper", "exec sleep 30");
        QElapsedTimer t;
        t.start();
        QVERIFY_THROWS_EXCEPTION(mdb::MdbError, mdb::readTablesWith(sleeper, oldfiles::path("long.mdb"), {"det"}, {}, 500));
        QVERIFY(t.elapsed() < 10000);
        // A wait that is cancelled (a window's Cancel) ends the helper at once.
        t.restart();
        try {
            mdb::readTablesWith(sleeper, oldfiles::path("long.mdb"), {"det"}, {}, 30000,
                                [](helper::Run &run) { run.cancel(); });
            QFAIL("a cancelled read gave tables");
        } catch (const mdb::MdbError &e) {
            QCOMPARE(int(e.kind()), int(mdb::MdbError::Kind::Cancelled));
        }
        QVERIFY(t.elapsed() < 10000);
    }
};

VELLUMO_TEST(TstOldDatabaseFile)
#include "TstOldDatabaseFile.moc"
