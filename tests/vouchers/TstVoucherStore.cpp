// The voucher store: numbering, bill rows, the commit rules, two programs on
// one file, failures in the middle of a save, and the unique indexes.
#include "TestRegistry.h"
#include "VoucherFixture.h"
#include "core/MainMod.h"
#include "core/Schema.h"
#include "core/SharedState.h"
#include "core/Upgrades.h"

#include <QTest>

using namespace vouchers;

Q_DECLARE_METATYPE(vouchers::Kind)

class TstVoucherStore : public QObject {
    Q_OBJECT
    std::unique_ptr<VoucherFixture> fx;

    db::Connection &con() { return fx->db->con(); }

    SaveOutcome save(const VoucherDraft &d)
    {
        const SaveOutcome out = saveVoucher(con(), d);
        if (!out.ok())
            qWarning().noquote() << out.message;
        return out;
    }

private Q_SLOTS:
    void init() { fx = std::make_unique<VoucherFixture>(); }
    void cleanup()
    {
        fx.reset();
        FixtureDb::resetShared();
    }

    // The next number of a company: its highest plus one, other companies and
    // the other kind not counting; a number freed at the top is used again;
    // the cheque-plus-voucher entry shares the payment sequence.
    void numbering()
    {
        QCOMPARE(getVno(con(), Kind::Payment, fx->company), 1);
        VoucherDraft d = fx->draft(Kind::Payment, fx->issued(fx->account, 10));
        d.numberText = QStringLiteral("41");
        QVERIFY(save(d).ok());
        QCOMPARE(formatNumber(getVno(con(), Kind::Payment, fx->company)), QStringLiteral("00042"));
        const qint64 top = fx->issued(fx->account, 20);
        QCOMPARE(save(fx->draft(Kind::Payment, top)).number, 42);
        QCOMPARE(getVno(con(), Kind::Payment, fx->company), 43);
        QVERIFY(deleteVoucher(con(), Kind::Payment, top));
        QCOMPARE(getVno(con(), Kind::Payment, fx->company), 42);

        QCOMPARE(getVno(con(), Kind::Payment, fx->otherCompany), 1);
        QCOMPARE(getVno(con(), Kind::Receipt, fx->company), 1);

        ChequeDraft cheque;
        cheque.accAutokey = fx->account;
        cheque.company = fx->company;
        cheque.amount = Money::fromWhole(5);
        const SaveOutcome both = saveChequeWithVoucher(con(), cheque, fx->draft(Kind::Payment, 0));
        QVERIFY(both.ok());
        QCOMPARE(both.number, 42);
        QCOMPARE(getVno(con(), Kind::Payment, fx->company), 43);
        QCOMPARE(getVno(con(), Kind::Receipt, fx->company), 1);
    }

