#include "core/designs/DesignStore.h"

#include "core/Schema.h"

namespace designs {

namespace {

// The design row the screen loads for an account: its first one.
const QString firstRow = QStringLiteral(
    "(SELECT min(bdautokey) FROM tblBankDetails WHERE AccAutokey = ?)");

// Binds the places written by both add and update, in the order of placeColumns.
const QString placeColumns = QStringLiteral(
    "chqWidth, chqHeight, "
    "refWidth, refHeight, refLeft, refTop, "
    "dateWidth, dateHeight, dateLeft, dateTop, "
    "payWidth, payHeight, payLeft, payTop, "
    "wordsWidth, wordsHeight, wordsLeft, wordsTop, "
    "amtWidth, amtHeight, amtLeft, amtTop, "
    "words2Width, words2Height, words2Left, words2Top, "
    "cno, apl, apt, lgl, lgt, lgw, lgh");
constexpr int placeCount = 33;

QVariantList placeValues(const DesignLayout &d)
{
    QVariantList v{d.chqWidth, d.chqHeight};
    for (const FieldPlace *f : {&d.ref, &d.date, &d.pay, &d.words, &d.amt, &d.words2})
        v << f->width << f->height << f->left << f->top;
    v << d.cno << d.apl << d.apt << d.logo.left << d.logo.top << d.logo.width << d.logo.height;
    return v;
}

QString marks(int n)
{
    QStringList q;
    for (int i = 0; i < n; ++i)
        q << QStringLiteral("?");
    return q.join(QStringLiteral(", "));
}

} // namespace

QStringList fontSizeChoices()
{
    QStringList sizes;
    for (int s = 6; s <= 24; ++s)
        sizes << QString::number(s);
    return sizes;
}

bool isStartingNumber(const QString &text)
{
    if (text.size() != 6)
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool hasDesign(db::Connection &con, qint64 accAutokey)
{
    return con.scalar(QStringLiteral("SELECT 1 FROM tblBankDetails WHERE AccAutokey = ? LIMIT 1"), accAutokey)
        .isValid();
}

void addDesign(db::Connection &con, qint64 accAutokey, const DesignLayout &layout, const FontSizes &chosen)
{
    static_assert(fontColumnCount == 5);
    db::Statement st = con.prepare(
        QStringLiteral("INSERT INTO tblBankDetails (AccAutokey, picture, bname, "
                       "fontDate, fontPay, fontFigurs, fontAmount, fontRef, %1) VALUES (%2)")
            .arg(placeColumns, marks(8 + placeCount)));
    int i = 1;
    st.bind(i++, accAutokey);
    st.bind(i++, QString(""));
    st.bind(i++, QString(""));
    for (const FontColumn c : {FontColumn::Date, FontColumn::Pay, FontColumn::Figurs, FontColumn::Amount,
                               FontColumn::Ref})
        st.bind(i++, chosen[int(c)].value_or(defaultFontSize));
    for (const QVariant &v : placeValues(layout))
        st.bind(i++, v);
    st.exec();
    copyrow(con, accAutokey);
}

void updateDesign(db::Connection &con, qint64 accAutokey, const DesignLayout &layout)
{
    const QStringList names = placeColumns.split(QStringLiteral(", "));
    QStringList sets;
    for (const QString &n : names)
        sets << n + QStringLiteral(" = ?");
    db::Statement st = con.prepare(QStringLiteral("UPDATE tblBankDetails SET %1 WHERE bdautokey = %2")
                                       .arg(sets.join(QStringLiteral(", ")), firstRow));
    int i = 1;
    for (const QVariant &v : placeValues(layout))
        st.bind(i++, v);
    st.bind(i++, accAutokey);
    st.exec();
}

StoreResult storeDesign(db::Connection &con, qint64 accAutokey, const DesignLayout &layout,
                        const FontSizes &chosen)
{
    db::Transaction tx(con);
    StoreResult result;
    if (hasDesign(con, accAutokey)) {
        updateDesign(con, accAutokey, layout);
        result = StoreResult::Updated;
    } else {
        addDesign(con, accAutokey, layout, chosen);
        result = StoreResult::Added;
    }
    tx.commit();
    return result;
}

bool copyrow(db::Connection &con, qint64 accAutokey)
{
    db::Statement tmpl = con.query(QStringLiteral("SELECT * FROM tblBankSettings WHERE BSAutokey = ?"), 1);
    if (!tmpl.next())
        return false;

    // Positions copied from the template, named by the table's fixed layout.
    const schema::Table *table = schema::findTable(QStringLiteral("tblBankSettings"));
    QStringList columns{QStringLiteral("AccAutokey"), QStringLiteral("orient"), QStringLiteral("lng"),
                        QStringLiteral("ar")};
    QVariantList values{accAutokey, QStringLiteral("dd-MM-yyyy"), QStringLiteral("E"), QStringLiteral("100")};
    for (int pos : {2, 3, 4, 6, 7, 8, 9}) {
        columns << QString::fromLatin1(table->columns[size_t(pos)].name);
        values << tmpl.value(pos);
    }
    // An older file may not have the symbol columns yet.
    if (con.columnExists(QStringLiteral("tblBankSettings"), QStringLiteral("symbol"))) {
        columns << QStringLiteral("block") << QStringLiteral("symbol") << QStringLiteral("curname");
        values << QStringLiteral("0") << QStringLiteral("#") << QString("");
    }
    db::Statement ins = con.prepare(QStringLiteral("INSERT INTO tblBankSettings (%1) VALUES (%2)")
                                        .arg(columns.join(QStringLiteral(", ")), marks(int(columns.size()))));
    for (int i = 0; i < values.size(); ++i)
        ins.bind(i + 1, values[i]);
    ins.exec();
    return true;
}

FontWrite upDate(db::Connection &con, qint64 accAutokey, FontColumn column, int size)
{
    const int changed = con.exec(QStringLiteral("UPDATE tblBankDetails SET %1 = ? WHERE bdautokey = %2")
                                     .arg(fontColumnName(column), firstRow),
                                 size, accAutokey);
    return changed > 0 ? FontWrite::Written : FontWrite::NoDesignRow;
}

} // namespace designs
