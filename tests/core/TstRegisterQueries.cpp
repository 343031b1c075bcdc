#include "RegisterFixture.h"
#include "TestRegistry.h"
#include "core/register/RegisterModel.h"
#include "core/register/RegisterQueries.h"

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

} // namespace

// Each tab's rows and brought-forward sums, on one register.
class TstRegisterQueries : public QObject {
    Q_OBJECT
    std::unique_ptr<RegisterFixture> m_fx;
    db::Connection &con() { return m_fx->db.con(); }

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
