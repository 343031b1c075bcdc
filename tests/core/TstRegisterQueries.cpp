#include "RegisterFixture.h"
#include "TestRegistry.h"
#include "core/register/RegisterModel.h"
#include "core/register/RegisterQueries.h"
#include "core/Schema.h"

#include <QTest>

using namespace reg;

namespace {

QList<qint64> keys(const GridFill &fill)
{
    QList<qint64> out;
    for (const RegisterRow &r : fill.rows)
        out << r.CAutokey;
    return out;
}

Money money(const char *text) { return *Money::parse(QString::fromLatin1(text), QString(), 3).value; }

// The brought-forward sums added up row by row: every earlier cheque of the
// company except those dated 2000-01-01, with the payee and account
// conditions, of a user who exists.
BroughtForward rowByRow(db::Connection &con, qint64 company, const QDate &before, const PayeeFilter &payee,
                        const AccountFilter &account)
{
    QString sql = "SELECT SUM(CAST(round(c.amt * 1000) AS INTEGER)), SUM(CAST(round(c.amtRec * 1000) AS INTEGER)) "
                  "FROM tblChequeDet c INNER JOIN tblLogin l ON c.userAutokey = l.UserAutokey WHERE c.compAutokey = ? "
                  "AND c.cdate < ? AND NOT (c.cdate >= '2000-01-01' AND c.cdate < '2000-01-02')";
    QVariantList values{company, before.toString(Qt::ISODate)};
    if (!account.all) {
        sql += " AND c.AccAutokey = ?";
        values << account.key;
    }
    if (!payee.all) {
        sql += " AND c.party = ? COLLATE NOCASE_U";
        values << payee.name;
    }
    db::Statement st = con.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        st.bind(i + 1, values[i]);
    st.next();
    return {Money::fromThousandths(st.value(0).toLongLong()), Money::fromThousandths(st.value(1).toLongLong())};
}

// Days at and around the ends of months, years and the security date.
const QList<QDate> broughtForwardDays{QDate(1999, 12, 15), QDate(2000, 1, 1), QDate(2000, 1, 2), QDate(2023, 12, 31),
                                      QDate(2024, 1, 1),   QDate(2024, 1, 31), QDate(2024, 2, 1), QDate(2024, 2, 2),
                                      QDate(2024, 2, 29),  QDate(2024, 3, 1), QDate(2031, 1, 1)};

// The filters of the period tab: payee box text, and the account (0 All,
// 1 ABC-1, 2 XYZ-2, 3 a text that names no account).
void filterRows()
{
    QTest::addColumn<QString>("payee");
    QTest::addColumn<int>("account");
    QTest::newRow("all") << "All" << 0;
    QTest::newRow("account") << "All" << 1;
    QTest::newRow("other account") << "All" << 2;
    QTest::newRow("no such account") << "All" << 3;
    QTest::newRow("payee") << "Acme" << 0;
    QTest::newRow("payee in other case, account") << "aCME" << 1;
    QTest::newRow("payee with a quote, account") << "O'Brien" << 2;
    QTest::newRow("a payee named all") << "all" << 0;
    QTest::newRow("empty payee") << "" << 0;
}

} // namespace

// Each tab's rows and brought-forward sums, on one register.
class TstRegisterQueries : public QObject {
    Q_OBJECT
    std::unique_ptr<RegisterFixture> m_fx;
    db::Connection &con() { return m_fx->db.con(); }

