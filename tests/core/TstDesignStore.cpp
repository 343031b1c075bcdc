/*
 * Checks how a cheque design is stored for an account: its row in tblBankDetails and, for a new
 * design, a settings row made from a template row in tblBankSettings. The tests pass a layout to
 * storeDesign and read the raw rows back by column name. They follow both paths, adding and
 * updating, then partial updates through DesignChanges, a refused write that must leave nothing
 * behind, and font sizes written on their own through upDate. Each test starts from a fresh
 * database with one account that has no design yet.
 */
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/designs/DesignStore.h"

#include <QTest>
#include <memory>

using namespace designs;

namespace {

// Each box is filled in the order width, height, left, top, so ref is 1500 wide and 300 high, at
// left 600 and top 3600.
DesignLayout sampleLayout()
{
    DesignLayout d;
    d.chqWidth = 10800;
    d.chqHeight = 4500;
    d.ref = {1500, 300, 600, 3600};
    d.date = {1800, 330, 8400, 450};
    d.pay = {6000, 315, 1200, 1200};
    d.words = {7000, 300, 1500, 1700};
    d.amt = {2200, 360, 8100, 2150};
    d.words2 = {7500, 300, 600, 2100};
    // Held as text, since a number would drop the leading zeros.
    d.cno = QStringLiteral("000100");
    d.apl = 6600;
    d.apt = 3300;
    d.logo = {900, 600, 300, 150}; // width, height, left, top
    return d;
}

// The stored row by name (columns of the design table).
QVariantMap designRow(db::Connection &con, qint64 acc)
{
    QVariantMap row;
    db::Statement st = con.query(QStringLiteral("SELECT * FROM tblBankDetails WHERE AccAutokey = ?"), acc);
    // Without a row the map stays empty, and a lookup then converts to 0 or to an empty string, so
    // a comparison with 0 alone would not prove that a row exists.
    if (!st.next())
        return row;
    // The keys are in lower case whatever the schema uses, so look up "chqwidth", not "chqWidth".
    for (int i = 0; i < st.columnCount(); ++i)
        row.insert(st.columnName(i).toLower(), st.value(i));
    return row;
}

// Reads the account's settings the way designRow reads its design. Only the first row found is
// returned, so a second one for the same account shows up in count, not here.
QVariantMap settingsRow(db::Connection &con, qint64 acc)
{
    QVariantMap row;
    db::Statement st = con.query(QStringLiteral("SELECT * FROM tblBankSettings WHERE AccAutokey = ?"), acc);
    if (!st.next())
        return row;
    for (int i = 0; i < st.columnCount(); ++i)
        row.insert(st.columnName(i).toLower(), st.value(i));
    return row;
}

// Counts the rows of all accounts, and for tblBankSettings the template row too. The table name is
// put into the text because an SQL parameter can stand for a value but not for a table.
int count(db::Connection &con, const char *table)
{
    return con.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
}

} // namespace

class TstDesignStore : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureDb> m_db;
    // Key of the account that init adds, meaningful only in the database m_db holds at that
    // moment.
    qint64 m_acc = 0;

    // Compares every place, the number and the cheque size with the layout. A failing QCOMPARE
    // leaves this helper but not the test that called it, so the test is marked as failed and
    // still runs on.
    void verifyPlaces(const QVariantMap &row, const DesignLayout &d)
    {
        QCOMPARE(row["chqwidth"].toDouble(), d.chqWidth);
        QCOMPARE(row["chqheight"].toDouble(), d.chqHeight);
        const struct {
            const char *prefix;
            FieldPlace place;
        } fields[] = {{"ref", d.ref}, {"date", d.date}, {"pay", d.pay},
                      {"words", d.words}, {"amt", d.amt}, {"words2", d.words2}};
        for (const auto &f : fields) {
            // Column names are prefix plus suffix: "words2" and "left" give words2left.
            const QString p = QLatin1String(f.prefix);
            QCOMPARE(row[p + "width"].toDouble(), f.place.width);
            QCOMPARE(row[p + "height"].toDouble(), f.place.height);
            QCOMPARE(row[p + "left"].toDouble(), f.place.left);
            QCOMPARE(row[p + "top"].toDouble(), f.place.top);
        }
        QCOMPARE(row["cno"].toString(), d.cno);
        // The columns from here on do not follow the prefix scheme and are compared one by one.
        QCOMPARE(row["apl"].toDouble(), d.apl);
        QCOMPARE(row["apt"].toDouble(), d.apt);
        QCOMPARE(row["lgl"].toDouble(), d.logo.left);
        QCOMPARE(row["lgt"].toDouble(), d.logo.top);
        QCOMPARE(row["lgw"].toDouble(), d.logo.width);
        QCOMPARE(row["lgh"].toDouble(), d.logo.height);
    }

