/*
 * Follows typed cheque details from the text boxes to the database row. The on-leave functions
 * tidy the text, checkSave decides whether an entry may be saved and with which refusal,
 * storedAmount turns the text into Money, and Writer inserts or updates the row. Tests that touch
 * rows share the fixture in m_fx, while the text checks need no database. The fraction base runs
 * through all of it: 100 means two decimals, 1000 means three.
 */
#include "RegisterFixture.h"
#include "TestRegistry.h"
#include "core/register/ChequeDialogs.h"

#include <QTest>

using namespace reg;

// What the issued and received cheque dialogs make of typed text, and the
// rows they write.
class TstChequeDialogs : public QObject {
    Q_OBJECT
    std::unique_ptr<RegisterFixture> m_fx;

    // An entry that passes the checks, for tests to alter one field at a time. The quote in the
    // payee would break SQL put together from text, and the third decimal of the amount shows
    // whether the fraction base was respected.
    DialogEntry sample() const
    {
        DialogEntry e;
        e.bank = QStringLiteral("XYZ-2");
        e.chequeDate = QDate(2024, 3, 1);
        e.payee = QStringLiteral("Mc'Donald");
        e.chequeNo = QStringLiteral("000042");
        e.reference = QStringLiteral("Deposit");
        e.amount = QStringLiteral("12.125");
        e.status = QStringLiteral("Issued");
        return e;
    }
    // The writer works on the fixture's connection, so it must not be used after cleanup. Its date
    // is a few days after the cheque date, so a mix-up of the two columns shows in the row.
    Writer writer() { return Writer{m_fx->db.con(), m_fx->company, m_fx->db.firstUser(), QDate(2024, 3, 5)}; }
    QVariantList row(qint64 key, const char *columns) { return m_fx->values(key, QLatin1String(columns)); }

private Q_SLOTS:
    // Runs before each test function and each data row, so rows written by one never reach the
    // next.
    void init() { m_fx = std::make_unique<RegisterFixture>(); }
    void cleanup() { m_fx.reset(); }

    // The amount boxes read what is typed as the cheque screen does; a text
    // that is no amount stays as typed.
    void boxesOnLeaving()
    {
        // Symbol, commas and inner blanks are dropped and the decimals filled up to the base; an
        // empty box becomes 0.00. The last row stays as typed, since rounding it to cents would
        // give 1000000000000.00, above the largest amount.
        const struct {
            const char *typed, *base, *symbol, *text;
        } issued[] = {{"12.5", "100", "", "12.50"},          {"12.5", "1000", "", "12.500"},
                      {"1 000", "100", "", "1000.00"},       {"Rs 1,234.5", "100", "Rs", "1234.50"},
                      {"abc", "1000", "", "abc"},            {"1e12", "100", "", "1e12"},
                      {"NaN", "100", "", "NaN"},             {"", "100", "", "0.00"},
                      {"999999999999.995", "100", "", "999999999999.995"}};
        for (const auto &r : issued)
            QCOMPARE(issuedAmountOnLeave(QString::fromLatin1(r.typed), QString::fromLatin1(r.base),
                                         QString::fromLatin1(r.symbol)),
                     QString::fromLatin1(r.text));

        // Received amounts have at least two whole digits, with the sign not counted: 5 becomes
        // 05.00 and -5 becomes -05.00. The zero flag follows the rounded value, so 0.001 sets it
        // at two decimals. An empty box stays empty here and is not flagged.
        const struct {
            const char *typed, *base, *text;
            bool zero;
        } received[] = {{"5", "100", "05.00", false},       {"1,234.567", "100", "1234.57", false},
                        {"-12", "100", "-12.00", false},    {"-5", "100", "-05.00", false},
                        {"12.125", "1000", "12.125", false}, {"1 000", "100", "1000.00", false},
                        {"0.001", "100", "00.00", true},    {"0", "1000", "00.000", true},
                        {"abc", "100", "abc", false},       {"1e12", "100", "1e12", false},
                        {"", "100", "", false}};
        for (const auto &r : received) {
            const ReceivedAmount out =
                receivedAmountOnLeave(QString::fromLatin1(r.typed), QString::fromLatin1(r.base), QString());
            QCOMPARE(out.text, QString::fromLatin1(r.text));
            QCOMPARE(out.zero, r.zero);
        }

        // Numbers are padded to six digits and longer ones kept whole; text that is no number, or
        // none at all, becomes "0".
        QCOMPARE(chequeNoOnLeave("12"), QString("000012"));
        QCOMPARE(chequeNoOnLeave("1234567"), QString("1234567"));
        QCOMPARE(chequeNoOnLeave("A12"), QString("0"));
        QCOMPARE(chequeNoOnLeave(""), QString("0"));
        QCOMPARE(chequeNoValue(""), qint64(0));
        QCOMPARE(chequeNoValue("000042"), qint64(42));
        QCOMPARE(lastAddedText(Money::fromThousandths(5000)), QString("Last Added : 5.00"));
        QCOMPARE(lastAddedText(Money::fromThousandths(12500)), QString("Last Added : 12.50"));
    }

