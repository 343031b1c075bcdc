/*
 * Reads and writes payment and receipt vouchers, their bill rows and the cheques they belong to.
 * One set of statements per kind lets the same functions serve both, and stored columns pass
 * through tolerant converters that turn unreadable values into zero or an invalid date. A save
 * enters through saveVoucher or saveChequeWithVoucher, which open one transaction, settle the
 * number, write the voucher row and then replace the bill rows. SaveRefused and DbError thrown by
 * those steps end up as a SaveOutcome, while reads and deleteVoucher let database errors through
 * to the caller.
 */
#include "core/vouchers/VoucherStore.h"

#include "core/Schema.h"
#include "core/entry/EntryData.h"

#include <cmath>

namespace vouchers {

namespace {

const QString iso = QStringLiteral("yyyy-MM-dd");

// The statements of one kind of voucher; table and column names are fixed.
struct Sql {
    QString find;
    QString bills;
    QString maxNumber;
    QString numberUsed; // by another cheque's voucher of the company
    QString insert;
    QString update;
    QString deleteVoucher;
    QString deleteBills;
    QString insertBill;
};

// Table and column names cannot be bound as parameters, so they are pasted into the text and must
// stay constants of this code; values go through the ? marks. The column order is a contract:
// findVoucher reads its columns by index 0 to 11, and addVoucher and updateVoucher bind their
// values in the order written here.
Sql makeSql(const char *table, const char *key, const char *number, const char *bills, const char *billKey)
{
    const QString t = QLatin1String(table), k = QLatin1String(key), n = QLatin1String(number),
                  b = QLatin1String(bills), bk = QLatin1String(billKey);
    Sql s;
    // Should a cheque have several rows of one kind, the one with the lowest key is taken, so
    // repeated reads agree.
    s.find = QStringLiteral("SELECT %1, %2, bank, descr, cno, amt, party, ref, cdate, vdate, chkautokey, "
                            "compautokey FROM %3 WHERE chkautokey = ? ORDER BY %1 LIMIT 1")
                 .arg(k, n, t);
    s.bills = QStringLiteral("SELECT billno, billdate, descr, amount FROM %1 WHERE %2 = ? ORDER BY %3")
                  .arg(b, bk, bk == QLatin1String("pvauto") ? QStringLiteral("pvkey") : QStringLiteral("rvkey"));
    s.maxNumber = QStringLiteral("SELECT max(%1) FROM %2 WHERE compautokey = ?").arg(n, t);
    // The last condition leaves out the cheque's own row, so an update that keeps its number does
    // not collide with itself.
    s.numberUsed = QStringLiteral("SELECT count(*) FROM %1 WHERE compautokey = ? AND %2 = ? AND chkautokey <> ?")
                       .arg(t, n);
    s.insert = QStringLiteral("INSERT INTO %1 (%2, bank, descr, cno, amt, party, ref, cdate, vdate, chkautokey, "
                              "compautokey) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                   .arg(t, n);
    s.update = QStringLiteral("UPDATE %1 SET %2 = ?, bank = ?, descr = ?, cno = ?, amt = ?, party = ?, ref = ?, "
                              "cdate = ?, vdate = ? WHERE chkautokey = ?")
                   .arg(t, n);
    s.deleteVoucher = QStringLiteral("DELETE FROM %1 WHERE chkautokey = ?").arg(t);
    s.deleteBills = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(b, bk);
    s.insertBill = QStringLiteral("INSERT INTO %1 (%2, billno, billdate, descr, amount) VALUES (?, ?, ?, ?, ?)")
                       .arg(b, bk);
    return s;
}

// Both sets are built once, on the first call, and live until the program ends, so callers may
// keep the reference.
const Sql &sql(Kind kind)
{
    static const Sql payment = makeSql("tblPV", "pvAutokey", "pvno", "tblPVDet", "pvauto");
    static const Sql receipt = makeSql("tblRV", "rvAutokey", "rvno", "tblRVDet", "rvauto");
    return kind == Kind::Payment ? payment : receipt;
}

// A stored amount (REAL, or text in an older row) as Money; 0 when it is none.
Money moneyOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
        const double d = v.toDouble();
        // The limit keeps the product below 1e18, which fits a qint64. Rounding, not truncating,
        // absorbs binary error: 1.005 * 1000 comes out just under 1005 and still gives 1005
        // thousandths.
        if (!std::isfinite(d) || std::fabs(d) >= 1e15)
            return {};
        return Money::fromThousandths(qint64(std::llround(d * 1000.0)));
    }
    const MoneyParse p = Money::parse(v.toString(), QString(), 3);
    return p.ok() ? *p.value : Money();
}

// Reads a key or number whatever type the column holds. NULL, blank or non-integer text gives 0,
// which getVno relies on for a company without vouchers.
qint64 integerOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Below 9e15 a double still holds whole numbers exactly; beyond that, and for NaN or
        // infinity, the result is 0.
        return std::isfinite(d) && std::fabs(d) < 9e15 ? qint64(std::llround(d)) : 0;
    }
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QDate dateOf(const QVariant &v)
{
    const QString s = v.toString().trimmed();
    // Only the first ten characters count, so a time stored after the date is ignored. The
    // day-first form is tried on the whole text, and if that fails too the date stays invalid.
    QDate d = QDate::fromString(s.left(10), iso);
    if (!d.isValid())
        d = QDate::fromString(s, QStringLiteral("dd-MM-yyyy"));
    return d;
}

