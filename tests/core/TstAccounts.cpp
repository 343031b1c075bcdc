/*
 * Runs the account functions of masters against a small database and checks both what they answer
 * and the rows they leave in tblAccount. Qt Test calls init() and cleanup() round each test
 * function and each row of a data table, so each starts with a database of its own holding two
 * companies. Most tests fill an AccountEntry, pass it to saveAccount (key 0 inserts, an existing
 * key updates) and read the outcome back by SQL or through the loading and listing functions.
 */
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/masters/Accounts.h"
#include "platform/settings/Settings.h"

#include <QTest>
#include <memory>

using namespace masters;

class TstAccounts : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureDb> m_db;
    qint64 m_other = 0;

    // The default name has to match the fixture's first company, since saveAccount finds the
    // company by name. Fields not set here keep the defaults of AccountEntry; insertAndUpdate()
    // relies on a new entry being active.
    AccountEntry entry(const QString &code, const QString &accNo, const QString &company = QStringLiteral("Default Company"))
    {
        AccountEntry e;
        e.companyName = company;
        e.bankCode = code;
        e.bank = QStringLiteral("First Bank");
        e.accNo = accNo;
        return e;
    }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<FixtureDb>();
        m_other = m_db->addCompany(QStringLiteral("Other Company"));
    }
    // Without this, init() would build the next FixtureDb while the old one still lives, because
    // the assignment there drops the old one only after make_unique has returned.
    void cleanup() { m_db.reset(); }

    void displayKey_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("accNo");
        QTest::addColumn<QString>("key");
        QTest::newRow("small letters") << "abc" << "123" << "ABC-123";
        QTest::newRow("number keeps its case") << "Hsbc" << "ac-9x" << "HSBC-ac-9x";
        // A conversion limited to ASCII letters would leave the é small.
        QTest::newRow("accented") << "bnp é" << "1" << "BNP É-1";
    }
    void displayKey()
    {
        QFETCH(QString, code);
        QFETCH(QString, accNo);
        QFETCH(QString, key);
        // The namespace is needed: inside the class the bare name means this slot, which hides the
        // function under test.
        QCOMPARE(masters::displayKey(code, accNo), key);
    }

    // A restored database hands out its next key again: the account that gets
    // it starts with the default per-account values, not those of the account
    // that had the key before; an edited account keeps its own.
    void reusedKeyStartsWithDefaults()
    {
        auto &con = m_db->con();
        const SaveOutcome gone = saveAccount(con, 0, entry(QStringLiteral("bbb"), QStringLiteral("2")), 1);
        QCOMPARE(gone.result, SaveResult::Saved);
        const QString key = QString::number(gone.key);
        settings::save(QStringLiteral("line2"), key, QStringLiteral("1"));
        settings::save(QStringLiteral("height"), key, QStringLiteral("40"));
        // An update under the same key, here with the number going from 2 to 22, must leave the
        // stored height of 40 alone.
        QCOMPARE(saveAccount(con, gone.key, entry(QStringLiteral("bbb"), QStringLiteral("22")), 1).result,
                 SaveResult::Saved);
        QCOMPARE(settings::read(QStringLiteral("height"), key), QStringLiteral("40"));

        // As a restore leaves it: the row gone and the key handed out again.
        con.exec(QStringLiteral("delete from tblAccount where AccAutokey=?"), gone.key);
        con.exec(QStringLiteral("update sqlite_sequence set seq=? where name='tblAccount'"), gone.key - 1);
        const SaveOutcome added = saveAccount(con, 0, entry(QStringLiteral("ccc"), QStringLiteral("3")), 1);
        QCOMPARE(added.key, gone.key);
        QCOMPARE(settings::read(QStringLiteral("line2"), key), QStringLiteral("0"));
        QCOMPARE(settings::read(QStringLiteral("height"), key), QStringLiteral("15"));
    }

    // Insert and update store the code in capitals and the display key; the
    // insert stamps date and time, the update the date alone.
    void insertAndUpdate()
    {
        auto &con = m_db->con();
        const SaveOutcome added = saveAccount(con, 0, entry(QStringLiteral("abc"), QStringLiteral("123")), 7,
                                              QDateTime(QDate(2024, 5, 6), QTime(10, 11, 12)));
        QCOMPARE(added.result, SaveResult::Saved);
        // Values are read by position, so the checks depend on the column order of tblAccount: 1
        // company, 2 code, 5 display key, 6 active, 7 user, 8 time stamp.
        auto st = con.query(QStringLiteral("select * from tblAccount where AccAutokey=?"), added.key);
        QVERIFY(st.next());
        QCOMPARE(st.value(1).toLongLong(), m_db->firstCompany());
        QCOMPARE(st.text(2), QStringLiteral("ABC"));
        QCOMPARE(st.text(5), QStringLiteral("ABC-123"));
        QCOMPARE(st.text(6), QStringLiteral("1"));
        QCOMPARE(st.value(7).toLongLong(), 7);
        QCOMPARE(st.text(8), QStringLiteral("2024-05-06 10:11:12"));

        AccountEntry e = *loadAccount(con, added.key);
        QCOMPARE(e.companyName, QStringLiteral("Default Company"));
        e.bankCode = QStringLiteral("xyz");
        e.active = false;
        e.companyName = QStringLiteral("other company"); // found again without regard to case
        QCOMPARE(saveAccount(con, added.key, e, 8, QDateTime(QDate(2024, 6, 1), QTime(9, 0))).result,
                 SaveResult::Saved);
        auto up = con.query(QStringLiteral("select compAutokey, AccBank, active, userAutokey, udate "
                                           "from tblAccount where AccAutokey=?"), added.key);
        QVERIFY(up.next());
        QCOMPARE(up.value(0).toLongLong(), m_other);
        QCOMPARE(up.text(1), QStringLiteral("XYZ-123"));
        QCOMPARE(up.text(2), QStringLiteral("0"));
        QCOMPARE(up.value(3).toLongLong(), 8);
        QCOMPARE(up.text(4), QStringLiteral("2024-06-01"));
        // The new number makes the display key XYZ-999, which the rows saved above don't have, so
        // the refusal is about the missing row and not about a duplicate.
        e.accNo = QStringLiteral("999");
        QCOMPARE(saveAccount(con, 999, e, 8).result, SaveResult::NotFound);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("accNo");
        QTest::addColumn<int>("result");
        const int missing = int(SaveResult::Missing);
        QTest::newRow("no company") << "" << "ABC" << "1" << missing;
        QTest::newRow("no code") << "Default Company" << "" << "1" << missing;
        QTest::newRow("no number") << "Default Company" << "ABC" << "" << missing;
        QTest::newRow("unknown company") << "Nobody's" << "ABC" << "1" << int(SaveResult::UnknownCompany);
        // Judged against the ABC-a-7 that refusals() stores first. The code becomes ABC but the
        // number keeps its capital, so ABC-A-7 counts as a duplicate only if the comparison
        // ignores case.
        QTest::newRow("same key other case") << "Default Company" << "abc" << "A-7" << int(SaveResult::Duplicate);
        // A display key has to be unique within its company only.
        QTest::newRow("same key other company") << "Other Company" << "ABC" << "a-7" << int(SaveResult::Saved);
        QTest::newRow("other number") << "Default Company" << "ABC" << "A-8" << int(SaveResult::Saved);
    }
    void refusals()
    {
        QFETCH(QString, company);
        QFETCH(QString, code);
        QFETCH(QString, accNo);
        QFETCH(int, result);
        auto &con = m_db->con();
        m_db->addAccount(m_db->firstCompany(), QStringLiteral("ABC"), QStringLiteral("Bank"), QStringLiteral("a-7"));
        // Counted after the fixture account is in, so the difference shows what saveAccount did:
        // one row more for Saved, none for a refusal.
        const int before = con.scalar(QStringLiteral("select count(*) from tblAccount")).toInt();
        QCOMPARE(int(saveAccount(con, 0, entry(code, accNo, company), 1).result), result);
        QCOMPARE(con.scalar(QStringLiteral("select count(*) from tblAccount")).toInt(),
                 before + (result == int(SaveResult::Saved) ? 1 : 0));
    }

    // An account may keep its own display key; it may not take another's.
    void duplicateOnUpdate()
    {
        auto &con = m_db->con();
        const qint64 a = m_db->addAccount(m_db->firstCompany(), QStringLiteral("ABC"), QStringLiteral("Bank"), QStringLiteral("1"));
        m_db->addAccount(m_db->firstCompany(), QStringLiteral("ABC"), QStringLiteral("Bank"), QStringLiteral("2"));
        AccountEntry e = *loadAccount(con, a);
        // The display key stays ABC-1, so the search for duplicates has to pass over the account's
        // own row.
        e.bank = QStringLiteral("Renamed");
        QCOMPARE(saveAccount(con, a, e, 1).result, SaveResult::Saved);
        e.accNo = QStringLiteral("2");
        QCOMPARE(saveAccount(con, a, e, 1).result, SaveResult::Duplicate);
        // AccBank holds the display key, not the bank's name; ABC-1 shows that the refused save
        // did not change it.
        QCOMPARE(con.scalar(QStringLiteral("select AccBank from tblAccount where AccAutokey=?"), a).toString(),
                 QStringLiteral("ABC-1"));
    }

    void listAndChoices()
    {
        auto &con = m_db->con();
        const qint64 comp = m_db->firstCompany();
        // Added out of order so that the sorting shows. The three sort alike by code, display key
        // and bank name, so they don't settle which of these listAccounts uses. AAA belongs to the
        // other company and would sort first if it got in.
        const qint64 zed = m_db->addAccount(comp, QStringLiteral("ZED"), QStringLiteral("Zed Bank"), QStringLiteral("9"));
        const qint64 old = m_db->addAccount(comp, QStringLiteral("MID"), QStringLiteral("Mid Bank"), QStringLiteral("5"), QStringLiteral("0"));
        const qint64 abc = m_db->addAccount(comp, QStringLiteral("ABC"), QStringLiteral("A Bank"), QStringLiteral("1"));
        m_db->addAccount(m_other, QStringLiteral("AAA"), QStringLiteral("Elsewhere"), QStringLiteral("1"));

        const auto all = listAccounts(con, comp, true);
        QCOMPARE(all.size(), 3);
        QCOMPARE(all[0].key, abc);
        QCOMPARE(all[1].key, old);
        QVERIFY(!all[1].active);
        QCOMPARE(all[2].key, zed);
        const auto active = listAccounts(con, comp, false);
        QCOMPARE(active.size(), 2);
        QCOMPARE(active[1].bank, QStringLiteral("Zed Bank"));

        // The search box has the inactive account too.
        const auto choices = accountChoices(con, comp);
        QCOMPARE(choices.size(), 3);
        QCOMPARE(choices[1], qMakePair(QStringLiteral("MID-5"), old));
        QVERIFY(listAccounts(con, 4242, true).isEmpty());
    }

    void companyLookUp()
    {
        auto &con = m_db->con();
        QCOMPARE(companyNames(con), QStringList({"Default Company", "Other Company"}));
        QCOMPARE(companyKeyByName(con, QStringLiteral("OTHER COMPANY")), std::optional<qint64>(m_other));
        // The name must be compared as plain text. Pasted between quotes into the SQL, it would
        // end in or '1'='1', which is true for any row, and a key would come back.
        QVERIFY(!companyKeyByName(con, QStringLiteral("x' or '1'='1")));
    }
};

VELLUMO_TEST(TstAccounts)
#include "TstAccounts.moc"