    void saveChecks_data()
    {
        QTest::addColumn<int>("side"); // 0 issued, 1 received
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<qint64>("account");
        QTest::addColumn<int>("refusal");
        QTest::newRow("issued ok") << 0 << "Issued" << "XYZ-2" << "0.00" << qint64(2) << int(SaveRefusal::None);
        // Everything is wrong in this entry, so the row fixes the order: a missing status is
        // reported before bank, amount and account.
        QTest::newRow("no status first") << 0 << "" << "" << "abc" << qint64(0) << int(SaveRefusal::NoStatus);
        // The account key is 0 as well, yet the empty bank is reported before the unknown account.
        QTest::newRow("no bank") << 0 << "Issued" << "" << "5" << qint64(0) << int(SaveRefusal::InvalidDetails);
        QTest::newRow("amount no number") << 1 << "Received" << "XYZ-2" << "1.00x" << qint64(2)
                                          << int(SaveRefusal::InvalidDetails);
        QTest::newRow("exponent") << 0 << "Issued" << "XYZ-2" << "1e12" << qint64(2)
                                  << int(SaveRefusal::InvalidDetails);
        QTest::newRow("NaN") << 0 << "Issued" << "XYZ-2" << "NaN" << qint64(2) << int(SaveRefusal::InvalidDetails);
        QTest::newRow("blank between digits") << 0 << "Issued" << "XYZ-2" << "1 000" << qint64(2)
                                              << int(SaveRefusal::None);
        // Zero is refused only on the received side; the first row saves an issued cheque of 0.00.
        QTest::newRow("received zero") << 1 << "Received" << "XYZ-2" << "00.00" << qint64(2)
                                       << int(SaveRefusal::InvalidDetails);
        QTest::newRow("received empty") << 1 << "Received" << "XYZ-2" << "" << qint64(2)
                                        << int(SaveRefusal::InvalidDetails);
        QTest::newRow("received negative") << 1 << "Received" << "XYZ-2" << "-12.00" << qint64(2)
                                           << int(SaveRefusal::None);
        // A figure with too many digits is still a number, so it gets its own refusal instead of
        // InvalidDetails.
        QTest::newRow("too large") << 0 << "Issued" << "XYZ-2" << "1234567890123456" << qint64(2)
                                   << int(SaveRefusal::TooLarge);
        QTest::newRow("no such account") << 0 << "Issued" << "NOPE" << "5" << qint64(0)
                                         << int(SaveRefusal::UnknownAccount);
    }
    void saveChecks()
    {
        QFETCH(int, side);
        QFETCH(QString, status);
        QFETCH(QString, bank);
        QFETCH(QString, amount);
        QFETCH(qint64, account);
        QFETCH(int, refusal);
        DialogEntry e = sample();
        e.status = status;
        e.bank = bank;
        e.amount = amount;
        // No connection is passed in: the caller looks the account key up beforehand, and 0 stands
        // for not found.
        QCOMPARE(int(checkSave(side ? ChequeSide::Received : ChequeSide::Issued, e, account, "100", QString())),
                 refusal);
    }

    // The largest amount is saved, one step of the account's decimals above
    // it is refused by name, on both sides.
    void largestAmount_data()
    {
        QTest::addColumn<int>("side"); // 0 issued, 1 received
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("fractionBase");
        QTest::addColumn<int>("refusal");
        const int none = int(SaveRefusal::None), large = int(SaveRefusal::TooLarge);
        QTest::newRow("largest, cents") << 0 << "999,999,999,999.99" << "100" << none;
        QTest::newRow("a cent more") << 0 << "1000000000000.00" << "100" << large;
        // The limit applies after rounding to the account's decimals: in cents this becomes
        // 1000000000000.00. With a base of 1000 the same text would be kept as it is and pass.
        QTest::newRow("rounds up past it") << 0 << "999999999999.995" << "100" << large;
        QTest::newRow("largest, fils") << 0 << "999999999999.999" << "1000" << none;
        QTest::newRow("fils round up past it") << 0 << "999999999999.9995" << "1000" << large;
        QTest::newRow("received largest") << 1 << "999999999999.99" << "100" << none;
        QTest::newRow("received, 15 digits") << 1 << "999999999999999" << "100" << large;
    }
    void largestAmount()
    {
        QFETCH(int, side);
        QFETCH(QString, amount);
        QFETCH(QString, fractionBase);
        QFETCH(int, refusal);
        DialogEntry e = sample();
        e.status = side ? QStringLiteral("Received") : QStringLiteral("Issued");
        e.amount = amount;
        QCOMPARE(int(checkSave(side ? ChequeSide::Received : ChequeSide::Issued, e, 2, fractionBase, QString())),
                 refusal);
    }