    // The first day of broughtForwardDays whose brought-forward sums differ
    // from the rows added up one by one, said; empty when none does.
    QString differenceFromRows(const QString &payee, int account)
    {
        const qint64 accounts[] = {0, m_fx->abc, m_fx->xyz, 0};
        const AccountFilter acc = account == 0 ? AccountFilter::any() : AccountFilter::account(accounts[account]);
        const PayeeFilter pay = PayeeFilter::fromBox(payee);
        for (const QDate &day : broughtForwardDays) {
            const BroughtForward rows = rowByRow(con(), m_fx->company, day, pay, acc);
            const BroughtForward got = *intervalRows(con(), m_fx->company, day, day, pay, acc).broughtForward;
            if (got.issued != rows.issued || got.received != rows.received)
                return QString("before %1: %2 issued, %3 received; row by row %4, %5")
                    .arg(day.toString(Qt::ISODate), got.issued.format(3), got.received.format(3),
                         rows.issued.format(3), rows.received.format(3));
        }
        return {};
    }

private Q_SLOTS:
    void init() { m_fx = std::make_unique<RegisterFixture>(); }
    void cleanup() { m_fx.reset(); }

    void intervalRowsAndBroughtForward_data()
    {
        QTest::addColumn<QString>("payee");
        QTest::addColumn<int>("account"); // 0 All, 1 ABC-1, 2 XYZ-2, 3 Q'B-3, 9 no account
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("issuedBefore");
        QTest::addColumn<QString>("receivedBefore");
        // Security cheques, other companies and rows of a user who is gone stay out.
        QTest::newRow("all") << "All" << 0 << QStringList{"issuedFeb1", "allPayee", "quotedAccount", "receivedFeb5"}
                             << "40" << "100";
        QTest::newRow("payee with a quote") << "O'Brien" << 0 << QStringList{"receivedFeb5"} << "40" << "0";
        QTest::newRow("a payee named all") << "all" << 0 << QStringList{"allPayee"} << "0" << "0";
        QTest::newRow("payee case") << "ACME" << 0 << QStringList{"issuedFeb1", "quotedAccount"} << "0" << "100";
        QTest::newRow("account") << "All" << 2 << QStringList{"allPayee", "receivedFeb5"} << "0" << "0";
        QTest::newRow("account with a quote") << "All" << 3 << QStringList{"quotedAccount"} << "0" << "0";
        QTest::newRow("payee and account") << "Acme" << 1 << QStringList{"issuedFeb1"} << "0" << "100";
        QTest::newRow("no such account") << "All" << 9 << QStringList{} << "0" << "0";
    }
    void intervalRowsAndBroughtForward()
    {
        QFETCH(QString, payee);
        QFETCH(int, account);
        QFETCH(QStringList, rows);
        QFETCH(QString, issuedBefore);
        QFETCH(QString, receivedBefore);
        const qint64 accounts[] = {0, m_fx->abc, m_fx->xyz, m_fx->quoted, 0, 0, 0, 0, 0, 0};
        const AccountFilter acc = account == 0 ? AccountFilter::any() : AccountFilter::account(accounts[account]);
        const GridFill fill = intervalRows(con(), m_fx->company, RegisterFixture::from, RegisterFixture::to,
                                           PayeeFilter::fromBox(payee), acc);
        const QMap<QString, qint64> named{{"issuedFeb1", m_fx->issuedFeb1}, {"allPayee", m_fx->allPayee},
                                          {"quotedAccount", m_fx->quotedAccount}, {"receivedFeb5", m_fx->receivedFeb5}};
        QList<qint64> expected;
        for (const QString &r : rows)
            expected << named[r];
        QCOMPARE(keys(fill), expected);
        QVERIFY(fill.broughtForward);
        QCOMPARE(fill.broughtForward->issued, money(issuedBefore.toLatin1()));
        QCOMPARE(fill.broughtForward->received, money(receivedBefore.toLatin1()));
    }

