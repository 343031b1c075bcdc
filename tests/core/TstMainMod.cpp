/*
 * Checks how the program finds and opens its main and image databases, and how it looks up cheque
 * numbers and accounts in them. The code under test works through shared state: gCon, gImgCon, the
 * two folder strings, gCompAutokey and the application folder. A typical test fills a FixtureDb,
 * calls useAsProgram so that the program finds it, and creates a DialogAnswerer before the call
 * that may raise a message. It then reads the messages and the ends that were collected, beside
 * the return value and the state of the connections.
 */
#include "DialogAnswerer.h"
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/Passwords.h"
#include "core/SharedState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The run of blanks and the CR LF belong to the message: the failure test compares the whole text,
// so trimming it here would fail every row.
const QString connectionText = QStringLiteral(
    "Database Connection Error                \r\nPlease check the Database.dat file");

// QVERIFY returns from this helper only, so a failed open marks the test as failed while the
// caller carries on. The file is closed when f goes out of scope, so the bytes are on disk before
// the caller opens it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
} // namespace

class TstMainMod : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function and after each data row, also when a failed check
    // has returned early.
    void cleanup() { FixtureDb::resetShared(); }

    void delimitedItems_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("one line") << QByteArray("/d/Vellumo.mdb\r\n") << QStringList{"/d/Vellumo.mdb"};
        QTest::newRow("no line end") << QByteArray("/d/a.db") << QStringList{"/d/a.db"};
        QTest::newRow("comma ends an item") << QByteArray("a, b ,c") << QStringList{"a", "b", "c"};
        // The blank line between b and c gives no item, and the last line end adds none after c.
        // An empty place between commas does count, as a later row shows.
        QTest::newRow("lines") << QByteArray("a\nb\r\n\r\nc\n") << QStringList{"a", "b", "c"};
        QTest::newRow("quoted comma") << QByteArray("\"/d/x,y/V.mdb\"\n") << QStringList{"/d/x,y/V.mdb"};
        QTest::newRow("quoted then more") << QByteArray("\"a,b\",c") << QStringList{"a,b", "c"};
        QTest::newRow("empty between commas") << QByteArray("a,,b") << QStringList{"a", "", "b"};
        // A comma announces another item even when the line ends right after it, so this line
        // gives two items and not one.
        QTest::newRow("comma at line end") << QByteArray("a,\n") << QStringList{"a", ""};
        QTest::newRow("unclosed quote") << QByteArray("\"a,b") << QStringList{"a,b"};
        // The hex escape stops at the slash because that is no hex digit. A path starting with a
        // letter from a to f would be swallowed into the last byte.
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf/d/a.db") << QStringList{"/d/a.db"};
        QTest::newRow("empty") << QByteArray() << QStringList{};
        QTest::newRow("blank lines") << QByteArray(" \r\n\t\n") << QStringList{};
    }
    void delimitedItems()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, items);
        QCOMPARE(readDelimitedItems(text), items);
    }

    // The last item of database.dat is the path, and the folder is that path up to and including
    // its last slash. So "first,@/b/c.mdb" gives the folder "@/b/".
    void dbPathAndFolders_data()
    {
        QTest::addColumn<bool>("hasDat");
        QTest::addColumn<QByteArray>("dat"); // "@" stands for the temp folder
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::newRow("no database.dat") << false << QByteArray() << "@/app/Vellumo.mdb" << "@/app/";
        QTest::newRow("one line") << true << QByteArray("@/data/Vellumo.mdb\r\n") << "@/data/Vellumo.mdb" << "@/data/";
        QTest::newRow("any file name") << true << QByteArray("@/d/a.db") << "@/d/a.db" << "@/d/";
        QTest::newRow("last of several lines") << true << QByteArray("@/one/x.mdb\n@/two/Books.mdb\n")
                                               << "@/two/Books.mdb" << "@/two/";
        QTest::newRow("last of items") << true << QByteArray("first,@/b/c.mdb") << "@/b/c.mdb" << "@/b/";
        QTest::newRow("quoted with comma") << true << QByteArray("\"@/x,y/V.mdb\"") << "@/x,y/V.mdb" << "@/x,y/";
        // A relative path is resolved against the program's folder and not the working directory:
        // data/V.mdb becomes @/app/data/V.mdb.
        QTest::newRow("relative to program") << true << QByteArray("data/V.mdb") << "@/app/data/V.mdb"
                                             << "@/app/data/";
        // A file that is there but empty differs from no file at all: it does not bring in the
        // default Vellumo.mdb, and both folders keep the value they had.
        QTest::newRow("empty file") << true << QByteArray() << "" << "kept/";
        // The comma makes a second, empty item, and that last one is taken, although the first
        // item is a usable path.
        QTest::newRow("ends in empty item") << true << QByteArray("@/d/a.db,\n") << "" << "kept/";
    }
    void dbPathAndFolders()
    {
        QFETCH(bool, hasDat);
        QFETCH(QByteArray, dat);
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("app");
        const QString app = dir.filePath("app");
        // The placeholder is filled in on a copy, because replace changes the array in place. The
        // temp folder's name is known only now, so the data rows cannot hold it.
        if (hasDat)
            writeFile(app + "/database.dat", QByteArray(dat).replace('@', dir.path().toUtf8()));
        // A known value beforehand shows both outcomes: the rows with a path must overwrite it,
        // and the rows without one must leave it alone.
        gDataFolder = gDbFolder = "kept/";
        setApplicationFolderForTests(app);
        // GetDBPath sets the two folders as a side effect, so this call has to come before the
        // folder checks.
        QCOMPARE(GetDBPath(), QString(path).replace('@', dir.path()));
        QCOMPARE(gDataFolder, QString(folder).replace('@', dir.path()));
        QCOMPARE(gDbFolder, gDataFolder);
        QCOMPARE(GetDBPath(app), GetDBPath()); // the overload reads the same folder
    }

    // First start: no database.dat and no database beside the program.
    void openConMakesTheDefaultDatabase()
    {
        QTemporaryDir app;
        setApplicationFolderForTests(app.path());
        DialogAnswerer answers;
        QVERIFY(OpenCon());
        QVERIFY(answers.messages.isEmpty());
        QVERIFY(!answers.ended());
        const QString path = app.filePath("Vellumo.mdb");
        QCOMPARE(gCon.path(), path);
        // OpenCon alone has made the image file too; OpenImageCon is not called until further
        // down.
        QVERIFY(QFile::exists(app.filePath("imData.mdb")));
        // An unencrypted SQLite file begins with these bytes, so their absence shows that the new
        // database is not stored in plain form.
        QVERIFY(!FixtureDb::bytes(path).startsWith("SQLite format 3"));
        QCOMPARE(gCon.scalar("SELECT displayname FROM tblCompMain WHERE active = '1'").toString(),
                 QString("Default Company"));
        // NOCASE_U is not one of SQLite's built-in collations, so this query runs only on a
        // connection that has registered it.
        const QString hash = gCon.scalar("SELECT password1 FROM tblLogin WHERE username1 = ? COLLATE NOCASE_U",
                                         QString("admin")).toString();
        QVERIFY(verifyPassword("", hash));
        QVERIFY(OpenCon()); // already open: nothing more
        QVERIFY(OpenImageCon());
        QCOMPARE(gImgCon.path(), app.filePath("imData.mdb"));
        QVERIFY(answers.messages.isEmpty());
    }

    void openConWithFixture()
    {
        FixtureDb fx;
        fx.useAsProgram();
        DialogAnswerer answers;
        QVERIFY(OpenCon());
        QCOMPARE(gCon.path(), fx.dbPath());
        QCOMPARE(gDataFolder, fx.folder() + "/");
        QVERIFY(OpenImageCon());
        QCOMPARE(gImgCon.path(), fx.imagePath());
        QVERIFY(answers.messages.isEmpty());
    }

    // Every failure to open: the one message, the end, and no file made or touched.
    void connectionFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("names a missing file") << "missing";
        QTest::newRow("empty database.dat") << "empty";
        QTest::newRow("wrong password") << "password";
        QTest::newRow("damaged file") << "damaged";
        QTest::newRow("names a folder") << "folder";
        QTest::newRow("empty file") << "zero";
        QTest::newRow("not a database") << "text";
        QTest::newRow("another program's database") << "foreign";
    }
    void connectionFailures()
    {
        QFETCH(QString, kind);
        FixtureDb fx;
        // The fixture's own connection is closed first, because several branches below overwrite
        // or remove the file it would hold open.
        fx.closeCon();
        QTemporaryDir store;
        // The settings go to a temporary folder before any branch runs, so the wrong password
        // saved below does not land in the user's real settings.
        settings::setStoreFolder(store.path());
        QString target = fx.dbPath();
        if (kind == "missing") {
            // A database that database.dat names must exist already. The default one is made only
            // when there is no database.dat, as the first start test shows.
            target = fx.folder() + "/Vellumo.mdb"; // a folder where it could be made
            fx.writeDatabaseDat(target.toUtf8());
        } else if (kind == "empty") {
            fx.writeDatabaseDat(QByteArray());
        } else if (kind == "password") {
            settings::save("Database", "password", "not-it");
            fx.useAsProgram();
        } else if (kind == "damaged") {
            QByteArray junk = FixtureDb::bytes(fx.dbPath());
            // As many bytes are put in as are taken out, so the file keeps its length and only the
            // content of its start is damaged.
            junk.replace(0, 4096, QByteArray(4096, 'x'));
            writeFile(fx.dbPath(), junk);
            fx.useAsProgram();
        } else if (kind == "folder") {
            target = fx.folder() + "/app";
            fx.writeDatabaseDat(target.toUtf8());
        } else if (kind == "zero") {
            // SQLite itself accepts a file of no bytes as a new, empty database, so the refusal
            // has to come from a check beyond a successful open.
            writeFile(fx.dbPath(), QByteArray());
            fx.useAsProgram();
        } else if (kind == "text") {
            writeFile(fx.dbPath(), "Payee names\nAlpha\nBeta\n");
            fx.useAsProgram();
        } else if (kind == "foreign") {
            // Removing the fixture's file lets CreateIfMissing start a fresh one. It gets the
            // program's own password, so it opens without error and only its tables show that it
            // belongs to something else.
            QFile::remove(fx.dbPath());
            db::Connection other;
            other.open(fx.dbPath(), databasePassword(), db::Connection::Mode::CreateIfMissing);
            other.execute("create table notes (line text)");
            fx.useAsProgram();
        }
        // Taken after the branch has prepared its files and right before the attempt, so a later
        // difference can only come from OpenCon. The listings of both folders also catch side
        // files left behind.
        const QByteArray before = FixtureDb::bytes(fx.dbPath());
        const QStringList filesBefore = QDir(fx.folder()).entryList(QDir::Files);
        const QStringList appBefore = QDir(fx.appFolder()).entryList(QDir::Files);

        DialogAnswerer answers;
        QVERIFY(!OpenCon());
        settings::setStoreFolder(QString());
        QCOMPARE(answers.messages.size(), 1);
        QCOMPARE(answers.messages[0].text, connectionText);
        QCOMPARE(answers.messages[0].buttons, dialogs::Buttons::Ok);
        QCOMPARE(answers.messages[0].icon, dialogs::Icon::None);
        QVERIFY(!answers.messages[0].detail.isEmpty()); // the engine's words, for the details only
        // The engine's words may go into the detail, but the password that was tried must not.
        QVERIFY(!answers.messages[0].detail.contains("not-it"));
        // Comparing the whole list also proves that the end was asked for once and not twice.
        QCOMPARE(answers.ends, QList<int>{dialogs::fatalExitCode});
        QVERIFY(!gCon.isOpen());
        QCOMPARE(FixtureDb::bytes(fx.dbPath()), before);
        QCOMPARE(QDir(fx.folder()).entryList(QDir::Files), filesBefore);
        QCOMPARE(QDir(fx.appFolder()).entryList(QDir::Files), appBefore);
        QVERIFY(!QFile::exists(fx.folder() + "/Vellumo.mdb"));
    }

    void imageFileMissingIsSaidAndTheProgramGoesOn()
    {
        FixtureDb fx;
        QVERIFY(QFile::remove(fx.imagePath()));
        fx.useAsProgram();
        DialogAnswerer answers;
        QVERIFY(!OpenImageCon());
        QCOMPARE(answers.messages.size(), 1);
        const QString text = answers.messages[0].text;
        QCOMPARE(text, QString("Image File Not Found               "));
        QVERIFY(answers.messages[0].detail.contains("imData.mdb"));
        QCOMPARE(answers.messages[0].icon, dialogs::Icon::None);
        QVERIFY(!answers.ended());
        QVERIFY(!gImgCon.isOpen());
        // The missing image file is not made anew here, unlike on a first start, where it comes
        // with the default database.
        QVERIFY(!QFile::exists(fx.imagePath()));
        QVERIFY(OpenCon()); // the main database is unaffected
    }

    // Another Vellumo writing beyond the wait: the start says the database is
    // busy, not that database.dat is wrong; Retry tries again, Cancel ends.
    void busyDatabaseAtStart()
    {
        FixtureDb fx;
        fx.useAsProgram();
        // The exclusive transaction stays open across the whole first part, so each attempt of
        // OpenCon meets the lock.
        fx.con().execute("begin exclusive");
        fx.con().execute("update tblCompMain set phone = '1'");
        gCon.setBusyTimeout(100);
        DialogAnswerer answers;
        // The answers are used in order: Retry leads to a second attempt, which fails as well, and
        // Cancel then ends the program. That makes two messages and one end.
        answers.answer(dialogs::Answer::Retry);
        answers.answer(dialogs::Answer::Cancel);
        QVERIFY(!OpenCon());
        QCOMPARE(answers.messages.size(), 2);
        QVERIFY(answers.messages[0].text.startsWith("The database is busy"));
        QCOMPARE(answers.messages[0].buttons, dialogs::Buttons::RetryCancel);
        QCOMPARE(answers.ends, QList<int>{dialogs::fatalExitCode});

        // Retry after the other program has finished writing opens the database.
        QStringList seen;
        // The commit runs inside the message, while OpenCon waits for the answer, so the lock is
        // gone before Retry takes effect. The previous handler is put back ahead of the checks,
        // since a failed one would return with this lambda, which refers to locals, still
        // installed.
        const auto answerer = dialogs::setMessageHandler([&](const dialogs::Message &m) {
            seen << m.text;
            fx.con().execute("commit");
            return dialogs::Answer::Retry;
        });
        const bool opened = OpenCon();
        dialogs::setMessageHandler(answerer);
        QVERIFY(opened);
        QCOMPARE(seen.size(), 1);
        QVERIFY(seen[0].startsWith("The database is busy"));
        gCon.setBusyTimeout(db::Connection::defaultBusyTimeoutMs);
    }

    // Order of entry decides, not size: of 120 and then 50 the answer is 50. Rows without a number
    // and received cheques are passed over, and an account with nothing left gives 0.
    void lastChequeNoIsTheLastEnteredIssued()
    {
        FixtureDb fx;
        const qint64 comp = fx.firstCompany();
        const qint64 a = fx.addAccount(comp, "HBL", "Habib Bank", "100");
        const qint64 received = fx.addAccount(comp, "MCB", "Muslim Commercial", "200");
        const qint64 empty = fx.addAccount(comp, "UBL", "United Bank", "300");
        fx.addCheque({.acc = a, .cno = 120, .amt = 10});
        fx.addCheque({.acc = a, .cno = 50, .amt = 20});                 // last with a number: counts
        fx.con().exec("UPDATE tblChequeDet SET cno = '' WHERE CAutokey = ?",
                      fx.addCheque({.acc = a, .amt = 30}));              // copied without a number
        // This number is both the highest and the latest for the account, so a lookup that ignored
        // the status would give 999 by either rule.
        fx.addCheque({.acc = a, .cno = 999, .amtRec = 5, .status = "Received"}); // received: never
        fx.addCheque({.acc = received, .cno = 77, .amtRec = 100, .status = "Received"});
        fx.useAsProgram();
        DialogAnswerer answers;
        QVERIFY(OpenCon());
        QCOMPARE(GetLastChequeNo(a), qint64(50));
        QCOMPARE(GetLastChequeNo(received), qint64(0));
        QCOMPARE(GetLastChequeNo(empty), qint64(0));
        // This key does not fit in 32 bits, so it also shows that the key is passed on at full
        // width.
        QCOMPARE(GetLastChequeNo(987654321012LL), qint64(0));
        gCon.close();
        QCOMPARE(GetLastChequeNo(a), qint64(0)); // a failure gives 0
    }

    // The display key joins the bank code, a hyphen and the account number as text, so leading
    // zeros count: HBL and 0012 give HBL-0012, and HBL-001 finds nothing.
    void accountLookUps()
    {
        FixtureDb fx;
        const qint64 comp = fx.firstCompany();
        const qint64 hbl = fx.addAccount(comp, "HBL", "Habib Bank", "0012");
        const qint64 quoted = fx.addAccount(comp, "O'NB", "O'Neil Bank", "7");
        const qint64 nameless = fx.addAccount(comp, "XX", "", "9");
        const qint64 cyr = fx.addAccount(comp, QString::fromUtf8("ЖБ"), "Zh", "1");
        // The same display key in another company is not found from this one.
        const qint64 other = fx.addCompany("Other Company");
        const qint64 foreign = fx.addAccount(other, "OTH", "Other Bank", "5");
        fx.addAccount(other, "HBL", "Elsewhere Bank", "0012");
        gCompAutokey = comp;
        fx.useAsProgram();
        DialogAnswerer answers;
        QVERIFY(OpenCon());

        QCOMPARE(GetBankAccNo("HBL-0012"), QString("Habib Bank (0012)"));
        QCOMPARE(GetBankAccNo("hbl-0012"), QString("Habib Bank (0012)"));
        QCOMPARE(GetBankAccNo("HBL-001"), QString("Not Found"));
        QCOMPARE(GetBankAccNo(""), QString("Not Found"));
        QCOMPARE(GetBankAccNo("XX-9"), QString(" (9)"));

        QCOMPARE(GetAccAutokey(""), qint64(0));
        QCOMPARE(GetAccAutokey("HBL-0012"), hbl);
        QCOMPARE(GetAccAutokey("O'NB-7"), quoted);
        // The whole text is compared as one value. If it were pasted into the SQL, the quote would
        // end the literal and the condition would match every account.
        QCOMPARE(GetAccAutokey("O'NB-7' OR '1'='1"), qint64(0));
        QCOMPARE(GetAccAutokey("ONB-7"), qint64(0));
        // SQLite's own NOCASE folds only ASCII letters, so this match needs a comparison that
        // knows Cyrillic case.
        QCOMPARE(GetAccAutokey(QString::fromUtf8("жб-1")), cyr);
        QCOMPARE(GetAccAutokey("OTH-5"), qint64(0));
        QCOMPARE(GetBankAccNo("OTH-5"), QString("Not Found"));
        // The company is read at each call, so changing it switches the results without opening
        // the database again.
        gCompAutokey = other;
        QCOMPARE(GetAccAutokey("OTH-5"), foreign);
        QCOMPARE(GetBankAccNo("hbl-0012"), QString("Elsewhere Bank (0012)"));
        gCompAutokey = 0;

        // Lookups by key are not tied to the company: they still succeed with gCompAutokey at 0.
        QCOMPARE(GetAccBank(quoted), QString("O'NB-7"));
        QCOMPARE(GetAccBank(424242), QString());
        QCOMPARE(GetBankName(hbl), QString("Habib Bank"));
        QCOMPARE(GetBankName(nameless), QString::number(nameless));
        // An unknown key throws here, while GetAccBank answers it with an empty text, so callers
        // of the two must handle it differently.
        QVERIFY_THROWS_EXCEPTION(db::DbError, GetBankName(424242));
    }
};

VELLUMO_TEST(TstMainMod)
#include "TstMainMod.moc"