// An invalid date is written without any date text, and dateOf reads that back as invalid again.
QVariant dateValue(const QDate &d) { return d.isValid() ? QVariant(d.toString(iso)) : QVariant(QString()); }

// The double is made from the text with the account's decimals, so the column gets the rounded
// amount and not the full thousandths.
double stored(Money m, int decimals) { return m.format(decimals).toDouble(); }

// Runs work and commits; an exception leaves the block before the commit, so tx is destroyed
// uncommitted and the writes are undone. Status becomes Saved only after commit returns, because
// the commit itself may throw. A message that work sets, such as a changed number, survives only
// on success.
template <class Work>
SaveOutcome inTransaction(db::Connection &con, Work work)
{
    SaveOutcome out;
    try {
        db::Transaction tx(con);
        work(out);
        tx.commit();
        out.status = SaveOutcome::Saved;
        return out;
    } catch (const SaveRefused &e) {
        out.status = SaveOutcome::Refused;
        out.message = e.message();
    } catch (const db::DbError &e) {
        out.status = SaveOutcome::Failed;
        out.message = schema::keyGuardRefusal(e).value_or(e.message());
    }
    // work may have filled these in before a later step or the commit failed; they would then name
    // rows that do not exist.
    out.voucherKey = out.chequeKey = out.number = 0;
    return out;
}

void saveDraft(db::Connection &con, const VoucherDraft &d, SaveOutcome &out)
{
    // The voucher row goes first, so a refused number or a second voucher stops the save before
    // any bill row is touched.
    const WrittenVoucher v = d.stored ? updateVoucher(con, d) : addVoucher(con, d);
    saveGrid(con, d.kind, d.chequeKey, d.bills, d.decimals);
    out.voucherKey = v.key;
    out.number = v.number;
    out.message = v.note;
    out.chequeKey = d.chequeKey;
}

} // namespace

QString formatNumber(qint64 number) { return QStringLiteral("%1").arg(number, 5, 10, QChar(u'0')); }

QString formatChequeNo(qint64 cno) { return QStringLiteral("%1").arg(cno, 6, 10, QChar(u'0')); }

std::optional<qint64> parseNumber(const QString &text)
{
    const QString t = text.trimmed();
    // Fifteen digits cannot overflow a qint64. Leading zeros count towards the limit, but "00042"
    // as written by formatNumber reads back as 42.
    if (t.isEmpty() || t.size() > 15)
        return std::nullopt;
    // toLongLong would accept a sign, so characters are checked first: "+5" and "-5" are both
    // refused.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const qint64 n = t.toLongLong();
    return n > 0 ? std::optional<qint64>(n) : std::nullopt;
}

AmountSettings amountSettingsOfAccount(db::Connection &con, qint64 accAutokey)
{
    AmountSettings out;
    const std::optional<entry::BankSettingsRow> row = entry::readBankSettings(con, accAutokey);
    if (!row)
        return out;
    if (row->ar.value_or(QString()).trimmed() == QLatin1String("1000"))
        out.fractionBase = QStringLiteral("1000");
    out.symbol = row->symbol.value_or(QString());
    return out;
}

AmountSettings amountSettingsOfCheque(db::Connection &con, qint64 chequeKey)
{
    const QVariant acc =
        con.scalar(QStringLiteral("SELECT AccAutokey FROM tblChequeDet WHERE CAutokey = ?"), chequeKey);
    return acc.isValid() ? amountSettingsOfAccount(con, integerOf(acc)) : AmountSettings();
}

