/*
 * Holds the rules behind the issued and received cheque dialogs, from typed text to stored row and
 * back. The on-leave functions rewrite a box, checkSave judges the whole entry, storedAmount gives
 * the amount to write, and Writer inserts or updates the row. Issued and received cheques share
 * one table: an issued row keeps its amount in amt with amtRec 0, a received row the other way
 * round. loadCheque reads a row of either kind.
 */
#include "core/register/ChequeDialogs.h"

#include "core/entry/AmountText.h"
#include "core/register/NumberText.h"
#include "core/register/RegisterQueries.h"

namespace reg {

namespace {

// Used for writing dates and for parsing them in loadCheque, so both sides must keep the same
// form.
const QString iso = QStringLiteral("yyyy-MM-dd");

int decimalsOf(const QString &fractionBase) { return Money::decimalsForBase(fractionBase); }

} // namespace

QStringList issuedStatuses()
{
    return {QString(), QStringLiteral("Printed"), QStringLiteral("Cancelled"), QStringLiteral("Issued"),
            QStringLiteral("Cleared"), QStringLiteral("Prepared")};
}

QStringList receivedStatuses()
{
    return {QString(), QStringLiteral("Received"), QStringLiteral("Cancelled"), QStringLiteral("Deposited"),
            QStringLiteral("Cleared")};
}

MoneyParse readAmount(const QString &text, const QString &fractionBase, const QString &symbol)
{
    // The argument order differs from entry::readAmount, which takes the symbol first. Here the
    // fraction base and the symbol are both strings, so swapping them would still compile.
    return entry::readAmount(text, symbol, decimalsOf(fractionBase));
}

QString issuedAmountOnLeave(const QString &text, const QString &fractionBase, const QString &symbol)
{
    if (text.isEmpty())
        return QStringLiteral("0.00");
    const MoneyParse p = readAmount(text, fractionBase, symbol);
    return p.ok() ? p.value->format(decimalsOf(fractionBase)) : text;
}

ReceivedAmount receivedAmountOnLeave(const QString &text, const QString &fractionBase, const QString &symbol)
{
    const MoneyParse p = readAmount(text, fractionBase, symbol);
    if (!p.ok())
        return {text, false};
    // At least two digits before the point.
    QString out = p.value->format(decimalsOf(fractionBase));
    // Counts the digits before the point, leaving out a minus sign. "5.00" has one and becomes
    // "05.00"; "-5.00" has its point at index 2, also counts one, and becomes "-05.00" because the
    // zero goes in after the sign.
    const qsizetype whole = out.indexOf(u'.') - (p.value->isNegative() ? 1 : 0);
    if (whole < 2)
        out.insert(p.value->isNegative() ? 1 : 0, u'0');
    return {out, p.value->isZero()};
}

QString chequeNoOnLeave(const QString &text) { return formatPattern(text, 6, 0).value_or(QStringLiteral("0")); }

qint64 chequeNoValue(const QString &text)
{
    const auto formatted = formatPattern(text, 0, 0);
    if (!formatted)
        return 0;
    bool ok = false;
    const qint64 v = formatted->toLongLong(&ok);
    // A number too long for 64 bits gives 0, the same as text that is no number.
    return ok ? v : 0;
}

QString lastAddedText(const Money &amount) { return QStringLiteral("Last Added : ") + amount.format(2); }

SaveRefusal checkSave(ChequeSide side, const DialogEntry &e, qint64 accAutokey, const QString &fractionBase,
                      const QString &symbol)
{
    if (e.status.isEmpty())
        return SaveRefusal::NoStatus;
    const MoneyParse amount = readAmount(e.amount, fractionBase, symbol);
    // Kept apart from the other read errors so that a missing account is reported before an amount
    // that is too large.
    const bool tooLarge = amount.error == MoneyError::TooLarge;
    if (e.bank.isEmpty() || (!amount.ok() && !tooLarge))
        return SaveRefusal::InvalidDetails;
    // Zero is refused for a received cheque only; an issued cheque of 0.00 passes this test.
    if (side == ChequeSide::Received && amount.ok() && amount.value->isZero())
        return SaveRefusal::InvalidDetails;
    if (tooLarge)
        return SaveRefusal::TooLarge;
    // Key 0 stands for an account text that matched no account, so the caller has to look up the
    // key before this check.
    if (accAutokey == 0)
        return SaveRefusal::UnknownAccount;
    return SaveRefusal::None;
}

std::optional<Money> storedAmount(const QString &amountText, const QString &fractionBase, const QString &symbol)
{
    return readAmount(amountText, fractionBase, symbol).value;
}

qint64 Writer::addIssued(const DialogEntry &e, qint64 accAutokey, const Money &amount, bool numberZero)
{
    // The amount is bound as a decimal number: 1234500 thousandths are stored as 1234.5. Arguments
    // follow the order of the question marks, and the literal 0 for amtRec takes none.
    con.exec(QStringLiteral("INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, amt, bank, "
                            "ref, amtRec, cno, userAutokey, status, sec) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)"),
             accAutokey, company, e.payee, today.toString(iso), e.chequeDate.toString(iso),
             double(amount.thousandths()) / 1000.0, e.bank, e.reference,
             numberZero ? qint64(0) : chequeNoValue(e.chequeNo), user, e.status,
             e.security ? QStringLiteral("1") : QStringLiteral("0"));
    // Must be read on the same connection before another insert, or it would give the key of that
    // later row.
    return con.lastInsertId();
}

bool Writer::updateIssued(qint64 key, const DialogEntry &e, qint64 accAutokey, const Money &amount)
{
    // The key is bound last because its question mark stands in the WHERE clause. An edit also
    // moves odate to today, and the count of rows that exec returns tells whether the key was
    // found.
    return con.exec(QStringLiteral("UPDATE tblChequeDet SET AccAutokey = ?, party = ?, odate = ?, cdate = ?, "
                                   "amt = ?, bank = ?, ref = ?, cno = ?, status = ?, sec = ? WHERE CAutokey = ?"),
                    accAutokey, e.payee, today.toString(iso), e.chequeDate.toString(iso),
                    double(amount.thousandths()) / 1000.0, e.bank, e.reference, chequeNoValue(e.chequeNo),
                    e.status, e.security ? QStringLiteral("1") : QStringLiteral("0"), key)
        > 0;
}

qint64 Writer::addReceived(const DialogEntry &e, qint64 accAutokey, const Money &amount)
{
    // Here amt is the literal 0 and the amount is bound to amtRec, after the reference. sec isn't
    // named, so the table's default applies.
    con.exec(QStringLiteral("INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, amt, bank, "
                            "ref, amtRec, cno, userAutokey, status) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
             accAutokey, company, e.payee, today.toString(iso), e.chequeDate.toString(iso), e.bank, e.reference,
             double(amount.thousandths()) / 1000.0, chequeNoValue(e.chequeNo), user, e.status);
    return con.lastInsertId();
}

bool Writer::updateReceived(qint64 key, const DialogEntry &e, qint64 accAutokey, const Money &amount)
{
    // Writing amt = 0 again keeps the row on the received side whatever it held before.
    return con.exec(QStringLiteral("UPDATE tblChequeDet SET AccAutokey = ?, party = ?, odate = ?, cdate = ?, "
                                   "amt = 0, bank = ?, ref = ?, amtRec = ?, cno = ?, status = ? WHERE CAutokey = ?"),
                    accAutokey, e.payee, today.toString(iso), e.chequeDate.toString(iso), e.bank, e.reference,
                    double(amount.thousandths()) / 1000.0, chequeNoValue(e.chequeNo), e.status, key)
        > 0;
}

bool issuedNumberExists(db::Connection &con, qint64 company, qint64 accAutokey, qint64 chequeNo)
{
    // Only the presence of a row matters, so the query selects a constant and stops at the first
    // match. The amtRec = 0 condition keeps received cheques with the same number out of the
    // answer.
    return con
        .scalar(QStringLiteral("SELECT 1 FROM tblChequeDet WHERE compAutokey = ? AND AccAutokey = ? AND cno = ? "
                               "AND amtRec = 0 LIMIT 1"),
                company, accAutokey, chequeNo)
        .isValid();
}

std::optional<StoredCheque> loadCheque(db::Connection &con, qint64 key)
{
    auto st = con.query(QStringLiteral("SELECT AccAutokey, bank, party, cdate, cno, amt, amtRec, ref, status, sec "
                                       "FROM tblChequeDet WHERE CAutokey = ?"),
                        key);
    if (!st.next())
        return std::nullopt;
    StoredCheque c;
    c.accAutokey = st.value(0).toLongLong();
    c.bank = st.text(1);
    c.party = st.text(2);
    // The first ten characters are the date, so "2024-05-01 00:00:00" is read as 1 May 2024. Text
    // in another form gives an invalid date and the row still loads.
    c.cdate = QDate::fromString(st.text(3).left(10), iso);
    c.cno = st.value(4);
    c.amt = storedMoney(st.value(5));
    c.amtRec = storedMoney(st.value(6));
    c.ref = st.text(7);
    c.status = st.text(8);
    const auto sec = readNumber(st.text(9));
    // Text that can't be read as a number counts as not security, which covers a received row
    // without a sec value.
    c.security = sec && !isZeroAt(*sec, 0);
    return c;
}

} // namespace reg
