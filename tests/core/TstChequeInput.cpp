/*
 * Tests the cheque entry screen's logic below the user interface: the totals line, the date
 * warning, cheque number handling and the saving of a prepared cheque. Register supplies a small
 * known set of cheques whose sums the expected texts are worked out from, and entryFor builds an
 * entry on it that can be saved as it stands. Tests change single fields of that entry, then look
 * at the message, the stored row or the row count. Changing an amount or date in Register
 * therefore changes many expected figures.
 */
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/entry/AmountText.h"
#include "core/entry/ChequeInput.h"
#include "core/entry/ChequeSave.h"

#include <QTest>

using namespace entry;

namespace {

// One account with a day of cheques on 15 January 2024: issued 100 and
// 250.50 (one of them cancelled, which counts all the same), received 1000
// on the 10th, a security cheque of 40, and a cheque of another account.
struct Register {
    FixtureDb db;
    qint64 acc = 0;
    qint64 other = 0;
    Register()
    {
        acc = db.addAccount(db.firstCompany(), "HSBC", "HSBC Bank", "111");
        other = db.addAccount(db.firstCompany(), "CITI", "Citibank", "222");
        add(acc, 101, 100, 0, QDate(2024, 1, 15), "Printed");
        add(acc, 102, 250.5, 0, QDate(2024, 1, 15), "Cancelled");
        // A received cheque has its figure in amtRec and 0 in amt. It lies five days before the
        // issues, so a balance can be taken between the two.
        add(acc, 7, 0, 1000, QDate(2024, 1, 10), "Received");
        add(acc, 103, 40, 0, securityChequeDate, "Printed", "1");
        // Same number and same day as the first cheque, but another account: a query that forgot
        // the account would be off by 999.
        add(other, 101, 999, 0, QDate(2024, 1, 15), "Printed");
    }
    // Fields that are not set here keep the defaults of ChequeRow.
    void add(qint64 account, qint64 cno, double amt, double amtRec, QDate cdate, const QString &status,
             const QString &sec = QStringLiteral("0"))
    {
        ChequeRow row;
        row.acc = account;
        row.cno = cno;
        row.amt = amt;
        row.amtRec = amtRec;
        row.cdate = cdate;
        row.status = status;
        row.sec = sec;
        db.addCheque(row);
    }
};

// Today and the cheque date differ, so swapping the two columns on saving would be noticed. Number
// 104 is free in the register, whose issued cheques on this account end at 103.
ChequeEntry entryFor(const Register &r)
{
    ChequeEntry e;
    e.accAutokey = r.acc;
    e.accBank = QStringLiteral("HSBC-111");
    e.compAutokey = r.db.firstCompany();
    e.userAutokey = r.db.firstUser();
    e.payee = QStringLiteral("ACME Trading");
    e.chequeDate = QDate(2024, 3, 1);
    e.amount = QStringLiteral("150");
    e.symbol = QStringLiteral("$");
    e.fractionBase = QStringLiteral("100");
    e.ref = QStringLiteral("Invoice 12");
    e.chequeNo = QStringLiteral("000104");
    e.today = QDate(2024, 2, 20);
    return e;
}

} // namespace

class TstChequeInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void totals_data()
    {
        QTest::addColumn<bool>("balance");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");
        // 100 + 250.50 stored on the day plus the 150 typed. The cancelled cheque is in the sum,
        // the other account's 999 is not.
        QTest::newRow("day total, every status") << false << QDate(2024, 1, 15) << "150"
                                                 << "Total Amount On 15-01-2024 500.50";
        // The symbol and the comma are skipped in reading the typed figure: 350.50 + 1500 =
        // 1850.50.
        QTest::newRow("day total, a figure typed") << false << QDate(2024, 1, 15) << "$1,500.00"
                                                   << "Total Amount On 15-01-2024 1850.50";
        // Security cheques are stored under one fixed date, so asking for that date gives their
        // total: 40 + 1.
        QTest::newRow("day total, security date") << false << securityChequeDate << "1"
                                                  << "Total Amount On 01-01-2000 41.00";
        // Text that is no number adds nothing to the total, whereas saving refuses it.
        QTest::newRow("day total, empty day") << false << QDate(2024, 1, 16) << "abc"
                                              << "Total Amount On 16-01-2024 0.00";
        // 1000 received - (40 + 100 + 250.50) issued - 150 typed.
        QTest::newRow("balance") << true << QDate(2024, 1, 15) << "150" << "Total Amount On 15-01-2024 459.50";
        // Cheques up to and including the date count. The security cheque's date lies long before,
        // so it is already taken off: 1000 - 40 = 960.
        QTest::newRow("balance before the issues") << true << QDate(2024, 1, 10) << ""
                                                   << "Total Amount On 10-01-2024 960.00";
        QTest::newRow("balance with the security cheque only")
            << true << securityChequeDate << "" << "Total Amount On 01-01-2000 -40.00";
    }
    void totals()
    {
        QFETCH(bool, balance);
        QFETCH(QDate, date);
        QFETCH(QString, typed);
        Register r;
        // The typed text is turned into Money first; totalsLine itself never sees the text.
        TotalsInput in{r.acc, date, QStringLiteral("dd-MM-yyyy"), leadingAmount(typed, QStringLiteral("$")), balance};
        QTEST(totalsLine(r.db.con(), in), "line");
    }

    // Thousands of cheques of the largest amount with one of 1,234,567.89
    // add up to the cent, far beyond what a sum of REALs holds exactly.
    void largeAmountsAddUpExactly()
    {
        Register r;
        const QDate day(2024, 1, 15);
        // One recursive statement makes the 2000 rows. At this size a double can only step by
        // 0.25, so a sum kept in one would lose the cents.
        r.db.con().exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                        "INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, cdate, amt, amtRec, userAutokey) "
                        "SELECT ?, ?, 'Big', '2024-01-15', 999999999999.99, 0, ? FROM n",
                        r.acc, r.db.firstCompany(), r.db.firstUser());
        r.add(r.acc, 200, 1234567.89, 0, day, "Printed");
        // The day's total is 2000 * 999999999999.99 + 1234567.89 + 350.50 + 0.01. The balance
        // starts from 1000 - 40 = 960 and takes that total off.
        const Money typed = leadingAmount(QStringLiteral("0.01"), QString());
        // With the fixture's 100 and 250.50 of the day, 1000 received and 40 on the security date.
        QCOMPARE(totalsLine(r.db.con(), {r.acc, day, QStringLiteral("dd-MM-yyyy"), typed, false}),
                 QStringLiteral("Total Amount On 15-01-2024 2000000001234898.40"));
        QCOMPARE(totalsLine(r.db.con(), {r.acc, day, QStringLiteral("dd-MM-yyyy"), typed, true}),
                 QStringLiteral("Total Amount On 15-01-2024 -2000000001233938.40"));
    }

    // An SQL sum over no rows is NULL, which has to count as zero here: 0 - 150 = -150.
    void balanceOfAnEmptyAccount()
    {
        FixtureDb db;
        const qint64 acc = db.addAccount(db.firstCompany(), "HSBC", "HSBC Bank", "111");
        TotalsInput in{acc, QDate(2024, 5, 1), QStringLiteral("dd-MM-yyyy"), Money::fromWhole(150), true};
        QCOMPARE(totalsLine(db.con(), in), QStringLiteral("Total Amount On 01-05-2024 -150.00"));
    }

    void dateWarnings_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("today") << 0 << "" << "";
        // 250 days ahead is the last quiet date; one more day brings the warning. In the past a
        // single day is enough.
        QTest::newRow("250 ahead") << 250 << "" << "";
        QTest::newRow("251 ahead") << 251 << "The entered date shows large difference with current date " << "";
        QTest::newRow("yesterday") << -1 << "Please confirm the given date " << "Past Date";
    }
    void dateWarnings()
    {
        QFETCH(int, days);
        // Across a year's end and a month whose day number is above 12, where
        // texts of the day and month would compare wrongly.
        const QDate today(2023, 12, 31);
        // No warning is an empty optional, compared below as empty text. Only the warning for a
        // past date carries an icon.
        const auto w = dateWarning(today, today.addDays(days));
        QFETCH(QString, text);
        QCOMPARE(w ? w->text : QString(), text);
        QTEST(w ? w->title : QString(), "title");
        if (w)
            QCOMPARE(w->icon, days < 0 ? dialogs::Icon::Information : dialogs::Icon::None);
    }

    void chequeNumbers()
    {
        // Six digits is a minimum width; a longer number is not cut.
        QCOMPARE(formatChequeNo(124), QStringLiteral("000124"));
        QCOMPARE(formatChequeNo(1234567), QStringLiteral("1234567"));
        // The second argument is the proposed number. A usable number is kept as typed, zeros
        // included, while letters or a sign bring back the proposal without padding.
        QCOMPARE(chequeNoAfterEdit(QStringLiteral("000125"), 124), QStringLiteral("000125"));
        QCOMPARE(chequeNoAfterEdit(QStringLiteral("12a"), 124), QStringLiteral("124"));
        QCOMPARE(chequeNoAfterEdit(QString(), 124), QString()); // retyping: refilled only when left empty
        // A number below the proposal is kept, since it may be the first digit of a longer one
        // still being typed.
        QCOMPARE(chequeNoAfterEdit(QStringLiteral("4"), 100452), QStringLiteral("4"));
        QCOMPARE(chequeNoAfterEdit(QStringLiteral("-1"), 124), QStringLiteral("124"));

        Register r;
        QVERIFY(chequeNoExists(r.db.con(), r.acc, 101));
        QVERIFY(chequeNoExists(r.db.con(), r.acc, 7)); // a received cheque counts
        QVERIFY(!chequeNoExists(r.db.con(), r.acc, 104));
        // Numbers are unique per account only: 102 is taken in the first account and free in the
        // other.
        QVERIFY(!chequeNoExists(r.db.con(), r.other, 102));
    }

    void saveRow_data()
    {
        QTest::addColumn<bool>("security");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("cdate");
        QTest::addColumn<double>("amt");
        QTest::addColumn<QString>("sec");
        // The security tick overrides the date: the entry says 1 March 2024, the row gets the
        // fixed 2000-01-01.
        QTest::newRow("security cheque") << true << "150" << "100" << "2000-01-01" << 150.0 << "1";
        QTest::newRow("symbol, blank and commas") << false << "$ 1,500.00" << "100" << "2024-03-01" << 1500.0 << "0";
        // Blanks are dropped even inside the figure and around the point, which leaves 1,234.56.
        QTest::newRow("spread figure") << false << "$1,234 .      56   " << "100" << "2024-03-01" << 1234.56 << "0";
        // With three decimals 2.0049 goes to 2.005; with two it would be 2.00.
        QTest::newRow("rounded to the account's decimals") << false << "2.0049" << "1000" << "2024-03-01" << 2.005
                                                           << "0";
        // An empty box is saved as zero, unlike a box of blanks only, which saveRefusals expects
        // to be refused.
        QTest::newRow("empty amount") << false << "" << "100" << "2024-03-01" << 0.0 << "0";
        QTest::newRow("the largest") << false << "$999,999,999,999.99" << "100" << "2024-03-01" << 999999999999.99
                                     << "0";
        QTest::newRow("the largest in thousandths") << false << "999999999999.999" << "1000" << "2024-03-01"
                                                    << 999999999999.999 << "0";
    }
    void saveRow()
    {
        QFETCH(bool, security);
        QFETCH(QString, amount);
        QFETCH(QString, base);
        Register r;
        ChequeEntry e = entryFor(r);
        e.payee = QStringLiteral("  ACME Trading "); // stored without the blanks at its ends
        e.security = security;
        e.amount = amount;
        e.fractionBase = base;
        const qint64 key = savePreparedCheque(r.db.con(), e);

        // The columns are read by position, so the checks below depend on the column order of
        // tblChequeDet. Inserting a column in the middle shifts them all.
        auto st = r.db.con().query(QStringLiteral("SELECT * FROM tblChequeDet WHERE CAutokey = ?"), key);
        QVERIFY(st.next());
        QCOMPARE(st.value(1).toLongLong(), r.acc);
        QCOMPARE(st.value(2).toLongLong(), r.db.firstCompany());
        QCOMPARE(st.text(3), QStringLiteral("ACME Trading"));
        // Column 4 is the day of entry, taken from e.today and not from the clock; column 5 is the
        // date on the cheque.
        QCOMPARE(st.text(4), QStringLiteral("2024-02-20"));
        QTEST(st.text(5), "cdate");
        QTEST(st.value(6).toDouble(), "amt");
        QCOMPARE(st.text(7), QStringLiteral("HSBC-111"));
        QCOMPARE(st.text(8), QStringLiteral("Invoice 12"));
        QCOMPARE(st.value(9).toDouble(), 0.0);
        // The text 000104 is stored as a number, without its zeros.
        QCOMPARE(st.value(10).toLongLong(), 104);
        QCOMPARE(st.value(11).toLongLong(), r.db.firstUser());
        QVERIFY(st.isNull(12));
        QCOMPARE(st.text(13), QStringLiteral("Prepared"));
        QTEST(st.text(14), "sec");
    }

    // Two saves without Words store the same number.
    void twoSavesShareANumber()
    {
        Register r;
        const ChequeEntry e = entryFor(r);
        savePreparedCheque(r.db.con(), e);
        savePreparedCheque(r.db.con(), e);
        QCOMPARE(r.db.con().scalar("SELECT count(*) FROM tblChequeDet WHERE cno = 104").toInt(), 2);
    }

    // The proposal: the last issued number plus one, the design's starting
    // number while the account has issued none, never a number in use.
    void nextNumber_data()
    {
        QTest::addColumn<QString>("designStart"); // "-": no design row
        QTest::addColumn<QList<qint64>>("issued"); // in the order stored
        QTest::addColumn<qint64>("received");      // 0: none
        QTest::addColumn<qint64>("next");
        using L = QList<qint64>;
        // The design's number is proposed as it stands, without adding one, because no cheque has
        // used it yet.
        QTest::newRow("design's starting number") << "004520" << L{} << qint64(0) << qint64(4520);
        QTest::newRow("no design, no cheque") << "-" << L{} << qint64(0) << qint64(1);
        QTest::newRow("design without a number") << "" << L{} << qint64(0) << qint64(1);
        QTest::newRow("last issued plus one") << "004520" << L{4520, 4521} << qint64(0) << qint64(4522);
        // The row stored last is 4520 again. One more is 4521, which is in use, so the search goes
        // on to 4522.
        QTest::newRow("a reprinted duplicate is passed over")
            << "004520" << L{4520, 4521, 4520} << qint64(0) << qint64(4522);
        // The received cheque does not count as issued, so the start is still the design's 4520,
        // but that number is taken and the next one is proposed.
        QTest::newRow("a received cheque's number is in use") << "004520" << L{} << qint64(4520) << qint64(4521);
        // -1 stores no number, -2 an empty text: rows copied from an older
        // database, or written by a form that had no number.
        QTest::newRow("rows without a number are passed over")
            << "000000" << L{600201, 600202, -1, 0, -2} << qint64(0) << qint64(600203);
        // Rows without a number do not count as issued, so the design's starting number still
        // applies.
        QTest::newRow("only rows without a number") << "000100" << L{-1, -2, 0} << qint64(0) << qint64(100);
    }
    void nextNumber()
    {
        QFETCH(QString, designStart);
        QFETCH(QList<qint64>, issued);
        QFETCH(qint64, received);
        FixtureDb db;
        const qint64 acc = db.addAccount(db.firstCompany(), "HSBC", "HSBC Bank", "111");
        const qint64 other = db.addAccount(db.firstCompany(), "CITI", "Citibank", "222");
        // "-" leaves the design row out altogether, while an empty text stores a row without a
        // number; both have to lead to 1.
        if (designStart != QLatin1String("-"))
            db.con().exec(QStringLiteral("INSERT INTO tblBankDetails (AccAutokey, cno) VALUES (?, ?)"), acc,
                          designStart);
        ChequeRow row;
        row.acc = other;
        // If accounts were mixed, the proposal would become 9001.
        row.cno = 9000; // another account's cheques play no part
        db.addCheque(row);
        row.acc = acc;
        for (const qint64 n : issued) {
            // The row's number field cannot hold NULL or text, so the markers -1 and -2 go in as 0
            // first and the update below puts the real value in.
            row.cno = std::max<qint64>(n, 0);
            const qint64 key = db.addCheque(row);
            if (n < 0)
                db.con().exec(QStringLiteral("UPDATE tblChequeDet SET cno = ? WHERE CAutokey = ?"),
                              n == -1 ? QVariant() : QVariant(QString()), key);
        }
        // Stored after the issued cheques, with its figure in amtRec, so a search for the last row
        // of any kind would take it for the last issued one.
        if (received) {
            row.cno = received;
            row.amt = 0;
            row.amtRec = 50;
            db.addCheque(row);
        }
        QTEST(nextChequeNo(db.con(), acc), "next");
    }

    void saveRefusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // The message for a missing account comes from the caller, who passes it to checkSave; the
        // others are fixed texts, and their trailing blanks count in the comparison.
        QTest::newRow("no account") << "account" << "" << "no account";
        QTest::newRow("no payee") << "payee" << "" << "Please enter a party name ";
        // The payee is judged without the blanks at its ends, the same form in which it is stored.
        QTest::newRow("payee of blanks") << "payee" << "   " << "Please enter a party name ";
        QTest::newRow("amount 12a") << "amount" << "12a" << "Amount should be numeric ";
        QTest::newRow("only blanks") << "amount" << "  " << "Amount should be numeric ";
        QTest::newRow("only the symbol") << "amount" << "$" << "Amount should be numeric ";
        const QString tooLarge = QStringLiteral("The amount is too large: the largest amount is 999,999,999,999.99.");
        QTest::newRow("a cent above the largest") << "amount" << "$1,000,000,000,000.00" << tooLarge;
        QTest::newRow("15 digits") << "amount" << "999999999999999" << tooLarge;
        // The limit is applied to the rounded amount: in cents this is 1,000,000,000,000.00.
        QTest::newRow("rounds up past the largest") << "amount" << "999999999999.995" << tooLarge;
    }
    void saveRefusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        Register r;
        ChequeEntry e = entryFor(r);
        if (field == "account") {
            e.accAutokey = 0;
            e.accBank.clear();
        } else if (field == "payee") {
            e.payee = value;
        } else {
            e.amount = value;
        }
        // An empty optional from checkSave means that the entry may be saved; the message of a
        // refusal is compared whole.
        QTEST(checkSave(e, "no account").value_or(QString()), "message");
        const int before = r.db.con().scalar("SELECT count(*) FROM tblChequeDet").toInt();
        // Saving makes its own check and throws, even if the caller skipped checkSave. The count
        // taken before proves that no row was written on the way.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, savePreparedCheque(r.db.con(), e));
        QCOMPARE(r.db.con().scalar("SELECT count(*) FROM tblChequeDet").toInt(), before);
    }
};

VELLUMO_TEST(TstChequeInput)
#include "TstChequeInput.moc"