std::optional<ChequeInfo> readCheque(db::Connection &con, qint64 chequeKey)
{
    db::Statement st = con.query(QStringLiteral("SELECT CAutokey, AccAutokey, cno, cdate, party, amt, amtRec, ref "
                                                "FROM tblChequeDet WHERE CAutokey = ?"),
                                 chequeKey);
    if (!st.next())
        return std::nullopt;
    ChequeInfo c;
    // A column that cannot be read becomes 0 or an invalid date instead of failing the whole
    // cheque.
    c.key = integerOf(st.value(0));
    c.accAutokey = integerOf(st.value(1));
    c.cno = integerOf(st.value(2));
    c.cdate = dateOf(st.value(3));
    c.party = st.text(4);
    c.amt = moneyOf(st.value(5));
    c.amtRec = moneyOf(st.value(6));
    c.ref = st.text(7);
    return c;
}

std::optional<Voucher> findVoucher(db::Connection &con, Kind kind, qint64 chequeKey)
{
    db::Statement st = con.query(sql(kind).find, chequeKey);
    if (!st.next())
        return std::nullopt;
    Voucher v;
    v.key = integerOf(st.value(0));
    v.number = integerOf(st.value(1));
    v.bank = st.text(2);
    v.descr = st.text(3);
    v.cno = integerOf(st.value(4));
    v.amount = moneyOf(st.value(5));
    v.party = st.text(6);
    v.ref = st.text(7);
    v.cdate = dateOf(st.value(8));
    v.vdate = dateOf(st.value(9));
    v.chequeKey = integerOf(st.value(10));
    v.company = integerOf(st.value(11));
    return v;
}

QList<Bill> readBills(db::Connection &con, Kind kind, qint64 chequeKey)
{
    QList<Bill> bills;
    db::Statement st = con.query(sql(kind).bills, chequeKey);
    while (st.next())
        bills.push_back({st.text(0), dateOf(st.value(1)), st.text(2), moneyOf(st.value(3))});
    return bills;
}

qint64 getVno(db::Connection &con, Kind kind, qint64 company)
{
    // Gaps are not filled: with 1, 2 and 5 stored the result is 6. Nothing is reserved, so
    // settleNumber checks again when saving.
    return integerOf(con.scalar(sql(kind).maxNumber, company)) + 1;
}

bool billNoStored(db::Connection &con, const QString &billNo)
{
    return con.scalar(QStringLiteral("SELECT count(*) FROM tblPVDet WHERE billno = ?"), billNo).toLongLong() > 0;
}

WrittenVoucher settleNumber(db::Connection &con, const VoucherDraft &d, qint64 company)
{
    const Sql &s = sql(d.kind);
    const std::optional<qint64> typed = parseNumber(d.numberText);
    if (!typed)
        throw SaveRefused(QStringLiteral("The voucher number must be a whole number above 0."));
    WrittenVoucher out;
    out.number = *typed;
    // Check and later write must share one write transaction, or another program could take the
    // number in between.
    if (con.scalar(s.numberUsed, company, out.number, d.chequeKey).toLongLong() > 0) {
        // Only an untouched proposal of a new voucher may move. With 42 proposed and 42 and 43
        // taken meanwhile, the voucher is saved as 44; if the user typed 43 instead, the save is
        // refused.
        if (d.stored || out.number != d.proposed)
            throw SaveRefused(QStringLiteral("The voucher number %1 is in use. Please type another number.")
                                  .arg(formatNumber(out.number)));
        out.number = integerOf(con.scalar(s.maxNumber, company)) + 1;
        out.note = QStringLiteral("The voucher number %1 was taken meanwhile: this voucher is saved as %2.")
                       .arg(formatNumber(*typed), formatNumber(out.number));
    }
    return out;
}

WrittenVoucher addVoucher(db::Connection &con, const VoucherDraft &d)
{
    // Checked inside the transaction, since another window may have stored a voucher after this
    // form was opened.
    if (const std::optional<Voucher> existing = findVoucher(con, d.kind, d.chequeKey))
        throw SaveRefused(QStringLiteral("A voucher of this cheque is stored already (number %1). "
                                         "Close this window and open the cheque's voucher again.")
                              .arg(formatNumber(existing->number)));
    WrittenVoucher v = settleNumber(con, d, d.company);
    con.exec(sql(d.kind).insert, v.number, d.bank, d.descr, d.cno, stored(d.amount, d.decimals), d.party, d.ref,
             dateValue(d.cdate), dateValue(d.vdate), d.chequeKey, d.company);
    // Must be read before saveGrid inserts bill rows, which would replace the last insert id.
    v.key = con.lastInsertId();
    return v;
}

