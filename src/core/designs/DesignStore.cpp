/*
 * Saves an account's cheque design as a row of tblBankDetails and, for a new design, a settings
 * row beside it. storeDesign opens the transaction and asks hasDesign which half to run:
 * updateDesign over the existing row, or addDesign, which ends by calling copyrow. Both halves
 * build their SQL from placeColumns, so column names and bound values come from one list in one
 * order. Updates go to the account's lowest bdautokey, which leaves further rows of that account
 * untouched. upDate works apart from this path and writes a single font size.
 */
#include "core/designs/DesignStore.h"

#include "core/Schema.h"

#include <vector>

namespace designs {

namespace {

// The design row the screen loads for an account: its first one.
const QString firstRow = QStringLiteral(
    "(SELECT min(bdautokey) FROM tblBankDetails WHERE AccAutokey = ?)");

// A place column of the design row with its value; `box` and `change` say
// which change writes it over an existing row (no box: the cheque's size, or
// the starting number when `always`).
struct PlaceColumn {
    QString name;
    QVariant value;
    std::optional<DesignBox> box;
    unsigned change = 0;
    bool always = false;
};

// Pairs each place column with its value and with the change bit that lets updateDesign write it.
// The list has 33 entries: 2 for the cheque's size, 24 for the six fields, the number, 2 for the
// stamp and 4 for the logo. A column added here reaches both the INSERT and the UPDATE.
std::vector<PlaceColumn> placeColumns(const DesignLayout &d)
{
    std::vector<PlaceColumn> c{{QStringLiteral("chqWidth"), d.chqWidth, {}, 0},
                               {QStringLiteral("chqHeight"), d.chqHeight, {}, 0}};
    auto field = [&c](const QString &prefix, const FieldPlace &f, DesignBox box) {
        c.push_back({prefix + QStringLiteral("Width"), f.width, box, ChangedWidth});
        c.push_back({prefix + QStringLiteral("Height"), f.height, box, ChangedHeight});
        c.push_back({prefix + QStringLiteral("Left"), f.left, box, ChangedLeft});
        c.push_back({prefix + QStringLiteral("Top"), f.top, box, ChangedTop});
    };
    field(QStringLiteral("ref"), d.ref, DesignBox::Ref);
    field(QStringLiteral("date"), d.date, DesignBox::Date);
    field(QStringLiteral("pay"), d.pay, DesignBox::Payee);
    field(QStringLiteral("words"), d.words, DesignBox::Words1);
    field(QStringLiteral("amt"), d.amt, DesignBox::Amount);
    field(QStringLiteral("words2"), d.words2, DesignBox::Words2);
    c.push_back({QStringLiteral("cno"), d.cno, {}, 0, true});
    c.push_back({QStringLiteral("apl"), d.apl, DesignBox::Stamp, ChangedLeft});
    c.push_back({QStringLiteral("apt"), d.apt, DesignBox::Stamp, ChangedTop});
    c.push_back({QStringLiteral("lgl"), d.logo.left, DesignBox::Logo, ChangedLeft});
    c.push_back({QStringLiteral("lgt"), d.logo.top, DesignBox::Logo, ChangedTop});
    c.push_back({QStringLiteral("lgw"), d.logo.width, DesignBox::Logo, ChangedWidth});
    c.push_back({QStringLiteral("lgh"), d.logo.height, DesignBox::Logo, ChangedHeight});
    return c;
}

// The order of the tests matters: cno has no box either, so without the early return it would
// follow chequeSize and be skipped whenever the cheque kept its size. For a box column one shared
// bit is enough; a box marked ChangedLeft | ChangedTop (3) writes its left and top, not its width
// (4).
bool changed(const PlaceColumn &c, const DesignChanges &changes)
{
    if (c.always)
        return true;
    if (!c.box)
        return changes.chequeSize;
    return (changes.of(*c.box) & c.change) != 0;
}

// Gives n placeholders for a VALUES list, so marks(3) is "?, ?, ?".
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

// Leading zeros count, so "000123" passes and "12345" does not. The range test on 0-9 also turns
// away digits of other scripts, which QChar::isDigit would accept.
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

// Sets all four bits (15) for each box. The stamp's width and height bits have no effect, since
// placeColumns has no column that asks for them.
DesignChanges DesignChanges::everything()
{
    DesignChanges all;
    all.chequeSize = true;
    all.boxes.fill(ChangedLeft | ChangedTop | ChangedWidth | ChangedHeight);
    return all;
}

void addDesign(db::Connection &con, qint64 accAutokey, const DesignLayout &layout, const FontSizes &chosen)
{
    // The INSERT text names five font columns and the count 8 below includes them, so a change in
    // the number of font columns has to stop the build here.
    static_assert(fontColumnCount == 5);
    const std::vector<PlaceColumn> places = placeColumns(layout);
    QStringList names;
    for (const PlaceColumn &c : places)
        names << c.name;
    // Binding goes by position, so the column names, the marks and the bind calls must stay in
    // step: 8 fixed columns plus the 33 places make 41.
    db::Statement st = con.prepare(
        QStringLiteral("INSERT INTO tblBankDetails (AccAutokey, picture, bname, "
                       "fontDate, fontPay, fontFigurs, fontAmount, fontRef, %1) VALUES (%2)")
            .arg(names.join(QStringLiteral(", ")), marks(8 + int(places.size()))));
    int i = 1;
    st.bind(i++, accAutokey);
    st.bind(i++, QString(""));
    st.bind(i++, QString(""));
    // This order repeats the font columns of the INSERT text; changing one without the other would
    // store sizes under the wrong field.
    for (const FontColumn c : {FontColumn::Date, FontColumn::Pay, FontColumn::Figurs, FontColumn::Amount,
                               FontColumn::Ref})
        st.bind(i++, chosen[int(c)].value_or(defaultFontSize));
    for (const PlaceColumn &c : places)
        st.bind(i++, c.value);
    st.exec();
    copyrow(con, accAutokey);
}

void updateDesign(db::Connection &con, qint64 accAutokey, const DesignLayout &layout,
                  const DesignChanges &changes)
{
    // The SET list is never empty, even when changes marks nothing, because cno is always written.
    // That keeps the statement valid SQL.
    QStringList sets;
    QVariantList values;
    for (const PlaceColumn &c : placeColumns(layout)) {
        if (!changed(c, changes))
            continue;
        sets << c.name + QStringLiteral(" = ?");
        values << c.value;
    }
    db::Statement st = con.prepare(QStringLiteral("UPDATE tblBankDetails SET %1 WHERE bdautokey = %2")
                                       .arg(sets.join(QStringLiteral(", ")), firstRow));
    int i = 1;
    for (const QVariant &v : values)
        st.bind(i++, v);
    // The account comes last because the placeholder inside firstRow stands after those of the SET
    // list.
    st.bind(i++, accAutokey);
    st.exec();
}

StoreResult storeDesign(db::Connection &con, qint64 accAutokey, const DesignLayout &layout,
                        const FontSizes &chosen, const DesignChanges &changes)
{
    db::Transaction tx(con);
    StoreResult result;
    if (hasDesign(con, accAutokey)) {
        updateDesign(con, accAutokey, layout, changes);
        result = StoreResult::Updated;
    } else {
        addDesign(con, accAutokey, layout, chosen);
        result = StoreResult::Added;
    }
    // Reached only when the chosen half has thrown nothing, so the design row and its settings row
    // are committed together.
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
    // Each number serves twice: as a position in the SELECT * row and as an index into the
    // schema's columns. The copy therefore relies on the table's column order matching the schema
    // layout.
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

// For an account without a design row min() yields NULL, the comparison matches nothing and the
// count of changed rows is 0, which becomes NoDesignRow. No separate look-up is needed.
FontWrite upDate(db::Connection &con, qint64 accAutokey, FontColumn column, int size)
{
    const int changed = con.exec(QStringLiteral("UPDATE tblBankDetails SET %1 = ? WHERE bdautokey = %2")
                                     .arg(fontColumnName(column), firstRow),
                                 size, accAutokey);
    return changed > 0 ? FontWrite::Written : FontWrite::NoDesignRow;
}

} // namespace designs