    // New and edited rows of both sides, amounts with the account's decimals.
    void writtenRows()
    {
        Writer w = writer();
        DialogEntry e = sample();
        e.security = true;
        // storedAmount returns an optional, and taking its value is sound only because the
        // sample's text is a number. Base 1000 keeps 12.125, while base 100 rounds the half up to
        // 12.13, not to the even 12.12.
        const Money amount = *storedAmount(e.amount, "1000", QString());
        QCOMPARE(amount.format(3), QString("12.125"));
        QCOMPARE(storedAmount("12.125", "100", QString())->format(3), QString("12.130"));
        // An issued cheque fills amt and sets amtRec to 0. The typed "000042" is stored as the
        // number 42, and the security tick as the text "1".
        const qint64 k = w.addIssued(e, m_fx->xyz, amount);
        QCOMPARE(row(k, "AccAutokey, compAutokey, party, odate, cdate, amt, bank, ref, amtRec, cno, userAutokey, "
                        "spare, status, sec"),
                 (QVariantList{m_fx->xyz, m_fx->company, "Mc'Donald", "2024-03-05", "2024-03-01", 12.125, "XYZ-2",
                               "Deposit", 0.0, qint64(42), m_fx->db.firstUser(), QVariant(), "Issued", "1"}));
        QVERIFY(issuedNumberExists(m_fx->db.con(), m_fx->company, m_fx->xyz, 42));
        // The account key alone is not enough: the same number under another company does not
        // count as existing.
        QVERIFY(!issuedNumberExists(m_fx->db.con(), m_fx->other, m_fx->xyz, 42));
        // A received cheque of the number does not count.
        QVERIFY(!issuedNumberExists(m_fx->db.con(), m_fx->company, m_fx->xyz, 12));
        QVERIFY(issuedNumberExists(m_fx->db.con(), m_fx->company, m_fx->abc, 12));
        // The last argument stores 0 as the cheque number, although the entry still says 000042.
        const qint64 zero = w.addIssued(e, m_fx->xyz, amount, true);
        QCOMPARE(row(zero, "cno").value(0).toLongLong(), qint64(0));

        // An edit keeps company, received amount and user.
        e.payee = QStringLiteral("Acme");
        e.security = false;
        e.chequeNo.clear();
        // Company, user and date all differ from the first writer's. After the edit only the date
        // may show up in the row, as 2024-03-09; the cleared cheque number becomes 0.
        Writer later{m_fx->db.con(), m_fx->other, 777, QDate(2024, 3, 9)};
        QVERIFY(later.updateIssued(m_fx->receivedBefore, e, m_fx->abc, *storedAmount("3", "100", QString())));
        QCOMPARE(row(m_fx->receivedBefore, "compAutokey, party, odate, amt, amtRec, cno, userAutokey, sec"),
                 (QVariantList{m_fx->company, "Acme", "2024-03-09", 3.0, 100.0, qint64(0), m_fx->db.firstUser(), "0"}));
        // An update that finds no row reports false instead of inserting one.
        QVERIFY(!later.updateIssued(999999, e, m_fx->abc, amount));

        // A received cheque goes the other way round: amt is 0 and the amount sits in amtRec. The
        // security column is left NULL, not "0".
        const qint64 rec = w.addReceived(e, m_fx->xyz, amount);
        QCOMPARE(row(rec, "amt, amtRec, compAutokey, userAutokey, spare, sec, cno"),
                 (QVariantList{0.0, 12.125, m_fx->company, m_fx->db.firstUser(), QVariant(), QVariant(), qint64(0)}));
        // Editing a received cheque does not touch the security column: it stays "1" although the
        // entry says false. A negative amount is stored with its sign.
        QVERIFY(later.updateReceived(m_fx->security, e, m_fx->xyz, *storedAmount("-12", "100", QString())));
        QCOMPARE(row(m_fx->security, "amt, amtRec, sec, compAutokey, spare"),
                 (QVariantList{0.0, -12.0, "1", m_fx->company, qint64(0)}));

        // Row k was written before the entry was changed, so it still holds the first amount and
        // the security mark. An unknown key gives an empty result.
        const auto loaded = loadCheque(m_fx->db.con(), k);
        QVERIFY(loaded);
        QCOMPARE(loaded->accAutokey, m_fx->xyz);
        QCOMPARE(loaded->cdate, QDate(2024, 3, 1));
        QCOMPARE(loaded->amt.format(3), QString("12.125"));
        QVERIFY(loaded->security);
        QVERIFY(!loadCheque(m_fx->db.con(), 424242));
    }
};

VELLUMO_TEST(TstChequeDialogs)
#include "TstChequeDialogs.moc"
