/*
 * Looks up cheque designs in the library tables and copies them onto an account. Values travel as
 * lists by position: columnNames turns positions into names from the schema, assigned drops the
 * gaps, and updateAt and insertAt build their SQL from what is left. applyLibraryDesign is the
 * outermost step: it reads a design, passes it to doFormat and holds one transaction around both.
 * doFormat updates the account's rows or adds them and opens no transaction itself. All of this
 * needs the schema's column order to match the tables'.
 */
#include "core/designs/DesignLibrary.h"

#include "core/ChequeSize.h"
#include "core/Schema.h"
#include "core/designs/DesignStore.h"

namespace designs {

namespace {

// Names of `count` columns of a table from position `first` on.
QStringList columnNames(const char *tableName, int first, int count)
{
    // The assertion is absent from release builds, so callers must keep first + count within the
    // table's columns.
    const schema::Table *table = schema::findTable(QLatin1String(tableName));
    Q_ASSERT(table && int(table->columns.size()) >= first + count);
    QStringList names;
    for (int i = first; i < first + count; ++i)
        names << QString::fromLatin1(table->columns[size_t(i)].name);
    return names;
}

QStringList firstColumn(db::Statement st)
{
    QStringList out;
    while (st.next())
        out << st.text(0);
    return out;
}

// Reads `N` values from a row, from position `first` on.
template <size_t N>
std::array<QVariant, N> valuesAt(const db::Statement &st, int first)
{
    std::array<QVariant, N> v;
    for (size_t i = 0; i < N; ++i)
        v[i] = st.value(first + int(i));
    return v;
}

const QString pictureColumn = QStringLiteral("picture");

// The key a query gives, or nothing when it gives no row.
std::optional<qint64> keyOf(db::Connection &con, const QString &sql, const QVariant &value)
{
    // An invalid QVariant means no row. It is tested before the conversion, because toLongLong
    // would turn it into 0, which looks like a key.
    const QVariant v = con.scalar(sql, value);
    if (!v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

// The key of the account's (first) settings row, or nothing.
std::optional<qint64> settingsKey(db::Connection &con, qint64 accAutokey)
{
    return keyOf(con,
                 QStringLiteral("SELECT BSAutokey FROM tblBankSettings WHERE AccAutokey = ? "
                                "ORDER BY BSAutokey LIMIT 1"),
                 accAutokey);
}

// Where a value goes: the columns of `table` from position `first` on that
// have one, and their values in the same order.
struct Assigned {
    QStringList columns;
    QVariantList values;
};
// An absent value is skipped, so its column is not named in the SQL at all. From position 2, the
// values 10, none, 20 give the columns at 2 and 4 with 10 and 20. A null QVariant that is present
// still counts as a value.
Assigned assigned(const char *table, int first, const PositionValues &values)
{
    const QStringList names = columnNames(table, first, int(values.size()));
    Assigned out;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (!values.at(i))
            continue;
        out.columns << names.at(i);
        out.values << *values.at(i);
    }
    return out;
}

} // namespace

QStringList seriesNames(db::Connection &con)
{
    return firstColumn(con.query(QStringLiteral("SELECT series FROM tblPrinter ORDER BY PSAuotkey")));
}

std::optional<QString> seriesDescription(db::Connection &con, const QString &series)
{
    // coalesce makes a NULL description an empty text, so a series without one still counts as
    // found.
    const QVariant v = con.scalar(QStringLiteral("SELECT coalesce(descr, '') FROM tblPrinter "
                                                 "WHERE series = ? COLLATE NOCASE_U ORDER BY PSAuotkey LIMIT 1"),
                                  series);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<qint64> seriesKey(db::Connection &con, const QString &series)
{
    return keyOf(con,
                 QStringLiteral("SELECT PSAuotkey FROM tblPrinter "
                                "WHERE series = ? COLLATE NOCASE_U ORDER BY PSAuotkey LIMIT 1"),
                 series);
}

QStringList seriesDesigns(db::Connection &con, const QString &series)
{
    // The join takes in every series row whose name matches, while seriesKey settles on the one
    // with the lowest key. A series without designs gives an empty list.
    return firstColumn(con.query(
        QStringLiteral("SELECT tblPBankDet.bankname FROM tblPrinter INNER JOIN tblPBankDet "
                       "ON tblPrinter.PSAuotkey = tblPBankDet.PSAutokey "
                       "WHERE tblPrinter.series = ? COLLATE NOCASE_U ORDER BY tblPBankDet.PDAutokey"),
        series));
}

QStringList libraryDesignNames(db::Connection &con)
{
    return firstColumn(con.query(QStringLiteral("SELECT bankname FROM tblPBankDet ORDER BY PDAutokey")));
}

const QStringList &designValueColumns()
{
    // Built on the first call and kept. The values start at position 2, after the row's own key
    // and the account key.
    static const QStringList names = columnNames("tblBankDetails", 2, designValueCount);
    return names;
}

const QStringList &settingValueColumns()
{
    static const QStringList names = columnNames("tblBankSettings", 2, settingValueCount);
    return names;
}

std::optional<qint64> libraryDesignKey(db::Connection &con, const QString &name)
{
    return keyOf(con,
                 QStringLiteral("SELECT PDAutokey FROM tblPBankDet WHERE bankname = ? COLLATE NOCASE_U "
                                "ORDER BY PDAutokey LIMIT 1"),
                 name);
}

std::optional<LibraryDesign> readLibraryDesign(db::Connection &con, const QString &name)
{
    db::Statement st = con.query(QStringLiteral("SELECT * FROM tblPBankDet WHERE bankname = ? COLLATE NOCASE_U "
                                                "ORDER BY PDAutokey LIMIT 1"),
                                 name);
    if (!st.next())
        return std::nullopt;
    LibraryDesign d;
    // The row is read by position, so the table's column order matters: key, series key and name
    // stand before the design values.
    d.key = st.value(0).toLongLong();
    d.seriesKey = st.value(1).toLongLong();
    d.name = st.text(2);
    d.design = valuesAt<designValueCount>(st, 3);

    db::Statement set = con.query(QStringLiteral("SELECT * FROM tblPBankSettings WHERE PDAutokey = ? "
                                                 "ORDER BY PBSAutokey LIMIT 1"),
                                  d.key);
    // Without a settings row d.settings stays empty, and doFormat then leaves settings the account
    // already has alone.
    if (set.next())
        d.settings = valuesAt<settingValueCount>(set, 2);
    return d;
}

// Only the first two positions, width and height, can change. An absent value stays absent, so a
// later update does not write a column the design left out.
void raiseToSmallestCheque(PositionValues &design)
{
    if (design.size() > 0 && design[0])
        design[0] = chequesize::usableWidthValue(*design[0]);
    if (design.size() > 1 && design[1])
        design[1] = chequesize::usableHeightValue(*design[1]);
}

void updateAt(db::Connection &con, const char *table, qint64 key, int first, const PositionValues &values)
{
    const Assigned a = assigned(table, first, values);
    // An UPDATE with nothing after SET is not valid SQL.
    if (a.columns.isEmpty())
        return;
    QStringList sets;
    for (const QString &c : a.columns)
        sets << c + QStringLiteral(" = ?");
    // Table and column names cannot be bound, so they go into the text, while the values are
    // bound. The row is found by the table's first column, so that must be its key, and the key is
    // bound last.
    db::Statement st = con.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                       .arg(QLatin1String(table), sets.join(QStringLiteral(", ")),
                                            columnNames(table, 0, 1).constFirst()));
    int i = 1;
    for (const QVariant &v : a.values)
        st.bind(i++, v);
    st.bind(i, key);
    st.exec();
}

qint64 insertAt(db::Connection &con, const char *table, int first, const PositionValues &values)
{
    const Assigned a = assigned(table, first, values);
    // An empty column list is not valid SQL, so without values the row is made from the column
    // defaults.
    db::Statement st =
        con.prepare(a.columns.isEmpty()
                        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(table))
                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(QLatin1String(table), a.columns.join(QStringLiteral(", ")),
                                   QStringList(a.columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    int i = 1;
    for (const QVariant &v : a.values)
        st.bind(i++, v);
    st.exec();
    // Read straight after the insert, since another insert on this connection would change the id.
    return con.lastInsertId();
}

bool updateFormat(db::Connection &con, qint64 accAutokey, const PositionValues &design)
{
    const std::optional<qint64> key = keyOf(
        con, QStringLiteral("SELECT bdautokey FROM tblBankDetails WHERE AccAutokey = ? ORDER BY bdautokey LIMIT 1"),
        accAutokey);
    if (!key)
        return false;
    PositionValues values = design;
    // The picture is taken out of a copy of the design, so an update keeps the one the account
    // has. A row added by addchkFormat does take the design's picture.
    for (qsizetype i = 0; i < values.size() && i < designValueColumns().size(); ++i)
        if (designValueColumns().at(i).compare(pictureColumn, Qt::CaseInsensitive) == 0)
            values[i] = std::nullopt;
    updateAt(con, "tblBankDetails", *key, 2, values);
    return true;
}

void addchkFormat(db::Connection &con, qint64 accAutokey, const PositionValues &design)
{
    // The account key goes in front at position 1, which moves the design values to position 2,
    // where updateFormat writes them too. No test for an existing row is made here; doFormat makes
    // it first.
    insertAt(con, "tblBankDetails", 1, PositionValues{QVariant(accAutokey)} + design);
}

bool updateSettings(db::Connection &con, qint64 accAutokey, const PositionValues &settings)
{
    const std::optional<qint64> key = settingsKey(con, accAutokey);
    if (!key)
        return false;
    updateAt(con, "tblBankSettings", *key, 2, settings);
    return true;
}

void addSettings(db::Connection &con, qint64 accAutokey, const PositionValues &settings)
{
    // The same shift as in addchkFormat: the account key at position 1, the settings from position
    // 2.
    insertAt(con, "tblBankSettings", 1, PositionValues{QVariant(accAutokey)} + settings);
}

ApplyResult doFormat(db::Connection &con, qint64 accAutokey, const PositionValues &design,
                     const std::optional<PositionValues> &settings)
{
    PositionValues usable = design;
    raiseToSmallestCheque(usable);
    // The result speaks of the design row only; adding a settings row does not change it.
    ApplyResult result = ApplyResult::Updated;
    if (hasDesign(con, accAutokey)) {
        updateFormat(con, accAutokey, usable);
    } else {
        addchkFormat(con, accAutokey, usable);
        result = ApplyResult::Added;
    }
    if (settings) {
        if (!updateSettings(con, accAutokey, *settings))
            addSettings(con, accAutokey, *settings);
    } else if (!settingsKey(con, accAutokey)) {
        // Reached only when no settings were passed in and the account has none of its own.
        copyrow(con, accAutokey);
    }
    return result;
}

ApplyResult applyLibraryDesign(db::Connection &con, qint64 accAutokey, const QString &designName)
{
    // Opened before the read and committed last, so a failure while the settings are written does
    // not leave the new design with the old settings.
    db::Transaction tx(con);
    const std::optional<LibraryDesign> d = readLibraryDesign(con, designName);
    if (!d)
        throw db::DbError(QStringLiteral("The design library has no design \"%1\".").arg(designName));
    std::optional<PositionValues> settings;
    if (d->settings)
        settings = positionValues(*d->settings);
    const ApplyResult result = doFormat(con, accAutokey, positionValues(d->design), settings);
    tx.commit();
    return result;
}

} // namespace designs
