/*
 * Reads and edits a company's named payee batches and writes finished grid rows into the cheque
 * register. The list queries all drain their statement through firstColumn, so the order of a list
 * is the key order its SQL asks for. addRegisterRows goes the other way: it turns the shown text
 * of each row back into dates, a number and an amount, with one transaction around all rows.
 */
#include "core/batch/BatchStore.h"

#include "core/entry/AmountText.h"

namespace batch {

namespace {

QStringList firstColumn(db::Statement st)
{
    QStringList out;
    while (st.next())
        out << st.text(0);
    return out;
}

// Turns a shown "05-03-2015" into "2015-03-05" for the register; `what` only names the cell in the
// error text.
QString isoDate(const QString &shown, const char *what)
{
    const std::optional<QDate> d = readDate(shown);
    if (!d)
        throw db::DbError(QStringLiteral("The %1 \"%2\" is not a date.").arg(QLatin1String(what), shown));
    return d->toString(Qt::ISODate);
}

} // namespace

QStringList batchNames(db::Connection &con, qint64 compKey)
{
    // Names that differ only in case form one group, placed by its lowest key, so a payee added
    // later does not move its batch.
    return firstColumn(con.query(QStringLiteral("SELECT batchname FROM tblbatchmain WHERE compautokey = ? "
                                                "GROUP BY batchname COLLATE NOCASE_U ORDER BY MIN(batchAutokey)"),
                                 compKey));
}

QStringList batchPayees(db::Connection &con, qint64 compKey, const QString &batchName)
{
    return firstColumn(con.query(QStringLiteral("SELECT partyname FROM tblbatchmain "
                                                "WHERE batchname = ? COLLATE NOCASE_U AND compautokey = ? "
                                                "ORDER BY batchAutokey"),
                                 batchName, compKey));
}

void addBatchPayee(db::Connection &con, qint64 compKey, const QString &batchName, const QString &payee)
{
    con.exec(QStringLiteral("INSERT INTO tblbatchmain (compautokey, batchname, partyname) VALUES (?, ?, ?)"),
             compKey, batchName.toUpper(), payee);
}

int deleteBatchPayee(db::Connection &con, qint64 compKey, const QString &batchName, const QString &payee)
{
    // The payee is matched without regard to case too, so deleting "Abc" also removes "ABC".
    return con.exec(QStringLiteral("DELETE FROM tblbatchmain WHERE batchname = ? COLLATE NOCASE_U "
                                   "AND partyname = ? COLLATE NOCASE_U AND compautokey = ?"),
                    batchName, payee, compKey);
}

QStringList companyPayees(db::Connection &con, qint64 compKey)
{
    return firstColumn(con.query(
        QStringLiteral("SELECT partyname FROM tblPartyName WHERE compAutokey = ? ORDER BY partyAutokey"), compKey));
}

QStringList activeCompanyPayees(db::Connection &con, qint64 compKey)
{
    return firstColumn(con.query(QStringLiteral("SELECT partyname FROM tblPartyName "
                                                "WHERE active = '1' AND compAutokey = ? ORDER BY partyAutokey"),
                                 compKey));
}

void addRegisterRows(db::Connection &con, const QList<Row> &rows, const RecordContext &c)
{
    // An exception from a later row leaves before the commit, so rows already inserted do not
    // stay.
    db::Transaction tx(con);
    db::Statement st = con.prepare(QStringLiteral(
        "INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, ref, cno, amt, bank, amtRec, "
        "userAutokey, status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 'Printed')"));
    for (const Row &row : rows) {
        const MoneyParse amount = entry::readAmount(row.amount, QString(), c.decimals);
        // Leading zeros are not kept: "000077" is stored as 77.
        const std::optional<qint64> cno = startNumber(row.chequeNo.trimmed());
        if (!amount.ok())
            throw db::DbError(amountRefusal(amount, row.amount));
        if (!cno)
            throw db::DbError(QStringLiteral("The cheque number \"%1\" is not a number.").arg(row.chequeNo));
        st.reset();
        // The dates are converted while the values are bound, so a bad one throws before this
        // row's exec. The stored double is made from the amount's text with c.decimals places.
        st.bindAll(c.accAutokey, c.compAutokey, row.payee, isoDate(row.entryDate, "entry date"),
                   isoDate(row.chequeDate, "cheque date"), row.reference, *cno,
                   amount.value->format(c.decimals).toDouble(), c.accBank, c.userAutokey);
        st.exec();
    }
    tx.commit();
}

} // namespace batch
