/*
 * Checks a cheque entry and stores it as one register row. savePreparedCheque calls checkSave
 * itself, so a refused entry cannot be written, and both take the amount from savedAmount, so the
 * figure checked is the figure stored.
 */
#include "core/entry/ChequeSave.h"

#include "core/entry/AmountText.h"
#include "core/entry/ChequeInput.h"

#include <stdexcept>

namespace entry {

MoneyParse savedAmount(const ChequeEntry &e)
{
    return recordedAmount(e.amount, e.symbol, Money::decimalsForBase(e.fractionBase));
}

std::optional<QString> checkSave(const ChequeEntry &e, const QString &noAccountMessage)
{
    if (e.accAutokey == 0 || e.accBank.isEmpty())
        return noAccountMessage;
    if (e.payee.trimmed().isEmpty())
        return partyRequiredMessage;
    const MoneyParse amount = savedAmount(e);
    // An amount that is too large keeps the parser's own message; every other failure reads as not
    // numeric.
    if (!amount.ok())
        return amount.error == MoneyError::TooLarge ? amount.message : amountNotNumericMessage;
    return std::nullopt;
}

qint64 savePreparedCheque(db::Connection &con, const ChequeEntry &e)
{
    if (const auto refusal = checkSave(e, QStringLiteral("No account is chosen.")))
        throw std::invalid_argument(refusal->toStdString());
    const Money amount = *savedAmount(e).value;
    const QString iso = QStringLiteral("yyyy-MM-dd");
    const QDate cdate = e.security ? securityChequeDate : e.chequeDate;
    bool numberOk = false;
    // Text that is no whole number, an empty box included, leaves numberOk false, and 0 is stored.
    const qint64 cno = e.chequeNo.trimmed().toLongLong(&numberOk);

    db::Transaction tx(con);
    // The amount is stored in whole units: 12500 thousandths become 12.5.
    con.exec(QStringLiteral("INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, amt, "
                            "bank, ref, amtRec, cno, userAutokey, status, sec) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)"),
             e.accAutokey, e.compAutokey, e.payee.trimmed(), e.today.toString(iso), cdate.toString(iso),
             double(amount.thousandths()) / 1000.0, e.accBank, e.ref, numberOk ? cno : qint64(0),
             e.userAutokey, statusPrepared, e.security ? QStringLiteral("1") : QStringLiteral("0"));
    const qint64 key = con.lastInsertId();
    tx.commit();
    return key;
}

} // namespace entry
