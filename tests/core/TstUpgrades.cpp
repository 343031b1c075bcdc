/*
 * Checks the steps that bring an older database file up to the current layout. A fixture is built
 * with some schema parts left out, then either passed to the upgrades as a connection or closed
 * and made the program's own file, which they reach through the shared gCon. The tests weigh the
 * result returned, the messages the DialogAnswerer collected and the state of the file against
 * each other. The answerer is created before the first check runs, as the message counts start
 * from there.
 */
#include "DialogAnswerer.h"
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/SharedState.h"
#include "core/MainMod.h"
#include "core/Upgrades.h"

#include <map>

#include <QTest>

using upgrades::Result;

Q_DECLARE_METATYPE(upgrades::Result)

class TstUpgrades : public QObject {
    Q_OBJECT

    static QStringList column(db::Connection &c, const char *sql)
    {
        QStringList out;
        auto st = c.query(QString::fromLatin1(sql));
        while (st.next())
            out << st.text(0);
        return out;
    }

private Q_SLOTS:
    // The tests point shared program state, gCon among it, at their own file. The reset stands
    // here and not at the end of each test because Qt Test runs cleanup() after every data row
    // too, even one that stopped at a failed check.
    void cleanup() { FixtureDb::resetShared(); }

    // An older file lacking one part: the probe sees it, the check adds it,
    // says so once, and the next check finds nothing to do.
    void eachUpgradeOnAFileLackingIt_data()
    {
        QTest::addColumn<uint>("part");
        QTest::newRow("status") << uint(schema::StatusColumn);
        QTest::newRow("sec") << uint(schema::SecColumn);
        QTest::newRow("symbol") << uint(schema::SymbolColumns);
        QTest::newRow("voucher detail") << uint(schema::VoucherDetailTables);
        QTest::newRow("ar") << uint(schema::ArColumns);
    }
    void eachUpgradeOnAFileLackingIt()
    {
        QFETCH(uint, part);
        // Clearing one bit of the mask gives a file that has the other four parts, so a failure
        // points at a single upgrade.
        FixtureDb fx(schema::AllParts & ~part);
        const qint64 acc = fx.addAccount(fx.firstCompany(), "HBL", "Habib", "1");
        // Three cheques for the three cases of the status fill: an amount in amt, an amount in
        // amtRec alone, and zero in both.
        fx.addCheque({.acc = acc, .cno = 1, .amt = 10});
        fx.addCheque({.acc = acc, .cno = 2, .amtRec = 25});
        fx.addCheque({.acc = acc, .cno = 3, .amt = 0, .amtRec = 0});
        fx.closeCon();
        fx.useAsProgram();

        using Probe = bool (*)(db::Connection &);
        using Check = Result (*)(db::Connection &);
        const std::map<uint, std::pair<Probe, Check>> fns = {
            {schema::StatusColumn, {upgrades::probeStatus, upgrades::checkStatus}},
            {schema::SecColumn, {upgrades::probeSec, upgrades::checkSec}},
            {schema::SymbolColumns, {upgrades::probeSymbol, upgrades::checkSymbol}},
            {schema::VoucherDetailTables, {upgrades::probeVoucherDetail, upgrades::checkVoucherDetail}},
            {schema::ArColumns, {upgrades::probeAr, upgrades::checkAr}},
        };
        // at() throws for a part without an entry, so a new row in the data table needs its pair
        // of functions in the map as well.
        const auto [probe, check] = fns.at(part);

        DialogAnswerer answers;
        QVERIFY(OpenCon());
        // Only the probe of the part left out may answer false. This shows that the probes do not
        // depend on each other's columns or tables.
        for (const auto &[other, f] : fns)
            QCOMPARE(f.first(gCon), other != part);
        QCOMPARE(check(gCon), Result::Updated);
        QCOMPARE(answers.texts(), QStringList{"Database Updated"});
        QCOMPARE(answers.messages[0].icon, dialogs::Icon::None);
        QVERIFY(probe(gCon));
        // The second check must find its own work through the probe and stay silent: the message
        // count is still 1 after it.
        QCOMPARE(check(gCon), Result::NotNeeded);
        QCOMPARE(answers.messages.size(), 1);

        // The upgraded file has every column of the current layout (the order
        // where several parts were missing: oldestFileTakesEveryUpgradeInOrder).
        FixtureDb current;
        // SQLite puts an added column last, so an upgraded table can hold the same columns in
        // another order than a new one. Both lists are sorted without regard to case and lowered
        // before they are compared.
        auto sorted = [](QStringList l) { l.sort(Qt::CaseInsensitive); return l.join(' ').toLower(); };
        for (const char *t : {"tblChequeDet", "tblBankSettings", "tblPVDet", "tblRVDet"})
            QCOMPARE(sorted(gCon.columns(t)), sorted(current.con().columns(t)));

        // The received cheque (amtRec 25) becomes Issued. The one with amt 10 becomes Printed, and
        // so does the one with both amounts zero.
        if (part == schema::StatusColumn)
            QCOMPARE(column(gCon, "SELECT status FROM tblChequeDet ORDER BY CAutokey"),
                     (QStringList{"Printed", "Issued", "Printed"}));
        // Rows that were there before the column must read 0, not an empty value.
        if (part == schema::SecColumn)
            QCOMPARE(column(gCon, "SELECT sec FROM tblChequeDet ORDER BY CAutokey"),
                     (QStringList{"0", "0", "0"}));
    }

