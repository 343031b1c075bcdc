/*
 * Checks storing, loading and listing companies against a real database that is made anew for each
 * test. The fixture already holds one company, "Default Company", and one login, which is why the
 * counts start at 1. saveCompany adds a row when the company has no key yet and otherwise updates
 * the row of that key; its outcome carries the result and the key. Adding also creates a first
 * user and clears the settings kept under the new key, and the tests read the tables directly to
 * see these side effects.
 */
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/Passwords.h"
#include "core/masters/Companies.h"
#include "platform/settings/Settings.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace masters;

class TstCompanies : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureDb> m_db;

    // Leaves the key at its default, so saving the result adds a company. To update one, the tests
    // load it first or set the key themselves.
    Company company(const QString &name, bool active = false)
    {
        Company c;
        c.name = name;
        c.address = QStringLiteral("1 Main Street\nSpringfield");
        c.phone = QStringLiteral("555-0100");
        c.email = QStringLiteral("office@example.com");
        c.contactName = QStringLiteral("Pat");
        c.contactPhone = QStringLiteral("555-0101");
        c.active = active;
        return c;
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so rows added by one case
    // cannot turn up in the counts of the next.
    void init() { m_db = std::make_unique<FixtureDb>(); }
    void cleanup() { m_db.reset(); }

    // A new company is stored inactive unless ticked, with 12222 in column 1,
    // and gets exactly one first user "Admin" with an empty password.
    void newCompanyAndFirstUser()
    {
        auto &con = m_db->con();
        // The apostrophe would end a quoted SQL string early, so this name also shows that values
        // reach the statement intact. The date becomes the first user's date, checked in column 6
        // below.
        const SaveOutcome out = saveCompany(con, company(QStringLiteral("O'Brien & Sons")), QDate(2024, 3, 1));
        QCOMPARE(out.result, SaveResult::Saved);
        auto st = con.query(QStringLiteral("select * from tblCompMain where compAutokey=?"), out.key);
        QVERIFY(st.next());
        // Columns are read by position, counted from 0, so the order of the table's columns
        // matters here. The update check further down reads this same column by its name, spare.
        QCOMPARE(st.value(1).toInt(), 12222);
        QCOMPARE(st.text(2), QStringLiteral("O'Brien & Sons"));
        QCOMPARE(st.text(3), QStringLiteral("1 Main Street\nSpringfield"));
        QCOMPARE(st.text(QStringLiteral("active")), QStringLiteral("0"));

        auto users = con.query(QStringLiteral("select * from tblLogin where compAutokey=?"), out.key);
        QVERIFY(users.next());
        QCOMPARE(users.text(2), QStringLiteral("Admin"));
        // The stored value goes through verifyPassword and is not compared as text, so the test
        // does not depend on the form in which it is kept.
        QVERIFY(verifyPassword(QString(), users.text(3)));
        QCOMPARE(users.text(4), QStringLiteral("Admin"));
        QCOMPARE(users.text(5), QStringLiteral("Yes"));
        QCOMPARE(users.text(6), QStringLiteral("2024-03-01"));
        // A second row would mean that more than one user was created.
        QVERIFY(!users.next());

        // Updating changes the columns and active, keeps column 1, adds no user.
        Company c = *loadCompany(con, out.key);
        QCOMPARE(c.contactName, QStringLiteral("Pat"));
        QVERIFY(!c.active);
        c.phone = QStringLiteral("555-0199");
        c.active = true;
        // The loaded company carries its key, which makes this an update. The date can be left out
        // because no user is added.
        QCOMPARE(saveCompany(con, c).result, SaveResult::Saved);
        QCOMPARE(loadCompany(con, out.key)->phone, QStringLiteral("555-0199"));
        QCOMPARE(con.scalar(QStringLiteral("select active||'/'||spare from tblCompMain where compAutokey=?"),
                            out.key).toString(),
                 QStringLiteral("1/12222"));
        // The user from the first save is still the only one. An update that ran the same steps as
        // an insert would give 2.
        QCOMPARE(con.scalar(QStringLiteral("select count(*) from tblLogin where compAutokey=?"), out.key).toInt(), 1);
    }

    // A database restored from an older backup hands a gone company's key
    // out again: the new company starts without what the settings store kept
    // under that key (the voucher logo and anything else of its section); an
    // edited company and other companies keep theirs.
    void reusedKeyStartsWithoutTheGoneCompanysValues()
    {
        QTemporaryDir store;
        settings::setStoreFolder(store.path());
        // A failed QCOMPARE returns at once, so the folder is put back by a guard and not at the
        // end. The guard is declared after the temporary directory and therefore runs before that
        // directory is deleted.
        const auto back = qScopeGuard([] { settings::setStoreFolder(QString()); });
        auto &con = m_db->con();
        const SaveOutcome gone = saveCompany(con, company(QStringLiteral("Gone Ltd")), QDate(2024, 3, 1));
        QCOMPARE(gone.result, SaveResult::Saved);
        // Settings are kept in a section named after the company's key as text, which is how
        // values can outlast the row and meet a later company.
        const QString key = QString::number(gone.key), other = QString::number(m_db->firstCompany());
        settings::save(key, QStringLiteral("Logo"), QStringLiteral("/old/logo.jpg"));
        settings::save(key, QStringLiteral("Spare"), QStringLiteral("kept by company key"));
        settings::save(other, QStringLiteral("Logo"), QStringLiteral("/first/logo.jpg"));
        // Saving an existing company must not clear its section; the clearing belongs to newly
        // added ones.
        QCOMPARE(saveCompany(con, *loadCompany(con, gone.key)).result, SaveResult::Saved);
        QCOMPARE(settings::read(key, QStringLiteral("Logo")), QStringLiteral("/old/logo.jpg"));

        // As a restore leaves it: the company and its first user gone, the key handed out again.
        con.exec(QStringLiteral("delete from tblLogin where compAutokey=?"), gone.key);
        con.exec(QStringLiteral("delete from tblCompMain where compAutokey=?"), gone.key);
        // SQLite remembers the highest key given out and continues from there even after the row
        // is deleted. Setting it back by one makes the next insert return the same key: with key
        // 5, the sequence becomes 4 and the next row gets 5.
        con.exec(QStringLiteral("update sqlite_sequence set seq=? where name='tblCompMain'"), gone.key - 1);
        const SaveOutcome added = saveCompany(con, company(QStringLiteral("New Ltd")), QDate(2024, 4, 1));
        // Without this check the test could pass for the wrong reason, as a fresh key has no old
        // values to clear.
        QCOMPARE(added.key, gone.key);
        // "None" is what reading Logo gives once nothing is stored, while Spare reads as an empty
        // string. Checking both shows that the section was cleared and not just the logo.
        QCOMPARE(settings::read(key, QStringLiteral("Logo")), QStringLiteral("None"));
        QCOMPARE(settings::read(key, QStringLiteral("Spare")), QString());
        QCOMPARE(settings::read(other, QStringLiteral("Logo")), QStringLiteral("/first/logo.jpg"));
    }

    void emptyNameStoresNothing()
    {
        auto &con = m_db->con();
        const int before = listCompanies(con).size();
        QCOMPARE(saveCompany(con, company(QString())).result, SaveResult::NothingToSave);
        QCOMPARE(listCompanies(con).size(), before);
        // Only the fixture's own login remains, so no first user was created for a company that
        // was not stored.
        QCOMPARE(con.scalar(QStringLiteral("select count(*) from tblLogin")).toInt(), 1);
    }

    // A display name that another company has, in any letter case, is refused;
    // a company keeps its own name on update.
    void duplicateNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("same") << "Default Company" << true;
        QTest::newRow("other case") << "DEFAULT company" << true;
        // Names are compared without trimming, so one extra blank makes a different name.
        QTest::newRow("trailing blank") << "Default Company " << false;
        QTest::newRow("other name") << "Second Company" << false;
    }
    void duplicateNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        auto &con = m_db->con();
        const SaveOutcome added = saveCompany(con, company(name));
        QCOMPARE(added.result, refused ? SaveResult::Duplicate : SaveResult::Saved);
        // A refused company must not leave a first user behind: the count stays at 1, and becomes
        // 2 only when the company was stored.
        QCOMPARE(con.scalar(QStringLiteral("select count(*) from tblLogin")).toInt(), refused ? 1 : 2);

        Company own = *loadCompany(con, m_db->firstCompany());
        // The new name equals the old one except for case, so the duplicate check has to leave out
        // the company's own row or this update would be refused.
        own.name = own.name.toUpper();
        QCOMPARE(saveCompany(con, own).result, SaveResult::Saved);
        if (!refused) {
            Company other = *loadCompany(con, added.key);
            // The first company is now stored in capitals, so this clash is found only if case is
            // ignored on updates too.
            other.name = QStringLiteral("default company");
            QCOMPARE(saveCompany(con, other).result, SaveResult::Duplicate);
            // The refused update must leave the stored name as it was.
            QCOMPARE(loadCompany(con, added.key)->name, name);
        }
    }

    void listShowsInactiveInTableOrder()
    {
        auto &con = m_db->con();
        m_db->addCompany(QStringLiteral("Zulu"), QStringLiteral("0"));
        m_db->addCompany(QStringLiteral("Alpha"));
        const QList<Company> all = listCompanies(con);
        QCOMPARE(all.size(), 3);
        // Zulu was added before Alpha and comes first, so the list is not sorted by name. Entry 0
        // is the fixture's company.
        QCOMPARE(all[1].name, QStringLiteral("Zulu"));
        QVERIFY(!all[1].active);
        QCOMPARE(all[2].name, QStringLiteral("Alpha"));
        QCOMPARE(yesNo(QStringLiteral("1")), QStringLiteral("Yes"));
        QCOMPARE(yesNo(QStringLiteral("0")), QStringLiteral("No"));
        // A null value, as an unset column gives, counts as not active.
        QCOMPARE(yesNo(QVariant()), QStringLiteral("No"));
    }

    void updateOfMissingCompany()
    {
        Company c = company(QStringLiteral("Gone"));
        // A key that matches no row must be reported and not turned into an insert, and loading it
        // gives an empty result.
        c.key = 999;
        QCOMPARE(saveCompany(m_db->con(), c).result, SaveResult::NotFound);
        QVERIFY(!loadCompany(m_db->con(), 999));
    }
};

VELLUMO_TEST(TstCompanies)
#include "TstCompanies.moc"