    // Both ends of the period count; the day tab is a period of one day.
    void dayAndPeriodEnds()
    {
        GridFill fill = dayRows(con(), m_fx->company, RegisterFixture::from, PayeeFilter::fromBox("All"),
                                AccountFilter::any());
        QCOMPARE(keys(fill), QList<qint64>{m_fx->issuedFeb1});
        QCOMPARE(fill.broughtForward->issued, money("40"));
        fill = dayRows(con(), m_fx->company, RegisterFixture::to, PayeeFilter::fromBox("All"), AccountFilter::any());
        QCOMPARE(keys(fill), QList<qint64>{m_fx->receivedFeb5});
        // Everything before the 5th except the security cheque.
        QCOMPARE(fill.broughtForward->issued, money("82.625"));
        QCOMPARE(fill.broughtForward->received, money("100"));
        const RegisterRow &r = fill.rows[0];
        QCOMPARE(r.party, QString("O'Brien"));
        QCOMPARE(r.bank, QString("XYZ-2"));
        QCOMPARE(r.amtRec, money("30"));
        QCOMPARE(r.username1, QString("Admin"));
        QCOMPARE(r.status, QString("Received"));
    }

    // A thousand cheques of the largest amount in each part a brought-forward
    // figure is taken from (an earlier year, an earlier month of the year,
    // earlier days of the month) and one of 1,234,567.89 add up to the cent,
    // far beyond 2^53 thousandths; so does the balance with a received one.
    void largeAmountsAddUpExactly()
    {
        db::Connection &c = con();
        const qint64 big = m_fx->db.addAccount(m_fx->company, "BIG", "Big Bank", "9");
        for (const char *day : {"2023-06-15", "2024-01-10", "2024-02-02"})
            c.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                   "INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, cdate, amt, amtRec, userAutokey) "
                   "SELECT ?, ?, 'Acme', ?, 999999999999.99, 0, ? FROM n",
                   big, m_fx->company, QString::fromLatin1(day), m_fx->db.firstUser());
        c.exec("INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, cdate, amt, amtRec, userAutokey) "
               "VALUES (?, ?, 'Acme', '2024-02-03', 1234567.89, 0, ?), (?, ?, 'Acme', '2024-02-04', 0, "
               "999999999999.99, ?)",
               big, m_fx->company, m_fx->db.firstUser(), big, m_fx->company, m_fx->db.firstUser());
        for (const QString &payee : {QStringLiteral("All"), QStringLiteral("Acme")}) {
            const GridFill fill = intervalRows(con(), m_fx->company, QDate(2024, 2, 4), QDate(2024, 2, 5),
                                               PayeeFilter::fromBox(payee), AccountFilter::account(big));
            QCOMPARE(fill.broughtForward->issued, Money::fromThousandths(3'000'000'001'234'537'890LL));
            QCOMPARE(fill.broughtForward->received, Money());
            QCOMPARE(doCal(fill).balance().format(2), QStringLiteral("-2999000001234537.90"));
        }
    }

    // Texts that repeat are read once and shared: every row still reads as
    // stored, whatever the column holds (other texts, numbers, nothing, a
    // blob, a text that starts with a byte-order mark), also past the number
    // of texts a column remembers; references too, mostly new on every row.
    void rowTextsAsStored()
    {
        const QVariantList payees{QString("Acme"), QString::fromUtf8("\xc3\x84gir \xe2\x82\xac"), qint64(42), 3.5,
                                  QVariant(), QString(""), QByteArray("blob"), QString("acme"),
                                  // alike at both ends, apart in the middle
                                  QString("Northwind East Holdings"), QString("Northwind West Holdings"),
                                  QString::fromUtf8("\xef\xbb\xbf" "BOM first")};
        {
            db::Transaction tx(con());
            db::Statement insert = con().prepare(
                "INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, amt, bank, ref, amtRec, "
                "userAutokey, status, sec) VALUES (?, ?, ?, ?, ?, 1.5, ?, ?, 0, ?, ?, '0')");
            for (int i = 0; i < 2600; ++i) {
                insert.reset();
                insert.bindAll(m_fx->abc, m_fx->company, payees[i % payees.size()],
                               i % 3 ? QVariant(QDate(2030, 1, 1 + i % 28).toString(Qt::ISODate)) : QVariant(qint64(20300101)),
                               QDate(2030, 3, 1 + i % 28).toString(Qt::ISODate),
                               QString("BANK-%1").arg(i % 4),
                               i % 2 ? QVariant(QString("Invoice %1").arg(i < 2300 ? i : i - 2300))
                                     : payees[(i / 2) % payees.size()],
                               m_fx->db.firstUser(), i % 5 ? QString("Printed") : QString());
                insert.exec();
            }
            tx.commit();
        }
        const GridFill fill = intervalRows(con(), m_fx->company, QDate(2030, 3, 1), QDate(2030, 3, 31),
                                           PayeeFilter::fromBox("All"), AccountFilter::any());
        QCOMPARE(int(fill.rows.size()), 2600);
        db::Statement one = con().prepare("SELECT odate, party, cdate, bank, ref, status FROM tblChequeDet "
                                          "WHERE CAutokey = ?");
        for (const RegisterRow &r : fill.rows) {
            one.reset();
            one.bindAll(r.CAutokey);
            QVERIFY(one.next());
            const QStringList got{r.odate, r.party, r.cdate, r.bank, r.ref, r.status};
            for (int c = 0; c < 6; ++c)
                QVERIFY2(got[c] == one.text(c) && got[c].isNull() == one.text(c).isNull(),
                         qPrintable(QString("row %1, column %2: %3").arg(r.CAutokey).arg(c).arg(got[c])));
        }
    }

    void preparedTabByEntryDateAndStatus()
    {
        const auto prepared = [&](const QString &status, const QString &payee = "All") {
            return keys(preparedRows(con(), m_fx->company, RegisterFixture::entered, PayeeFilter::fromBox(payee),
                                     AccountFilter::any(), status));
        };
        QCOMPARE(prepared("All"), (QList<qint64>{m_fx->issuedFeb1, m_fx->allPayee}));
        QCOMPARE(prepared("Prepared"), QList<qint64>{m_fx->issuedFeb1});
        QCOMPARE(prepared("printed"), QList<qint64>{m_fx->allPayee});
        QCOMPARE(prepared("All", "all"), QList<qint64>{m_fx->allPayee});
        QVERIFY(!preparedRows(con(), m_fx->company, RegisterFixture::entered, PayeeFilter::fromBox("All"),
                              AccountFilter::any(), "All")
                     .broughtForward);
        // A status with a quote lists exactly its row.
        QCOMPARE(keys(preparedRows(con(), m_fx->company, QDate(2024, 1, 10), PayeeFilter::fromBox("All"),
                                   AccountFilter::any(), "Don't")),
                 QList<qint64>{m_fx->quotedAccount});
    }

    void findAndSecurity()
    {
        // Issued and received rows of the number, of any date and account.
        QCOMPARE(keys(findRows(con(), m_fx->company, 12)), (QList<qint64>{m_fx->issuedFeb1, m_fx->receivedFeb5}));
        QCOMPARE(keys(findRows(con(), m_fx->other, 16)), QList<qint64>{m_fx->otherCompany});
        const GridFill sec = securityRows(con(), m_fx->company, QDate(2000, 1, 1), QDate(2000, 1, 1),
                                          PayeeFilter::fromBox("All"), AccountFilter::any());
        QCOMPARE(keys(sec), QList<qint64>{m_fx->security});
        QVERIFY(!sec.broughtForward);
    }

    // The brought-forward sums come from sums kept per month: they must equal
    // the rows added up one by one, for every filter and day, after rows were
    // written, changed and deleted in every way a writer can, with awkward
    // dates, payees, accounts, amounts and users.
    void broughtForwardAgainstTheRows_data() { filterRows(); }
    void broughtForwardAgainstTheRows()
    {
        QFETCH(QString, payee);
        QFETCH(int, account);
        db::Connection &c = con();
        const qint64 user = m_fx->db.firstUser();
        const qint64 leaving = m_fx->db.addUser(m_fx->company, "Leaving");
        const auto insert = [&](const QVariant &acc, const QVariant &party, const QVariant &cdate, const QVariant &amt,
                                const QVariant &amtRec, const QVariant &userKey) {
            c.exec("INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, cdate, amt, amtRec, userAutokey) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)",
                   acc, m_fx->company, party, cdate, amt, amtRec, userKey);
            return c.lastInsertId();
        };
        const QVariant none;
        insert(m_fx->abc, "ACME", "2024-01-31T23:59:00", 1.0005, 0, user); // a moment late on a month's last day
        insert(m_fx->abc, "acme", "2023-12-31", none, 2.5, user);
        insert(none, "Acme", "2024-01-20", 3, 0, user);
        insert(m_fx->xyz, none, "2024-02-01 08:00", 4.25, 0, user);
        insert(m_fx->abc, "Acme", none, 5, 0, user);
        insert(m_fx->abc, "Acme", "2000-01-01T09:00", 6, 0, user); // a security date with a time
        insert(m_fx->abc, "O'Brien", "1999-12-31", 7, 0, user);
        insert(m_fx->abc, "Acme", "2024-02", 8, 0, user); // a date cut short
        insert(m_fx->xyz, "Acme", "2024", 13, 0, user);    // a year alone
        insert(m_fx->abc, "Acme", "2023/12/01", 14, 0, user); // written otherwise
        insert(m_fx->abc, "Acme", "2024/01/15", 15, 0, user);
        insert(m_fx->xyz, "Acme", "2024-01-12", "12.5", 0, none);
        insert(m_fx->xyz, "all", "2024-01-11", 0.001, 0, leaving);
        const qint64 deleted = insert(m_fx->abc, "Acme", "2024-01-02", 100, 0, user);
        const qint64 moved = insert(m_fx->abc, "Acme", "2023-11-30", 10, 0, user);
        // Changes of every column the sums depend on, and of one they do not.
        c.exec("UPDATE tblChequeDet SET cdate = '2024-02-02' WHERE CAutokey = ?", m_fx->issuedBefore);
        c.exec("UPDATE tblChequeDet SET amtRec = 101.25, AccAutokey = ? WHERE CAutokey = ?", m_fx->xyz,
               m_fx->receivedBefore);
        c.exec("UPDATE tblChequeDet SET party = 'ACME', amt = 11 WHERE CAutokey = ?", moved);
        c.exec("UPDATE tblChequeDet SET userAutokey = ? WHERE CAutokey = ?", user, m_fx->userGone);
        c.exec("UPDATE tblChequeDet SET cdate = '2000-01-01' WHERE CAutokey = ?", m_fx->allPayee);
        c.exec("UPDATE tblChequeDet SET cdate = '2024-01-03', sec = '0' WHERE CAutokey = ?", m_fx->security);
        c.exec("UPDATE tblChequeDet SET compAutokey = ? WHERE CAutokey = ?", m_fx->company, m_fx->otherCompany);
        c.exec("UPDATE tblChequeDet SET status = 'Cleared' WHERE CAutokey = ?", m_fx->quotedAccount);
        QVERIFY(deleteCheque(c, deleted));
        c.exec("DELETE FROM tblLogin WHERE UserAutokey = ?", leaving);

        const QString mismatch = differenceFromRows(payee, account);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // The sums hold no month whose rows are all gone.
        c.exec("DELETE FROM tblChequeDet");
        QCOMPARE(c.scalar("SELECT count(*) FROM tblChequeSums").toInt(), 0);
        QCOMPARE(c.scalar("SELECT count(*) FROM tblChequeAccountSums").toInt(), 0);
        QCOMPARE(c.scalar("SELECT count(*) FROM tblChequeYearSums").toInt(), 0);
    }

    // A file made before the kept sums, or holding only part of them, gets
    // them made from its rows (as the start-up does), and they agree.
    void olderFileGetsTheSums_data() { filterRows(); }
    void olderFileGetsTheSums()
    {
        QFETCH(QString, payee);
        QFETCH(int, account);
        db::Connection &c = con();
        c.execute("DROP TABLE tblChequeSums; DROP TRIGGER trChequeSumsInsert; DROP TRIGGER trChequeSumsUpdate;"
                  "DROP TRIGGER trChequeSumsDelete");
        m_fx->db.addCheque({.acc = m_fx->abc, .amt = 3.5, .party = "aCme", .cdate = QDate(2023, 6, 30)});
        c.exec("UPDATE tblChequeDet SET amt = 50 WHERE CAutokey = ?", m_fx->issuedBefore);
        schema::createChequeSums(c);
        // A file that lost a trigger is summed again from its rows.
        c.execute("DROP TRIGGER trChequeSumsUpdate");
        c.exec("UPDATE tblChequeDet SET amtRec = 120 WHERE CAutokey = ?", m_fx->receivedBefore);
        schema::createChequeSums(c);
        QCOMPARE(c.scalar("SELECT count(*) FROM sqlite_master WHERE name LIKE 'trChequeSums%'").toInt(), 3);
        // A file of the version that kept the sums per payee alone.
        c.execute("DROP TABLE tblChequeAccountSums; DROP TABLE tblChequeYearSums; DROP TRIGGER trChequeSumsInsert;"
                  "DROP TRIGGER trChequeSumsUpdate; DROP TRIGGER trChequeSumsDelete");
        c.exec("UPDATE tblChequeDet SET amt = 75 WHERE CAutokey = ?", m_fx->issuedBefore);
        schema::createChequeSums(c);

        const QString mismatch = differenceFromRows(payee, account);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void findNumber_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text"); // empty: no number
        QTest::addColumn<qint64>("number");
        QTest::newRow("plain") << "12" << "000012" << qint64(12);
        QTest::newRow("blanks and decimals") << " 12.6 " << "000013" << qint64(13);
        QTest::newRow("long") << "1234567" << "1234567" << qint64(1234567);
        QTest::newRow("18 digits") << "123456789012345678" << "123456789012345678" << qint64(123456789012345678);
        QTest::newRow("19 digits") << "1234567890123456789" << "" << qint64(0);
        QTest::newRow("letters") << "abc" << "" << qint64(0);
        QTest::newRow("empty") << "" << "" << qint64(0);
    }
    void findNumber()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(qint64, number);
        const auto n = reg::findNumber(box);
        QCOMPARE(n.has_value(), !text.isEmpty());
        if (n) {
            QCOMPARE(n->text, text);
            QCOMPARE(n->number, number);
        }
    }

    void listsAndWrites()
    {
        const auto accounts = activeAccounts(con(), m_fx->company);
        QCOMPARE(accounts.size(), 3);
        QCOMPARE(accounts[1].accBank, QString("XYZ-2"));
        QCOMPARE(accounts[1].accAutokey, m_fx->xyz);
        QCOMPARE(fractionBaseOf(con(), m_fx->xyz), QString("1000"));
        QCOMPARE(fractionBaseOf(con(), m_fx->otherAbc), QString("100")); // no settings row
        QVERIFY(markPrinted(con(), m_fx->issuedFeb1));
        QCOMPARE(con().scalar("SELECT status FROM tblChequeDet WHERE CAutokey = ?", m_fx->issuedFeb1).toString(),
                 QString("Printed"));
        QVERIFY(!markPrinted(con(), 123456789012LL));
        QVERIFY(deleteCheque(con(), m_fx->issuedFeb1));
        QVERIFY(!deleteCheque(con(), m_fx->issuedFeb1));
    }
};

VELLUMO_TEST(TstRegisterQueries)
#include "TstRegisterQueries.moc"
