#include "TestRegistry.h"
#include "platform/db/Connection.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using db::Connection;

class TstConnection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyedFileIsUnreadableWithoutKey()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("main.db");
        {
            Connection c;
            c.open(path, "secret", Connection::Mode::CreateIfMissing);
            c.execute("create table t (id integer primary key autoincrement, name text)");
            c.exec("insert into t (name) values (?)", QString("O'Brien"));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.read(16).startsWith("SQLite format 3"));
        f.close();
        const QByteArray before = [&] { f.open(QIODevice::ReadOnly); auto b = f.readAll(); f.close(); return b; }();

        Connection wrong;
        QVERIFY_THROWS_EXCEPTION(db::DbError, wrong.open(path, "other", Connection::Mode::OpenExisting));
        QVERIFY(!wrong.isOpen());
        Connection plain;
        QVERIFY_THROWS_EXCEPTION(db::DbError, plain.open(path, QString(), Connection::Mode::OpenExisting));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before); // a failed open changes nothing

        Connection right;
        right.open(path, "secret");
        QCOMPARE(right.scalar("select name from t").toString(), QString("O'Brien"));
    }

    void missingFileIsNotCreated()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("none.db");
        Connection c;
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.open(path, "k"));
        QVERIFY(!QFile::exists(path));
    }

    void boundValuesAndRowsByNameAndPosition()
    {
        Connection c;
        QTemporaryDir dir;
        c.open(dir.filePath("a.db"), QString(), Connection::Mode::CreateIfMissing);
        c.execute("create table t (CAutokey integer primary key autoincrement, party text, amt real, img blob)");
        const qint64 big = 5'000'000'000LL;
        c.exec("insert into t (CAutokey, party, amt, img) values (?,?,?,?)", big, QString("A ' \" ; --"),
               12.5, QByteArray("\x00\x01", 2));
        QCOMPARE(c.lastInsertId(), big);
        auto st = c.query("select * from t where party=?", QString("A ' \" ; --"));
        QVERIFY(st.next());
        QCOMPARE(st.value("cautokey").toLongLong(), big);
        QCOMPARE(st.text(1), QString("A ' \" ; --"));
        QCOMPARE(st.value("AMT").toDouble(), 12.5);
        QCOMPARE(st.value(3).toByteArray(), QByteArray("\x00\x01", 2));
        QVERIFY(!st.next());
        QVERIFY_THROWS_EXCEPTION(db::DbError, st.value("nosuch"));
    }

    void unicodeCaseInsensitiveCollation()
    {
        Connection c;
        QTemporaryDir dir;
        c.open(dir.filePath("a.db"), QString(), Connection::Mode::CreateIfMissing);
        c.execute("create table p (name text)");
        for (const char *n : {"Émile", "Жанна", "admin"})
            c.exec("insert into p values (?)", QString::fromUtf8(n));
        auto count = [&](const char *v) {
            return c.scalar("select count(*) from p where name=? collate NOCASE_U", QString::fromUtf8(v)).toInt();
        };
        QCOMPARE(count("émile"), 1);
        QCOMPARE(count("ЖАННА"), 1);
        QCOMPARE(count("ADMIN"), 1);
        QCOMPARE(count("admi"), 0);
    }

    void transactionRollsBackUnlessCommitted()
    {
        Connection c;
        QTemporaryDir dir;
        c.open(dir.filePath("a.db"), QString(), Connection::Mode::CreateIfMissing);
        c.execute("create table t (x integer)");
        {
            db::Transaction tx(c);
            c.exec("insert into t values (1)");
        }
        QCOMPARE(c.scalar("select count(*) from t").toInt(), 0);
        {
            db::Transaction tx(c);
            c.exec("insert into t values (1)");
            tx.commit();
        }
        QCOMPARE(c.scalar("select count(*) from t").toInt(), 1);
        QVERIFY(c.columnExists("t", "X"));
        QVERIFY(!c.columnExists("t", "y"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.columns("t; drop table t"));
    }
};

VELLUMO_TEST(TstConnection)
#include "TstConnection.moc"
