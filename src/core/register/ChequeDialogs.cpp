#include "core/register/ChequeDialogs.h"

#include "core/register/NumberText.h"
#include "core/register/RegisterQueries.h"

namespace reg {

namespace {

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

QString issuedAmountOnLeave(const QString &text, const QString &fractionBase)
{
    return formatPattern(text, 1, decimalsOf(fractionBase)).value_or(QStringLiteral("0.00"));
}

ReceivedAmount receivedAmountOnLeave(const QString &text, const QString &fractionBase)
{
    const auto n = readNumber(text);
    if (!n)
        return {text, false};
    const int decimals = decimalsOf(fractionBase);
    return {formatNumber(*n, 2, decimals), isZeroAt(*n, decimals)};
}

QString chequeNoOnLeave(const QString &text) { return formatPattern(text, 6, 0).value_or(QStringLiteral("0")); }

qint64 chequeNoValue(const QString &text)
{
    const auto formatted = formatPattern(text, 0, 0);
    if (!formatted)
        return 0;
    bool ok = false;
    const qint64 v = formatted->toLongLong(&ok);
    return ok ? v : 0;
}

QString lastAddedText(const QString &amount)
{
    return QStringLiteral("Last Added : ") + formatPattern(amount, 1, 2).value_or(amount);
}

SaveRefusal checkSave(ChequeSide side, const DialogEntry &e, qint64 accAutokey, const QString &fractionBase)
{
    if (e.status.isEmpty())
        return SaveRefusal::NoStatus;
    const auto amount = readNumber(e.amount);
    if (e.bank.isEmpty() || !amount)
        return SaveRefusal::InvalidDetails;
    if (side == ChequeSide::Received && isZeroAt(*amount, 3))
        return SaveRefusal::InvalidDetails;
    // A number that is no amount is one above the largest.
    if (!storedAmount(e.amount, fractionBase))
        return SaveRefusal::TooLarge;
    if (accAutokey == 0)
        return SaveRefusal::UnknownAccount;
    return SaveRefusal::None;
}

std::optional<Money> storedAmount(const QString &amountText, const QString &fractionBase)
{
    const auto n = readNumber(amountText);
    if (!n)
        return std::nullopt;
    const MoneyParse p = Money::parse(formatNumber(*n, 1, 3), QString(), decimalsOf(fractionBase));
    return p.value;
}

qint64 Writer::addIssued(const DialogEntry &e, qint64 accAutokey, const Money &amount, bool numberZero)
{
    con.exec(QStringLiteral("INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, amt, bank, "
                            "ref, amtRec, cno, userAutokey, status, sec) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)"),
             accAutokey, company, e.payee, today.toString(iso), e.chequeDate.toString(iso),
             double(amount.thousandths()) / 1000.0, e.bank, e.reference,
             numberZero ? qint64(0) : chequeNoValue(e.chequeNo), user, e.status,
             e.security ? QStringLiteral("1") : QStringLiteral("0"));
    return con.lastInsertId();
}

bool Writer::updateIssued(qint64 key, const DialogEntry &e, qint64 accAutokey, const Money &amount)
{
    return con.exec(QStringLiteral("UPDATE tblChequeDet SET AccAutokey = ?, party = ?, odate = ?, cdate = ?, "
                                   "amt = ?, bank = ?, ref = ?, cno = ?, status = ?, sec = ? WHERE CAutokey = ?"),
                    accAutokey, e.payee, today.toString(iso), e.chequeDate.toString(iso),
                    double(amount.thousandths()) / 1000.0, e.bank, e.reference, chequeNoValue(e.chequeNo),
                    e.status, e.security ? QStringLiteral("1") : QStringLiteral("0"), key)
        > 0;
}

qint64 Writer::addReceived(const DialogEntry &e, qint64 accAutokey, const Money &amount)
{
    con.exec(QStringLiteral("INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, amt, bank, "
                            "ref, amtRec, cno, userAutokey, status) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
             accAutokey, company, e.payee, today.toString(iso), e.chequeDate.toString(iso), e.bank, e.reference,
             double(amount.thousandths()) / 1000.0, chequeNoValue(e.chequeNo), user, e.status);
    return con.lastInsertId();
}

bool Writer::updateReceived(qint64 key, const DialogEntry &e, qint64 accAutokey, const Money &amount)
{
    return con.exec(QStringLiteral("UPDATE tblChequeDet SET AccAutokey = ?, party = ?, odate = ?, cdate = ?, "
                                   "amt = 0, bank = ?, ref = ?, amtRec = ?, cno = ?, status = ? WHERE CAutokey = ?"),
                    accAutokey, e.payee, today.toString(iso), e.chequeDate.toString(iso), e.bank, e.reference,
                    double(amount.thousandths()) / 1000.0, chequeNoValue(e.chequeNo), e.status, key)
        > 0;
}

bool issuedNumberExists(db::Connection &con, qint64 company, qint64 accAutokey, qint64 chequeNo)
{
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
    c.cdate = QDate::fromString(st.text(3).left(10), iso);
    c.cno = st.value(4);
    c.amt = storedMoney(st.value(5));
    c.amtRec = storedMoney(st.value(6));
    c.ref = st.text(7);
    c.status = st.text(8);
    const auto sec = readNumber(st.text(9));
    c.security = sec && !isZeroAt(*sec, 0);
    return c;
}

} // namespace reg
