/*
 * Builds sample design and settings values, writes them to the library tables through a
 * db::Connection and reads single rows back for comparison. The value arrays and the column lists
 * share one order, so the same index picks a column and its value when the INSERT statements are
 * built and bound. addDesign finds the series first, then inserts the design, then ties the
 * settings row to the new design's key.
 */
#include "LibraryFixture.h"

#include <stdexcept>

namespace libraryfixture {

using namespace designs;

DesignValues sampleDesign()
{
    DesignValues v;
    for (int i = 0; i < designValueCount; ++i) {
        // Lower case on both sides, so the spelling of the column list does not decide which
        // branch is taken.
        const QString column = designValueColumns()[i].toLower();
        if (column == QLatin1String("picture"))
            v[size_t(i)] = QStringLiteral("No");
        else if (column == QLatin1String("cno"))
            v[size_t(i)] = QStringLiteral("000500");
        else if (column == QLatin1String("bname"))
            v[size_t(i)] = QStringLiteral("Library Bank");
        else if (column.startsWith(QLatin1String("font")))
            v[size_t(i)] = 10.5;
        else if (column == QLatin1String("chqwidth"))
            v[size_t(i)] = 9360.0;
        else if (column == QLatin1String("chqheight"))
            v[size_t(i)] = 3960.0;
        else
            v[size_t(i)] = double(100 + i);
    }
    return v;
}

SettingValues sampleSettings()
{
    SettingValues v;
    for (int i = 0; i < settingValueCount; ++i)
        v[size_t(i)] = QStringLiteral("lib-") + settingValueColumns()[i];
    v[0] = QStringLiteral("Courier New");
    v[1] = QStringLiteral("Bold");
    return v;
}

qint64 addDesign(db::Connection &con, const QString &series, const QString &name, const DesignValues &design,
                 const std::optional<SettingValues> &settings)
{
    const QVariant seriesKey =
        con.scalar(QStringLiteral("SELECT PSAuotkey FROM tblPrinter WHERE series = ?"), series);
    // An unknown series ends here, before anything is inserted.
    if (!seriesKey.isValid())
        throw std::runtime_error("no such series");
    QStringList marks;
    for (int i = 0; i < designValueCount; ++i)
        marks << QStringLiteral("?");
    db::Statement st = con.prepare(QStringLiteral("INSERT INTO tblPBankDet (PSAutokey, bankname, %1) VALUES (?, ?, %2)")
                                       .arg(designValueColumns().join(','), marks.join(',')));
    st.bind(1, seriesKey);
    st.bind(2, name);
    // Places 1 and 2 hold the series key and the name, so value 0 goes to place 3.
    for (int i = 0; i < designValueCount; ++i)
        st.bind(i + 3, design[size_t(i)]);
    st.exec();
    // Taken before the settings row goes in, since that INSERT makes an id of its own.
    const qint64 key = con.lastInsertId();
    if (settings) {
        marks.clear();
        for (int i = 0; i < settingValueCount; ++i)
            marks << QStringLiteral("?");
        db::Statement s = con.prepare(QStringLiteral("INSERT INTO tblPBankSettings (PDAutokey, %1) VALUES (?, %2)")
                                          .arg(settingValueColumns().join(','), marks.join(',')));
        s.bind(1, key);
        for (int i = 0; i < settingValueCount; ++i)
            s.bind(i + 2, (*settings)[size_t(i)]);
        s.exec();
    }
    return key;
}

QVariantMap row(db::Connection &con, const QString &table, const QString &keyColumn, qint64 key)
{
    // Table and column names come from the tests themselves.
    QVariantMap out;
    db::Statement st = con.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, keyColumn), key);
    // Without a matching row the map stays empty; of several rows the first one counts.
    if (st.next()) {
        for (int i = 0; i < st.columnCount(); ++i)
            out.insert(st.columnName(i).toLower(), st.value(i));
    }
    return out;
}

} // namespace libraryfixture
