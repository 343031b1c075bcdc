#include "DialogAnswerer.h"
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/maintenance/Backup.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QStringList filesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

} // namespace

// A restore killed at any of its steps, then a start through OpenCon: the
// start finds the former pair or the restored pair whole, never an empty
// register, and nothing of the restore is left but the dated copies of a
// finished one.
class TstInterruptedRestore : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_store;

private Q_SLOTS:
    void init()
    {
        m_store = std::make_unique<QTemporaryDir>();
        settings::setStoreFolder(m_store->path());
    }
    void cleanup() { FixtureDb::resetShared(); }

    void killedRestoreThenStart_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<bool>("told"); // the start says what it settled
        // Killed while a journal was on disk only under its temporary name:
        // the journal under its own name (none, or the one saying "undo") holds.
        QTest::newRow("first journal unnamed") << int(maintenance::JournalUnnamed) << false << false;
        QTest::newRow("journal written") << int(maintenance::JournalWritten) << false << true;
        QTest::newRow("copies made") << int(maintenance::CopiesMade) << false << true;
        QTest::newRow("former files kept") << int(maintenance::FormerKept) << false << true;
        QTest::newRow("finishing journal unnamed") << int(maintenance::CommitUnnamed) << false << true;
        QTest::newRow("committed") << int(maintenance::Committed) << true << true;
        QTest::newRow("main file replaced") << int(maintenance::MainReplaced) << true << true;
        QTest::newRow("both replaced") << int(maintenance::BothReplaced) << true << true;
    }
    void killedRestoreThenStart()
    {
        QFETCH(int, step);
        QFETCH(bool, restored);
        QFETCH(bool, told);
        QTemporaryDir saved;
        {
            FixtureDb other;
            other.addCompany("Restored Co");
            other.closeCon();
            maintenance::backupPair(maintenance::livePair(other.dbPath()), databasePassword(), saved.path());
        }
        const QString source = saved.filePath("Vellumo.mdb");
        FixtureDb live;
        live.addCompany("Former Co");
        live.closeCon();
        live.useAsProgram();
        const QByteArray former[] = {FixtureDb::bytes(live.dbPath()), FixtureDb::bytes(live.imagePath())};
        const QByteArray fresh[] = {FixtureDb::bytes(source), FixtureDb::bytes(saved.filePath("imData.mdb"))};

        int ready[2];
        QCOMPARE(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            ::close(ready[0]);
            try {
                maintenance::restorePair(source, maintenance::livePair(live.dbPath()), databasePassword(),
                                         [&](int at) {
                                             if (at == step && ::write(ready[1], "k", 1) == 1)
                                                 for (;;)
                                                     ::pause();
                                         });
            } catch (...) {
            }
            _exit(1);
        }
        QVERIFY(child > 0);
        ::close(ready[1]);
        char byte = 0;
        const ssize_t got = ::read(ready[0], &byte, 1);
        ::close(ready[0]);
        QCOMPARE(::kill(child, SIGKILL), 0);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QCOMPARE(got, ssize_t(1)); // the restore reached the step
        QVERIFY(WIFSIGNALED(status));

        DialogAnswerer answers;
        QVERIFY(OpenCon());
        QVERIFY(!answers.ended());
        const auto &expected = restored ? fresh : former;
        QCOMPARE(FixtureDb::bytes(live.dbPath()), expected[0]);
        QCOMPARE(FixtureDb::bytes(live.imagePath()), expected[1]);
        QCOMPARE(gCon.scalar("SELECT count(*) FROM tblCompMain WHERE displayname = ?",
                             QString(restored ? "Restored Co" : "Former Co"))
                     .toLongLong(),
                 1);
        QCOMPARE(answers.messages.size(), told ? 1 : 0);
        if (told)
            QCOMPARE(answers.messages.first().icon, dialogs::Icon::Information);

        // Nothing left behind: no parts, no journal, whole or not; a finished
        // restore's dated copies hold the former pair, and the message names them.
        const QStringList files = filesIn(live.folder());
        if (!restored) {
            QCOMPARE(files, QStringList({"imData.mdb", "main.db"}));
            if (told)
                QVERIFY(answers.lastText().contains("undone"));
            return;
        }
        QCOMPARE(files.size(), 4);
        const QStringList kept = QDir(live.folder()).entryList({"main-*.db", "imData-*.mdb"}, QDir::Files);
        QCOMPARE(kept.size(), 2);
        for (const QString &name : kept) {
            QCOMPARE(FixtureDb::bytes(QDir(live.folder()).filePath(name)), name.startsWith("main") ? former[0] : former[1]);
            QVERIFY2(answers.lastText().contains(QDir(live.folder()).filePath(name)), qPrintable(answers.lastText()));
        }
        // A second start finds nothing more to do.
        gCon.close();
        QVERIFY(OpenCon());
        QCOMPARE(answers.messages.size(), 1);
    }

    // Without database.dat and without the database file, files beside it
    // that show a database was there stop the start: nothing is created.
    void missingDatabaseWhereOneWas_data()
    {
        QTest::addColumn<QString>("beside");
        QTest::addColumn<bool>("created");
        QTest::newRow("nothing: first start") << "" << true;
        QTest::newRow("a dated copy") << "Vellumo-20250131-142530.mdb" << false;
        QTest::newRow("a restore's part") << ".Vellumo.mdb.part0" << false;
        QTest::newRow("a journal never completed") << ".Vellumo.mdb.restore.new" << false;
    }
    void missingDatabaseWhereOneWas()
    {
        QFETCH(QString, beside);
        QFETCH(bool, created);
        QTemporaryDir app;
        setApplicationFolderForTests(app.path());
        if (!beside.isEmpty()) {
            QFile f(app.filePath(beside));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("kept");
        }
        DialogAnswerer answers;
        const bool opened = OpenCon();
        const QString main = app.filePath("Vellumo.mdb");
        QCOMPARE(opened, created);
        QCOMPARE(QFileInfo::exists(main), created);
        if (created)
            return;
        QCOMPARE(answers.ends, QList<int>({dialogs::fatalExitCode}));
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY(answers.lastText().contains(main));
        QVERIFY(answers.messages.last().detail.contains(beside));
    }
};

VELLUMO_TEST(TstInterruptedRestore)
#include "TstInterruptedRestore.moc"