WrittenVoucher updateVoucher(db::Connection &con, const VoucherDraft &d)
{
    const std::optional<Voucher> existing = findVoucher(con, d.kind, d.chequeKey);
    if (!existing)
        throw SaveRefused(QStringLiteral("This voucher is no longer stored: it was deleted meanwhile."));
    // The number must be free in the company of the stored row, because the update leaves that
    // company unchanged whatever the draft says.
    WrittenVoucher v = settleNumber(con, d, existing->company);
    con.exec(sql(d.kind).update, v.number, d.bank, d.descr, d.cno, stored(d.amount, d.decimals), d.party, d.ref,
             dateValue(d.cdate), dateValue(d.vdate), d.chequeKey);
    v.key = existing->key;
    return v;
}

void delGrid(db::Connection &con, Kind kind, qint64 chequeKey) { con.exec(sql(kind).deleteBills, chequeKey); }

void saveGrid(db::Connection &con, Kind kind, qint64 chequeKey, const QList<Bill> &bills, int decimals)
{
    // Old rows go before the new ones are written, so an empty list simply clears the grid.
    // Outside a transaction, a failure in the loop would lose the old bills.
    delGrid(con, kind, chequeKey);
    db::Statement st = con.prepare(sql(kind).insertBill);
    for (const Bill &b : bills) {
        // One prepared statement serves all rows and has to be reset before it is bound again.
        st.reset();
        st.bindAll(chequeKey, b.billNo, dateValue(b.date), b.descr, stored(b.amount, decimals));
        st.exec();
    }
}

qint64 addPreparedCheque(db::Connection &con, const ChequeDraft &c, int decimals)
{
    // The fixed 0 for amtRec sits between ref and cno, so the bound values skip it: c.cno follows
    // c.ref directly.
    con.exec(QStringLiteral("INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, amt, "
                            "bank, ref, amtRec, cno, userAutokey, spare, status, sec) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, 'Prepared', '0')"),
             c.accAutokey, c.company, c.party, dateValue(c.odate), dateValue(c.cdate), stored(c.amount, decimals),
             c.bank, c.ref, c.cno, c.user);
    return con.lastInsertId();
}

SaveOutcome saveVoucher(db::Connection &con, const VoucherDraft &draft)
{
    return inTransaction(con, [&](SaveOutcome &out) { saveDraft(con, draft, out); });
}

SaveOutcome saveChequeWithVoucher(db::Connection &con, const ChequeDraft &c, const VoucherDraft &draft)
{
    return inTransaction(con, [&](SaveOutcome &out) {
        // The cheque is inserted first because the voucher and its bills need its key. Clearing
        // stored sends saveDraft to addVoucher, and a refusal there also undoes the cheque. The
        // cheque's company comes from c, the voucher's from the draft.
        VoucherDraft d = draft;
        d.kind = Kind::Payment;
        d.chequeKey = addPreparedCheque(con, c, draft.decimals);
        d.stored = false;
        saveDraft(con, d, out);
    });
}

bool deleteVoucher(db::Connection &con, Kind kind, qint64 chequeKey)
{
    db::Transaction tx(con);
    const int removed = con.exec(sql(kind).deleteVoucher, chequeKey);
    // Bill rows are removed only along with a voucher; when none was stored they are left alone.
    if (removed > 0)
        con.exec(sql(kind).deleteBills, chequeKey);
    tx.commit();
    return removed > 0;
}

words::ArabicNames arabicNamesOfAccount(db::Connection &con, qint64 accAutokey)
{
    const std::optional<entry::BankSettingsRow> row = entry::readBankSettings(con, accAutokey);
    if (!row)
        return {};
    // Empty names are acceptable: ArabicAmountWords puts its default words in place of an empty
    // currency or fraction name.
    return {row->symbol.value_or(QString()), row->ar1.value_or(QString()), row->ar2.value_or(QString())};
}

CompanyLines companyLines(db::Connection &con, qint64 company)
{
    db::Statement st =
        con.query(QStringLiteral("SELECT displayname, address FROM tblCompMain WHERE compAutokey = ?"), company);
    if (!st.next())
        return {};
    return {st.text(0), st.text(1)};
}

} // namespace vouchers