private Q_SLOTS:
    // Qt Test runs init before, and cleanup after, each test function and each of its data rows,
    // so no test sees rows another one left.
    void init()
    {
        m_db = std::make_unique<FixtureDb>();
        m_acc = m_db->addAccount(m_db->firstCompany(), "HSBC", "HSBC Bank", "12345");
    }
    void cleanup() { m_db.reset(); }

    // Valid means exactly six digits from 0 to 9. The sign, blank, decimal point and other-digit
    // rows are six characters long as well, so a check of the length alone would wrongly accept
    // them.
    void startingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("000100") << "000100" << true;
        QTest::newRow("999999") << "999999" << true;
        QTest::newRow("five digits") << "00100" << false;
        QTest::newRow("seven digits") << "0000100" << false;
        QTest::newRow("sign") << "-12345" << false;
        QTest::newRow("blank") << " 12345" << false;
        QTest::newRow("decimal point") << "1234.5" << false;
        // Six Arabic-Indic digits, which QChar::isDigit would accept.
        QTest::newRow("other digits") << QString::fromUtf8("١٢٣٤٥٦") << false;
        QTest::newRow("empty") << "" << false;
    }
    void startingNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(isStartingNumber(text), valid);
    }

    // A new design: the row with every place, sizes 12, picture and bname
    // empty; the settings row from the template with the fixed values.
    void addWritesRowAndSettingsFromTemplate()
    {
        auto &con = m_db->con();
        // Row 1 is the template. The columns that get fixed values are given different ones here,
        // so that a plain copy of the row would fail below.
        con.exec(QStringLiteral("UPDATE tblBankSettings SET fontName = 'Tahoma', fontStyle = 'Bold', "
                                "printer = 'PDF', orient = 'MM/dd/yyyy', spare = 's', decName = 'Fils', "
                                "logo = 'None', amtAlign = 'Right', lng = 'A', ar = '1000', arr = 'r', "
                                "symbol = '$', curname = 'Dollars', block = '1' WHERE BSAutokey = 1"));
        const DesignLayout d = sampleLayout();
        QVERIFY(!hasDesign(con, m_acc));
        QCOMPARE(storeDesign(con, m_acc, d), StoreResult::Added);
        QVERIFY(hasDesign(con, m_acc));

        const QVariantMap row = designRow(con, m_acc);
        verifyPlaces(row, d);
        QCOMPARE(row["accautokey"].toLongLong(), m_acc);
        QCOMPARE(row["picture"], QVariant(QString("")));
        QCOMPARE(row["bname"], QVariant(QString("")));
        for (const char *font : {"fontdate", "fontpay", "fontfigurs", "fontamount", "fontref"})
            QCOMPARE(row[font].toInt(), 12);

        const QVariantMap set = settingsRow(con, m_acc);
        // This group is copied from the template unchanged.
        QCOMPARE(set["fontname"].toString(), QString("Tahoma"));
        QCOMPARE(set["fontstyle"].toString(), QString("Bold"));
        QCOMPARE(set["printer"].toString(), QString("PDF"));
        QCOMPARE(set["spare"].toString(), QString("s"));
        QCOMPARE(set["decname"].toString(), QString("Fils"));
        QCOMPARE(set["logo"].toString(), QString("None"));
        QCOMPARE(set["amtalign"].toString(), QString("Right"));
        // From here the fixed values replace the template's: orient turns from MM/dd/yyyy into
        // dd-MM-yyyy, ar from 1000 into 100, block from 1 into 0.
        QCOMPARE(set["orient"].toString(), QString("dd-MM-yyyy"));
        QCOMPARE(set["lng"].toString(), QString("E"));
        QCOMPARE(set["ar"].toString(), QString("100"));
        QCOMPARE(set["block"].toString(), QString("0"));
        QCOMPARE(set["symbol"].toString(), QString("#"));
        QCOMPARE(set["curname"], QVariant(QString("")));
        // The template held 'r', so null shows that arr is not carried over.
        QVERIFY(set["arr"].isNull());
        QVERIFY(set["ar1"].isNull());
        QVERIFY(set["ar2"].isNull());
        // The template and the new row.
        QCOMPARE(count(con, "tblBankSettings"), 2);
    }

    // Sizes chosen before the row existed go into the new row.
    void addKeepsChosenFontSizes()
    {
        // Indexed by the FontColumn value; entries not set here end up as 12 in the row.
        FontSizes chosen;
        chosen[int(FontColumn::Amount)] = 14;
        chosen[int(FontColumn::Date)] = 9;
        storeDesign(m_db->con(), m_acc, sampleLayout(), chosen);
        const QVariantMap row = designRow(m_db->con(), m_acc);
        QCOMPARE(row["fontamount"].toInt(), 14);
        QCOMPARE(row["fontdate"].toInt(), 9);
        QCOMPARE(row["fontpay"].toInt(), 12);
        QCOMPARE(row["fontfigurs"].toInt(), 12);
        QCOMPARE(row["fontref"].toInt(), 12);
    }

    // An existing design: places and number rewritten; key, font sizes,
    // picture and bname kept; no second settings row.
    void updateKeepsSizesPictureAndName()
    {
        auto &con = m_db->con();
        storeDesign(con, m_acc, sampleLayout());
        // The add left 12 and empty text in these columns. Other values are put in so that an
        // update that wrote them again would show.
        con.exec(QStringLiteral("UPDATE tblBankDetails SET fontAmount = 16, fontRef = 8, picture = 'Yes', "
                                "bname = 'Library A' WHERE AccAutokey = ?"),
                 m_acc);
        // Taken before the update, because replacing the row by a delete and an insert could give
        // it another key.
        const QVariant key = designRow(con, m_acc)["bdautokey"];

        DesignLayout moved = sampleLayout();
        moved.amt.left += 300;
        moved.chqWidth = 11000;
        moved.cno = QStringLiteral("000250");
        moved.logo = {1000, 700, 400, 250};
        FontSizes chosen;
        chosen[int(FontColumn::Amount)] = 20; // only for a row yet to be added
        QCOMPARE(storeDesign(con, m_acc, moved, chosen), StoreResult::Updated);

        const QVariantMap row = designRow(con, m_acc);
        verifyPlaces(row, moved);
        QCOMPARE(row["bdautokey"], key);
        QCOMPARE(row["accautokey"].toLongLong(), m_acc);
        // Neither the 20 in chosen nor the 12 of a new row.
        QCOMPARE(row["fontamount"].toInt(), 16);
        QCOMPARE(row["fontref"].toInt(), 8);
        QCOMPARE(row["picture"].toString(), QString("Yes"));
        QCOMPARE(row["bname"].toString(), QString("Library A"));
        QCOMPARE(count(con, "tblBankDetails"), 1);
        QCOMPARE(count(con, "tblBankSettings"), 2);
    }

    // Over an existing design only what changed is written, with the
    // number: each box's changed edges and sizes, the cheque its size; a new
    // design takes every place.
    void updateWritesOnlyWhatChanged()
    {
        auto &con = m_db->con();
        const DesignLayout before = sampleLayout();
        storeDesign(con, m_acc, before);
        // Differs from before in every place, so each stored value tells which of the two layouts
        // it came from.
        DesignLayout other;
        other.chqWidth = 9000;
        other.chqHeight = 3000;
        // Each box gets width 111, height 122, left 133 and top 144.
        for (FieldPlace *f : {&other.ref, &other.date, &other.pay, &other.words, &other.amt, &other.words2,
                              &other.logo})
            *f = {111, 122, 133, 144};
        other.cno = QStringLiteral("000777");
        other.apl = 155;
        other.apt = 166;

        // Nothing is marked, so only the number is written: 000100 becomes 000777 and all places
        // stay.
        DesignChanges changes;
        storeDesign(con, m_acc, other, {}, changes);
        DesignLayout want = before;
        want.cno = other.cno;
        verifyPlaces(designRow(con, m_acc), want);

        // The logo's left goes from 300 to 133 and its top from 150 to 144, while its size stays
        // 900 by 600.
        changes.mark(DesignBox::Logo, ChangedLeft | ChangedTop);
        // Only apt follows, from 3300 to 166; the width mark must not alter any other column.
        changes.mark(DesignBox::Stamp, ChangedTop | ChangedWidth); // the stamp has no size of its own
        changes.mark(DesignBox::Amount, ChangedWidth);
        changes.mark(DesignBox::Ref, ChangedLeft | ChangedHeight);
        storeDesign(con, m_acc, other, {}, changes);
        // want builds up over the three stores, since columns written by an earlier one keep their
        // new values.
        want.logo.left = other.logo.left;
        want.logo.top = other.logo.top;
        want.apt = other.apt;
        want.amt.width = other.amt.width;
        want.ref.left = other.ref.left;
        want.ref.height = other.ref.height;
        verifyPlaces(designRow(con, m_acc), want);

        changes = {};
        // One flag covers both the width and the height of the cheque.
        changes.chequeSize = true;
        changes.mark(DesignBox::Payee, ChangedLeft | ChangedTop | ChangedWidth | ChangedHeight);
        storeDesign(con, m_acc, other, {}, changes);
        want.chqWidth = other.chqWidth;
        want.chqHeight = other.chqHeight;
        want.pay = other.pay;
        verifyPlaces(designRow(con, m_acc), want);

        const qint64 fresh = m_db->addAccount(m_db->firstCompany(), "Citi", "Citi Bank", "999");
        // The marks count only for an existing row. Here they are empty, yet the whole layout is
        // inserted.
        QCOMPARE(storeDesign(con, fresh, other, {}, DesignChanges()), StoreResult::Added);
        verifyPlaces(designRow(con, fresh), other);
    }

    void withoutTemplateOnlyTheDesignIsStored()
    {
        auto &con = m_db->con();
        // This removes the template as well, so there is nothing to make a settings row from. The
        // design must still be added.
        con.exec(QStringLiteral("DELETE FROM tblBankSettings"));
        QCOMPARE(storeDesign(con, m_acc, sampleLayout()), StoreResult::Added);
        QVERIFY(hasDesign(con, m_acc));
        QCOMPARE(count(con, "tblBankSettings"), 0);
        QVERIFY(!copyrow(con, m_acc));
    }

    // The design and its settings row go together or not at all.
    void failureStoresNothing()
    {
        auto &con = m_db->con();
        // Only the settings insert is refused; the design insert would succeed by itself. That
        // hasDesign is false at the end therefore shows the two are tied together.
        con.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblBankSettings "
                                   "BEGIN SELECT RAISE(ABORT, 'settings refused'); END"));
        // Without this flag a storeDesign that returned normally would skip the checks in the
        // catch block unnoticed.
        bool thrown = false;
        try {
            storeDesign(con, m_acc, sampleLayout());
        } catch (const db::DbError &e) {
            thrown = true;
            QVERIFY2(e.message().contains("settings refused"), qPrintable(e.message()));
        }
        QVERIFY(thrown);
        // A transaction left open would draw later writes on this connection into it.
        QVERIFY(!con.inTransaction());
        QVERIFY(!hasDesign(con, m_acc));
    }

    // upDate changes one font column of the account's design row. With no row it answers
    // NoDesignRow and creates none; a size chosen that early reaches the table through
    // storeDesign, as in addKeepsChosenFontSizes.
    void fontSizeWrittenAtOnceOnlyIntoAnExistingRow()
    {
        auto &con = m_db->con();
        QCOMPARE(upDate(con, m_acc, FontColumn::Amount, 14), FontWrite::NoDesignRow);
        QCOMPARE(count(con, "tblBankDetails"), 0);

        // The second design shows that the write is limited to one account: its amount size stays
        // 12 while the first one's becomes 14.
        const qint64 other = m_db->addAccount(m_db->firstCompany(), "CITI", "Citibank", "9");
        storeDesign(con, m_acc, sampleLayout());
        storeDesign(con, other, sampleLayout());
        QCOMPARE(upDate(con, m_acc, FontColumn::Amount, 14), FontWrite::Written);
        QCOMPARE(upDate(con, m_acc, FontColumn::Pay, 7), FontWrite::Written);
        QCOMPARE(designRow(con, m_acc)["fontamount"].toInt(), 14);
        QCOMPARE(designRow(con, m_acc)["fontpay"].toInt(), 7);
        QCOMPARE(designRow(con, other)["fontamount"].toInt(), 12);
    }

    // The choices are texts running from 6 to 24 in whole steps: 24 - 6 + 1 = 19 entries, with
    // "12" at index 12 - 6 = 6.
    void sizeChoices()
    {
        const QStringList sizes = fontSizeChoices();
        QCOMPARE(sizes.size(), 19);
        QCOMPARE(sizes.first(), QString("6"));
        QCOMPARE(sizes.last(), QString("24"));
        QCOMPARE(sizes.indexOf("12"), 6);
    }
};

VELLUMO_TEST(TstDesignStore)
#include "TstDesignStore.moc"
