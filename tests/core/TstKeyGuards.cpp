#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/Schema.h"
#include "core/SharedState.h"
#include "core/batch/BatchStore.h"
#include "core/designs/DesignStore.h"
#include "core/entry/ChequeSave.h"
#include "core/maintenance/UpgradeCopy.h"
#include "platform/mdb/MdbFrame.h"
#include "core/printing/PrintRecord.h"
#include "core/register/ChequeDialogs.h"
#include "core/settingsdlg/AccountSettings.h"
#include "core/vouchers/VoucherStore.h"
#include "platform/settings/Settings.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <sqlcipher/sqlite3.h>

namespace {

// What a writer said when it was handed a key the database lacks.
struct Refusal {
    bool stored = false; // the writer reported success
    QString text;        // the text it gives the user
};

Refusal fromError(const db::DbError &e) { return {false, schema::keyGuardRefusal(e).value_or(e.message())}; }

} // namespace

// Every store of a cheque (with its sums), a design or an account's settings
// refuses an account or a company that the database does not hold, as a
// stale screen after a restore would hand it: nothing is stored, and the
// account that later gets the same key starts empty.
class TstKeyGuards : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureDb> m_db;
    std::unique_ptr<QTemporaryDir> m_store;
    qint64 m_acc = 0;
    qint64 m_cheque = 0; // a cheque of m_acc

    db::Connection &con() { return m_db->con(); }
    qint64 count(const QString &sql, qint64 key) { return con().scalar(sql, key).toLongLong(); }
    // Every row that names the account, in any table that holds account keys.
    qint64 rowsOf(qint64 acc)
    {
        qint64 n = 0;
        for (const char *table : {"tblChequeDet", "tblChequeSums", "tblChequeAccountSums", "tblChequeYearSums",
                                  "tblBankDetails", "tblBankSettings"})
            n += count(QStringLiteral("SELECT count(*) FROM %1 WHERE AccAutokey = ?").arg(QLatin1String(table)), acc);
        return n;
    }

    // How many of the key guards the file holds.
    static int guards(db::Connection &c)
    {
        int n = 0;
        for (const QString &name : schema::keyGuardNames())
            n += c.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name = ?", name).toInt();
        return n;
    }

    // Hands the writer named `writer` the account `acc` and the company `comp`.
    Refusal write(const QString &writer, qint64 acc, qint64 comp)
    {
        const QDate day(2024, 3, 5);
        try {
            if (writer == "entry save") {
                entry::ChequeEntry e;
                e.accAutokey = acc;
                e.accBank = "GONE-1";
                e.compAutokey = comp;
                e.payee = "ZZ After Backup";
                e.chequeDate = e.today = day;
                e.amount = "100";
                e.fractionBase = "100";
                entry::savePreparedCheque(con(), e);
            } else if (writer == "print record") {
                printing::PrintedRow r;
                r.accAutokey = acc;
                r.compAutokey = comp;
                r.party = "ZZ After Backup";
                r.odate = r.cdate = day;
                r.amt = Money::fromWhole(100);
                printing::addPrintedRow(con(), r);
            } else if (writer == "batch add") {
                batch::Row row;
                row.payee = "ZZ After Backup";
                row.entryDate = row.chequeDate = "05-03-2024";
                row.chequeNo = "000007";
                row.amount = "100.00";
                batch::addRegisterRows(con(), {row, row}, {acc, "GONE-1", comp, m_db->firstUser(), 2});
            } else if (writer == "cheque with voucher") {
                vouchers::ChequeDraft c;
                c.accAutokey = acc;
                c.company = comp;
                c.party = "ZZ After Backup";
                c.odate = c.cdate = day;
                c.amount = Money::fromWhole(100);
                vouchers::VoucherDraft v;
                v.company = comp;
                v.numberText = "1";
                v.amount = c.amount;
                v.party = c.party;
                v.cdate = v.vdate = day;
                const vouchers::SaveOutcome out = vouchers::saveChequeWithVoucher(con(), c, v);
                return {out.ok(), out.message};
            } else if (writer.startsWith("register")) {
                reg::Writer w{con(), comp, m_db->firstUser(), day};
                const reg::DialogEntry e{"GONE-1", day, "ZZ After Backup", "000007", "", "100", "Issued"};
                if (writer == "register issued")
                    w.addIssued(e, acc, Money::fromWhole(100));
                else if (writer == "register received")
                    w.addReceived(e, acc, Money::fromWhole(100));
                else
                    return {w.updateIssued(m_cheque, e, acc, Money::fromWhole(100)), {}};
            } else if (writer == "upgrade copy") {
                const QDateTime older(QDate(2008, 1, 1), QTime(), Qt::UTC);
                const QVariantList det{qint64(1), QStringLiteral("ZZ After Backup"), older, older.addDays(5),
                                       QVariant::fromValue(mdb::Currency{1'000'000}), QStringLiteral("HSBC"),
                                       QStringLiteral("ref 1"), false, QStringLiteral("000007")};
                maintenance::OldCheques cheques;
                cheques.table = QStringLiteral("det");
                cheques << det << det;
                cheques.rowNumbers = {1, 2};
                maintenance::copyCheques(con(), cheques, {acc, "GONE-1", comp, m_db->firstUser()});
            } else if (writer == "design") {
                designs::storeDesign(con(), acc, designs::DesignLayout());
            } else if (writer == "settings") {
                settingsdlg::DialogState s;
                s.account = acc;
                s.hasRow = true;
                s.line2 = true;
                const auto failure = settingsdlg::save(s, con(), m_db->folder());
                return {!failure, failure ? failure->text : QString()};
            } else if (writer == "cheque picture") {
                const QString file = m_store->filePath("leaf.png");
                QFile f(file);
                if (!f.open(QIODevice::WriteOnly) || f.write("PNG") != 3)
                    return {false, "the picture file was not made"};
                f.close();
                db::Connection img;
                img.open(m_db->imagePath(), QString());
                const auto failure = settingsdlg::pickPicture(con(), img, acc, file);
                const qint64 pictures =
                    img.scalar("SELECT count(*) FROM tblimg WHERE bankautokey = ?", acc).toLongLong();
                if (!failure && pictures == 0)
                    return {false, "reported stored, yet no picture"};
                return {pictures > 0, failure ? failure->text : QString()};
            } else {
                return {false, "no such writer: " + writer};
            }
        } catch (const db::DbError &e) {
            return fromError(e);
        }
        return {true, {}};
    }

