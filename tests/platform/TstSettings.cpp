/*
 * Saves and reads settings in a store folder named after the running test function, so that values
 * saved by one function do not reach another. Reads of names never saved show the built-in
 * defaults, reads after a save show that names match without regard to case, and the script host
 * group is checked to be apart from the ordinary store. The last test looks at the permissions of
 * the files both groups leave on disk.
 */
#include "TestRegistry.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

class TstSettings : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
private Q_SLOTS:
    // The folder has to be set before the first read or save. The defaults test depends on it: a
    // value saved earlier would hide the default.
    void init() { settings::setStoreFolder(m_dir.path() + "/" + QTest::currentTestFunction()); }

    void defaultsComeFromTheTable_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("language") << "Lng" << "index" << "1";
        QTest::newRow("user") << "Login" << "user" << "admin";
        QTest::newRow("company") << "Settings" << "loginBank" << "Default Company";
        QTest::newRow("theme") << "Settings" << "theme" << "Olive";
        QTest::newRow("reminder on") << "settings" << "days" << "1";
        QTest::newRow("reminder days any case") << "Settings" << "noDays" << "3";
        // Here the default hangs on the section and the key varies; in the logo row below it is
        // the other way round.
        QTest::newRow("per account") << "height" << "17" << "15";
        QTest::newRow("per title") << "Print" << "Bank (1)  " << "1";
        QTest::newRow("per company logo") << "12" << "Logo" << "None";
        QTest::newRow("russian stem") << "Lang" << "Russ" << QString::fromUtf8("руб");
        // A name without a default reads as an empty string, not as an error.
        QTest::newRow("unknown") << "nothing" << "here" << "";
    }
    void defaultsComeFromTheTable()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(settings::read(section, key), value);
    }

    void namesMeetAcrossCase()
    {
        settings::save("Vellumo", "Settings", "ref", "1");
        QCOMPARE(settings::read("vellumo", "settings", "Ref"), QString("1"));
        settings::save("Vellumo", "settings", "Bar", "Horizontal");
        QCOMPARE(settings::read("VELLUMO", "Settings", "bar"), QString("Horizontal"));
        // Keys with separators, blanks at the end and non-Latin text keep apart.
        settings::save("Vellumo", "Print", "A/B (12)  ", "3");
        // The two keys differ only in two blanks at the end; were they trimmed, this save would
        // overwrite the "3".
        settings::save("Vellumo", "Print", "A/B (12)", "4");
        QCOMPARE(settings::read("Vellumo", "print", "a/b (12)  "), QString("3"));
        QCOMPARE(settings::read("Vellumo", "print", "a/b (12)"), QString("4"));
        settings::save("Vellumo", "Lang", "Russ", QString::fromUtf8("евр"));
        // The short form of read() finds what was saved under "Vellumo", and the saved value takes
        // the place of the default.
        QCOMPARE(settings::read("Lang", "russ"), QString::fromUtf8("евр"));
        bool ok = true;
        settings::save("Vellumo", "settings", "nodays", "x");
        // A saved value that is no number gives 0 with ok false; it does not fall back to the
        // default of 3.
        QCOMPARE(settings::readInt("Settings", "noDays", &ok), 0);
        QVERIFY(!ok);
    }

    void scriptHostGroupIsItsOwn()
    {
        // With no default passed in, the group's own "0" comes back; the next line shows a passed
        // default being returned.
        QCOMPARE(settings::ReadRegistryValue("Vellumo", "Show", "img", QVariant()), QString("0"));
        QCOMPARE(settings::ReadRegistryValue("Vellumo", "Excel", "name", QString("box")), QString("box"));
        settings::SaveRegValue("Vellumo", "Show", "img", 1);
        QCOMPARE(settings::ReadRegistryValue("vellumo", "show", "IMG", 0), QString("1"));
        QCOMPARE(settings::read("Show", "img"), QString()); // not in the ordinary store
    }

    // The store's files are for their owner alone, from the first value on,
    // and stay so when the store rewrites them, also after a chmod.
    void filesArePrivate()
    {
        // Under this mask a new file would usually be readable by group and others, so the private
        // mode has to come from the store itself.
        const mode_t oldMask = umask(022);
        settings::save("Login", "user", "clerk");
        settings::SaveRegValue("Vellumo", "Show", "img", 1);
        const QString store = settings::storeFile(settings::appName());
        const QStringList files = QDir(settings::storeFolder()).entryList({"*.ini"}, QDir::Files);
        // One file for the ordinary store and one for the script host group.
        QCOMPARE(files.size(), 2);
        const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner;
        // Qt also reports what the current user may do, as ReadUser and WriteUser; these are
        // masked out to compare the owner, group and other bits alone.
        for (const QString &f : files)
            QCOMPARE(QFile::permissions(QDir(settings::storeFolder()).filePath(f)) & ~(QFile::ReadUser | QFile::WriteUser), own);
        QFile::setPermissions(store, own | QFile::ReadGroup | QFile::ReadOther);
        settings::save("Login", "user", "other clerk");
        QCOMPARE(QFile::permissions(store) & ~(QFile::ReadUser | QFile::WriteUser), own);
        QCOMPARE(settings::read("Login", "user"), QString("other clerk"));
        // The mask belongs to the whole process, so it is put back for the tests that follow.
        umask(oldMask);
    }
};

VELLUMO_TEST(TstSettings)
#include "TstSettings.moc"
