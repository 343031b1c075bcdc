/*
 * Runs the data upgrade's copy functions against a small older database and reads back what they
 * stored. Before each data row, init makes a new fixture database with one account, the copy
 * target for it and an empty fake older database. A test then adds the older tables it needs,
 * calls doFormat, copyCheques or copyPayees, and checks the stored rows with the query helpers at
 * the top. Tests of refused or failing copies compare a snapshot of the written tables from before
 * and after. The two memo tests open older files from disk instead of the fake.
 */
#include "EntryFixture.h"
#include "FixtureDb.h"
#include "OldFiles.h"
#include "OldTables.h"
#include "TestRegistry.h"
#include "core/ChequeSize.h"
#include "core/maintenance/FakeOldDatabase.h"
#include "core/maintenance/UpgradeCopy.h"
#include "core/register/RegisterQueries.h"
#include "platform/mdb/MdbFrame.h"

#include <QTest>
#include <cmath>
#include <functional>
#include <limits>

using namespace maintenance;

namespace {

// The order of the columns is part of the test data: the copies read by position, and columnTypes
// and oldValues name a column by its index here, such as 4 for the amount and 8 for the cheque
// number. A row given to this function needs its nine values in the same order.
OldTable detTable(const QList<QVariantList> &rows)
{
    return {QStringLiteral("det"),
            {"ID", "party", "edate", "cdate", "amount", "bank", "ref", "printed", "chequeno"},
            rows};
}

// Gives the first row the query returns, or an empty map when there is none. Column names become
// lower-case keys, so a lookup must be written in lower case too: "fontname", even where the
// column is spelt fontName. QVariantMap gives an invalid value for an unknown key, which reads as
// an empty text or 0.
QVariantMap rowOf(db::Connection &con, const QString &sql, qint64 key)
{
    QVariantMap row;
    db::Statement st = con.query(sql, key);
    if (st.next())
        for (int i = 0; i < st.columnCount(); ++i)
            row.insert(st.columnName(i).toLower(), st.value(i));
    return row;
}

// Shows the row with the lowest key if an account has several designs, so tests that must rule out
// a second row count the rows as well.
QVariantMap designOf(db::Connection &con, qint64 acc)
{
    return rowOf(con, "SELECT * FROM tblBankDetails WHERE AccAutokey = ? ORDER BY bdautokey", acc);
}

QVariantMap settingsOf(db::Connection &con, qint64 acc)
{
    return rowOf(con, "SELECT * FROM tblBankSettings WHERE AccAutokey = ? ORDER BY BSAutokey", acc);
}

qint64 count(db::Connection &con, const char *table)
{
    // A bound parameter cannot stand for a table name in SQL, so the name is put into the text.
    // The callers pass fixed literals.
    return con.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toLongLong();
}

// Everything the copies write, to show that a failure wrote nothing.
QString snapshot(db::Connection &con)
{
    // The key columns are part of the text, so a row deleted and stored again under a new key
    // shows as a change even when its other values are the same.
    QString out;
    for (const char *table : {"tblChequeDet", "tblBankDetails", "tblBankSettings", "tblPartyName"}) {
        db::Statement st = con.prepare(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        while (st.next())
            for (int i = 0; i < st.columnCount(); ++i)
                out += st.text(i) + QLatin1Char('|');
        // Ends each table's part, so a value moving from one table to the next cannot give the
        // same text.
        out += QLatin1Char('\n');
    }
    return out;
}

// Takes the amount as a whole number of ten-thousandths, the unit of mdb::Currency:
// currency(999950) is 99.995. That keeps the limits tested below exact, which a double could not
// promise.
QVariant currency(qint64 tenThousandths) { return QVariant::fromValue(mdb::Currency{tenThousandths}); }

// The details of the damaged file's error that `read` throws (empty when it
// throws none; a failure of another kind says so).
QString damagedDetail(const std::function<void()> &read)
{
    try {
        // Only OldDbError is caught below. A database error from storing a row passes through and
        // fails the test instead of counting as a refusal.
        read();
    } catch (const OldDbError &e) {
        // An error of another kind or with another message comes back as a text that does not
        // start with "Row 2 of table det holds ", so the check in oldValues fails and shows it.
        if (e.kind() != OldDbError::Kind::Damaged || e.message() != mdb::damagedText)
            return QStringLiteral("not refused as damaged: ") + e.message();
        // An empty result means that nothing was thrown, so a refusal without details needs a text
        // of its own to be told from a success.
        return e.detail().isEmpty() ? QStringLiteral("(no details)") : e.detail();
    }
    return QString();
}

} // namespace

// The copies of the data upgrade over a fake older database: the two
// layouts of designs and settings, update and add, cheques and payees, and
// that a copy failing half-way writes nothing.
class TstUpgradeCopy : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureDb> m_db;
    FakeOldDatabase m_old;
    qint64 m_acc = 0;
    // Account key, the account's text, company and user. The text is what copied cheques get as
    // their bank, and what a design gets as bname when the older layout has no such column.
    CopyTarget m_target;

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<FixtureDb>();
        m_acc = m_db->addAccount(m_db->firstCompany(), "HSBC", "HSBC Bank", "123");
        m_target = {m_acc, QStringLiteral("HSBC-123"), m_db->firstCompany(), m_db->firstUser()};
        // Qt Test uses one object for all tests and data rows, so tables and failures set up for
        // the previous row would still be here without this.
        m_old = FakeOldDatabase();
    }
    void cleanup() { m_db.reset(); }

    // The older layouts come in pairs, 36 design columns with 7 settings columns and 41 with 12.
    // Each pair is run for an account without a design, where rows are added, and for one that has
    // both rows, where they are updated.
    void designLayouts_data()
    {
        QTest::addColumn<int>("detailsColumns");
        QTest::addColumn<int>("settingsColumns");
        QTest::addColumn<bool>("accountHasDesign");
        QTest::newRow("36 and 7, add") << 36 << 7 << false;
        QTest::newRow("41 and 12, add") << 41 << 12 << false;
        QTest::newRow("36 and 7, update") << 36 << 7 << true;
        QTest::newRow("41 and 12, update") << 41 << 12 << true;
    }
    void designLayouts()
    {
        QFETCH(int, detailsColumns);
        QFETCH(int, settingsColumns);
        QFETCH(bool, accountHasDesign);
        // The number after the name is the base of the row's values: column n holds base + n, so
        // column 3 of HSBC is 1003. "Other" stands first with another base, so a copy taking the
        // first row instead of the named one would give 5003.
        m_old.addTable(oldtables::details(detailsColumns, {{"Other", 5000}, {"HSBC", 1000}}));
        m_old.addTable(oldtables::settings(settingsColumns, {"HSBC"}));
        db::Connection &con = m_db->con();
        if (accountHasDesign) {
            // These values differ from what an add gives, so the checks below can tell a column
            // the update left alone from one it filled again.
            entryfixture::addDesign(con, m_acc, {{"picture", "0"}, {"logo", "kept logo"}});
            entryfixture::addSettings(con, m_acc, {{"symbol", "Dh"}, {"curname", "Dirham"}, {"block", "1"},
                                                   {"ar1", "a1"}, {"ar2", "a2"}});
        }
        const qint64 designs = count(con, "tblBankDetails");

        // The name is passed in lower case while the older rows hold "HSBC", so this also checks
        // that the design is found whatever its case.
        QCOMPARE(int(doFormat(con, m_old, "hsbc", m_target)),
                 int(accountHasDesign ? DesignCopy::Updated : DesignCopy::Added));
        // Compared with the count taken before the copy, so designs the fixture already holds do
        // not matter.
        QCOMPARE(count(con, "tblBankDetails"), accountHasDesign ? designs : designs + 1);
        const QVariantMap d = designOf(con, m_acc);
        QCOMPARE(d.value("refwidth").toDouble(), 1003.0);   // column 3
        QCOMPARE(d.value("apt").toDouble(), 1035.0);        // column 35
        QCOMPARE(d.value("cno").toString(), QString("1033"));
        // Columns 36 to 39 exist only in the wide layout and hold 1036 to 1039. The narrow one
        // ends at column 35, so the logo position and size get the fixed value 200 and bname gets
        // the target's text.
        if (detailsColumns == 41) {
            QCOMPARE(d.value("lgl").toDouble(), 1036.0);
            QCOMPARE(d.value("lgh").toDouble(), 1039.0);
            QCOMPARE(d.value("bname").toString(), QString("HSBC text"));
        } else {
            for (const char *c : {"lgl", "lgt", "lgw", "lgh"})
                QCOMPARE(d.value(c).toDouble(), 200.0);
            QCOMPARE(d.value("bname").toString(), QString("HSBC-123"));
        }
        // An update leaves picture and logo as the settings dialog set them.
        QCOMPARE(d.value("picture").toString(), accountHasDesign ? QString("0") : QString("1"));
        QCOMPARE(d.value("logo").toString(), accountHasDesign ? QString("kept logo") : QString());

        const QVariantMap s = settingsOf(con, m_acc);
        QCOMPARE(s.value("fontname").toString(), QString("v1"));
        QCOMPARE(s.value("decname").toString(), QString("v6"));
        const QStringList tail{s.value("logo").toString(), s.value("amtalign").toString(), s.value("lng").toString(),
                               s.value("ar").toString(), s.value("arr").toString()};
        // The narrow settings table ends with v6, so these five columns get fixed values on both
        // paths. An update overwrites them as well, unlike the columns reached by name below.
        QCOMPARE(tail, settingsColumns == 12 ? QStringList({"v7", "v8", "v9", "v10", "v11"})
                                             : QStringList({"None", "Left", "E", "", ""}));
        // The columns reached by name: kept on an update, unset on an add.
        const QStringList named{s.value("symbol").toString(), s.value("curname").toString(),
                                s.value("block").toString(), s.value("ar1").toString(), s.value("ar2").toString()};
        QCOMPARE(named, accountHasDesign ? QStringList({"Dh", "Dirham", "1", "a1", "a2"})
                                         : QStringList({"", "", "", "", ""}));
        QCOMPARE(con.scalar("SELECT count(*) FROM tblBankSettings WHERE AccAutokey = ?", m_acc).toLongLong(), 1);

        // A second copy updates the rows in place.
        QCOMPARE(int(doFormat(con, m_old, "HSBC", m_target)), int(DesignCopy::Updated));
        // The first copy left a design in every case, so the second must find it and report
        // Updated, also where the first one reported Added.
        QCOMPARE(con.scalar("SELECT count(*) FROM tblBankDetails WHERE AccAutokey = ?", m_acc).toLongLong(), 1);
    }

    // An older design without a settings row has no settings to copy: an
    // account's own settings stay as they are (a three-decimal account stays
    // one), and an account without any gets those of a new account, never a
    // row of fill values or of nothing but its key.
    void olderDesignWithoutSettings_data()
    {
        // The last row is the mixed case: the account has a design but no settings, so the copy
        // updates the one table and still has to add a row to the other.
        QTest::addColumn<int>("settingsColumns");
        QTest::addColumn<bool>("accountHasDesign");
        QTest::addColumn<bool>("accountHasSettings");
        QTest::newRow("7 columns, update") << 7 << true << true;
        QTest::newRow("12 columns, update") << 12 << true << true;
        QTest::newRow("7 columns, add") << 7 << false << false;
        QTest::newRow("12 columns, add") << 12 << false << false;
        QTest::newRow("design without settings") << 7 << true << false;
    }
    void olderDesignWithoutSettings()
    {
        QFETCH(int, settingsColumns);
        QFETCH(bool, accountHasDesign);
        QFETCH(bool, accountHasSettings);
        m_old.addTable(oldtables::details(36, {{"HSBC", 1000}}));
        // The settings table is there and readable but holds another bank's row. That is a missing
        // row, not a failing query, which nothingWritten covers.
        m_old.addTable(oldtables::settings(settingsColumns, {"Someone else"}));
        db::Connection &con = m_db->con();
        if (accountHasDesign)
            entryfixture::addDesign(con, m_acc);
        if (accountHasSettings)
            entryfixture::addSettings(con, m_acc, {{"fontName", "Tahoma"}, {"logo", "Yes"}, {"amtAlign", "Right"},
                                                   {"lng", "A"}, {"ar", "1000"}, {"decName", "Fils"}});
        // Stays empty when the account has no settings; it is compared only when it has some.
        const QVariantMap before = settingsOf(con, m_acc);

        QCOMPARE(int(doFormat(con, m_old, "HSBC", m_target)),
                 int(accountHasDesign ? DesignCopy::Updated : DesignCopy::Added));
        QCOMPARE(designOf(con, m_acc).value("refwidth").toDouble(), 1003.0); // the design is copied all the same
        QCOMPARE(con.scalar("SELECT count(*) FROM tblBankSettings WHERE AccAutokey = ?", m_acc).toLongLong(), 1);
        const QVariantMap s = settingsOf(con, m_acc);
        if (accountHasSettings) {
            // Compares every column, the key included, so replacing the row by an equal new one
            // would fail here too.
            QCOMPARE(s, before);
            return;
        }
        // A new account's settings: the template's, as a new design gets them.
        const QStringList got{s.value("fontname").toString(), s.value("fontstyle").toString(),
                              s.value("orient").toString(), s.value("decname").toString(),
                              s.value("logo").toString(), s.value("amtalign").toString(),
                              s.value("lng").toString(), s.value("ar").toString(),
                              s.value("symbol").toString(), s.value("block").toString()};
        // The 100 is the value of ar, the number of parts in one currency unit, and means two
        // decimals; a three-decimal account has 1000.
        QCOMPARE(got, QStringList({"Arial", "Normal", "dd-MM-yyyy", "Cents", "No", "Left", "E", "100", "#", "0"}));
    }

    // An older design of a cheque smaller than the smallest one (300 x 315
    // twips) is stored at the smallest cheque's size, on either path; the
    // fields keep their places.
    void tinyDesignRaised_data()
    {
        QTest::addColumn<bool>("accountHasDesign");
        QTest::newRow("add") << false;
        QTest::newRow("update") << true;
    }
    void tinyDesignRaised()
    {
        QFETCH(bool, accountHasDesign);
        // The accented name also checks that a design is found by a name outside ASCII.
        maintenance::OldTable details = oldtables::details(41, {{"Crédit Agricole", 1000}});
        // Columns 1 and 2 are the cheque's width and height. With the base of 1000 they would be
        // 1001 and 1002, so they are set to 300 and 315 by hand.
        details.rows[0][1] = qint64(300);
        details.rows[0][2] = qint64(315);
        m_old.addTable(details);
        m_old.addTable(oldtables::settings(12, {"Crédit Agricole"}));
        db::Connection &con = m_db->con();
        if (accountHasDesign)
            entryfixture::addDesign(con, m_acc);
        doFormat(con, m_old, "Crédit Agricole", m_target);
        const QVariantMap d = designOf(con, m_acc);
        QCOMPARE(d.value("chqwidth").toInt(), chequesize::smallestWidth);
        QCOMPARE(d.value("chqheight").toInt(), chequesize::smallestHeight);
        // Column 3 is still base + 3, which shows that raising the size did not scale or move the
        // other values.
        QCOMPARE(d.value("refwidth").toDouble(), 1003.0);
    }

    // The older design is missing, or a query of the older database cannot
    // run: nothing is written, on either path.
    void nothingWritten_data()
    {
        QTest::addColumn<bool>("accountHasDesign");
        QTest::addColumn<QString>("failing");
        // Where no table is named as failing, the older details hold only "Other", so the design
        // asked for is missing. The other rows keep the design and make reading one of the two
        // tables fail.
        QTest::newRow("missing design, add") << false << "";
        QTest::newRow("missing design, update") << true << "";
        // Here the design itself can be read and only its settings cannot. Nothing may be written
        // all the same, so a readable design must not be stored on its own.
        QTest::newRow("Settings unreadable, add") << false << "Settings";
        QTest::newRow("Settings unreadable, update") << true << "Settings";
        QTest::newRow("details unreadable") << true << "details";
    }
    void nothingWritten()
    {
        QFETCH(bool, accountHasDesign);
        QFETCH(QString, failing);
        m_old.addTable(oldtables::details(41, {{failing.isEmpty() ? "Other" : "HSBC", 1000}}));
        m_old.addTable(oldtables::settings(12, {"HSBC"}));
        if (!failing.isEmpty())
            m_old.failTable(failing, "The file is damaged.");
        db::Connection &con = m_db->con();
        if (accountHasDesign)
            entryfixture::addDesign(con, m_acc);
        const QString before = snapshot(con);
        // The two cases are reported in different ways: a missing design is a return value, while
        // a failing query throws. A caller has to handle both.
        if (failing.isEmpty())
            QCOMPARE(int(doFormat(con, m_old, "HSBC", m_target)), int(DesignCopy::DesignMissing));
        else
            QVERIFY_THROWS_EXCEPTION(OldDbError, doFormat(con, m_old, "HSBC", m_target));
        QCOMPARE(snapshot(con), before);
    }

    // Copied cheques take the older row's values: dates as dates, the amount
    // at the account's decimals, the account's text, the copying user.
    void copiedCheques_data()
    {
        QTest::addColumn<QString>("fractionBase");
        QTest::addColumn<double>("amount");
        // The same older amount, 99.995, is used for both rows. At two decimals it rounds up to
        // 100.00, at three it is kept as it is.
        QTest::newRow("two decimals") << "100" << 100.0;
        QTest::newRow("three decimals") << "1000" << 99.995;
    }
    void copiedCheques()
    {
        QFETCH(QString, fractionBase);
        QFETCH(double, amount);
        db::Connection &con = m_db->con();
        entryfixture::addSettings(con, m_acc, {{"ar", fractionBase}});
        // The time of day is there to be dropped: the stored entry date must be 2008-02-01 without
        // the 14:30.
        const QDateTime when(QDate(2008, 2, 1), QTime(14, 30), Qt::UTC);
        // The first cheque has a value in every column. The second has NULL wherever the copy must
        // cope with one, and its amount is a double instead of a currency.
        m_old.addTable(detTable({
            {qint64(1), "Zoë", when, QDateTime(QDate(2008, 2, 28), QTime(), Qt::UTC),
             currency(999950), "HSBC", "r", true, "000123"},
            {qint64(2), QVariant(), QVariant(), QVariant(), 12.5, "HSBC", QVariant(), false, QVariant()},
        }));
        QCOMPARE(copyCheques(con, chequesOf(m_old, "HSBC"), m_target), 2);
        // A copy does not look for cheques copied earlier, so a second run adds the same two again
        // and the account has four.
        copyCheques(con, chequesOf(m_old, "HSBC"), m_target); // twice: every row twice
        QCOMPARE(con.scalar("SELECT count(*) FROM tblChequeDet WHERE AccAutokey = ?", m_acc).toLongLong(), 4);
        const QVariantMap c = rowOf(con, "SELECT * FROM tblChequeDet WHERE AccAutokey = ? ORDER BY CAutokey", m_acc);
        QCOMPARE(c.value("party").toString(), QStringLiteral("Zoë"));
        QCOMPARE(c.value("odate").toString(), QString("2008-02-01"));
        QCOMPARE(c.value("cdate").toString(), QString("2008-02-28"));
        QCOMPARE(c.value("amt").toDouble(), amount);
        QCOMPARE(c.value("bank").toString(), QString("HSBC-123"));
        // The older file has the number as the text "000123"; it is stored as a number, so the
        // leading zeros go.
        QCOMPARE(c.value("cno").toLongLong(), 123);
        QCOMPARE(c.value("userautokey").toLongLong(), m_db->firstUser());
        QCOMPARE(c.value("compautokey").toLongLong(), m_db->firstCompany());
        // The older table has no columns for these four, so the copy gives them fixed values: 0
        // for amtrec and spare, NULL for status and sec.
        QCOMPARE(c.value("amtrec").toDouble(), 0.0);
        QVERIFY(c.value("status").isNull());
        QVERIFY(c.value("sec").isNull());
        QCOMPARE(c.value("spare").toLongLong(), 0);
        const QVariantMap second = rowOf(con, "SELECT * FROM tblChequeDet WHERE AccAutokey = ? ORDER BY CAutokey LIMIT 1 OFFSET 1", m_acc);
        // A missing cheque number is stored as 0, while a missing date stays NULL.
        QCOMPARE(second.value("cno").toLongLong(), 0);
        QVERIFY(second.value("cdate").isNull());
        QCOMPARE(second.value("party").toString(), QString(""));
    }

    // Each position the copies read holds a column of a type the older
    // program can have stored there, else the file is damaged; text is taken
    // everywhere.
    void columnTypes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("taken");
        // Positions count from 0 in the order of the table's columns. The table "company" has the
        // payee name as its only column, so its position is 0.
        const auto row = [](const char *name, const char *table, int position, int type, bool taken) {
            QTest::newRow(name) << QString::fromLatin1(table) << position << type << taken;
        };
        row("amount as double", "det", 4, mdb::ColDouble, true);
        row("amount as long", "det", 4, mdb::ColLong, true);
        row("amount as currency", "det", 4, mdb::ColCurrency, true);
        row("amount as yes/no", "det", 4, mdb::ColBoolean, false);
        row("amount as date", "det", 4, mdb::ColDateTime, false);
        row("key as byte", "det", 0, mdb::ColByte, true);
        row("key as memo", "det", 0, mdb::ColMemo, false);
        row("payee as memo", "det", 1, mdb::ColMemo, true);
        row("payee as long", "det", 1, mdb::ColLong, false);
        row("entry date as date", "det", 2, mdb::ColDateTime, true);
        row("cheque date as double", "det", 3, mdb::ColDouble, false);
        row("bank as binary", "det", 5, mdb::ColBinary, false);
        row("reference as OLE", "det", 6, mdb::ColOle, false);
        row("printed (not read) as anything", "det", 7, 0x33, true);
        row("cheque number as integer", "det", 8, mdb::ColInteger, true);
        row("cheque number as decimal", "det", 8, mdb::ColNumeric, true);
        row("cheque number as date", "det", 8, mdb::ColDateTime, false);
        row("payee name as memo", "company", 0, mdb::ColMemo, true);
        row("payee name as long", "company", 0, mdb::ColLong, false);
    }
    void columnTypes()
    {
        QFETCH(QString, table);
        QFETCH(int, position);
        QFETCH(int, type);
        QFETCH(bool, taken);
        OldTable t = table == "det" ? detTable({{qint64(1), "Zoë", QVariant(), QVariant(), 1.0, "HSBC", "", false, "1"}})
                                    : OldTable{table, {"partyname"}, {{"Alpha"}}};
        // Text is taken at every position, so with all other columns set to it, only the column
        // under test can cause a refusal. The types are set after the table is built because their
        // number comes from its columns.
        t.types.fill(mdb::ColText, t.columnCount());
        t.types[position] = quint8(type);
        m_old.addTable(t);
        // The types are judged while reading, so no copy is needed. The values in the row stay the
        // same; only the declared type of the column changes.
        const auto read = [&] { return table == "det" ? chequesOf(m_old, "HSBC").size() : oldPayees(m_old).size(); };
        if (taken) {
            QCOMPARE(read(), 1);
            return;
        }
        try {
            read();
            QFAIL("a column of a type the older program cannot have stored there was read");
        } catch (const OldDbError &e) {
            QCOMPARE(int(e.kind()), int(OldDbError::Kind::Damaged));
            QCOMPARE(e.message(), QString("The older database is damaged and cannot be copied."));
            // The details give the position as the data row does, counted from 0: "in place 4" for
            // the amount.
            QVERIFY2(e.detail().contains(QStringLiteral("in place %1").arg(position)), qPrintable(e.detail()));
        }
    }

    // Each value of a design's cheques that a copy takes is stored, and
    // listed in the upgrade form's grid, as the older file holds it (an
    // amount at the account's decimals), or the file is refused as damaged
    // by both, naming row and column, and nothing is copied. Values as the
    // reader gives them: currency exact, dates from the file's day numbers.
    // Only the design's cheques are judged (the other bank's row is damaged).
    void oldValues_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("shown"); // in the grid, and as stored
        // A taken value carries one expected text for both checks: the grid's cell must equal it,
        // and the stored value is compared with it after conversion to the column's form.
        const auto ok = [](const char *name, int position, const QVariant &value, int decimals, const char *shown) {
            QTest::newRow(name) << position << value << decimals << true << QString::fromUtf8(shown);
        };
        const auto no = [](const char *name, int position, const QVariant &value, int decimals) {
            QTest::newRow(name) << position << value << decimals << false << QString();
        };
        const double infinity = std::numeric_limits<double>::infinity();
        // Builds dates from day numbers with the same function family the reader uses, so the
        // limits below are tested on converted values, not on dates typed in.
        const auto day = [](double days) { return QVariant(mdb::dateFromJet(days)); };
        const qint64 largest = std::numeric_limits<qint64>::max();

        ok("amount 1234.56", 4, 1234.56, 2, "1234.56");
        ok("amount zero", 4, 0.0, 2, "0.00");
        ok("amount NULL", 4, QVariant(), 2, "0.00");
        // One ten-thousandth is the smallest step a currency has, so it is taken although it shows
        // as 0.000 at three decimals. Half that step, 0.00005, cannot have been a currency and is
        // refused below.
        ok("amount a currency's step", 4, 0.0001, 3, "0.000");
        ok("amount below zero", 4, -12.5, 2, "-12.50");
        ok("amount as a whole number", 4, qint64(500), 2, "500.00");
        no("amount a currency read as a double", 4, 2.1e-315, 3);
        no("amount below a currency's step", 4, 0.00005, 3);
        no("amount not a number", 4, std::nan(""), 3);
        no("amount infinite", 4, -infinity, 3);
        no("amount far above the largest", 4, 1e16, 3);

        // The limit applies after rounding to the account's decimals: the result must stay below
        // 1,000,000,000,000. So 999,999,999,999.995 is kept at three decimals, but at two it would
        // round up to that limit and is refused. The largest amount taken therefore depends on the
        // account, and negative amounts mirror this.
        ok("currency 999,999,999,999.995, 3 decimals", 4, currency(9999999999999950), 3, "999999999999.995");
        no("currency 999,999,999,999.995, 2 decimals", 4, currency(9999999999999950), 2);
        no("currency 999,999,999,999.999, 2 decimals", 4, currency(9999999999999990), 2);
        ok("currency 999,999,999,999.9949, 2 decimals", 4, currency(9999999999999949), 2, "999999999999.99");
        ok("currency 999,999,999,999.9994, 3 decimals", 4, currency(9999999999999994), 3, "999999999999.999");
        no("currency 999,999,999,999.9995, 3 decimals", 4, currency(9999999999999995), 3);
        ok("currency -999,999,999,999.9949, 2 decimals", 4, currency(-9999999999999949), 2, "-999999999999.99");
        no("currency -999,999,999,999.995, 2 decimals", 4, currency(-9999999999999950), 2);
        // Rounding in two steps would give 0.0149, then 0.015, then 0.02. The next row is an exact
        // half, 0.0045, which rounds up to 0.005.
        ok("currency 0.0149, 2 decimals", 4, currency(149), 2, "0.01"); // rounded once, not through 0.015
        ok("currency 0.0045, 3 decimals", 4, currency(45), 3, "0.005");
        no("currency the largest there is", 4, currency(largest), 3);
        // Written as -largest - 1 because the smallest 64-bit number has no positive counterpart
        // to negate.
        no("currency the smallest there is", 4, currency(-largest - 1), 3);

        no("double 999999999999.996, 2 decimals", 4, 999999999999.996, 2);
        ok("double 999999999999.996, 3 decimals", 4, 999999999999.996, 3, "999999999999.996");
        ok("double 999999999999.999, 3 decimals", 4, 999999999999.999, 3, "999999999999.999");
        // At three decimals .9996 rounds up to the next whole number and so reaches the limit,
        // while .999 above stays below it.
        no("double 999999999999.9996, 3 decimals", 4, 999999999999.9996, 3);
        ok("double 999999999999.994, 2 decimals", 4, 999999999999.994, 2, "999999999999.99");
        // The nearest double to 1.005 lies slightly below it, so rounding its binary value would
        // give 1.00. Rounding the shortest decimal that names the double, 1.005, gives 1.01.
        ok("double 1.005, 2 decimals", 4, 1.005, 2, "1.01"); // its shortest figure, as typed

        ok("text 999999999999.999, 3 decimals", 4, "999999999999.999", 3, "999999999999.999");
        no("text 999999999999.999, 2 decimals", 4, "999999999999.999", 2);
        // Blanks around the figure and a thousands comma are accepted in an amount stored as text.
        // A blank between digits and an exponent are refused below.
        ok("text with blanks and a comma", 4, " 1,234.5 ", 2, "1234.50");
        no("text that is no amount", 4, "abc", 2);
        no("text with an exponent", 4, "1e12", 2);
        no("text with a blank between digits", 4, "1 000", 2);

        // A cheque number must be whole and fit 32 unsigned bits, whatever type holds it.
        // 1000010000 ten-thousandths are 100001, and 4294967295 is the largest number taken. One
        // ten-thousandth more than a whole number, as in 1000010001, is a fraction and is refused.
        ok("cheque number as currency", 8, currency(1000010000), 2, "100001");
        ok("cheque number as currency of 32 bits", 8, currency(42949672950000), 2, "4294967295");
        no("cheque number as currency past 32 bits", 8, currency(42949672960000), 2);
        no("cheque number as currency with a fraction", 8, currency(1000010001), 2);
        // The grid pads a number to six digits, so 123 shows as 000123. Longer numbers, such as
        // 1234567 below, are shown in full.
        ok("cheque number as a double", 8, 123.0, 2, "000123");
        no("cheque number with a fraction", 8, 12.5, 2);
        no("cheque number a long read as a single", 8, 1.4e-40, 2);
        ok("cheque number of 32 bits", 8, qint64(4294967295LL), 2, "4294967295");
        no("cheque number past 32 bits", 8, qint64(4294967296LL), 2);
        ok("cheque number of six digits", 8, "000123", 2, "000123");
        ok("cheque number beyond 16 bits", 8, "1234567", 2, "1234567");
        ok("cheque number empty", 8, QString(""), 2, "");
        ok("cheque number NULL", 8, QVariant(), 2, "");
        no("cheque number text that is no number", 8, "12a", 2);
        no("cheque number text past 32 bits", 8, "4294967296", 2);
        ok("key as currency", 0, currency(70000), 2, "7");
        no("key as currency past 32 bits", 0, currency(42949672960000), 2);
        no("key with a fraction", 0, 1.5, 2);

        // In a negative day number the whole part gives the day and the fraction still counts
        // forward from midnight. So -657434.25 is 06:00 on the same day as -657434.0, and not a
        // time on the day before, which would be out of range. -1.25 below works the same way.
        ok("cheque date 100-01-01 at 06:00", 3, day(-657434.25), 2, "0100-01-01");
        ok("cheque date 100-01-01", 3, day(-657434.0), 2, "0100-01-01");
        no("cheque date 99-12-31", 3, day(-657435.0), 2);
        // The last moment taken, a tenth of a second before the year 10000: rounding the time up
        // to the next day would push the date out of range.
        ok("cheque date 9999-12-31 23:59:59.9", 3, day(2958465.0 + 86399.9 / 86400.0), 2, "9999-12-31");
        no("cheque date 10000-01-01", 3, day(2958466.0), 2);
        ok("cheque date 1899-12-29 at 06:00", 3, day(-1.25), 2, "1899-12-29");
        // A date value that is invalid is refused, while a NULL is taken as no date and shows as
        // an empty cell.
        no("entry date of no date", 2, QDateTime(), 2);
        ok("entry date NULL", 2, QVariant(), 2, "");
        ok("cheque date as text", 3, "2008-02-28", 2, "2008-02-28");
        ok("cheque date as text with a time", 3, "2008-02-28 14:30:00", 2, "2008-02-28");
        no("cheque date as text of no day", 3, "2008-02-30", 2);
        no("cheque date as text in another form", 3, "28/02/2008", 2);
        // The lower limit of the year 100 holds for dates stored as text too, with or without a
        // time.
        no("cheque date as text of the year 50", 3, "0050-06-01", 2);
        no("entry date as text of the year 99 with a time", 2, "0099-12-31 10:00:00", 2);
        ok("cheque date as text of the year 100", 3, "0100-01-01", 2, "0100-01-01");
    }
    void oldValues()
    {
        QFETCH(int, position);
        QFETCH(QVariant, value);
        QFETCH(int, decimals);
        QFETCH(bool, taken);
        QFETCH(QString, shown);
        db::Connection &con = m_db->con();
        entryfixture::addSettings(con, m_acc, {{"ar", decimals == 3 ? "1000" : "100"}});
        QVariantList cheque{qint64(1), "Zoë", QVariant(), QVariant(), 1.0, "HSBC", "", false, "1"};
        cheque[position] = value;
        // The other bank's row comes first and has an amount that would be refused. If the copy
        // judged it, every data row would fail. It also makes the cheque under test the second row
        // of the table, which the details checked below must name.
        m_old.addTable(detTable({{qint64(9), "Other bank", QVariant(), QVariant(), 2.1e-315, "ADCB", "", false, "2"},
                                 cheque}));
        const QString before = snapshot(con);

        QList<QStringList> grid;
        // chequesOf is called inside the function passed on, so a refusal counts whether it comes
        // from reading the cheques or from listing them; the copy below is wrapped the same way.
        // The grid runs first, before a successful copy adds rows.
        const QString gridRefused = damagedDetail([&] { grid = oldChequeRows(con, chequesOf(m_old, "HSBC"), m_acc, "yyyy-MM-dd"); });
        const QString copyRefused = damagedDetail([&] { copyCheques(con, chequesOf(m_old, "HSBC"), m_target); });
        if (!taken) {
            // Takes the name from an empty det table, so the expected text follows the column
            // order given there.
            const QString column = detTable({}).columns.at(position);
            for (const QString &detail : {gridRefused, copyRefused}) {
                QVERIFY2(detail.startsWith(QStringLiteral("Row 2 of table det holds ")), qPrintable(detail));
                QVERIFY2(detail.contains(QStringLiteral(" in column %1 (the ").arg(column)), qPrintable(detail));
            }
            QCOMPARE(snapshot(con), before);
            return;
        }
        QVERIFY2(gridRefused.isEmpty(), qPrintable(gridRefused));
        QVERIFY2(copyRefused.isEmpty(), qPrintable(copyRefused));
        // Maps a position in the older table to the grid's cell: the amount, position 4, is in
        // cell 7 and the cheque number, position 8, in cell 6. No data row uses position 7, so its
        // entry only keeps the later ones in place.
        const int cell = QList<int>{0, 2, 3, 4, 7, 5, 8, 7, 6}.at(position);
        QCOMPARE(grid.at(0).at(cell), shown);
        const QVariantMap row = rowOf(con, "SELECT * FROM tblChequeDet WHERE AccAutokey = ?", m_acc);
        switch (position) {
        case 2:
        case 3: QCOMPARE(row.value(position == 2 ? "odate" : "cdate").toString(), shown); break;
        // Formatted at the account's decimals, so the stored amount must give the same text as the
        // grid.
        case 4: QCOMPARE(reg::storedMoney(row.value("amt")).format(decimals), shown); break;
        // Compared as numbers: the grid's 000123 is stored as 123, and an empty cell as 0.
        case 8: QCOMPARE(row.value("cno").toLongLong(), shown.toLongLong()); break;
        default: break; // the key is not stored
        }
    }

    void payees()
    {
        // "Alpha" is there twice on purpose: payees are copied row by row without merging equal
        // names, so one copy gives three and the second run below brings them to six.
        m_old.addTable({QStringLiteral("company"), {"partyname"}, {{"Alpha"}, {"Alpha"}, {"Beta"}}});
        db::Connection &con = m_db->con();
        QCOMPARE(copyPayees(con, m_old, m_db->firstCompany()), 3);
        copyPayees(con, m_old, m_db->firstCompany());
        db::Statement st = con.query("SELECT compAutokey, partyname, active FROM tblPartyName ORDER BY partyAutokey");
        int n = 0;
        while (st.next()) {
            QCOMPARE(st.value(0).toLongLong(), m_db->firstCompany());
            QCOMPARE(st.text(2), QString("1"));
            ++n;
        }
        QCOMPARE(n, 6);
    }

    // An older file's memos are copied whole, however long, and the upgrade
    // form's grids list them whole (memos.mdb: a reference of 21,008
    // characters and a payee of 9,008 two-byte ones on chained pages).
    void longMemosCopiedWhole()
    {
        try {
            std::shared_ptr<OldDatabase> old = openOldDatabase(oldfiles::path("memos.mdb"), "");
            db::Connection &con = m_db->con();
            const OldCheques cheques = chequesOf(*old, "HSBC");
            // The cheques read once above serve both this copy and the grid further down, so both
            // see the same data.
            QCOMPARE(copyCheques(con, cheques, m_target), 3);
            QCOMPARE(copyPayees(con, *old, m_db->firstCompany()), 2);
            const QString ref = oldfiles::longReference();
            const QString payee = oldfiles::longPayee();
            // The long text is compared whole with the stored one, so a memo cut off anywhere
            // would leave the count at 0.
            QCOMPARE(con.scalar("SELECT count(*) FROM tblChequeDet WHERE AccAutokey = ? AND ref = ? AND party = ?", m_acc,
                                ref, QStringLiteral("Alpha Traders"))
                         .toLongLong(),
                     1);
            QCOMPARE(con.scalar("SELECT count(*) FROM tblChequeDet WHERE AccAutokey = ? AND party = ?", m_acc, payee).toLongLong(), 1);
            QCOMPARE(con.scalar("SELECT count(*) FROM tblPartyName WHERE partyname = ?", payee).toLongLong(), 1);
            // Counts cells, not rows. contains compares whole cells, so a shortened text is not
            // counted. The expected 2 is one cell with the long reference and one with the long
            // payee, which are on different cheques.
            const auto listed = [&](const QList<QStringList> &grid) {
                qsizetype whole = 0;
                for (const QStringList &row : grid)
                    whole += row.contains(ref) + row.contains(payee);
                return whole;
            };
            QCOMPARE(listed(oldChequeRows(con, cheques, m_acc, QStringLiteral("dd/MM/yyyy"))), 2);
            // Reads the copied cheques back from the register, so it depends on the copy above
            // having run.
            QCOMPARE(listed(registerCells(con, m_db->firstCompany(), m_acc, QStringLiteral("dd/MM/yyyy"))), 2);
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // Memos kept each way a file keeps one, 200,000 bytes among them, and
    // payees outside the Basic Multilingual Plane, plain and compressed, are
    // copied whole and listed whole in the upgrade form's grid and the
    // register's cells (memokinds.mdb).
    void memoKindsCopiedWhole()
    {
        try {
            std::shared_ptr<OldDatabase> old = openOldDatabase(oldfiles::path("memokinds.mdb"), "");
            db::Connection &con = m_db->con();
            const OldCheques cheques = chequesOf(*old, "HSBC");
            QCOMPARE(copyCheques(con, cheques, m_target), 5);
            QCOMPARE(copyPayees(con, *old, m_db->firstCompany()), 3);
            const QString big = oldfiles::bigMemo();
            const QStringList refs{oldfiles::onePageMemo(), oldfiles::chainedMemo(), big};
            for (const QString &ref : refs)
                QCOMPARE(con.scalar("SELECT count(*) FROM tblChequeDet WHERE AccAutokey = ? AND ref = ?", m_acc, ref).toLongLong(), 1);
            // SQLite's length counts characters, not bytes: the memo of 200,000 bytes holds
            // 100,000 characters of two bytes each.
            QCOMPARE(con.scalar("SELECT length(ref) FROM tblChequeDet WHERE AccAutokey = ? AND party = ?", m_acc,
                                QStringLiteral("Big Memo Traders"))
                         .toLongLong(),
                     100000);
            for (const QString &payee : {oldfiles::smilePayee, oldfiles::cafePayee}) {
                QCOMPARE(con.scalar("SELECT count(*) FROM tblChequeDet WHERE AccAutokey = ? AND party = ?", m_acc, payee).toLongLong(), 1);
                QCOMPARE(con.scalar("SELECT count(*) FROM tblPartyName WHERE partyname = ?", payee).toLongLong(), 1);
            }
            // The expected 3 is one whole cell for the big memo and one for each of the two
            // payees.
            const auto listed = [&](const QList<QStringList> &grid) {
                qsizetype whole = 0;
                for (const QStringList &row : grid)
                    whole += row.contains(big) + row.contains(oldfiles::smilePayee) + row.contains(oldfiles::cafePayee);
                return whole;
            };
            QCOMPARE(listed(oldChequeRows(con, cheques, m_acc, QStringLiteral("dd/MM/yyyy"))), 3);
            QCOMPARE(listed(registerCells(con, m_db->firstCompany(), m_acc, QStringLiteral("dd/MM/yyyy"))), 3);
        } catch (...) {
            oldfiles::failedRead();
        }
    }

    // A copy failing half-way leaves register, designs and payees as they were.
    void failingHalfWay()
    {
        db::Connection &con = m_db->con();
        // A cheque that was there before the copy, so the snapshot also shows whether existing
        // register rows survive the failure.
        m_db->addCheque({.acc = m_acc, .cno = 5, .amt = 10});
        // RAISE(ABORT) undoes only the statement that failed and leaves the transaction open. Rows
        // stored before it go away only if the copy itself rolls back, which is what this test is
        // about.
        con.execute("CREATE TRIGGER stopCheque BEFORE INSERT ON tblChequeDet WHEN NEW.party = 'Stop' "
                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        con.execute("CREATE TRIGGER stopPayee BEFORE INSERT ON tblPartyName WHEN NEW.partyname = 'Stop' "
                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        // Has no condition, so it stops any new settings row. The account has neither design nor
        // settings here, so doFormat takes the adding path and meets it.
        con.execute("CREATE TRIGGER stopSettings BEFORE INSERT ON tblBankSettings "
                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        // "Fine" comes before "Stop", so one row is already stored when the second fails. In the
        // other order there would be nothing to roll back.
        m_old.addTable(detTable({{qint64(1), "Fine", QVariant(), QVariant(), 1.0, "HSBC", "", false, "1"},
                                 {qint64(2), "Stop", QVariant(), QVariant(), 2.0, "HSBC", "", false, "2"}}));
        m_old.addTable({QStringLiteral("company"), {"partyname"}, {{"Fine"}, {"Stop"}}});
        m_old.addTable(oldtables::details(41, {{"HSBC", 1000}}));
        m_old.addTable(oldtables::settings(12, {"HSBC"}));
        const QString before = snapshot(con);
        QVERIFY_THROWS_EXCEPTION(db::DbError, copyCheques(con, chequesOf(m_old, "HSBC"), m_target));
        QVERIFY_THROWS_EXCEPTION(db::DbError, copyPayees(con, m_old, m_db->firstCompany()));
        QVERIFY_THROWS_EXCEPTION(db::DbError, doFormat(con, m_old, "HSBC", m_target)); // the design row went in first
        // Read on the same connection, which would also see rows not yet committed, so an equal
        // snapshot means they were rolled back.
        QCOMPARE(snapshot(con), before);
        // A transaction left open would take in whatever the program stores next on this
        // connection.
        QVERIFY(!con.inTransaction());
    }
};

// The .moc include after this line has to stay, because a class with Q_OBJECT that is defined in a
// .cpp file gets its generated code that way.
VELLUMO_TEST(TstUpgradeCopy)
#include "TstUpgradeCopy.moc"
