/*
 * Runs the cheque screen's read queries and turns their rows into plain values. The design and
 * settings readers select whole rows and look each column up by name, so a column the table lacks
 * reads like a null one. Both settings readers hand their statement to settingsRow, which takes
 * its first row.
 */
#include "core/entry/EntryData.h"

namespace entry {

QList<AccountItem> designedAccounts(db::Connection &con, qint64 compAutokey)
{
    // The inner join leaves out accounts without a design and repeats one that has several.
    // AccAutokey as second sort key gives equal display keys a fixed order.
    auto st = con.query(QStringLiteral(
                            "SELECT tblAccount.AccAutokey, tblAccount.AccBank FROM tblBankDetails "
                            "INNER JOIN tblAccount ON tblBankDetails.AccAutokey = tblAccount.AccAutokey "
                            "WHERE tblAccount.compAutokey = ? AND tblAccount.active = '1' "
                            "ORDER BY tblAccount.AccBank COLLATE NOCASE_U ASC, tblAccount.AccAutokey"),
                        compAutokey);
    QList<AccountItem> items;
    while (st.next())
        items.append({st.value(0).toLongLong(), st.text(1)});
    return items;
}

std::optional<DesignLayout> readDesign(db::Connection &con, qint64 accAutokey)
{
    auto st = con.query(QStringLiteral("SELECT * FROM tblBankDetails WHERE AccAutokey = ? "
                                       "ORDER BY bdautokey LIMIT 1"),
                        accAutokey);
    if (!st.next())
        return std::nullopt;
    // The lambda holds st by reference: designLayout has to finish with it while st stands on the
    // fetched row.
    return designLayout([&st](const char *column) {
        const int i = st.columnIndex(QString::fromLatin1(column));
        return i < 0 || st.isNull(i) ? QVariant() : st.value(i);
    });
}

namespace {

// Steps the statement itself, so it must be given one that has not been stepped yet, or the first
// row would be skipped.
std::optional<BankSettingsRow> settingsRow(db::Statement &st)
{
    if (!st.next())
        return std::nullopt;
    // Keeps null apart from empty text: a null column gives nullopt, an empty one an empty string.
    auto col = [&st](const char *name) -> std::optional<QString> {
        const int i = st.columnIndex(QString::fromLatin1(name));
        if (i < 0 || st.isNull(i))
            return std::nullopt;
        return st.text(i);
    };
    BankSettingsRow r;
    r.fontName = col("fontName");
    r.fontStyle = col("fontStyle");
    r.orient = col("orient");
    r.decName = col("decName");
    r.logo = col("logo");
    r.amtAlign = col("amtAlign");
    r.lng = col("lng");
    r.ar = col("ar");
    r.symbol = col("symbol");
    r.curname = col("curname");
    r.block = col("block");
    r.ar1 = col("ar1");
    r.ar2 = col("ar2");
    return r;
}

} // namespace

std::optional<BankSettingsRow> readBankSettings(db::Connection &con, qint64 accAutokey)
{
    auto st = con.query(QStringLiteral("SELECT * FROM tblBankSettings WHERE AccAutokey = ? "
                                       "ORDER BY BSAutokey LIMIT 1"),
                        accAutokey);
    return settingsRow(st);
}

std::optional<BankSettingsRow> readTemplateSettings(db::Connection &con)
{
    auto st = con.query(QStringLiteral("SELECT * FROM tblBankSettings WHERE BSAutokey = 1"));
    return settingsRow(st);
}

QString bankAccNoOf(db::Connection &con, qint64 accAutokey)
{
    auto st = con.query(QStringLiteral("SELECT Bank, AccNo FROM tblAccount WHERE AccAutokey = ?"), accAutokey);
    if (!st.next())
        return QStringLiteral("Not Found");
    return st.text(0) + QStringLiteral(" (") + st.text(1) + QStringLiteral(")");
}

qint64 accountKeyInCompany(db::Connection &con, const QString &accBank, qint64 compAutokey)
{
    // When several accounts match, the lowest AccAutokey wins.
    return con
        .scalar(QStringLiteral("SELECT AccAutokey FROM tblAccount WHERE AccBank = ? COLLATE NOCASE_U "
                               "AND compAutokey = ? ORDER BY AccAutokey LIMIT 1"),
                accBank, compAutokey)
        .toLongLong();
}

std::optional<QByteArray> bankImageBytes(db::Connection &imgCon, qint64 accAutokey)
{
    auto st = imgCon.query(QStringLiteral("SELECT imgData FROM tblimg WHERE bankautokey = ? "
                                          "ORDER BY imgAutokey LIMIT 1"),
                           accAutokey);
    // Nothing is returned only when there is no row; the bytes of a row are passed on unchecked,
    // so the array may be empty.
    if (!st.next())
        return std::nullopt;
    return st.value(0).toByteArray();
}

} // namespace entry
