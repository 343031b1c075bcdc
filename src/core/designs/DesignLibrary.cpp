#include "core/designs/DesignLibrary.h"

#include "core/Schema.h"
#include "core/designs/DesignStore.h"

namespace designs {

namespace {

// Names of `count` columns of a table from position `first` on.
QStringList columnNames(const char *tableName, int first, int count)
{
    const schema::Table *table = schema::findTable(QLatin1String(tableName));
    Q_ASSERT(table && int(table->columns.size()) >= first + count);
    QStringList names;
    for (int i = first; i < first + count; ++i)
        names << QString::fromLatin1(table->columns[size_t(i)].name);
    return names;
}

QString marks(qsizetype n)
{
    QStringList q;
    for (qsizetype i = 0; i < n; ++i)
        q << QStringLiteral("?");
    return q.join(QStringLiteral(", "));
}

QString assignments(const QStringList &columns)
{
    QStringList sets;
    for (const QString &c : columns)
        sets << c + QStringLiteral(" = ?");
    return sets.join(QStringLiteral(", "));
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

} // namespace

const QList<PrinterSeries> &standardSeries()
{
    static const QList<PrinterSeries> series = {
        {QStringLiteral("Centre feed"),
         QStringLiteral("Printers that take the cheque leaf in the middle of the paper tray.")},
        {QStringLiteral("Left edge feed"),
         QStringLiteral("Printers that take the cheque leaf against the left edge of the paper tray.")},
        {QStringLiteral("Right edge feed"),
         QStringLiteral("Printers that take the cheque leaf against the right edge of the paper tray.")},
    };
    return series;
}

void addStandardSeries(db::Connection &con)
{
    db::Statement st = con.prepare(QStringLiteral("INSERT INTO tblPrinter (series, descr) VALUES (?, ?)"));
    for (const PrinterSeries &s : standardSeries()) {
        st.reset();
        st.bindAll(s.series, s.descr);
        st.exec();
    }
}

bool fillEmptySeries(db::Connection &con)
{
    db::Transaction tx(con);
    if (con.scalar(QStringLiteral("SELECT 1 FROM tblPrinter LIMIT 1")).isValid())
        return false;
    addStandardSeries(con);
    tx.commit();
    return true;
}

QStringList seriesNames(db::Connection &con)
{
    return firstColumn(con.query(QStringLiteral("SELECT series FROM tblPrinter ORDER BY PSAuotkey")));
}

std::optional<QString> seriesDescription(db::Connection &con, const QString &series)
{
    const QVariant v = con.scalar(QStringLiteral("SELECT coalesce(descr, '') FROM tblPrinter "
                                                 "WHERE series = ? COLLATE NOCASE_U ORDER BY PSAuotkey LIMIT 1"),
                                  series);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<qint64> seriesKey(db::Connection &con, const QString &series)
{
    const QVariant v = con.scalar(QStringLiteral("SELECT PSAuotkey FROM tblPrinter "
                                                 "WHERE series = ? COLLATE NOCASE_U ORDER BY PSAuotkey LIMIT 1"),
                                  series);
    if (!v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

QStringList seriesDesigns(db::Connection &con, const QString &series)
{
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
    static const QStringList names = columnNames("tblBankDetails", 2, designValueCount);
    return names;
}

const QStringList &settingValueColumns()
{
    static const QStringList names = columnNames("tblBankSettings", 2, settingValueCount);
    return names;
}

std::optional<LibraryDesign> readLibraryDesign(db::Connection &con, const QString &name)
{
    db::Statement st = con.query(QStringLiteral("SELECT * FROM tblPBankDet WHERE bankname = ? COLLATE NOCASE_U "
                                                "ORDER BY PDAutokey LIMIT 1"),
                                 name);
    if (!st.next())
        return std::nullopt;
    LibraryDesign d;
    d.key = st.value(0).toLongLong();
    d.seriesKey = st.value(1).toLongLong();
    d.name = st.text(2);
    d.design = valuesAt<designValueCount>(st, 3);

    db::Statement set = con.query(QStringLiteral("SELECT * FROM tblPBankSettings WHERE PDAutokey = ? "
                                                 "ORDER BY PBSAutokey LIMIT 1"),
                                  d.key);
    if (set.next())
        d.settings = valuesAt<settingValueCount>(set, 2);
    return d;
}

bool updateFormat(db::Connection &con, qint64 accAutokey, const DesignValues &design)
{
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < designValueCount; ++i) {
        if (designValueColumns()[i].compare(pictureColumn, Qt::CaseInsensitive) == 0)
            continue;
        columns << designValueColumns()[i];
        values << design[size_t(i)];
    }
    db::Statement st = con.prepare(QStringLiteral("UPDATE tblBankDetails SET %1 WHERE bdautokey = "
                                                  "(SELECT min(bdautokey) FROM tblBankDetails WHERE AccAutokey = ?)")
                                       .arg(assignments(columns)));
    int i = 1;
    for (const QVariant &v : values)
        st.bind(i++, v);
    st.bind(i, accAutokey);
    return st.exec() > 0;
}

void addchkFormat(db::Connection &con, qint64 accAutokey, const DesignValues &design)
{
    db::Statement st = con.prepare(QStringLiteral("INSERT INTO tblBankDetails (AccAutokey, %1) VALUES (?, %2)")
                                       .arg(designValueColumns().join(QStringLiteral(", ")),
                                            marks(designValueCount)));
    st.bind(1, accAutokey);
    for (int i = 0; i < designValueCount; ++i)
        st.bind(i + 2, design[size_t(i)]);
    st.exec();
}

bool updateSettings(db::Connection &con, qint64 accAutokey, const SettingValues &settings)
{
    db::Statement st = con.prepare(QStringLiteral("UPDATE tblBankSettings SET %1 WHERE BSAutokey = "
                                                  "(SELECT min(BSAutokey) FROM tblBankSettings WHERE AccAutokey = ?)")
                                       .arg(assignments(settingValueColumns())));
    for (int i = 0; i < settingValueCount; ++i)
        st.bind(i + 1, settings[size_t(i)]);
    st.bind(settingValueCount + 1, accAutokey);
    return st.exec() > 0;
}

void addSettings(db::Connection &con, qint64 accAutokey, const SettingValues &settings)
{
    db::Statement st = con.prepare(QStringLiteral("INSERT INTO tblBankSettings (AccAutokey, %1) VALUES (?, %2)")
                                       .arg(settingValueColumns().join(QStringLiteral(", ")),
                                            marks(settingValueCount)));
    st.bind(1, accAutokey);
    for (int i = 0; i < settingValueCount; ++i)
        st.bind(i + 2, settings[size_t(i)]);
    st.exec();
}

ApplyResult doFormat(db::Connection &con, qint64 accAutokey, const DesignValues &design,
                     const std::optional<SettingValues> &settings)
{
    ApplyResult result = ApplyResult::Updated;
    if (hasDesign(con, accAutokey)) {
        updateFormat(con, accAutokey, design);
    } else {
        addchkFormat(con, accAutokey, design);
        result = ApplyResult::Added;
    }
    if (settings && !updateSettings(con, accAutokey, *settings))
        addSettings(con, accAutokey, *settings);
    return result;
}

ApplyResult applyLibraryDesign(db::Connection &con, qint64 accAutokey, const QString &designName)
{
    db::Transaction tx(con);
    const std::optional<LibraryDesign> d = readLibraryDesign(con, designName);
    if (!d)
        throw db::DbError(QStringLiteral("The design library has no design \"%1\".").arg(designName));
    const ApplyResult result = doFormat(con, accAutokey, d->design, d->settings);
    tx.commit();
    return result;
}

} // namespace designs
