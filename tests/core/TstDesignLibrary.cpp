#include "EntryFixture.h"
#include "FixtureDb.h"
#include "LibraryFixture.h"
#include "OldTables.h"
#include "TestRegistry.h"
#include "core/ChequeSize.h"
#include "core/designs/DesignLibrary.h"
#include "core/designs/LibraryCopy.h"
#include "core/designs/LibraryPicture.h"
#include "core/maintenance/FakeOldDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace designs;
using libraryfixture::row;

namespace {

// Every row of a table as text, to show that a failure left it as it was.
QString dump(db::Connection &con, const char *table)
{
    QStringList lines;
    db::Statement st = con.query(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table)));
    while (st.next()) {
        QStringList cells;
        for (int i = 0; i < st.columnCount(); ++i)
            cells << (st.isNull(i) ? QStringLiteral("<null>") : st.text(i));
        lines << cells.join('|');
    }
    return lines.join('\n');
}

int count(db::Connection &con, const char *table, qint64 acc)
{
    return con.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE AccAutokey = ?").arg(QLatin1String(table)), acc)
        .toInt();
}

// The account's design row at positions 2-41, by column name.
QVariant designValue(const QVariantMap &r, int i) { return r.value(designValueColumns()[i].toLower()); }
QVariant settingValue(const QVariantMap &r, int i) { return r.value(settingValueColumns()[i].toLower()); }

// The library's tables, to show that a failed copy left them as they were.
QString library(db::Connection &con)
{
    return dump(con, "tblPrinter") + '\n' + dump(con, "tblPBankDet") + '\n' + dump(con, "tblPBankSettings");
}

// An older database with the designs "HSBC" (values from 1000) and
// "O'BRIEN" (from 5000) in the layouts of that many columns; only HSBC has
// a settings row.
maintenance::FakeOldDatabase olderDatabase(int detailsColumns, int settingsColumns)
{
    maintenance::FakeOldDatabase old;
    old.addTable(oldtables::details(detailsColumns, {{"O'BRIEN", 5000}, {"HSBC", 1000}}));
    old.addTable(oldtables::settings(settingsColumns, {"HSBC"}));
    return old;
}

const QVariantMap ownSettings = {{"symbol", "$"}, {"curname", "Dollars"}, {"block", "1"},
                                 {"ar1", "dinar"}, {"ar2", "fils"}, {"fontName", "Arial"}};

} // namespace

