#include "core/maintenance/UpgradeCopy.h"

#include "core/Schema.h"

#include <QDate>

namespace maintenance {

namespace {

// Column names of a table of ours by position (a fixed list).
QString columnName(const char *table, int position)
{
    return QLatin1String(schema::findTable(QLatin1String(table))->columns.at(position).name);
}

// Sets the present values at `first`... of `table`'s row `key` (update) or
// adds a row with `keyColumn` = `accAutokey` and them (insert).
void writeRow(db::Connection &con, const char *table, const char *keyColumn, qint64 rowKey, qint64 accAutokey,
              int first, const QList<std::optional<QVariant>> &values, const QList<int> &skip)
{
    QStringList names;
    QVariantList bound;
    for (int i = 0; i < values.size(); ++i) {
        const int position = first + i;
        if (!values.at(i) || skip.contains(position))
            continue;
        names << columnName(table, position);
        bound << *values.at(i);
    }
    const QString tableName = QLatin1String(table);
    db::Statement st;
    if (rowKey > 0) {
        if (names.isEmpty())
            return;
        QStringList sets;
        for (const QString &n : names)
            sets << n + QStringLiteral(" = ?");
        st = con.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                             .arg(tableName, sets.join(QStringLiteral(", ")), QLatin1String(keyColumn)));
        bound << rowKey;
    } else {
        names.prepend(QStringLiteral("AccAutokey"));
        bound.prepend(accAutokey);
        st = con.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(tableName, names.join(QStringLiteral(", ")),
                                  QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    }
    for (int i = 0; i < bound.size(); ++i)
        st.bind(i + 1, bound.at(i));
    st.exec();
}

qint64 firstKey(db::Connection &con, const QString &sql, qint64 accAutokey)
{
    return con.scalar(sql, accAutokey).toLongLong();
}

constexpr int picturePosition = 24; // tblBankDetails.picture, set by the settings dialog

} // namespace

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
    const QVariant ar = con.scalar(
        QStringLiteral("SELECT ar FROM tblBankSettings WHERE AccAutokey = ? ORDER BY BSAutokey LIMIT 1"), accAutokey);
    return Money::decimalsForBase(ar.toString());
}

QList<QStringList> registerCells(db::Connection &con, qint64 compAutokey, qint64 accAutokey,
                                 const QString &dateFormat)
{
    QList<QStringList> rows;
    db::Statement st = con.query(
        QStringLiteral("SELECT CAutokey, party, odate, cdate, bank, cno, amt, ref FROM tblChequeDet "
                       "WHERE compAutokey = ? AND AccAutokey = ? ORDER BY CAutokey"),
        compAutokey, accAutokey);
    auto date = [&](int i) {
        const QDate d = QDate::fromString(st.text(i).left(10), Qt::ISODate);
        return d.isValid() ? d.toString(dateFormat) : st.text(i);
    };
    while (st.next()) {
        const QString cno = st.isNull(5) ? QString()
                                         : QStringLiteral("%1").arg(oldChequeNumber(st.value(5)), 6, 10, QLatin1Char('0'));
        rows.append({st.text(0), QString::number(rows.size() + 1), st.text(1), date(2), date(3), st.text(4), cno,
                     oldAmount(st.value(6), 2).format(2), st.text(7)});
    }
    return rows;
}

int copyCheques(db::Connection &con, const QList<QVariantList> &cheques, const CopyTarget &target)
{
    const int decimals = accountDecimals(con, target.accAutokey);
    db::Transaction tx(con);
    db::Statement st = con.prepare(QStringLiteral(
        "INSERT INTO tblChequeDet (AccAutokey, compAutokey, party, odate, cdate, amt, bank, ref, cno, "
        "userAutokey, spare) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
    auto isoDate = [](const QDate &d) { return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(); };
    for (const QVariantList &det : cheques) {
        const OldCheque c = chequeFromOld(det, decimals);
        st.reset();
        st.bindAll(target.accAutokey, target.compAutokey, c.party, isoDate(c.entryDate), isoDate(c.chequeDate),
                   double(c.amount.thousandths()) / 1000.0, target.accBank, c.ref, c.chequeNo, target.userAutokey);
        st.exec();
    }
    tx.commit();
    return int(cheques.size());
}

bool chkFormatExist(db::Connection &con, qint64 accAutokey)
{
    return con.scalar(QStringLiteral("SELECT bdautokey FROM tblBankDetails WHERE AccAutokey = ?"), accAutokey).isValid();
}

std::optional<OldDesign> readOldDesign(OldDatabase &old, const QString &oldBank, const QString &accBank)
{
    const OldRow design = findDesign(old, oldBank);
    if (!design.values)
        return std::nullopt;
    const OldRow settings = findSettings(old, oldBank);
    return OldDesign{designValues(*design.values, design.columnCount, accBank),
                     settingsValues(settings.values, settings.columnCount)};
}

bool updateFormat(db::Connection &con, qint64 accAutokey, const OldDesign &old)
{
    const qint64 key = firstKey(
        con, QStringLiteral("SELECT bdautokey FROM tblBankDetails WHERE AccAutokey = ? ORDER BY bdautokey LIMIT 1"),
        accAutokey);
    if (key <= 0)
        return false;
    writeRow(con, "tblBankDetails", "bdautokey", key, accAutokey, 2, old.design, {picturePosition});
    return true;
}

void addchkFormat(db::Connection &con, qint64 accAutokey, const OldDesign &old)
{
    writeRow(con, "tblBankDetails", "bdautokey", 0, accAutokey, 2, old.design, {});
}

void updateSettings(db::Connection &con, qint64 accAutokey, const OldDesign &old)
{
    const qint64 key = firstKey(
        con, QStringLiteral("SELECT BSAutokey FROM tblBankSettings WHERE AccAutokey = ? ORDER BY BSAutokey LIMIT 1"),
        accAutokey);
    writeRow(con, "tblBankSettings", "BSAutokey", key, accAutokey, 2, old.settings, {});
}

void addSettings(db::Connection &con, qint64 accAutokey, const OldDesign &old)
{
    updateSettings(con, accAutokey, old);
}

DesignCopy doFormat(db::Connection &con, OldDatabase &old, const QString &oldBank, const CopyTarget &target)
{
    const std::optional<OldDesign> design = readOldDesign(old, oldBank, target.accBank);
    if (!design)
        return DesignCopy::DesignMissing;
    db::Transaction tx(con);
    DesignCopy result = DesignCopy::Added;
    if (chkFormatExist(con, target.accAutokey) && updateFormat(con, target.accAutokey, *design)) {
        updateSettings(con, target.accAutokey, *design);
        result = DesignCopy::Updated;
    } else {
        addchkFormat(con, target.accAutokey, *design);
        addSettings(con, target.accAutokey, *design);
    }
    tx.commit();
    return result;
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
    return int(names.size());
}

} // namespace maintenance