    // The number box: whole numbers above 0, a typed 12 is stored as 12.
    void numberText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("number"); // 0: refused
        QTest::newRow("proposal") << "00012" << qint64(12);
        QTest::newRow("typed") << " 12 " << qint64(12);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("negative") << "-3" << qint64(0);
        QTest::newRow("fraction") << "1.5" << qint64(0);
        QTest::newRow("letters") << "A12" << qint64(0);
    }
    void numberText()
    {
        QFETCH(QString, text);
        QFETCH(qint64, number);
        VoucherDraft d = fx->draft(Kind::Payment, fx->issued(fx->account, 10));
        d.numberText = text;
        const SaveOutcome out = saveVoucher(con(), d);
        QCOMPARE(out.ok(), number > 0);
        QCOMPARE(fx->count("SELECT count(*) FROM tblPV"), number > 0 ? 1 : 0);
        if (number > 0)
            QCOMPARE(con().scalar("SELECT pvno FROM tblPV").toLongLong(), number);
        else
            QCOMPARE(out.message, QStringLiteral("The voucher number must be a whole number above 0."));
    }

    // Saving twice leaves one copy of each bill row; a row without an amount
    // is not stored, "0.00" is; bill numbers with quotes are plain text.
    void billRowsAfterSavingTwice()
    {
        const qint64 cheque = fx->issued(fx->account, 300);
        VoucherDraft d = fx->draft(Kind::Payment, cheque, {bill("O'Neil 1", "100"), bill("B2", "0.00"),
                                                           bill("B3", "200.5", QDate())});
        QVERIFY(save(d).ok());
        d.stored = true;
        QVERIFY(save(d).ok());
        const QList<Bill> stored = readBills(con(), Kind::Payment, cheque);
        QCOMPARE(stored, d.bills);
        QCOMPARE(con().scalar("SELECT billdate FROM tblPVDet WHERE billno = 'B2'").toString(), QStringLiteral("2024-03-12"));
        QCOMPARE(con().scalar("SELECT billdate FROM tblPVDet WHERE billno = 'B3'").toString(), QString());
        QVERIFY(billNoStored(con(), QStringLiteral("O'Neil 1")));
        QVERIFY(!billNoStored(con(), QStringLiteral("O'Neil")));

        // A receipt voucher of another cheque keeps its own rows.
        const qint64 rec = fx->received(fx->account, 50);
        QVERIFY(save(fx->draft(Kind::Receipt, rec, {bill("R1", "50")})).ok());
        QCOMPARE(readBills(con(), Kind::Payment, cheque).size(), 3);
        QCOMPARE(readBills(con(), Kind::Receipt, rec).size(), 1);
    }

    // Three decimals stay three from the store to the read-back; two round.
    void decimalsOfTheAccount()
    {
        const qint64 cheque = fx->issued(fx->threeDecimals, 1.234);
        QCOMPARE(amountSettingsOfCheque(con(), cheque).fractionBase, QStringLiteral("1000"));
        QCOMPARE(amountSettingsOfCheque(con(), fx->issued(fx->account, 1)).fractionBase, QStringLiteral("100"));
        QCOMPARE(amountSettingsOfCheque(con(), 9999).fractionBase, QStringLiteral("100"));
        QCOMPARE(readCheque(con(), cheque)->amt.format(3), QStringLiteral("1.234"));
        VoucherDraft d = fx->draft(Kind::Payment, cheque, {bill("B1", "1.234")});
        d.amount = *Money::parse(QStringLiteral("1.234"), QString(), 3).value;
        d.decimals = 3;
        QVERIFY(save(d).ok());
        QCOMPARE(findVoucher(con(), Kind::Payment, cheque)->amount.format(3), QStringLiteral("1.234"));
        QCOMPARE(readBills(con(), Kind::Payment, cheque)[0].amount.format(3), QStringLiteral("1.234"));

        const qint64 two = fx->issued(fx->account, 1);
        VoucherDraft t = fx->draft(Kind::Payment, two, {bill("B1", "1.235")});
        t.amount = *Money::parse(QStringLiteral("1.235"), QString(), 3).value;
        QVERIFY(save(t).ok());
        QCOMPARE(findVoucher(con(), Kind::Payment, two)->amount.format(3), QStringLiteral("1.240"));
        QCOMPARE(readBills(con(), Kind::Payment, two)[0].amount.format(3), QStringLiteral("1.240"));
    }

    // Delete takes the bill rows with the voucher, so a new voucher of the
    // cheque starts without them and no bill number is left behind.
    void deleteTakesTheBillRows()
    {
        const qint64 cheque = fx->issued(fx->account, 300);
        QVERIFY(save(fx->draft(Kind::Payment, cheque, {bill("B1", "100")})).ok());
        QVERIFY(deleteVoucher(con(), Kind::Payment, cheque));
        QVERIFY(!findVoucher(con(), Kind::Payment, cheque));
        QCOMPARE(fx->count("SELECT count(*) FROM tblPVDet"), 0);
        QVERIFY(!billNoStored(con(), QStringLiteral("B1")));
        QVERIFY(!deleteVoucher(con(), Kind::Payment, cheque));
    }

    // The commit rules: a proposal taken meanwhile becomes the next free
    // number and says so; a typed number in use is refused, and so is a
    // second voucher for a cheque; a stored voucher may keep its number.
    void commitRules_data()
    {
        QTest::addColumn<vouchers::Kind>("kind");
        QTest::newRow("payment") << Kind::Payment;
        QTest::newRow("receipt") << Kind::Receipt;
    }
    void commitRules()
    {
        QFETCH(vouchers::Kind, kind);
        const auto cheque = [&](double amount) {
            return kind == Kind::Payment ? fx->issued(fx->account, amount) : fx->received(fx->account, amount);
        };
        const qint64 a = cheque(10), b = cheque(20), c = cheque(30);
        const VoucherDraft first = fx->draft(kind, a);
        const VoucherDraft second = fx->draft(kind, b); // proposes the same number
        QCOMPARE(second.proposed, first.proposed);
        QVERIFY(save(first).ok());
        const SaveOutcome moved = save(second);
        QVERIFY(moved.ok());
        QCOMPARE(moved.number, 2);
        QCOMPARE(moved.message, QStringLiteral("The voucher number 00001 was taken meanwhile: this voucher is saved as 00002."));

        VoucherDraft typed = fx->draft(kind, c);
        typed.numberText = QStringLiteral("2");
        SaveOutcome out = saveVoucher(con(), typed);
        QCOMPARE(out.status, SaveOutcome::Refused);
        QCOMPARE(out.message, QStringLiteral("The voucher number 00002 is in use. Please type another number."));

        VoucherDraft again = fx->draft(kind, a);
        out = saveVoucher(con(), again);
        QCOMPARE(out.status, SaveOutcome::Refused);
        QVERIFY2(out.message.startsWith(QStringLiteral("A voucher of this cheque is stored already (number 00001).")),
                 qPrintable(out.message));

        VoucherDraft update = first;
        update.stored = true;
        update.party = QStringLiteral("Changed");
        QVERIFY(save(update).ok());
        update.numberText = QStringLiteral("00002"); // another voucher's
        QCOMPARE(saveVoucher(con(), update).status, SaveOutcome::Refused);
        QCOMPARE(findVoucher(con(), kind, a)->party, QStringLiteral("Changed"));
        QCOMPARE(findVoucher(con(), kind, a)->number, 1);
        QCOMPARE(fx->count(kind == Kind::Payment ? "SELECT count(*) FROM tblPV" : "SELECT count(*) FROM tblRV"), 2);
    }

    // Two programs on one file, each with the number proposed on opening:
    // two numbers; a typed duplicate and a second voucher for one cheque
    // from the other program are refused.
    void twoConnectionsOnOneFile()
    {
        db::Connection other;
        other.open(fx->db->dbPath(), databasePassword());
        const qint64 a = fx->issued(fx->account, 10), b = fx->issued(fx->account, 20);
        VoucherDraft mine = fx->draft(Kind::Payment, a);
        VoucherDraft theirs = fx->draft(Kind::Payment, b);
        QCOMPARE(theirs.proposed, mine.proposed);
        QVERIFY(saveVoucher(other, theirs).ok());
        const SaveOutcome out = save(mine);
        QVERIFY(out.ok());
        QCOMPARE(fx->count("SELECT count(DISTINCT pvno) FROM tblPV"), 2);
        QVERIFY(!out.message.isEmpty());

        const qint64 c = fx->issued(fx->account, 30);
        VoucherDraft typed = fx->draft(Kind::Payment, c);
        typed.numberText = QStringLiteral("1");
        QCOMPARE(saveVoucher(other, typed).status, SaveOutcome::Refused);
        QCOMPARE(saveVoucher(other, fx->draft(Kind::Payment, a)).status, SaveOutcome::Refused);
        QCOMPARE(fx->count("SELECT count(*) FROM tblPV"), 2);
    }

    // A save forced to fail at its second bill row leaves the stored voucher
    // and its rows as they were; a failing cheque-and-voucher save leaves no
    // cheque row.
    void failureInTheMiddleRollsBack()
    {
        const qint64 cheque = fx->issued(fx->account, 300);
        VoucherDraft d = fx->draft(Kind::Payment, cheque, {bill("B1", "100"), bill("B2", "200")});
        QVERIFY(save(d).ok());
        con().execute("CREATE TRIGGER second_row BEFORE INSERT ON tblPVDet "
                      "WHEN (SELECT count(*) FROM tblPVDet WHERE pvauto = NEW.pvauto) >= 1 "
                      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        VoucherDraft changed = d;
        changed.stored = true;
        changed.party = QStringLiteral("Someone else");
        changed.bills = {bill("C1", "1"), bill("C2", "2"), bill("C3", "3")};
        const SaveOutcome out = saveVoucher(con(), changed);
        QCOMPARE(out.status, SaveOutcome::Failed);
        QVERIFY(out.message.contains(QStringLiteral("disk full")));
        QVERIFY(!con().inTransaction());
        QCOMPARE(findVoucher(con(), Kind::Payment, cheque)->party, QStringLiteral("Acme Traders"));
        QCOMPARE(readBills(con(), Kind::Payment, cheque), d.bills);

        const int cheques = fx->count("SELECT count(*) FROM tblChequeDet");
        ChequeDraft c;
        c.accAutokey = fx->account;
        c.company = fx->company;
        c.amount = Money::fromWhole(3);
        QCOMPARE(saveChequeWithVoucher(con(), c, changed).status, SaveOutcome::Failed);
        QCOMPARE(fx->count("SELECT count(*) FROM tblChequeDet"), cheques);
        QCOMPARE(fx->count("SELECT count(*) FROM tblPV"), 1);
    }

    // The cheque-and-voucher row: "Prepared", its voucher and bills on its key.
    void chequeWithVoucher()
    {
        ChequeDraft c;
        c.accAutokey = fx->account;
        c.company = fx->company;
        c.user = fx->db->firstUser();
        c.party = QStringLiteral("O'Brien");
        c.odate = QDate(2024, 5, 1);
        c.cdate = QDate(2024, 5, 10);
        c.amount = Money::fromThousandths(1250500);
        c.bank = QStringLiteral("HSBC-001122");
        c.cno = 42;
        const SaveOutcome out = saveChequeWithVoucher(con(), c, fx->draft(Kind::Payment, 0, {bill("B1", "1250.5")}));
        QVERIFY(out.ok());
        db::Statement st = con().query("SELECT * FROM tblChequeDet WHERE CAutokey = ?", out.chequeKey);
        QVERIFY(st.next());
        QCOMPARE(st.text("status"), QStringLiteral("Prepared"));
        QCOMPARE(st.text("sec"), QStringLiteral("0"));
        QCOMPARE(st.text("party"), QStringLiteral("O'Brien"));
        QCOMPARE(st.text("cdate"), QStringLiteral("2024-05-10"));
        QCOMPARE(st.text("odate"), QStringLiteral("2024-05-01"));
        QCOMPARE(st.value("amt").toDouble(), 1250.5);
        QCOMPARE(st.value("cno").toLongLong(), 42);
        QCOMPARE(findVoucher(con(), Kind::Payment, out.chequeKey)->key, out.voucherKey);
        QCOMPARE(readBills(con(), Kind::Payment, out.chequeKey).size(), 1);
    }

    // The schema carries the unique indexes; an upgrade step adds them to a
    // file without them, and fails, saying why and changing nothing, on a
    // file whose numbers repeat already.
    void uniqueIndexes()
    {
        QVERIFY(upgrades::probeVoucherIndexes(con()));
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 con().exec("INSERT INTO tblPV (pvno, compautokey, chkautokey) VALUES (1, 1, 1), (1, 1, 2)"));
        for (const schema::Index &i : schema::voucherIndexes())
            con().execute(QStringLiteral("DROP INDEX %1").arg(QLatin1String(i.name)));
        QVERIFY(!upgrades::probeVoucherIndexes(con()));
        DialogAnswerer answers;
        QCOMPARE(upgrades::checkVoucherIndexes(con()), upgrades::Result::Updated);
        QCOMPARE(answers.texts(), QStringList{"Database Updated"});
        QCOMPARE(upgrades::checkVoucherIndexes(con()), upgrades::Result::NotNeeded);

        for (const schema::Index &i : schema::voucherIndexes())
            con().execute(QStringLiteral("DROP INDEX %1").arg(QLatin1String(i.name)));
        con().exec("INSERT INTO tblRV (rvno, compautokey, chkautokey) VALUES (7, 1, 1), (7, 1, 2)");
        QCOMPARE(upgrades::checkVoucherIndexes(con()), upgrades::Result::Failed);
        QVERIFY(answers.lastText().startsWith(QStringLiteral("Database Update Failed")));
        QVERIFY(!upgrades::probeVoucherIndexes(con()));
        QCOMPARE(con().scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx%V%'").toInt(), 0);
    }
};

VELLUMO_TEST(TstVoucherStore)
#include "TstVoucherStore.moc"
