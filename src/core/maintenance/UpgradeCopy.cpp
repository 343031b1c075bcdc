/*
 * Carries cheques, a design with its settings, and payees from an older database into the current
 * one, and builds the text rows that show both registers. The three copy functions share an order:
 * read and convert the older data, open a transaction, write, commit. A reading or conversion
 * error therefore surfaces before a transaction exists. Decimals come from the target account in
 * the preview and in the cheque copy alike, so both convert the same way.
 */
#include "core/maintenance/UpgradeCopy.h"

#include "core/designs/DesignLibrary.h"
#include "core/register/RegisterQueries.h"

#include <QDate>

namespace maintenance {

QStringList companyAccounts(db::Connection &con, qint64 compAutokey)
{
    QStringList out;
    db::Statement st = con.query(
        QStringLiteral("SELECT AccBank FROM tblAccount WHERE compAutokey = ? ORDER BY AccAutokey"), compAutokey);
    while (st.next())
        out << st.text(0);
    return out;
}

int accountDecimals(db::Connection &con, qint64 accAutokey)
{
    return Money::decimalsForBase(reg::fractionBaseOf(con, accAutokey));
}

QList<QStringList> registerCells(db::Connection &con, qint64 compAutokey, qint64 accAutokey,
                                 const QString &dateFormat)
{
    const int decimals = accountDecimals(con, accAutokey);
    QList<QStringList> rows;
    db::Statement st = con.query(
        QStringLiteral("SELECT CAutokey, party, odate, cdate, bank, cno, amt, ref FROM tblChequeDet "
                       "WHERE compAutokey = ? AND AccAutokey = ? ORDER BY CAutokey"),
        compAutokey, accAutokey);
    // Reads column `i` of the row `st` stands on. Only the first ten characters are parsed, so
    // "2025-01-31 14:25:30" counts as 2025-01-31; text that is no ISO date is shown as stored.
    auto date = [&](int i) {
        const QDate d = QDate::fromString(st.text(i).left(10), Qt::ISODate);
        return d.isValid() ? d.toString(dateFormat) : st.text(i);
    };
    while (st.next()) {
        // The size is taken before the row is appended, so the first row gets number 1.
        rows.append({st.text(0), QString::number(rows.size() + 1), st.text(1), date(2), date(3), st.text(4),
                     reg::storedChequeNoText(st.value(5)), reg::storedMoney(st.value(6)).format(decimals),
                     st.text(7)});
    }
    return rows;
}

QList<QStringList> oldChequeRows(db::Connection &con, const OldCheques &cheques, qint64 accAutokey,
                                 const QString &dateFormat)
{
    const int decimals = accountDecimals(con, accAutokey);
    const QList<OldCheque> converted = convertCheques(cheques, decimals);
    QList<QStringList> rows;
    rows.reserve(converted.size());
    for (const OldCheque &c : converted)
        rows.append(oldChequeCells(c, int(rows.size()) + 1, dateFormat, decimals));
    return rows;
}

int copyCheques(db::Connection &con, const OldCheques &cheques, const CopyTarget &target)
{
    const QList<OldCheque> converted = convertCheques(cheques, accountDecimals(con, target.accAutokey));
    db::Transaction tx(con);
    db::Statement st = con.prepare(QStringLiteral(
        "INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, amt, bank, ref, cno, "
        "userAutokey, spare) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
    // An invalid date becomes an empty QVariant instead of an empty string.
    auto isoDate = [](const QDate &d) { return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(); };
    for (const OldCheque &c : converted) {
        // One prepared statement serves all the cheques, so it is reset before the next values are
        // bound.
        st.reset();
        // Amounts are held as whole thousandths and written as a real number: 1234500 becomes
        // 1234.5.
        st.bindAll(target.accAutokey, target.compAutokey, c.party, isoDate(c.entryDate), isoDate(c.chequeDate),
                   double(c.amount.thousandths()) / 1000.0, target.accBank, c.ref, c.chequeNo.value_or(0),
                   target.userAutokey);
        st.exec();
    }
    tx.commit();
    return int(converted.size());
}

std::optional<OldDesign> readOldDesign(OldDatabase &old, const QString &oldBank, const QString &accBank)
{
    const OldRow design = findDesign(old, oldBank);
    if (!design.values)
        return std::nullopt;
    // Looked up only once the design is found; a missing settings row does not stop the copy.
    const OldRow settings = findSettings(old, oldBank);
    return OldDesign{designValues(*design.values, design.columnCount, accBank),
                     settingsValues(settings.values, settings.columnCount)};
}

DesignCopy doFormat(db::Connection &con, OldDatabase &old, const QString &oldBank, const CopyTarget &target)
{
    const std::optional<OldDesign> design = readOldDesign(old, oldBank, target.accBank);
    if (!design)
        return DesignCopy::DesignMissing;
    db::Transaction tx(con);
    // Works inside the transaction opened above, so design and settings are committed together.
    const designs::ApplyResult done = designs::doFormat(con, target.accAutokey, design->design, design->settings);
    tx.commit();
    return done == designs::ApplyResult::Updated ? DesignCopy::Updated : DesignCopy::Added;
}

int copyPayees(db::Connection &con, OldDatabase &old, qint64 compAutokey)
{
    const QStringList names = oldPayees(old);
    db::Transaction tx(con);
    db::Statement st = con.prepare(
        QStringLiteral("INSERT INTO tblPartyName (compAutokey, partyname, active) VALUES (?, ?, '1')"));
    for (const QString &name : names) {
        st.reset();
        st.bindAll(compAutokey, name);
        st.exec();
    }
    tx.commit();
    // A failed insert throws before this point, so the length of the list is the number of rows
    // added.
    return int(names.size());
}

} // namespace maintenance
