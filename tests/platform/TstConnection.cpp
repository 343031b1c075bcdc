/*
 * Checks the SQLite connection wrapper on real files in temporary folders: keyed opening, bound
 * values, the NOCASE_U collation, transactions, waiting for locks and file permissions. A test
 * makes its own folder and connections and relies on nothing another test left. Refusals are
 * expected as db::DbError. Where the wrapper's own answer would prove too little, the tests look
 * past it, at the file's bytes and header, through the plain sqlite3 calls, or from a second
 * connection on another thread. Connections are closed before the file is judged from outside,
 * since an open one may still write.
 */
#include "Patience.h"
#include "TestRegistry.h"
#include "platform/db/Connection.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <future>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
#include <thread>

using db::Connection;

// QTest runs each private slot as a test, with rows from the slot of the same name ending in
// _data. A failed QVERIFY or QCOMPARE returns from the function at once, so work that must happen
// on every exit belongs in a destructor or a scope guard.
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
        // A plain SQLite file begins with this text and a zero byte, 16 bytes in all; a keyed file
        // must show none of it.
        QVERIFY(!f.read(16).startsWith("SQLite format 3"));
        f.close();
        // Opened afresh because the read above moved the position. These bytes are the reference
        // for the comparison after both failed opens.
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
        // The mode is left out, so this also holds the default to opening existing files only.
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.open(path, "k"));
        QVERIFY(!QFile::exists(path));
    }

    void boundValuesAndRowsByNameAndPosition()
    {
        Connection c;
        QTemporaryDir dir;
        c.open(dir.filePath("a.db"), QString(), Connection::Mode::CreateIfMissing);
        c.execute("create table t (CAutokey integer primary key autoincrement, party text, amt real, img blob)");
        // Beyond 32 bits (the largest unsigned value there is 4,294,967,295), so a narrowing
        // anywhere between bind, lastInsertId and value would change it.
        const qint64 big = 5'000'000'000LL;
        // The text holds both quote marks, a semicolon and an SQL comment mark, which must come
        // back as plain data. The blob starts with a zero byte, so its length is given: without it
        // QByteArray would stop at that byte.
        c.exec("insert into t (CAutokey, party, amt, img) values (?,?,?,?)", big, QString("A ' \" ; --"),
               12.5, QByteArray("\x00\x01", 2));
        QCOMPARE(c.lastInsertId(), big);
        auto st = c.query("select * from t where party=?", QString("A ' \" ; --"));
        QVERIFY(st.next());
        // Columns are found by name in any letter case: declared as CAutokey, asked for as
        // cautokey.
        QCOMPARE(st.value("cautokey").toLongLong(), big);
        QCOMPARE(st.text(1), QString("A ' \" ; --"));
        QCOMPARE(st.value("AMT").toDouble(), 12.5);
        QCOMPARE(st.value(3).toByteArray(), QByteArray("\x00\x01", 2));
        QVERIFY(!st.next());
        // An unknown column is an error, not an empty value that a caller could take for a null.
        QVERIFY_THROWS_EXCEPTION(db::DbError, st.value("nosuch"));
    }

    void unicodeCaseInsensitiveCollation()
    {
        Connection c;
        QTemporaryDir dir;
        c.open(dir.filePath("a.db"), QString(), Connection::Mode::CreateIfMissing);
        c.execute("create table p (name text)");
        // SQLite's built-in NOCASE folds ASCII letters only, so it would match just the last of
        // these three in another case.
        for (const char *n : {"Émile", "Жанна", "admin"})
            c.exec("insert into p values (?)", QString::fromUtf8(n));
        auto count = [&](const char *v) {
            return c.scalar("select count(*) from p where name=? collate NOCASE_U", QString::fromUtf8(v)).toInt();
        };
        QCOMPARE(count("émile"), 1);
        QCOMPARE(count("ЖАННА"), 1);
        QCOMPARE(count("ADMIN"), 1);
        QCOMPARE(count("admi"), 0);
        QCOMPARE(count("Emile"), 0); // an accent makes another name
    }

    // A database whose index of names was built in the order of an earlier
    // version (letter case folded, then code points: "Émile" after "Zoë")
    // is opened, its index built again in the order of names, once, and
    // searched through that index: each name is found, in any letter case,
    // and the index lists the names in the order of names.
    void olderOrderIndexIsRebuiltOnce()
    {
        // Listed in the older order and inserted in turn, so a name's key is its position plus
        // one: "Zoë", at index 4, gets key 5.
        const QStringList names{"Adam", "eve", "Ola", "Zed", QStringLiteral("Zoë"), QStringLiteral("Émile"),
                                QStringLiteral("Ödön"), QStringLiteral("Ярослав"), QStringLiteral("محمد")};
        QTemporaryDir dir;
        const QString path = dir.filePath("older.db");
        {
            // Built with the plain sqlite3 calls, because the older comparison has to stand under
            // the name NOCASE_U while the index is filled.
            sqlite3 *older = nullptr;
            QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &older,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                     SQLITE_OK);
            // SQLite passes the lengths in bytes; halved, they count UTF-16 units.
            const auto olderOrder = [](void *, int n1, const void *s1, int n2, const void *s2) {
                return QStringView(static_cast<const char16_t *>(s1), n1 / 2)
                    .compare(QStringView(static_cast<const char16_t *>(s2), n2 / 2), Qt::CaseInsensitive);
            };
            QCOMPARE(sqlite3_create_collation_v2(older, "NOCASE_U", SQLITE_UTF16_ALIGNED, nullptr, olderOrder,
                                                 nullptr),
                     SQLITE_OK);
            // The file records only the collation's name, not its rule. Once another rule answers
            // to that name, searches walk a wrongly ordered index and can miss rows that are
            // there.
            QCOMPARE(sqlite3_exec(older, "create table tblPartyName (partyAutokey integer primary key, partyname text);"
                                         "create index ixName on tblPartyName (partyname collate NOCASE_U);",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            for (const QString &n : names) {
                sqlite3_stmt *st = nullptr;
                QCOMPARE(sqlite3_prepare_v2(older, "insert into tblPartyName (partyname) values (?)", -1, &st,
                                            nullptr),
                         SQLITE_OK);
                // The length is in bytes, two for each UTF-16 unit. SQLITE_TRANSIENT makes SQLite
                // take its own copy of the text.
                sqlite3_bind_text16(st, 1, n.utf16(), int(n.size() * 2), SQLITE_TRANSIENT);
                QCOMPARE(sqlite3_step(st), SQLITE_DONE);
                sqlite3_finalize(st);
            }
            sqlite3_close(older);
        }
        // The change counter in the file's header counts its writes.
        const auto writes = [&path] {
            QFile f(path);
            const QByteArray head = f.open(QIODevice::ReadOnly) ? f.read(28) : QByteArray();
            // The counter is a big-endian 32-bit number at offset 24, hence the 28 bytes read. A
            // file that cannot be read that far counts as 0.
            return head.size() == 28 ? qFromBigEndian<quint32>(head.constData() + 24) : 0u;
        };
        const quint32 written = writes();

        Connection c;
        c.open(path, QString(), Connection::Mode::OpenExisting);
        const QString byName = QStringLiteral("select partyAutokey from tblPartyName where partyname = ? "
                                              "collate NOCASE_U");
        {
            // The plan must name the index: a scan of the whole table would find the names even
            // with the index in the wrong order, and the searches below would prove nothing.
            auto plan = c.query(QStringLiteral("explain query plan ") + byName, QString());
            QVERIFY(plan.next());
            QVERIFY2(plan.text(3).contains(QStringLiteral("ixName")), qPrintable(plan.text(3)));
        }
        for (int i = 0; i < names.size(); ++i) {
            for (const QString &asked : {names[i], names[i].toUpper(), names[i].toLower()})
                QCOMPARE(c.scalar(byName, asked).toLongLong(), qint64(i + 1));
        }
        QVERIFY(!c.scalar(byName, QStringLiteral("Emile")).isValid());
        QCOMPARE(c.scalar("pragma integrity_check").toString(), QStringLiteral("ok"));
        QStringList ordered;
        // "indexed by" makes the statement fail rather than use another path, and the condition
        // and the sort share the index's collation, so the rows come out as the index holds them.
        auto st = c.query(QStringLiteral("select partyname from tblPartyName indexed by ixName "
                                         "where partyname > '' collate NOCASE_U order by partyname collate NOCASE_U"));
        while (st.next())
            ordered << st.text(0);
        // Accented letters now stand with their base letters: "Émile" moves from after "Zoë" to
        // between "Adam" and "eve".
        QCOMPARE(ordered, QStringList({"Adam", QStringLiteral("Émile"), "eve", QStringLiteral("Ödön"), "Ola", "Zed",
                                       QStringLiteral("Zoë"), QStringLiteral("Ярослав"), QStringLiteral("محمد")}));
        c.close();
        QVERIFY(writes() > written);

        // Once: the next opening writes nothing.
        const quint32 rebuilt = writes();
        c.open(path, QString(), Connection::Mode::OpenExisting);
        QCOMPARE(c.scalar(byName, QStringLiteral("ÉMILE")).toLongLong(), qint64(6));
        c.close();
        QCOMPARE(writes(), rebuilt);
    }

    void transactionRollsBackUnlessCommitted()
    {
        Connection c;
        QTemporaryDir dir;
        c.open(dir.filePath("a.db"), QString(), Connection::Mode::CreateIfMissing);
        c.execute("create table t (x integer)");
        {
            // The guard leaves its block without a commit, so its destructor has to undo the
            // insert.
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
        // SQL cannot bind a table name as a parameter, so text that is more than a name has to be
        // refused.
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.columns("t; drop table t"));
    }

    // The first failed statement under a transaction guard ends the
    // transaction, whether the engine rolled it back itself (a full disk, a
    // trigger's ROLLBACK) or only undid the statement (ABORT): the rows before
    // it are gone, a caller that goes on writes nothing, and commit fails.
    void failedStatementEndsTheTransaction_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("statement undone") << "create trigger full before insert on t when new.x = 3 "
                                             "begin select raise(abort, 'refused'); end";
        QTest::newRow("transaction undone") << "create trigger full before insert on t when new.x = 3 "
                                               "begin select raise(rollback, 'refused'); end";
        // 200 rows of 2000 characters need about 400,000 bytes; three pages hold at most 196,608
        // even at SQLite's largest page size, so the inserts must run out of room.
        QTest::newRow("disk full") << "pragma max_page_count = 3";
    }
    void failedStatementEndsTheTransaction()
    {
        QFETCH(QString, obstacle);
        Connection c;
        QTemporaryDir dir;
        c.open(dir.filePath("a.db"), QString(), Connection::Mode::CreateIfMissing);
        c.execute("create table t (x integer, pad text)");
        c.execute(obstacle);
        int failures = 0;
        {
            db::Transaction tx(c);
            auto st = c.prepare("insert into t values (?, ?)");
            for (int x = 1; x <= 200; ++x) {
                try {
                    // A statement that has been stepped must be reset before SQLite accepts new
                    // bindings, also after a failure.
                    st.reset();
                    st.bind(1, x);
                    st.bind(2, QString(2000, QLatin1Char('p')));
                    st.exec();
                } catch (const db::DbError &) {
                    ++failures; // and carry on, as careless code would
                }
            }
            QVERIFY(tx.failed());
            // The transaction is already over while its guard still lives. Without the refusal
            // checked next, an insert here would run in autocommit and stay in the file.
            QVERIFY(!c.inTransaction());
            QVERIFY_THROWS_EXCEPTION(db::DbError, c.exec("insert into t values (0, '')"));
            QVERIFY_THROWS_EXCEPTION(db::DbError, tx.commit());
        }
        // The triggers refuse x = 3 alone. If 4 to 200 were still accepted there would be one
        // failure; with all of them refused there are 198.
        QVERIFY(failures > 1); // every statement after the first failure was refused
        QCOMPARE(c.scalar("select count(*) from t").toInt(), 0);
        // The connection is usable again once the guard is gone.
        c.exec("insert into t values (1, '')");
        QCOMPARE(c.scalar("select count(*) from t").toInt(), 1);
    }

    // A connection waits for another one's write lock, also for its first
    // read, and reports a lock held beyond the wait as busy.
    void waitsForAnotherWriter()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.db");
        {
            Connection c;
            c.open(path, "k", Connection::Mode::CreateIfMissing);
            c.execute("create table t (x integer)");
        }
        const testsupport::Patience patience;
        // Two signals order the threads: "locked" tells the test that the writer holds the file,
        // "release" tells the writer to commit.
        std::promise<void> locked;
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::future<void> writing = std::async(std::launch::async, [&] {
            Connection w;
            w.open(path, "k");
            // Takes the lock at once instead of at the first write, and with a rollback journal it
            // keeps readers out too.
            w.execute("begin exclusive");
            w.execute("insert into t values (1)");
            locked.set_value();
            // The wait is bounded, so the writer ends even if no release comes.
            released.wait_for(std::chrono::milliseconds(patience.leftMs()));
            w.execute("commit");
        });
        std::thread releaser;
        // However the function ends, the writer is let go and waited for.
        const auto letGo = qScopeGuard([&] {
            // A started releaser sets the promise itself, and setting it twice would throw, so it
            // is only joined. Destroying a thread that is still joinable would end the program.
            if (releaser.joinable())
                releaser.join();
            else
                release.set_value();
            writing.wait();
        });
        const auto ready = [](const auto &f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
        std::future<void> lockedFuture = locked.get_future();
        // Also stops when the writer has finished early, which means it threw before it could
        // signal.
        while (!ready(lockedFuture) && !ready(writing) && patience.leftMs() > 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (ready(writing))
            writing.get(); // the writer's failure, by the test's name
        QVERIFY(ready(lockedFuture));

        Connection hurried;
        hurried.setBusyTimeout(100);
        QElapsedTimer clock;
        clock.start();
        try {
            hurried.open(path, "k");
            QFAIL("opened a file another connection holds locked");
        } catch (const db::DbError &e) {
            QVERIFY2(e.busy(), qPrintable(e.message()));
        }
        // An immediate refusal would also be busy; the elapsed time shows that the 100 ms were
        // really waited, with a little room for timer rounding.
        QVERIFY(clock.elapsed() >= 90);

        // The lock is held 300 ms more, longer than the hurried connection's wait, so the open
        // below succeeds only by waiting for the commit. The count of 1 shows that it reads the
        // committed row.
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            release.set_value();
        });
        Connection patient; // the default wait is seconds
        patient.open(path, "k");
        QCOMPARE(patient.scalar("select count(*) from t").toInt(), 1);
    }

    // A new database file, and its journal, are for its owner alone; an empty
    // file is no database.
    void privateFilesAndEmptyFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.db");
        // Under this mask an ordinary new file is readable by everyone, so owner-only rights must
        // come from the connection. The mask belongs to the whole process and is put back below.
        const mode_t oldMask = umask(022);
        Connection c;
        c.open(path, "k", Connection::Mode::CreateIfMissing);
        c.execute("create table t (x integer)");
        // The rollback journal exists only while a write is uncommitted, so its rights are checked
        // before the commit.
        c.execute("begin");
        c.execute("insert into t values (1)");
        QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner;
        // Qt also reports the current user's rights, which are masked out here. The exact
        // comparison then rules out group and others.
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), own);
        QCOMPARE(QFile::permissions(path + "-journal") & ~(QFile::ReadUser | QFile::WriteUser), own);
        c.execute("commit");
        umask(oldMask);

        const QString empty = dir.filePath("empty.db");
        QFile f(empty);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        Connection e;
        // SQLite itself accepts a file of zero bytes as a new, empty database, so the wrapper has
        // to refuse it, and must leave its size at 0.
        QVERIFY_THROWS_EXCEPTION(db::DbError, e.open(empty, "k"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, e.open(empty, QString(), Connection::Mode::ReadOnly));
        QCOMPARE(QFileInfo(empty).size(), 0);
    }
};

VELLUMO_TEST(TstConnection)
#include "TstConnection.moc"
