// The key a new bank account or company gets, in a database whose rows name
// accounts and companies that are gone (a file of an earlier version, or a
// backup restored from one).
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/Schema.h"
#include "core/masters/Accounts.h"
#include "core/masters/Companies.h"

#include <QTest>
#include <memory>

using namespace masters;

class TstNewKeys : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureDb> m_db;
    qint64 m_acc = 0; // the one account, key 1: the key sequence of accounts stands at 1

    db::Connection &con() { return m_db->con(); }
    qint64 count(const QString &sql) { return con().scalar(sql).toLongLong(); }
    qint64 count(const QString &sql, qint64 key) { return con().scalar(sql, key).toLongLong(); }

    AccountEntry account(const QString &code, const QString &accNo)
    {
        AccountEntry e;
        e.companyName = QStringLiteral("Default Company");
        e.bankCode = code;
        e.bank = QStringLiteral("Second Bank");
        e.accNo = accNo;
        return e;
    }
    Company company(const QString &name)
    {
        Company c;
        c.name = name;
        c.active = true;
        return c;
    }

    // Runs `plant` on the file as an earlier version held it (no key guards,
    // nor the sums' account indexes), then what opening it runs.
    template <class Plant>
    void earlierVersion(Plant plant)
    {
        QStringList dropped;
        auto st = con().query(QStringLiteral("SELECT type, name FROM sqlite_master WHERE (type = 'trigger' AND "
                                             "name LIKE 'tr%Keys%') OR (type = 'index' AND name LIKE 'ixCheque%SumsAcc')"));
        while (st.next())
            dropped << QStringLiteral("DROP %1 %2").arg(st.text(0).toUpper(), st.text(1));
        QCOMPARE(dropped.size(), 9);
        for (const QString &sql : dropped)
            con().execute(sql);
        plant();
        schema::createIndexes(con());
        schema::createChequeSums(con());
        schema::createKeyGuards(con());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'ixCheque%SumsAcc'")), 3);
    }

    // Rows that name account 2 or company 2, by table.
    QList<qint64> orphans()
    {
        QList<qint64> n;
        for (const char *t : {"tblChequeDet", "tblChequeSums", "tblChequeAccountSums", "tblChequeYearSums",
                              "tblBankDetails", "tblBankSettings"})
            n << count(QStringLiteral("SELECT count(*) FROM %1 WHERE AccAutokey = 2").arg(QLatin1String(t)));
        for (const char *t : {"tblLogin", "tblPartyName", "tblbatchmain"})
            n << count(QStringLiteral("SELECT count(*) FROM %1 WHERE compAutokey = 2").arg(QLatin1String(t)));
        return n;
    }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<FixtureDb>();
        m_acc = m_db->addAccount(m_db->firstCompany(), QStringLiteral("AAA"), QStringLiteral("First Bank"),
                                 QStringLiteral("111"));
        QCOMPARE(m_acc, qint64(1));
        QCOMPARE(m_db->firstCompany(), qint64(1));
    }
    void cleanup() { m_db.reset(); }

    // Every table whose rows name an account or a company: a row there for
    // key 7, which no account or company has, keeps key 7 from the next one
    // (above the key sequence at 1), and stays. A stray text or a REAL among
    // the keys changes nothing. Without such rows the keys follow on.
    void keyAboveEveryNamedKey_data()
    {
        QTest::addColumn<bool>("forAccount");
        QTest::addColumn<bool>("image"); // the row is in the image database
        QTest::addColumn<QString>("plant"); // one row naming key 7
        QTest::addColumn<QString>("where"); // finds the planted row again
        QTest::addColumn<qint64>("key");    // of the next account or company
        const auto row = [](const char *name, bool acc, bool img, const QString &plant, const QString &where) {
            QTest::newRow(name) << acc << img << plant << where << qint64(8);
        };
        QTest::newRow("account: no other rows") << true << false << QString() << QString() << qint64(2);
        QTest::newRow("company: no other rows") << false << false << QString() << QString() << qint64(2);
        row("account: cheque", true, false, "INSERT INTO tblChequeDet (AccAutokey, compAutokey) VALUES (7, 1)",
            "tblChequeDet WHERE AccAutokey = 7");
        row("account: cheque, a text key beside it", true, false,
            "INSERT INTO tblChequeDet (AccAutokey, compAutokey) VALUES (7, 1), ('seven', 1)",
            "tblChequeDet WHERE AccAutokey = 7");
        row("account: cheque, a REAL key", true, false,
            "INSERT INTO tblChequeDet (AccAutokey, compAutokey) VALUES (7.5, 1)", "tblChequeDet WHERE AccAutokey = 7.5");
        for (const char *t : {"tblChequeSums", "tblChequeAccountSums", "tblChequeYearSums"})
            row(qPrintable(QStringLiteral("account: %1").arg(QLatin1String(t))), true, false,
                QStringLiteral("INSERT INTO %1 (compAutokey, userAutokey, AccAutokey, amt, amtRec, n) "
                               "VALUES (1, 1, 7, 5000, 0, 1)").arg(QLatin1String(t)),
                QStringLiteral("%1 WHERE AccAutokey = 7").arg(QLatin1String(t)));
        row("account: design", true, false, "INSERT INTO tblBankDetails (AccAutokey) VALUES (7)",
            "tblBankDetails WHERE AccAutokey = 7");
        row("account: settings", true, false, "INSERT INTO tblBankSettings (AccAutokey, fontName) VALUES (7, 'Courier')",
            "tblBankSettings WHERE AccAutokey = 7");
        row("account: cheque picture", true, true, "INSERT INTO tblimg (bankautokey, imgData) VALUES (7, X'FFD8')",
            "tblimg WHERE bankautokey = 7");

        row("company: account", false, false, "INSERT INTO tblAccount (compAutokey, AccBank) VALUES (7, 'ZZZ-7')",
            "tblAccount WHERE compAutokey = 7");
        row("company: user", false, false, "INSERT INTO tblLogin (compAutokey, username1) VALUES (7, 'CLERK')",
            "tblLogin WHERE compAutokey = 7");
        row("company: payee", false, false, "INSERT INTO tblPartyName (compAutokey, partyname) VALUES (7, 'ZZ')",
            "tblPartyName WHERE compAutokey = 7");
        row("company: cheque", false, false, "INSERT INTO tblChequeDet (AccAutokey, compAutokey) VALUES (1, 7)",
            "tblChequeDet WHERE compAutokey = 7");
        for (const char *t : {"tblChequeSums", "tblChequeAccountSums", "tblChequeYearSums"})
            row(qPrintable(QStringLiteral("company: %1").arg(QLatin1String(t))), false, false,
                QStringLiteral("INSERT INTO %1 (compAutokey, userAutokey, AccAutokey, amt, amtRec, n) "
                               "VALUES (7, 1, 1, 5000, 0, 1)").arg(QLatin1String(t)),
                QStringLiteral("%1 WHERE compAutokey = 7").arg(QLatin1String(t)));
        row("company: batch", false, false, "INSERT INTO tblbatchmain (compautokey, batchname) VALUES (7, 'RENT')",
            "tblbatchmain WHERE compautokey = 7");
        row("company: payment voucher", false, false, "INSERT INTO tblPV (pvno, compautokey) VALUES (1, 7)",
            "tblPV WHERE compautokey = 7");
        row("company: receipt voucher", false, false, "INSERT INTO tblRV (rvno, compautokey) VALUES (1, 7)",
            "tblRV WHERE compautokey = 7");
    }
    void keyAboveEveryNamedKey()
    {
        QFETCH(bool, forAccount);
        QFETCH(bool, image);
        QFETCH(QString, plant);
        QFETCH(QString, where);
        QFETCH(qint64, key);
        db::Connection img;
        img.open(m_db->imagePath(), QString());
        db::Connection &holder = image ? img : con();
        earlierVersion([&] {
            if (!plant.isEmpty())
                holder.execute(plant);
        });
        const auto planted = [&] {
            return where.isEmpty() ? 0 : holder.scalar(QStringLiteral("SELECT count(*) FROM ") + where).toLongLong();
        };
        QCOMPARE(planted(), where.isEmpty() ? 0 : 1);

        if (forAccount) {
            const SaveOutcome added = saveAccount(con(), 0, account(QStringLiteral("bbb"), QStringLiteral("222")), 1,
                                                  QDateTime::currentDateTime(), &img);
            QCOMPARE(added.result, SaveResult::Saved);
            QCOMPARE(added.key, key);
            QCOMPARE(saveAccount(con(), 0, account(QStringLiteral("ccc"), QStringLiteral("333")), 1,
                                 QDateTime::currentDateTime(), &img).key,
                     key + 1);
        } else {
            const SaveOutcome added = saveCompany(con(), company(QStringLiteral("New Company")));
            QCOMPARE(added.result, SaveResult::Saved);
            QCOMPARE(added.key, key);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tblLogin WHERE compAutokey = ?"), added.key), 1);
            QCOMPARE(saveCompany(con(), company(QStringLiteral("Third Company"))).key, key + 1);
        }
        QCOMPARE(planted(), where.isEmpty() ? 0 : 1);
    }

    // The file of a report: cheques, kept sums, a design and settings (font
    // Courier) for account 2, users, payees and batches for company 2, with
    // neither there and both key sequences at 1. Opening it loses nothing;
    // the account and the company added after it start empty.
    void newAccountAndCompanyStartEmpty()
    {
        QList<qint64> planted;
        earlierVersion([&] {
            con().exec(QStringLiteral("INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, amt, "
                                      "bank, amtRec, cno, userAutokey, spare, status, sec) VALUES "
                                      "(2, 2, 'ZZ Orphan Payee', '2024-01-10', '2024-01-10', 4321.5, 'BBB-222', 0, "
                                      "100001, ?, 0, 'Printed', '0')"),
                       m_db->firstUser());
            // Sums of earlier cheques that are no longer in the register.
            con().execute(QStringLiteral(
                "INSERT INTO tblChequeSums (compAutokey, userAutokey, AccAutokey, party, month, amt, amtRec, n) "
                "VALUES (2, 1, 2, 'ZZ Orphan Payee', '2023-12', 1000000, 0, 1);"
                "INSERT INTO tblChequeAccountSums (compAutokey, userAutokey, AccAutokey, month, amt, amtRec, n) "
                "VALUES (2, 1, 2, '2023-12', 1000000, 0, 1);"
                "INSERT INTO tblChequeYearSums (compAutokey, userAutokey, AccAutokey, year, amt, amtRec, n) "
                "VALUES (2, 1, 2, '2023', 1000000, 0, 1);"
                "INSERT INTO tblBankDetails (AccAutokey, chqWidth) VALUES (2, 9000);"
                "INSERT INTO tblBankSettings (AccAutokey, fontName) VALUES (2, 'Courier');"
                "INSERT INTO tblLogin (compAutokey, username1, userType) VALUES (2, 'CLERK', 'Admin');"
                "INSERT INTO tblPartyName (compAutokey, partyname, active) VALUES (2, 'ZZ Orphan Payee', '1');"
                "INSERT INTO tblbatchmain (compautokey, batchname, partyname) VALUES (2, 'RENT', 'ZZ Orphan Payee');"
                "UPDATE sqlite_sequence SET seq = 1 WHERE name IN ('tblAccount', 'tblCompMain')"));
            planted = orphans();
        });
        QCOMPARE(planted, (QList<qint64>{1, 2, 2, 2, 1, 1, 1, 1, 1}));
        QCOMPARE(orphans(), planted);

        const SaveOutcome acc = saveAccount(con(), 0, account(QStringLiteral("bbb"), QStringLiteral("222")), 1);
        QCOMPARE(acc.result, SaveResult::Saved);
        QVERIFY2(acc.key > 2, qPrintable(QString::number(acc.key)));
        const SaveOutcome comp = saveCompany(con(), company(QStringLiteral("Second Company")));
        QCOMPARE(comp.result, SaveResult::Saved);
        QVERIFY2(comp.key > 2, qPrintable(QString::number(comp.key)));

        // Nothing names them but their own rows and the new company's first user.
        for (const char *t : {"tblChequeDet", "tblChequeSums", "tblChequeAccountSums", "tblChequeYearSums",
                              "tblBankDetails", "tblBankSettings"})
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 WHERE AccAutokey = ?").arg(QLatin1String(t)), acc.key),
                     0);
        for (const char *t : {"tblAccount", "tblChequeDet", "tblChequeSums", "tblPartyName", "tblbatchmain", "tblPV",
                              "tblRV"})
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 WHERE compAutokey = ?").arg(QLatin1String(t)), comp.key),
                     0);
        auto users = con().query(QStringLiteral("SELECT username1 FROM tblLogin WHERE compAutokey = ?"), comp.key);
        QVERIFY(users.next());
        QCOMPARE(users.text(0), QStringLiteral("Admin"));
        QVERIFY(!users.next());
        // The rows of the gone account and company stay where they were.
        QCOMPARE(orphans(), planted);
    }
};

VELLUMO_TEST(TstNewKeys)
#include "TstNewKeys.moc"
