#include "EntryFixture.h"
#include "FixtureDb.h"
#include "LibraryFixture.h"
#include "TestRegistry.h"
#include "core/designs/DesignLibrary.h"
#include "core/designs/LibraryPicture.h"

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
    // were (update), or none are added (add). An account with a design but no
    // settings row gets the library's settings.
    void settingsRowCases_data()
    {
        QTest::addColumn<bool>("hasDesign");
        QTest::addColumn<bool>("hasSettings");
        QTest::addColumn<bool>("librarySettings");
        QTest::addColumn<int>("settingsRows");
        QTest::addColumn<QString>("fontName"); // of the account's settings row after
        QTest::newRow("update, library without settings") << true << true << false << 1 << "Arial";
        QTest::newRow("add, library without settings") << false << false << false << 0 << "";
        QTest::newRow("update, account without settings") << true << false << true << 1 << "Courier New";
    }
    void settingsRowCases()
    {
        QFETCH(bool, hasDesign);
        QFETCH(bool, hasSettings);
        QFETCH(bool, librarySettings);
        QFETCH(int, settingsRows);
        QFETCH(QString, fontName);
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
        QCOMPARE(count(con, "tblBankSettings", acc), settingsRows);
        QCOMPARE(row(con, "tblBankSettings", "AccAutokey", acc).value("fontname").toString(), fontName);
        if (!librarySettings)
            QCOMPARE(dump(con, "tblBankSettings"), before);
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
