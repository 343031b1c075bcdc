/*
 * Creates and removes ODBC data sources and reads the ini files back as text to see what was
 * written. init() runs before each test function and data row: it points ODBCINI at a file named
 * after the running function and empties the system odbc.ini, and cleanup() puts ODBCINI back. The
 * tests then go through odbc::CreateDSN directly or through a clsOdbc object, which answers with
 * an empty string on success and a message otherwise. Refused requests are also checked for
 * leaving the user file without their entry.
 */
#include "TestRegistry.h"
#include "platform/odbc/OdbcDsn.h"
#include "platform/odbc/clsOdbc.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Built from a QChar because a "\0" literal would convert to an empty string: the conversion stops
// at the first NUL. The attribute lists below need the character itself between their pairs.
QString nul() { return QString(QChar(0)); }
} // namespace

class TstOdbc : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // ODBCINI as it was before the test, for cleanup() to put back.
    QByteArray m_oldIni;

    // currentTestFunction() leaves out the data row's tag, so the rows of one data-driven test
    // share a file. That works here since those rows must write nothing.
    QString userIni() const { return m_dir.filePath(QString(QTest::currentTestFunction()) + "-user.ini"); }
    // The installer reads the system folder once per process: the one the test main set.
    static QString sysDir() { return QString::fromLocal8Bit(qgetenv("ODBCSYSINI")); }
    // A file that cannot be opened reads as empty, so the isEmpty() checks hold for a file never
    // created as well as for one without content.
    static QString read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private Q_SLOTS:
    void init()
    {
        m_oldIni = qgetenv("ODBCINI");
        QVERIFY(!sysDir().isEmpty());
        QDir().mkpath(sysDir());
        QFile sys(sysDir() + "/odbc.ini"); // the installer writes system sources only into a file that exists
        // Truncating also drops the system sources an earlier test left, such as [sys].
        QVERIFY(sys.open(QIODevice::WriteOnly | QIODevice::Truncate));
        qputenv("ODBCINI", userIni().toUtf8());
    }
    void cleanup()
    {
        qputenv("ODBCINI", m_oldIni);
    }

    void dataSourceOfTheMainDatabase()
    {
        const QString db = m_dir.filePath("data/Vellumo.mdb");
        QVERIFY(odbc::CreateDSN(odbc::AddSysDsn, "checkODBC", db, QString(), "brisk804"));
        QVERIFY(odbc::CreateDSN(odbc::AddSysDsn, "checkODBC", db, QString(), "brisk804")); // every start
        // The request names a system source, yet the entry is looked for in the user's file.
        const QString ini = read(userIni());
        // The second call must replace the section, not append another one.
        QCOMPARE(ini.count("[checkODBC]"), 1);
        QVERIFY2(ini.contains("Driver=" + odbc::sqliteDriverName()), qPrintable(ini));
        // The newline in the expected text pins the end of the value: nothing may follow the path.
        QVERIFY(ini.contains("Database=" + db + "\n"));
        QVERIFY(ini.contains("UID=Admin"));
        QVERIFY(!ini.contains("brisk804")); // never the key
        QVERIFY(read(sysDir() + "/odbc.ini").isEmpty()); // per user only
        QVERIFY(odbc::CreateDSN(odbc::RemoveSysDsn, "checkODBC", db, QString(), QString()));
        QVERIFY(!read(userIni()).contains("checkODBC"));
    }

    // A "]" would end the section header early, and a line break in the path would start a section
    // of its own.
    void namesThatWouldBreakTheFileAreRefused()
    {
        QVERIFY(!odbc::CreateDSN(odbc::AddDsn, "bad]name", "/x.db", QString(), QString()));
        QVERIFY(!odbc::CreateDSN(odbc::AddDsn, "ok", "/x.db\n[evil]", QString(), QString()));
        QVERIFY(!read(userIni()).contains("evil"));
    }

    void executeDsnChecksInOrder_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<int>("driver");
        QTest::addColumn<QString>("driverName");
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("result");
        const QString attrs = "DSN=one" + nul() + "Database=/d/a.db" + nul() + nul();
        QTest::newRow("request 7") << 7 << 1 << "" << attrs << "Invalid DSN type";
        QTest::newRow("request 0") << 0 << 1 << "" << attrs << "Invalid DSN type";
        QTest::newRow("driver 3") << 1 << 3 << "" << attrs
                                  << "Unknow Driver\r\nYou need specific a correct driver";
        // Both the driver name and the attributes are missing here, so the message shows which is
        // looked at first.
        QTest::newRow("driver before attributes") << 1 << 0 << "" << ""
                                                  << "You need first initialize ODBC_DRIVER_NAME";
        QTest::newRow("no attributes") << 1 << 0 << "SQLite3" << "" << "You need first initialize ODBC_ATTRIBUTES";
        QTest::newRow("no DSN pair") << 1 << 1 << "" << "Database=/d/a.db" + nul()
                                     << "Error: \r\nInvalid attributes\r\n";
        QTest::newRow("pair without =") << 1 << 1 << "" << "DSN=one" + nul() + "junk" + nul()
                                        << "Error: \r\nInvalid attributes\r\n";
    }
    void executeDsnChecksInOrder()
    {
        QFETCH(int, request);
        QFETCH(int, driver);
        QFETCH(QString, driverName);
        QFETCH(QString, attributes);
        QFETCH(QString, result);
        clsOdbc o;
        // Left unset for an empty name, so that driver 0 finds no name to use.
        if (!driverName.isEmpty())
            o.setODBC_DRIVER_NAME(driverName);
        QCOMPARE(o.ExecuteDSN(request, driver, attributes), result);
        QVERIFY(read(userIni()).isEmpty()); // nothing written
    }

    void executeDsnWritesAndRemoves()
    {
        clsOdbc o;
        o.setODBC_DRIVER_NAME("SQLite3");
        o.setODBC_ATTRIBUTES("DSN=books" + nul() + "Database=/d/b.db" + nul() + "Timeout=100" + nul() + nul());
        // With an empty argument the attributes set on the object are used; the calls below pass
        // their own.
        QCOMPARE(o.ExecuteDSN(1, 0, QString()), QString());
        const QString ini = read(userIni());
        QVERIFY2(ini.contains("[books]\nDriver=SQLite3\nDatabase=/d/b.db\nTimeout=100\n"), qPrintable(ini));
        QCOMPARE(o.ExecuteDSN(4, 0, "DSN=sys" + nul()), QString());
        QVERIFY(read(sysDir() + "/odbc.ini").contains("[sys]"));
        // Removal goes by the DSN pair: driver 2 is given although the source was written with
        // driver 0.
        QCOMPARE(o.ExecuteDSN(3, 2, "DSN=books" + nul()), QString());
        QVERIFY(!read(userIni()).contains("books"));
    }

    void fileDsnKeepsListOrder()
    {
        const QString file = m_dir.filePath("report.dsn");
        clsOdbc o;
        // Entries are split at "|", the one without "=" is dropped, and a pair is split at its
        // first "=", so Database keeps the value "a=b".
        QCOMPARE(o.ExecuteFileDSN(file, 2, "Server=db1|no pair here|Database=a=b"), QString());
        QCOMPARE(read(file).trimmed(), QString("[ODBC]\nDRIVER=SQL Server\nServer=db1\nDatabase=a=b"));
    }
};

VELLUMO_TEST(TstOdbc)
#include "TstOdbc.moc"