private Q_SLOTS:
    void init()
    {
        m_store = std::make_unique<QTemporaryDir>();
        settings::setStoreFolder(m_store->path());
        m_db = std::make_unique<FixtureDb>();
        m_acc = m_db->addAccount(m_db->firstCompany(), "NBD", "National", "1");
        ChequeRow row;
        row.acc = m_acc;
        row.amt = 40;
        m_cheque = m_db->addCheque(row);
    }
    void cleanup() { m_db.reset(); }

    void refusesMissingKeys_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("missingCompany"); // else the account is missing
        for (const char *writer : {"entry save", "print record", "batch add", "cheque with voucher",
                                   "register issued", "register received", "register moves a row", "upgrade copy",
                                   "design", "settings", "cheque picture"})
            QTest::newRow(writer) << QString(writer) << false;
        for (const char *writer : {"entry save", "print record", "batch add", "cheque with voucher",
                                   "register issued", "upgrade copy"})
            QTest::newRow(qPrintable(QStringLiteral("%1, company gone").arg(writer))) << QString(writer) << true;
    }
    void refusesMissingKeys()
    {
        QFETCH(QString, writer);
        QFETCH(bool, missingCompany);
        // The keys the database hands out next: what a restored file gives
        // the account (or company) added after the restore.
        const qint64 nextAcc = m_acc + 1;
        const qint64 nextComp = m_db->firstCompany() + 1;
        const qint64 rows = count("SELECT count(*) FROM tblChequeDet WHERE CAutokey > ?", 0);
        const qint64 vouchers = count("SELECT count(*) FROM tblPV WHERE pvAutokey > ?", 0);

        const Refusal r = missingCompany ? write(writer, m_acc, nextComp) : write(writer, nextAcc, m_db->firstCompany());
        QVERIFY2(!r.stored, "stored for a key the database lacks");
        QCOMPARE(r.text, missingCompany ? schema::missingCompanyText : schema::missingAccountText);

        // Nothing half-written: no row, sum, voucher, design or setting.
        QCOMPARE(count("SELECT count(*) FROM tblChequeDet WHERE CAutokey > ?", 0), rows);
        QCOMPARE(count("SELECT count(*) FROM tblPV WHERE pvAutokey > ?", 0), vouchers);
        QCOMPARE(count("SELECT count(*) FROM tblChequeDet WHERE CAutokey = ? AND AccAutokey = " + QString::number(m_acc),
                       m_cheque),
                 1);
        QCOMPARE(settings::read("line2", QString::number(nextAcc)), QString("0")); // its default, not the ticked 1
        // The next account of the same key finds nothing of the refused one.
        const qint64 later = m_db->addAccount(m_db->firstCompany(), "CCC", "Credit", "2");
        QCOMPARE(later, nextAcc);
        QCOMPARE(rowsOf(later), 0);
        // With the account there, the same writer stores for it.
        if (!missingCompany) {
            const Refusal ok = write(writer, later, m_db->firstCompany());
            QVERIFY2(ok.stored, qPrintable(ok.text));
        }
    }

    // A file made before the guards gets them when the program opens it, and
    // one whose guards abort (an older form) gets them made anew; either way
    // they refuse as they should, and a file whose guards are current is left
    // as it is on the next open.
    void olderFileGetsGuardsOnOpen_data()
    {
        QTest::addColumn<bool>("aborting"); // else the file has no guards
        QTest::newRow("no guards") << false;
        QTest::newRow("guards that abort") << true;
    }
    void olderFileGetsGuardsOnOpen()
    {
        QFETCH(bool, aborting);
        for (const QString &name : schema::keyGuardNames()) {
            const QString sql =
                con().scalar("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?", name).toString();
            QVERIFY2(sql.contains("RAISE(FAIL, "), qPrintable(sql));
            con().execute("DROP TRIGGER " + name);
            if (aborting)
                con().execute(QString(sql).replace("RAISE(FAIL, ", "RAISE(ABORT, "));
        }
        m_db->useAsProgram();
        QVERIFY(OpenCon());
        QCOMPARE(guards(gCon), schema::keyGuardNames().size());
        QCOMPARE(gCon.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND sql LIKE ?",
                             QStringLiteral("%RAISE(ABORT%"))
                     .toInt(),
                 0);
        entry::ChequeEntry e;
        e.accAutokey = m_acc + 1;
        e.accBank = "GONE-1";
        e.compAutokey = m_db->firstCompany();
        e.payee = "ZZ After Backup";
        e.chequeDate = e.today = QDate(2024, 3, 5);
        try {
            entry::savePreparedCheque(gCon, e);
            QFAIL("a cheque of a missing account was stored");
        } catch (const db::DbError &err) {
            QCOMPARE(schema::keyGuardRefusal(err).value_or(err.message()), schema::missingAccountText);
        }
        QCOMPARE(rowsOf(m_acc + 1), 0);
        // The template row of settings (account 0) and cheques of a known
        // account still store.
        gCon.exec("UPDATE tblBankSettings SET AccAutokey = 0 WHERE BSAutokey = 1");
        e.accAutokey = m_acc;
        QVERIFY(entry::savePreparedCheque(gCon, e) > 0);
        // Opened again, the file's guards are current: nothing is made anew.
        const qint64 schemaVersion = gCon.scalar("PRAGMA schema_version").toLongLong();
        gCon.close();
        QVERIFY(OpenCon());
        QCOMPARE(gCon.scalar("PRAGMA schema_version").toLongLong(), schemaVersion);
    }

    // The steps of an open are tried each on its own, the guards first: a
    // file whose register index cannot be made (a table holds its name, as
    // a full disk would refuse it) still gets its guards and its sums, and
    // the index is made at the next open that can make it.
    void guardsMadeWhenAnIndexCannotBe()
    {
        for (const QString &name : schema::keyGuardNames())
            con().execute("DROP TRIGGER " + name);
        con().execute("DROP TABLE tblChequeYearSums");
        con().execute("DROP INDEX ixChequeDetCdate");
        con().execute("CREATE TABLE ixChequeDetCdate (x)");
        const auto hasIndex = [] {
            return gCon.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'ixChequeDetCdate'")
                       .toInt()
                == 1;
        };
        m_db->useAsProgram();
        QVERIFY(OpenCon());
        QVERIFY(!hasIndex());
        QCOMPARE(guards(gCon), schema::keyGuardNames().size());
        QVERIFY(gCon.tableExists("tblChequeYearSums"));
        QCOMPARE(gCon.scalar("SELECT sum(amt) FROM tblChequeYearSums").toLongLong(), 40'000);

        gCon.execute("DROP TABLE ixChequeDetCdate");
        gCon.close();
        QVERIFY(OpenCon());
        QVERIFY(hasIndex());
    }

    // No writer of the guarded tables pays for the guards with a statement
    // journal: SQLite keeps one for each statement that may abort (a trigger's
    // RAISE(ABORT), a constraint that aborts), which under SQLCipher made a
    // bulk copy several times slower. Every statement a writer runs on these
    // tables, triggers included, is looked at in SQLite's own listing of its
    // program.
    void writersKeepNoStatementJournal_data()
    {
        QTest::addColumn<QString>("writer");
        for (const char *writer : {"entry save", "print record", "batch add", "cheque with voucher",
                                   "register issued", "register received", "register moves a row", "upgrade copy",
                                   "design", "settings"})
            QTest::newRow(writer) << QString(writer);
    }
    void writersKeepNoStatementJournal()
    {
        QFETCH(QString, writer);
        QSet<QString> statements;
        const auto collect = [](unsigned, void *context, void *statement, void *) -> int {
            const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
            static const QRegularExpression writes(
                QStringLiteral("^\\s*(INSERT|UPDATE)\\b.*\\b(tblChequeDet|tblBankDetails|tblBankSettings)\\b"),
                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
            if (writes.match(sql).hasMatch())
                static_cast<QSet<QString> *>(context)->insert(sql);
            return 0;
        };
        sqlite3_trace_v2(con().handle(), SQLITE_TRACE_STMT, collect, &statements);
        const Refusal r = write(writer, m_acc, m_db->firstCompany());
        sqlite3_trace_v2(con().handle(), 0, nullptr, nullptr);
        QVERIFY2(r.stored, qPrintable(r.text));
        QVERIFY2(!statements.isEmpty(), "no statement of the writer wrote a guarded table");
        for (const QString &sql : std::as_const(statements)) {
            // OP_Halt and OP_HaltIfNull with P2 = 2 (OE_Abort): an abort, for
            // which SQLite keeps the statement journal.
            db::Statement program = con().query("EXPLAIN " + sql);
            while (program.next()) {
                const QString op = program.text(1);
                if ((op == "Halt" || op == "HaltIfNull") && program.value(2).toInt() != 0
                    && program.value(3).toInt() == 2)
                    QFAIL(qPrintable(QStringLiteral("may abort (%1 %2), so it keeps a statement journal: %3")
                                         .arg(op, program.text(5), sql)));
            }
        }
    }
};

VELLUMO_TEST(TstKeyGuards)
#include "TstKeyGuards.moc"