    void oldestFileTakesEveryUpgradeInOrder()
    {
        FixtureDb fx(schema::NoParts);
        fx.closeCon();
        fx.useAsProgram();
        DialogAnswerer answers;
        QCOMPARE(upgrades::checkStatus(), Result::Updated); // the login's probe opens the connection
        upgrades::runSplashChecks();
        // One message comes from checkStatus() and four from runSplashChecks(), one for each
        // remaining part. The voucher detail part makes two tables but reports once.
        QCOMPARE(answers.texts(), QStringList(5, "Database Updated"));
        FixtureDb current;
        // Unlike the single upgrades, the columns are compared unsorted here, so changing the
        // order in which the upgrades run can fail this test.
        for (const char *t : {"tblChequeDet", "tblBankSettings", "tblPVDet", "tblRVDet"})
            QCOMPARE(gCon.columns(t).join(' ').toLower(), current.con().columns(t).join(' ').toLower());
        upgrades::runSplashChecks(); // nothing is left to do: no message
        QCOMPARE(answers.messages.size(), 5);
    }

    // One of the two voucher detail tables is there already: the other is made.
    void halfMadeVoucherDetail()
    {
        FixtureDb fx(schema::AllParts & ~schema::VoucherDetailTables);
        fx.con().execute(schema::createStatement(*schema::findTable("tblRVDet")));
        fx.con().exec("INSERT INTO tblRVDet (rvauto, billno) VALUES (7, 'B1')");
        DialogAnswerer answers;
        // One table of the pair is not enough for the probe: it answers false until both are
        // there.
        QVERIFY(!upgrades::probeVoucherDetail(fx.con()));
        QCOMPARE(upgrades::checkVoucherDetail(fx.con()), Result::Updated);
        QCOMPARE(answers.texts(), QStringList{"Database Updated"});
        QVERIFY(fx.con().tableExists("tblPVDet"));
        // The row written before the upgrade must survive, which shows that the table already
        // there is kept and not made anew.
        QCOMPARE(fx.con().scalar("SELECT billno FROM tblRVDet WHERE rvauto = 7").toString(), QString("B1"));
    }

    // The follow-up fails after the column was added: the whole upgrade goes
    // back, the file is as it was, and the message says it failed.
    void failedFollowUpLeavesTheFileAsItWas()
    {
        FixtureDb fx(schema::AllParts & ~schema::StatusColumn);
        const qint64 acc = fx.addAccount(fx.firstCompany(), "HBL", "Habib", "1");
        // The cheque is needed for the failure: an SQLite trigger fires per updated row, so on an
        // empty table the status fill would touch nothing and succeed.
        fx.addCheque({.acc = acc, .cno = 1, .amt = 10});
        // The trigger stops updates of rows but not the adding of a column, so the upgrade gets
        // past its first step and breaks in the second.
        fx.con().execute("CREATE TRIGGER guard BEFORE UPDATE ON tblChequeDet "
                         "BEGIN SELECT RAISE(ABORT, 'cheques are locked'); END");
        fx.closeCon();
        // Read after the connection is closed, so that the bytes are those of the finished file.
        // The second reading below follows a close for the same reason.
        const QByteArray before = FixtureDb::bytes(fx.dbPath());
        fx.useAsProgram();

        DialogAnswerer answers;
        QVERIFY(OpenCon());
        QCOMPARE(upgrades::checkStatus(), Result::Failed);
        QCOMPARE(answers.messages.size(), 1);
        const QString text = answers.messages[0].text;
        QVERIFY2(text.startsWith("Database Update Failed\r\n"), qPrintable(text));
        // The cause given by the database goes into the detail, apart from the text that says the
        // update failed.
        QVERIFY2(answers.messages[0].detail.contains("cheques are locked"), qPrintable(answers.messages[0].detail));
        QVERIFY(!text.contains("Database Updated"));
        // An open transaction left behind would still hold the half-done work, and later
        // statements on gCon would join it.
        QVERIFY(!gCon.inTransaction());
        QVERIFY(!upgrades::probeStatus());
        gCon.close();
        QCOMPARE(FixtureDb::bytes(fx.dbPath()), before);
    }

    void readOnlyFileIsNotUpdated()
    {
        FixtureDb fx(schema::AllParts & ~schema::SecColumn);
        fx.closeCon();
        const QByteArray before = FixtureDb::bytes(fx.dbPath());
        // gCon is opened by hand because this test needs the read-only mode. checkSec() without an
        // argument then works on this connection.
        gCon.open(fx.dbPath(), databasePassword(), db::Connection::Mode::ReadOnly);
        DialogAnswerer answers;
        QCOMPARE(upgrades::checkSec(), Result::Failed);
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY(answers.messages[0].text.startsWith("Database Update Failed\r\n"));
        // Reading still works on such a file, so the probe can tell that the column is missing.
        QVERIFY(!upgrades::probeSec());
        gCon.close();
        QCOMPARE(FixtureDb::bytes(fx.dbPath()), before);
    }

    void currentFileNeedsNothing()
    {
        FixtureDb fx;
        DialogAnswerer answers;
        QCOMPARE(upgrades::checkStatus(fx.con()), Result::NotNeeded);
        upgrades::runSplashChecks(fx.con());
        // Called by themselves on a current file, the upgrades change nothing and say nothing.
        QVERIFY(!AddStatusColumn(fx.con()));
        QVERIFY(!AddSecColumn(fx.con()));
        QVERIFY(!CreateVoucherDetailTables(fx.con()));
        // Covers the checks, the splash run and the three direct calls together, as one answerer
        // was alive for them all.
        QVERIFY(answers.messages.isEmpty());
    }
};

VELLUMO_TEST(TstUpgrades)
#include "TstUpgrades.moc"
