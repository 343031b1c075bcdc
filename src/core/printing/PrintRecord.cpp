/*
 * Turns the values of a printed cheque into a register row and inserts it. printedRow checks and
 * converts without touching the database, so a bad amount or number throws before addPrintedRow
 * has anything to write.
 */
#include "core/printing/PrintRecord.h"

namespace printing {

PrintedRow printedRow(const ChequeValues &v, qint64 compAutokey, qint64 userAutokey,
                      const QDate &today)
{
    if (!v.amount)
        throw PrintError(v.amountError.isEmpty() ? QStringLiteral("The amount is not a number.")
                                                 : v.amountError);
    bool ok = false;
    const qint64 cno = v.chequeNo.trimmed().toLongLong(&ok);
    // Empty text, a negative number and one too long for 64 bits are refused here as well.
    if (!ok || cno < 0)
        throw PrintError(QStringLiteral("The cheque number \"%1\" is not a number.").arg(v.chequeNo));

    PrintedRow row;
    row.accAutokey = v.accAutokey;
    row.compAutokey = compAutokey;
    row.party = v.payee.trimmed();
    row.odate = today;
    // The security flag is tested first because securityDate() on an ordinary cheque means that no
    // date was printed.
    if (v.security)
        row.cdate = securityDate();
    else if (!v.date.isValid() || v.date == securityDate())
        row.cdate = today; // printed without a date
    else
        row.cdate = v.date;
    row.decimals = v.decimals;
    row.amt = v.amount->rounded(v.decimals);
    row.bank = v.accBank;
    row.ref = v.reference;
    row.cno = cno;
    row.userAutokey = userAutokey;
    row.sec = v.security ? QStringLiteral("1") : QStringLiteral("0");
    return row;
}

qint64 addPrintedRow(db::Connection &con, const PrintedRow &row)
{
    const QString iso = QStringLiteral("yyyy-MM-dd");
    // Values are bound by position, so columns, question marks and arguments must change together.
    // amtRec is the literal 0 and takes no argument.
    con.exec(QStringLiteral("INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, amt, "
                            "bank, ref, amtRec, cno, userAutokey, status, sec) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 'Printed', ?)"),
             row.accAutokey, row.compAutokey, row.party, row.odate.toString(iso), row.cdate.toString(iso),
             row.amt.format(row.decimals).toDouble(), row.bank, row.ref, row.cno, row.userAutokey, row.sec);
    return con.lastInsertId();
}

} // namespace printing