class TstDesignLibrary : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Over an existing design: the row keeps its key, its account and the
    // picture flag the settings dialog set; positions 2-41 (font sizes and
    // bname included) take the library's values. The settings row keeps its
    // key and the later named columns and takes positions 2-12.
    void applyOverAnExistingDesign()
    {
        FixtureDb fx;
        db::Connection &con = fx.con();
        const qint64 acc = fx.addAccount(fx.firstCompany(), "HSBC", "HSBC Bank", "1");
        const qint64 bd = entryfixture::addDesign(con, acc, {{"picture", "Yes"}, {"bname", "Own"}});
        const qint64 bs = entryfixture::addSettings(con, acc, ownSettings);
        libraryfixture::addDesign(con, "Centre feed", "ABC");

        QCOMPARE(applyLibraryDesign(con, acc, "abc"), ApplyResult::Updated); // name without case

        QCOMPARE(count(con, "tblBankDetails", acc), 1);
        const QVariantMap d = row(con, "tblBankDetails", "bdautokey", bd);
        QCOMPARE(d["accautokey"].toLongLong(), acc);
        const DesignValues lib = libraryfixture::sampleDesign();
        for (int i = 0; i < designValueCount; ++i) {
            const QVariant want = designValueColumns()[i] == "picture" ? QVariant("Yes") : lib[size_t(i)];
            QVERIFY2(designValue(d, i) == want, qPrintable(designValueColumns()[i]));
        }
        QCOMPARE(d["bname"].toString(), QString("Library Bank"));
        QCOMPARE(d["fontpay"].toDouble(), 10.5);

        QCOMPARE(count(con, "tblBankSettings", acc), 1);
        const QVariantMap s = row(con, "tblBankSettings", "BSAutokey", bs);
        QCOMPARE(s["accautokey"].toLongLong(), acc);
        const SettingValues libSet = libraryfixture::sampleSettings();
        for (int i = 0; i < settingValueCount; ++i)
            QVERIFY2(settingValue(s, i) == libSet[size_t(i)], qPrintable(settingValueColumns()[i]));
        for (const char *named : {"symbol", "curname", "block", "ar1", "ar2"})
            QCOMPARE(s[named], ownSettings[named]);
    }

    // Without a design: one new design row with every library value, and one
    // settings row: a new one (named columns empty) or the account's own one
    // overwritten, never a second that the screen would not read.
    void applyToAnAccountWithoutDesign_data()
    {
        QTest::addColumn<bool>("hadSettings");
        QTest::newRow("no settings row") << false;
        QTest::newRow("a settings row of its own") << true;
    }
    void applyToAnAccountWithoutDesign()
    {
        QFETCH(bool, hadSettings);
        FixtureDb fx;
        db::Connection &con = fx.con();
        const qint64 acc = fx.addAccount(fx.firstCompany(), "HSBC", "HSBC Bank", "1");
        const qint64 other = fx.addAccount(fx.firstCompany(), "CITI", "Citibank", "2");
        entryfixture::addDesign(con, other);
        const qint64 bs = hadSettings ? entryfixture::addSettings(con, acc, ownSettings) : 0;
        libraryfixture::addDesign(con, "Left edge feed", "ABC");
        const QString otherBefore = dump(con, "tblBankDetails");

        QCOMPARE(applyLibraryDesign(con, acc, "ABC"), ApplyResult::Added);

        QCOMPARE(count(con, "tblBankDetails", acc), 1);
        const QVariantMap d = row(con, "tblBankDetails", "AccAutokey", acc);
        const DesignValues lib = libraryfixture::sampleDesign();
        for (int i = 0; i < designValueCount; ++i)
            QVERIFY2(designValue(d, i) == lib[size_t(i)], qPrintable(designValueColumns()[i]));
        QVERIFY(dump(con, "tblBankDetails").startsWith(otherBefore));

        QCOMPARE(count(con, "tblBankSettings", acc), 1);
        const QVariantMap s = row(con, "tblBankSettings", "AccAutokey", acc);
        if (hadSettings)
            QCOMPARE(s["bsautokey"].toLongLong(), bs);
        const SettingValues libSet = libraryfixture::sampleSettings();
        for (int i = 0; i < settingValueCount; ++i)
            QVERIFY2(settingValue(s, i) == libSet[size_t(i)], qPrintable(settingValueColumns()[i]));
        for (const char *named : {"symbol", "curname", "block", "ar1", "ar2"})
            QCOMPARE(s[named].toString(), hadSettings ? ownSettings[named].toString() : QString());
    }

    // A library design without settings: the account's settings stay as they
    // were (update), and an account without any gets a new account's (the
    // template's: "Arial", "#"). An account with a design but no settings
    // row gets the library's settings when there are some.
    void settingsRowCases_data()
    {
        QTest::addColumn<bool>("hasDesign");
        QTest::addColumn<bool>("hasSettings");
        QTest::addColumn<bool>("librarySettings");
        QTest::addColumn<QString>("fontName"); // of the account's settings row after
        QTest::addColumn<QString>("symbol");
        QTest::newRow("update, library without settings") << true << true << false << "Arial" << "$";
        QTest::newRow("add, library without settings") << false << false << false << "Arial" << "#";
        QTest::newRow("update, neither has settings") << true << false << false << "Arial" << "#";
        QTest::newRow("update, account without settings") << true << false << true << "Courier New" << "";
    }
    void settingsRowCases()
    {
        QFETCH(bool, hasDesign);
        QFETCH(bool, hasSettings);
        QFETCH(bool, librarySettings);
        QFETCH(QString, fontName);
        QFETCH(QString, symbol);
        FixtureDb fx;
        db::Connection &con = fx.con();
        const qint64 acc = fx.addAccount(fx.firstCompany(), "HSBC", "HSBC Bank", "1");
        if (hasDesign)
            entryfixture::addDesign(con, acc);
        if (hasSettings)
            entryfixture::addSettings(con, acc, ownSettings);
        const QString before = dump(con, "tblBankSettings");
        libraryfixture::addDesign(con, "Centre feed", "ABC", libraryfixture::sampleDesign(),
                                  librarySettings ? std::optional(libraryfixture::sampleSettings()) : std::nullopt);

        applyLibraryDesign(con, acc, "ABC");

        QCOMPARE(count(con, "tblBankDetails", acc), 1);
        QCOMPARE(count(con, "tblBankSettings", acc), 1);
        const QVariantMap s = row(con, "tblBankSettings", "AccAutokey", acc);
        QCOMPARE(s.value("fontname").toString(), fontName);
        QCOMPARE(s.value("symbol").toString(), symbol);
        if (hasSettings && !librarySettings)
            QCOMPARE(dump(con, "tblBankSettings"), before);
    }

    // A library design of a cheque smaller than the smallest one (stored
    // before such designs were raised) is applied at the smallest size.
    void tinyDesignApplied()
    {
        FixtureDb fx;
        db::Connection &con = fx.con();
        const qint64 acc = fx.addAccount(fx.firstCompany(), "HSBC", "HSBC Bank", "1");
        DesignValues tiny = libraryfixture::sampleDesign();
        tiny[0] = 300.0;
        tiny[1] = 315.0;
        libraryfixture::addDesign(con, "Centre feed", "TINY", tiny);
        applyLibraryDesign(con, acc, "TINY");
        const QVariantMap d = row(con, "tblBankDetails", "AccAutokey", acc);
        QCOMPARE(d.value("chqwidth").toInt(), chequesize::smallestWidth);
        QCOMPARE(d.value("chqheight").toInt(), chequesize::smallestHeight);
        QCOMPARE(d.value("refwidth").toDouble(), 102.0);
    }

    // A write the database refuses, or a design the library does not have:
    // every table stays as it was and the reason comes back.
    void failureWritesNothing_data()
    {
        QTest::addColumn<bool>("hasDesign");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("reason");
        const QString refuseSettings = QStringLiteral(
            "CREATE TRIGGER refuse BEFORE %1 ON tblBankSettings BEGIN SELECT RAISE(ABORT, 'settings refused'); END");
        QTest::newRow("update, settings refused") << true << refuseSettings.arg("UPDATE") << "ABC" << "settings refused";
        QTest::newRow("add, settings refused") << false << refuseSettings.arg("INSERT") << "ABC" << "settings refused";
        QTest::newRow("no such design") << true << "" << "XYZ" << "XYZ";
    }
    void failureWritesNothing()
    {
        QFETCH(bool, hasDesign);
        QFETCH(QString, trigger);
        QFETCH(QString, design);
        QFETCH(QString, reason);
        FixtureDb fx;
        db::Connection &con = fx.con();
        const qint64 acc = fx.addAccount(fx.firstCompany(), "HSBC", "HSBC Bank", "1");
        if (hasDesign) {
            entryfixture::addDesign(con, acc);
            entryfixture::addSettings(con, acc, ownSettings);
        }
        libraryfixture::addDesign(con, "Centre feed", "ABC");
        if (!trigger.isEmpty())
            con.execute(trigger);
        const QString details = dump(con, "tblBankDetails");
        const QString settingsRows = dump(con, "tblBankSettings");

        try {
            applyLibraryDesign(con, acc, design);
            QFAIL("the apply went through");
        } catch (const db::DbError &e) {
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
        QVERIFY(!con.inTransaction());
        QCOMPARE(dump(con, "tblBankDetails"), details);
        QCOMPARE(dump(con, "tblBankSettings"), settingsRows);
    }

    // An older design copied into the library: the design row from position
    // 1 (series, name in capitals, the forty values; the earlier layout
    // fills the logo's place with 200 and bname with the name as typed), and
    // the settings row (the earlier layout fills the last five). Over an
    // existing design, found by a name typed in another case, both rows keep
    // their keys.
    void copyIntoTheLibrary_data()
    {
        QTest::addColumn<int>("detailsColumns");
        QTest::addColumn<int>("settingsColumns");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("existing"); // the library has "MY HSBC" already
        QTest::newRow("41 and 12, new") << 41 << 12 << "My Hsbc" << false;
        QTest::newRow("36 and 7, new") << 36 << 7 << "My Hsbc" << false;
        QTest::newRow("41 and 12, over, small letters") << 41 << 12 << "my hsbc" << true;
        QTest::newRow("36 and 7, over, as stored") << 36 << 7 << "MY HSBC" << true;
        QTest::newRow("a quote in the name") << 36 << 12 << "O'Brien's" << false;
    }
    void copyIntoTheLibrary()
    {
        QFETCH(int, detailsColumns);
        QFETCH(int, settingsColumns);
        QFETCH(QString, typed);
        QFETCH(bool, existing);
        FixtureDb fx;
        db::Connection &con = fx.con();
        libraryfixture::addDesign(con, "Centre feed", "OTHER");
        const qint64 before = existing ? libraryfixture::addDesign(con, "Centre feed", "MY HSBC") : 0;
        const qint64 beforeSettings =
            con.scalar("SELECT PBSAutokey FROM tblPBankSettings WHERE PDAutokey = ?", before).toLongLong();
        const QString other = dump(con, "tblPBankDet").section('\n', 0, 0);
        maintenance::FakeOldDatabase old = olderDatabase(detailsColumns, settingsColumns);
        const qint64 series = *seriesKey(con, "Left edge feed");

        QCOMPARE(copyToLibrary(con, old, "hsbc", series, typed), existing ? LibraryCopy::Updated : LibraryCopy::Added);

        QCOMPARE(con.scalar("SELECT count(*) FROM tblPBankDet").toInt(), 2);
        QCOMPARE(con.scalar("SELECT count(*) FROM tblPBankSettings").toInt(), 2);
        QCOMPARE(dump(con, "tblPBankDet").section('\n', 0, 0), other);
        const std::optional<LibraryDesign> d = readLibraryDesign(con, typed);
        QVERIFY(d);
        if (existing)
            QCOMPARE(d->key, before);
        QCOMPARE(d->seriesKey, series);
        QCOMPARE(d->name, typed.toUpper());
        for (int i = 0; i < 35; ++i) { // older columns 1-35; a cheque of 1001 x 1002 is raised to the smallest
            const QVariant want = i == 0 ? QVariant(chequesize::smallestWidth) : i == 1 ? QVariant(chequesize::smallestHeight)
                                  : i + 1 == 23 ? QVariant("1") : QVariant(1000 + i + 1);
            QVERIFY2(d->design[size_t(i)].toString() == want.toString(), qPrintable(designValueColumns()[i]));
        }
        const QStringList tail{d->design[35].toString(), d->design[36].toString(), d->design[37].toString(),
                               d->design[38].toString(), d->design[39].toString()};
        QCOMPARE(tail, detailsColumns == 41 ? QStringList({"1036", "1037", "1038", "1039", "HSBC text"})
                                            : QStringList({"200", "200", "200", "200", typed}));

        QVERIFY(d->settings);
        QStringList settings;
        for (const QVariant &v : *d->settings)
            settings << v.toString();
        QCOMPARE(settings.mid(0, 6), QStringList({"v1", "v2", "v3", "v4", "v5", "v6"}));
        QCOMPARE(settings.mid(6), settingsColumns == 12 ? QStringList({"v7", "v8", "v9", "v10", "v11"})
                                                        : QStringList({"None", "Left", "E", "", ""}));
        if (existing)
            QCOMPARE(con.scalar("SELECT PBSAutokey FROM tblPBankSettings WHERE PDAutokey = ?", before).toLongLong(),
                     beforeSettings);
    }

    // A new design's settings row goes with the key the database gave the
    // design row, also when the highest design was deleted (keys are not
    // used again, so the largest key plus one would name no design).
    void newDesignKeepsItsSettings()
    {
        FixtureDb fx;
        db::Connection &con = fx.con();
        libraryfixture::addDesign(con, "Centre feed", "ONE");
        const qint64 highest = libraryfixture::addDesign(con, "Centre feed", "TWO");
        con.exec("DELETE FROM tblPBankSettings WHERE PDAutokey = ?", highest);
        con.exec("DELETE FROM tblPBankDet WHERE PDAutokey = ?", highest);
        maintenance::FakeOldDatabase old = olderDatabase(41, 12);

        QCOMPARE(copyToLibrary(con, old, "HSBC", 1, "NEW"), LibraryCopy::Added);

        const std::optional<LibraryDesign> d = readLibraryDesign(con, "NEW");
        QVERIFY(d);
        QVERIFY(d->key > highest);
        QVERIFY(d->settings);
        QCOMPARE((*d->settings)[0].toString(), QString("v1"));
        QCOMPARE(con.scalar("SELECT count(*) FROM tblPBankSettings WHERE PDAutokey = ?", highest).toInt(), 0);
    }

    // Settings rows that are not there: an older design without one gives a
    // new library design none (applying it then keeps an account's own), and
    // leaves an existing library design's settings as they were; a library
    // design without one stays without one when it is overwritten.
    void missingSettingsRows()
    {
        FixtureDb fx;
        db::Connection &con = fx.con();
        maintenance::FakeOldDatabase old = olderDatabase(36, 7);
        QCOMPARE(copyToLibrary(con, old, "O'BRIEN", 1, "NEW"), LibraryCopy::Added);
        const std::optional<LibraryDesign> added = readLibraryDesign(con, "NEW");
        QVERIFY(added && !added->settings);
        QCOMPARE(added->design[2].toInt(), 5003);

        libraryfixture::addDesign(con, "Centre feed", "KEPT");
        const QString settingsBefore = dump(con, "tblPBankSettings");
        QCOMPARE(copyToLibrary(con, old, "O'BRIEN", 1, "KEPT"), LibraryCopy::Updated);
        QCOMPARE(readLibraryDesign(con, "KEPT")->design[2].toInt(), 5003);
        QCOMPARE(dump(con, "tblPBankSettings"), settingsBefore);

        const qint64 bare = libraryfixture::addDesign(con, "Centre feed", "BARE", libraryfixture::sampleDesign(),
                                                      std::nullopt);
        QCOMPARE(copyToLibrary(con, old, "HSBC", 1, "Bare"), LibraryCopy::Updated);
        const std::optional<LibraryDesign> updated = readLibraryDesign(con, "BARE");
        QCOMPARE(updated->key, bare);
        QCOMPARE(updated->design[2].toInt(), 1003);
        QVERIFY(!updated->settings);
    }

    // A copy that cannot be made: the library stays as it was, not a row
    // more or less, and the reason comes back.
    void failedCopyWritesNothing_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("unreadable"); // an older table that cannot be read
        QTest::addColumn<QString>("oldName");
        const QString refuse = QStringLiteral(
            "CREATE TRIGGER refuse BEFORE %1 ON tblPBankSettings BEGIN SELECT RAISE(ABORT, 'settings refused'); END");
        QTest::newRow("new, settings refused") << false << refuse.arg("INSERT") << "" << "HSBC";
        QTest::newRow("over, settings refused") << true << refuse.arg("UPDATE") << "" << "HSBC";
        QTest::newRow("older Settings unreadable") << true << "" << "Settings" << "HSBC";
        QTest::newRow("older details unreadable") << false << "" << "details" << "HSBC";
        QTest::newRow("no such older design") << true << "" << "" << "CITI";
    }
    void failedCopyWritesNothing()
    {
        QFETCH(bool, existing);
        QFETCH(QString, trigger);
        QFETCH(QString, unreadable);
        QFETCH(QString, oldName);
        FixtureDb fx;
        db::Connection &con = fx.con();
        if (existing)
            libraryfixture::addDesign(con, "Centre feed", "MY HSBC");
        if (!trigger.isEmpty())
            con.execute(trigger);
        maintenance::FakeOldDatabase old = olderDatabase(41, 12);
        if (!unreadable.isEmpty())
            old.failTable(unreadable, "The file is damaged.");
        const QString before = library(con);

        if (!trigger.isEmpty())
            QVERIFY_THROWS_EXCEPTION(db::DbError, copyToLibrary(con, old, oldName, 2, "My Hsbc"));
        else if (!unreadable.isEmpty())
            QVERIFY_THROWS_EXCEPTION(maintenance::OldDbError, copyToLibrary(con, old, oldName, 2, "My Hsbc"));
        else
            QCOMPARE(copyToLibrary(con, old, oldName, 2, "My Hsbc"), LibraryCopy::DesignMissing);
        QVERIFY(!con.inTransaction());
        QCOMPARE(library(con), before);
    }

    // A new database has the three series; a file whose series table is
    // empty gets them at start-up, once; a file with series of its own keeps them.
    void series()
    {
        FixtureDb fresh;
        QCOMPARE(seriesNames(fresh.con()),
                 QStringList({"Centre feed", "Left edge feed", "Right edge feed"}));
        for (const PrinterSeries &s : standardSeries())
            QVERIFY(!seriesDescription(fresh.con(), s.series).value_or(QString()).isEmpty());
        QVERIFY(!fillEmptySeries(fresh.con()));
        QCOMPARE(seriesNames(fresh.con()).size(), 3);

        FixtureDb older;
        older.con().exec("DELETE FROM tblPrinter");
        QVERIFY(fillEmptySeries(older.con()));
        QCOMPARE(seriesNames(older.con()), seriesNames(fresh.con()));
        QVERIFY(!fillEmptySeries(older.con()));
        QCOMPARE(seriesNames(older.con()).size(), 3);

        FixtureDb own;
        own.con().exec("DELETE FROM tblPrinter");
        own.con().exec("INSERT INTO tblPrinter (series, descr) VALUES ('Laser', 'Office laser')");
        QVERIFY(!fillEmptySeries(own.con()));
        QCOMPARE(seriesNames(own.con()), QStringList{"Laser"});
    }

    // The lists of the form: designs of a series in the order they were
    // added, series found without regard to case, a quote in a name is a name.
    void libraryLists()
    {
        FixtureDb fx;
        db::Connection &con = fx.con();
        libraryfixture::addDesign(con, "Centre feed", "HSBC");
        libraryfixture::addDesign(con, "Left edge feed", "CITI");
        libraryfixture::addDesign(con, "Centre feed", "O'BRIEN BANK");
        QCOMPARE(seriesDesigns(con, "centre FEED"), QStringList({"HSBC", "O'BRIEN BANK"}));
        QCOMPARE(seriesDesigns(con, "Right edge feed"), QStringList());
        QCOMPARE(seriesDesigns(con, "' OR '1'='1"), QStringList());
        QCOMPARE(libraryDesignNames(con), QStringList({"HSBC", "CITI", "O'BRIEN BANK"}));
        QCOMPARE(seriesDescription(con, "Nothing"), std::nullopt);
        QCOMPARE(seriesKey(con, "left edge feed"), std::optional<qint64>(2));
        QVERIFY(readLibraryDesign(con, "o'brien bank").has_value());
    }

    // A design's picture: found without regard to case in the picture
    // folder; a name that would leave the folder reads nothing.
    void pictureNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("capitals find lower case") << "ABC" << true;
        QTest::newRow("as stored") << "abc" << true;
        QTest::newRow("no such file") << "XYZ" << false;
        QTest::newRow("parent folder") << "../x" << false;
        QTest::newRow("two dots") << ".." << false;
        QTest::newRow("sub folder") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("absolute") << "/tmp/x" << false;
        QTest::newRow("file scheme") << "file:/x" << false;
        QTest::newRow("scheme without slash") << "file:x" << false;
        QTest::newRow("NUL") << QString("abc") + QChar(0) + "x" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("not a picture") << "BROKEN" << false;
    }
    void pictureNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        QTemporaryDir data;
        const QString folder = data.filePath(libraryPictureFolder);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(folder + "a"));
        const QByteArray png = entryfixture::pictureBytes(8, 4, Qt::red);
        auto write = [&png](const QString &path) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(png);
        };
        write(folder + "abc.jpg");
        write(folder + "a/b.jpg");
        write(folder + "../x.jpg");
        write(data.filePath("x.jpg"));
        {
            QFile broken(folder + "broken.JPG");
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("not a picture");
        }
        const QString dataFolder = data.path() + '/';
        const QImage image = libraryPicture(dataFolder, name);
        QCOMPARE(!image.isNull(), found);
        if (found)
            QCOMPARE(image.size(), QSize(8, 4));
        if (!isSafePictureName(name))
            QVERIFY(libraryPictureFile(dataFolder, name).isEmpty());
    }
};

VELLUMO_TEST(TstDesignLibrary)
#include "TstDesignLibrary.moc"
