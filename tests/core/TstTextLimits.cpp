/*
 * Saves one record with a text of a given length and checks both the reported result and the
 * number of rows in the table behind it. The data table gives each field a row at the limit and a
 * row one past it. The test slot then picks the save function from the record's label, puts the
 * long text into that single field and keeps the others short. A TooLong result can thus be traced
 * to the field named in the row.
 */
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/masters/Accounts.h"
#include "core/masters/Companies.h"
#include "core/masters/Payees.h"
#include "core/masters/Users.h"

#include <QTest>

using namespace masters;

// A name or other text of a payee, company, account or user holds at most
// 255 characters: one more is refused and nothing is stored.
class TstTextLimits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void longestTextIsStored_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("stored");
        // The first string does double duty: it names the row in the test output and selects the
        // branch in the test slot, so the two places must be changed together. The second is the
        // table whose rows are counted.
        const QList<std::pair<const char *, const char *>> fields = {
            {"payee", "tblPartyName"},   {"company name", "tblCompMain"}, {"company address", "tblCompMain"},
            {"bank name", "tblAccount"}, {"account number", "tblAccount"}, {"user", "tblLogin"}};
        for (const auto &[record, table] : fields) {
            QTest::addRow("%s, 255", record) << record << table << 255 << true;
            QTest::addRow("%s, 256", record) << record << table << 256 << false;
        }
    }
    void longestTextIsStored()
    {
        QFETCH(QString, record);
        QFETCH(QString, table);
        QFETCH(int, length);
        QFETCH(bool, stored);
        // Built anew for each data row, so a record saved by one row cannot disturb the count or
        // clash with the next.
        FixtureDb fx;
        db::Connection &con = fx.con();
        auto rows = [&] { return con.scalar("select count(*) from " + table).toInt(); };
        // Taken before the save because the fixture brings records of its own, such as its first
        // company and user; the check is on the difference, not on a fixed total.
        const int before = rows();
        const QString text(length, QLatin1Char('w'));
        SaveOutcome out;
        if (record == "payee") {
            out = savePayee(con, Payee{0, fx.firstCompany(), text, true}, fx.firstCompany());
        } else if (record.startsWith("company")) {
            // Both company labels come here. For "company address" the name is "Branch" and the
            // address is long; for "company name" the address stays empty.
            Company c;
            c.name = record == "company name" ? text : QString("Branch");
            c.address = record == "company address" ? text : QString();
            out = saveCompany(con, c);
        } else if (record == "user") {
            out = saveUser(con, fx.firstCompany(), User{0, text, "User"}, "pw");
        } else {
            // The last branch takes any label not matched above. A new label without its own
            // branch would be saved as an account with "Habib" and "1", and its long text would
            // never be used.
            AccountEntry e;
            e.companyName = "Default Company";
            e.bankCode = "HBL";
            e.bank = record == "bank name" ? text : QString("Habib");
            e.accNo = record == "account number" ? text : QString("1");
            e.active = true;
            out = saveAccount(con, 0, e, fx.firstUser());
        }
        QCOMPARE(out.result, stored ? SaveResult::Saved : SaveResult::TooLong);
        // Counting as well as checking the result catches a save that reports TooLong but has
        // already written its row.
        QCOMPARE(rows(), before + (stored ? 1 : 0));
    }
};

VELLUMO_TEST(TstTextLimits)
#include "TstTextLimits.moc"
