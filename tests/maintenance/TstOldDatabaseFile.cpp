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
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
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

    // A file read short is damaged as a whole: no rows of it at all, the
    // program's words, and what could not be read in the details.
    void filesReadShort_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("detail");
        const QByteArray good = fileBytes(oldfiles::path("manydet.mdb"));
        QCOMPARE(good.size() % 4096, 0);
        // det's definition follows the pages of details and Settings.
        const qsizetype detDef = 8 * 4096;
        QCOMPARE(good.at(detDef), char(0x02));
        QByteArray badDef = good;
        badDef.replace(detDef, 4096, QByteArray(4096, char(0)));
        QTest::newRow("cut inside det") << good.left(good.size() * 3 / 5) << "2000 rows";
        QTest::newRow("cut inside a page of det") << good.left(20 * 4096 + 1000) << "2000 rows";
        QTest::newRow("det's definition blanked") << badDef << "definition of table det";
    }
    void filesReadShort()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, detail);
        QTemporaryDir dir;
        std::shared_ptr<OldDatabase> old = openOldDatabase(writeFile(dir, "cut.mdb", bytes), "");
        QCOMPARE(designNames(*old).size(), 2); // the pages before the cut read whole
        try {
            chequesOf(*old, "HSBC");
            QFAIL("a det read short was taken as whole");
        } catch (const OldDbError &e) {
            QCOMPARE(int(e.kind()), int(OldDbError::Kind::Damaged));
            QCOMPARE(e.message(), QString("The older database is damaged and cannot be copied."));
            QVERIFY2(e.detail().contains(detail), qPrintable(e.detail()));
        }
        // The whole file reads all of it.
        std::shared_ptr<OldDatabase> whole = openOldDatabase(oldfiles::path("manydet.mdb"), "");
        QCOMPARE(chequesOf(*whole, "HSBC").size(), 2000);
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
