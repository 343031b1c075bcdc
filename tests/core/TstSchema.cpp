/*
 * Checks the database files that the schema functions create: column order, starting rows,
 * encryption and the refusal to overwrite, together with the hashing of passwords. One keyed main
 * database is built before the first test, and the tests that need it each open their own
 * connection to that file. Qt Test runs the slots in declaration order; the test of the starting
 * rows leaves two cheques behind, which no later test here reads. The image database and overwrite
 * tests use other files in the same temporary folder.
 */
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/Passwords.h"
#include "core/Schema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using db::Connection;

class TstSchema : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Path of the keyed main database, set once by initTestCase; the file goes with m_dir when the
    // test object is destroyed.
    QString m_main;

    // Returns up to the first 16 bytes, enough for the header text of a plain SQLite file, or
    // nothing if the file cannot be opened.
    static QByteArray head(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.read(16) : QByteArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_main = m_dir.filePath("new.mdb");
        schema::createMainDatabase(m_main, "k3y");
    }

    // Readers and writers go by position: the order is the contract.
    void columnOrder_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");
        QTest::newRow("cheques") << "tblChequeDet"
            << "CAutokey AccAutokey compAutokey party odate cdate amt bank ref amtRec cno userAutokey spare status sec";
        QTest::newRow("settings") << "tblBankSettings"
            << "BSAutokey AccAutokey fontName fontStyle printer orient spare decName logo amtAlign lng ar arr "
               "symbol curname block ar1 ar2";
        QTest::newRow("accounts") << "tblAccount"
            << "AccAutokey compAutokey bankCode Bank AccNo AccBank active userAutokey udate";
        QTest::newRow("companies") << "tblCompMain"
            << "compAutokey spare displayname address phone email cname cphone active";
        QTest::newRow("users") << "tblLogin"
            << "UserAutokey compAutokey username1 password1 userType active lastlogin";
        QTest::newRow("payees") << "tblPartyName" << "partyAutokey compAutokey partyname active";
        QTest::newRow("batches") << "tblbatchmain" << "batchAutokey compautokey batchname partyname";
        // Payment and receipt vouchers share one layout: only the first two names differ, by their
        // pv or rv prefix.
        QTest::newRow("payment vouchers") << "tblPV"
            << "pvAutokey pvno bank descr cno amt party ref cdate vdate chkautokey compautokey";
        QTest::newRow("receipt vouchers") << "tblRV"
            << "rvAutokey rvno bank descr cno amt party ref cdate vdate chkautokey compautokey";
        QTest::newRow("payment bills") << "tblPVDet" << "pvauto billno billdate descr amount pvkey";
        QTest::newRow("receipt bills") << "tblRVDet" << "rvauto billno billdate descr amount rvkey";
        // Names are compared letter for letter, so PSAuotkey here and compautokey beside
        // compAutokey elsewhere are part of the contract too.
        QTest::newRow("series") << "tblPrinter" << "PSAuotkey series descr";
        // Positions 2 to 12 match tblBankSettings, from fontName to arr; the five columns after
        // arr there have no place here.
        QTest::newRow("library settings") << "tblPBankSettings"
            << "PBSAutokey PDAutokey fontName fontStyle printer orient spare decName logo amtAlign lng ar arr";
    }
    void columnOrder()
    {
        QFETCH(QString, table);
        QFETCH(QString, columns);
        Connection c;
        c.open(m_main, "k3y");
        QCOMPARE(c.columns(table).join(' '), columns);
    }

    void designTablesLineUp()
    {
        Connection c;
        c.open(m_main, "k3y");
        const QStringList design = c.columns("tblBankDetails");
        QCOMPARE(design.size(), 43);
        QCOMPARE(design.value(0), QString("bdautokey"));
        QCOMPARE(design.value(2), QString("chqWidth"));
        QCOMPARE(design.value(24), QString("picture"));
        QCOMPARE(design.value(28), QString("words2Top"));
        QCOMPARE(design.value(34), QString("cno"));
        QCOMPARE(design.value(41), QString("bname"));
        QCOMPARE(design.value(42), QString("logo"));
        // The library keeps design position n at n + 1.
        const QStringList library = c.columns("tblPBankDet");
        QCOMPARE(library.size(), 43);
        QCOMPARE(library.mid(0, 3).join(' '), QString("PDAutokey PSAutokey bankname"));
        // mid(2, 40) takes design positions 2 to 41: chqWidth moves from 2 to 3 and bname from 41
        // to 42. The design's logo, at 42, has no place in the library.
        QCOMPARE(library.mid(3), design.mid(2, 40));
    }

    void newMainDatabaseIsKeyedAndStarted()
    {
        // An encrypted file does not begin with SQLite's plain header.
        QVERIFY(!head(m_main).startsWith("SQLite format 3"));
        QVERIFY(!QFile::exists(m_main + ".new"));
        Connection wrong;
        QVERIFY_THROWS_EXCEPTION(db::DbError, wrong.open(m_main, "other"));

        Connection c;
        c.open(m_main, "k3y");
        auto tpl = c.query("SELECT * FROM tblBankSettings");
        QVERIFY(tpl.next());
        QCOMPARE(tpl.value("BSAutokey").toLongLong(), 1);
        QCOMPARE(tpl.text("orient"), QString("dd-MM-yyyy"));
        QCOMPARE(tpl.text("lng"), QString("E"));
        QCOMPARE(tpl.text("ar"), QString("100"));
        QCOMPARE(tpl.text("symbol"), QString("#"));
        QCOMPARE(tpl.text("block"), QString("0"));
        QVERIFY(!tpl.next());

        auto comp = c.query("SELECT compAutokey, spare, displayname, active FROM tblCompMain");
        QVERIFY(comp.next());
        // Kept to prove below that the first user belongs to this company, whatever key it was
        // given.
        const qint64 compKey = comp.value(0).toLongLong();
        QCOMPARE(comp.value(1).toLongLong(), 12222);
        QCOMPARE(comp.text(2), QString("Default Company"));
        QCOMPARE(comp.text(3), QString("1"));
        QVERIFY(!comp.next());

        auto user = c.query("SELECT * FROM tblLogin");
        QVERIFY(user.next());
        QCOMPARE(user.value("compAutokey").toLongLong(), compKey);
        QCOMPARE(user.text("username1"), QString("Admin"));
        QCOMPARE(user.text("userType"), QString("Admin"));
        QCOMPARE(user.text("active"), QString("Yes"));
        QCOMPARE(user.text("lastlogin"), QDate::currentDate().toString("yyyy-MM-dd"));
        const QString hash = user.text("password1");
        // Salt makes each hash different, so the stored text is tested by its prefix and by
        // verifyPassword, not against a fixed value.
        QVERIFY(hash.startsWith("$argon2id$"));
        QVERIFY(verifyPassword("", hash));
        QVERIFY(!verifyPassword("admin", hash));
        QVERIFY(!user.next());

        // Keys count on: no table starts from a limit of 16 bits.
        c.exec("INSERT INTO tblChequeDet (CAutokey, cno) VALUES (?, 1)", qint64(40000));
        c.exec("INSERT INTO tblChequeDet (cno) VALUES (2)");
        // 40000 is past 32767, the top of a signed 16-bit integer. The insert without a key must
        // go on from the highest one, giving 40001.
        QCOMPARE(c.lastInsertId(), qint64(40001));
    }

    void imageDatabaseIsPlain()
    {
        const QString path = m_dir.filePath(imageDatabaseName);
        schema::createImageDatabase(path);
        QVERIFY(head(path).startsWith("SQLite format 3"));
        Connection c;
        c.open(path, QString());
        QCOMPARE(c.columns("tblimg").join(' '), QString("imgAutokey bankautokey imgData"));
        // The length is given because the data holds a zero byte; without it the array would end
        // after three bytes.
        const QByteArray jpeg("\xff\xd8\xff\x00\x01", 5);
        c.exec("INSERT INTO tblimg (bankautokey, imgData) VALUES (?, ?)", qint64(3), jpeg);
        QCOMPARE(c.scalar("SELECT imgData FROM tblimg WHERE bankautokey = ?", qint64(3)).toByteArray(), jpeg);
    }

    void existingFileIsNeverReplaced()
    {
        const QString path = m_dir.filePath("taken.mdb");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("mine");
        f.close();
        // Both creators must throw for a file that exists, even one that is no database, and leave
        // its four bytes as they are.
        QVERIFY_THROWS_EXCEPTION(db::DbError, schema::createMainDatabase(path, "k"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, schema::createImageDatabase(path));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("mine"));
        // A folder that cannot be written leaves nothing behind either.
        const QString nowhere = m_dir.filePath("no/such/folder/x.mdb");
        QVERIFY_THROWS_EXCEPTION(db::DbError, schema::createMainDatabase(nowhere, "k"));
        QVERIFY(!QFile::exists(nowhere));
    }

    void passwordsAreSaltedArgon2id_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty") << "";
        QTest::newRow("plain") << "brisk804";
        QTest::newRow("quote and blanks") << "it's  ";
        QTest::newRow("non-Latin") << QString::fromUtf8("пароль✓");
    }
    void passwordsAreSaltedArgon2id()
    {
        QFETCH(QString, password);
        // Hashing the same password twice must give two texts, yet both verify, since each carries
        // its own salt.
        const QString a = hashPassword(password);
        const QString b = hashPassword(password);
        QVERIFY(a.startsWith("$argon2id$"));
        QVERIFY(a != b); // salted
        // Every string contains the empty one, so the check would fail for that row.
        if (!password.isEmpty())
            QVERIFY(!a.contains(password));
        QVERIFY(verifyPassword(password, a));
        QVERIFY(verifyPassword(password, b));
        QVERIFY(!verifyPassword(password + "x", a));
    }

    // Stored values that are not valid hashes must give false and not throw, as an exception would
    // fail the test. That holds even for a text with the right prefix but a malformed rest.
    void foreignHashesNeverVerify()
    {
        QVERIFY(!verifyPassword("", ""));
        QVERIFY(!verifyPassword("secret", "secret")); // a stored plain password
        QVERIFY(!verifyPassword("x", "$argon2id$broken"));
        QVERIFY(!verifyPassword("x", QString(200, 'a')));
    }
};

VELLUMO_TEST(TstSchema)
#include "TstSchema.moc"
