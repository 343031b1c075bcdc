/*
 * Drives the backup form as a user would and checks the files it leaves behind. Each test gets a
 * fresh fixture database that stands in as the program's own, with the program's two connections
 * open on it. The pickers installed at the start hand the form whatever m_folder and m_file hold
 * when a Browse button is clicked, and DialogAnswerer supplies the answers and records the
 * messages. So a test sets the path, clicks Browse, queues its answer, clicks the action, and then
 * compares files byte by byte. Closing the form is what brings the connections back.
 */
#include "DialogAnswerer.h"
#include "FixtureDb.h"
#include "InputCheck.h"
#include "RealInput.h"
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/maintenance/Backup.h"
#include "core/SharedState.h"
#include "maintenance/Pickers.h"
#include "maintenance/frmBackup.h"
#include "platform/db/Connection.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using realinput::click;

namespace {

// Database files are for their owner alone.
const QFileDevice::Permissions ownerOnlyMask = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::WriteOther | QFileDevice::ExeOther;
// QFile::permissions() also reports flags for the current user, which ownerOnlyMask leaves out;
// mask the value before comparing it with this one.
const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A pair saved by a backup of another database, to restore from.
struct SavedPair {
    // Deletes both files when the pair goes out of scope, so the pair must outlive the restore
    // that reads it.
    QTemporaryDir dir;
    QString main() const { return dir.filePath("Vellumo.mdb"); }
    QString image() const { return dir.filePath("imData.mdb"); }
};

// True when the file opens read-only with this key and holds a table of either half of a pair:
// tblCompMain or tblimg. The table lookup is inside the try as well, so a key that is refused only
// at the first read also gives false.
bool opensWith(const QString &path, const QString &key)
{
    try {
        db::Connection c;
        c.open(path, key, db::Connection::Mode::ReadOnly);
        return c.tableExists("tblCompMain") || c.tableExists("tblimg");
    } catch (const db::DbError &) {
        return false;
    }
}

} // namespace

// Backup and restore through the dialog, in temporary folders: what is
// saved, what is refused before anything is touched, and a restore that
// replaces both files or neither.
class TstBackupDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_store;
    std::unique_ptr<FixtureDb> m_db;
    // Answers are queued here before the click that needs them; the messages shown are collected
    // for the checks.
    std::unique_ptr<DialogAnswerer> m_answers;
    // Not reset in cleanup(): it is filled by the first test that needs it and serves the rest of
    // the run.
    std::unique_ptr<SavedPair> m_saved;
    QString m_folder;  // what the backup's Browse picks
    QString m_file;    // what the restore's Browse picks

    // Tests that need the form again after restoreThroughDialog() ask frmBackup::instance() for
    // it, as this does.
    frmBackup *open()
    {
        frmBackup *f = frmBackup::instance();
        f->show();
        f->activateWindow();
        return f;
    }
    // Deferred deletions run only when the event loop gets to them, so they are sent here by hand;
    // a form that deletes itself on closing is then gone before the next open(). Do not use `f`
    // after this call.
    [[nodiscard]] bool closeDialog(frmBackup *f)
    {
        const bool clicked = click(f->Command1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return clicked;
    }
    // Backs the fixture up into `folder` through the dialog.
    [[nodiscard]] bool backupThroughDialog(const QString &folder)
    {
        frmBackup *f = open();
        m_folder = folder;
        INPUT_CHECK(click(f->Command5));
        // Queued before the click, because the question comes up while the click is still being
        // handled.
        m_answers->answer(dialogs::Answer::Yes);
        INPUT_CHECK(click(f->Command4));
        return closeDialog(f);
    }
    // A second database with the company "Restored Co", backed up into a
    // folder of its own: made once, copied for each test, since keyed
    // databases take long to make and open on a busy machine.
    void makeSavedPair(SavedPair &pair)
    {
        if (!m_saved) {
            m_saved = std::make_unique<SavedPair>();
            {
                // Scoped so that this fixture is gone before m_db is made the program's database
                // again. Its connection is closed before backupPair() copies the files.
                FixtureDb other;
                other.addCompany("Restored Co");
                other.closeCon();
                maintenance::backupPair(maintenance::livePair(other.dbPath()), databasePassword(),
                                        m_saved->dir.path());
            }
            // The other fixture's end let go of the program's files: point back.
            m_db->useAsProgram();
            // Brings back the state init() left: both program connections open, now on this test's
            // own fixture.
            QVERIFY(OpenCon());
            QVERIFY(OpenImageCon());
        }
        // Tests damage, rename or delete their pair, so each works on copies and m_saved stays
        // whole.
        QVERIFY(QFile::copy(m_saved->main(), pair.main()));
        QVERIFY(QFile::copy(m_saved->image(), pair.image()));
    }
    // Leaves the form open so that the caller can look at its labels and messages. An answer of
    // nullopt stands for the input box being cancelled, which differs from an empty text.
    [[nodiscard]] bool restoreThroughDialog(const QString &file, std::optional<QString> answer)
    {
        frmBackup *f = open();
        m_file = file;
        INPUT_CHECK(click(f->Command2));
        m_answers->input(std::move(answer));
        return click(f->Command3);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Installed once for the class. The lambdas read the members at the moment of the click,
        // so a test must set m_folder or m_file before it clicks Browse. A title or filter other
        // than the expected one yields an empty path, as if nothing had been picked.
        maintenance::pick::setFolderPicker([this](QWidget *, const QString &title) {
            if (title != QLatin1String("Click on a directory to Backup "))
                return QString();
            return m_folder;
        });
        maintenance::pick::setFilePicker([this](QWidget *, const QString &filter) {
            return filter == QLatin1String("*.mdb") ? m_file : QString();
        });
    }
    void init()
    {
        m_store = std::make_unique<QTemporaryDir>();
        settings::setStoreFolder(m_store->path());
        m_db = std::make_unique<FixtureDb>();
        m_db->useAsProgram();
        // The fixture lets go of its own connection before the program opens the same files below.
        m_db->closeCon();
        m_answers = std::make_unique<DialogAnswerer>();
        QVERIFY(OpenCon());
        QVERIFY(OpenImageCon());
        gLangIndex = -1;
        // A seam that restoreRefusals() left behind would throw in the middle of a later test's
        // restore.
        frmBackup::restoreSeam() = nullptr;
    }
    void cleanup()
    {
        // Qt Test calls this after a failed check too, so the form may still be open here. It goes
        // first, while the answerer and the database it works with still exist.
        frmBackup::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmBackup::restoreSeam() = nullptr;
        m_answers.reset();
        m_db.reset();
    }

    void backupSavesKeyedPair()
    {
        QTemporaryDir target;
        QFile::copy(m_db->imagePath(), target.filePath("imData.mdb")); // an older backup is replaced
        frmBackup *f = open();
        m_folder = target.path();
        QVERIFY(click(f->Command5));
        QCOMPARE(f->Text2->text(), target.path());
        m_answers->answer(dialogs::Answer::Yes);
        QVERIFY(click(f->Command4));
        // The first text is the question that was answered Yes, the second the report at the end.
        QCOMPARE(m_answers->texts(), QStringList({f->lbl3->text(), f->lbl6->text()}));
        // A backup leaves the program's connections closed; they open again when the form is
        // closed, as checked at the end.
        QVERIFY(!gCon.isOpen() && !gImgCon.isOpen());

        const QString saved = target.filePath("Vellumo.mdb"); // whatever the live file is called
        // A plain SQLite file starts with these words, so their absence shows that the saved main
        // file is encrypted.
        QVERIFY(!FixtureDb::bytes(saved).startsWith("SQLite format 3"));
        QVERIFY(opensWith(saved, databasePassword()));
        QVERIFY(!opensWith(saved, QString()));
        QVERIFY(!opensWith(saved, "another key"));
        QVERIFY(opensWith(target.filePath("imData.mdb"), QString()));
        QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary left
        for (const char *name : {"Vellumo.mdb", "imData.mdb"})
            QCOMPARE(QFile(target.filePath(name)).permissions() & ownerOnlyMask, ownerOnly);

        QVERIFY(closeDialog(f));
        QVERIFY(gCon.isOpen());
        QVERIFY(gImgCon.isOpen());
    }

    void backupRefusals()
    {
        // No folder chosen; the connections come back all the same on Close.
        frmBackup *f = open();
        // Browse has not been clicked on this form, so it has no folder, whatever m_folder still
        // holds from an earlier test.
        m_answers->answer(dialogs::Answer::Yes);
        QVERIFY(click(f->Command4));
        QCOMPARE(m_answers->lastText(), f->lbl5->text());
        // The connections are closed even though the backup was refused for want of a folder.
        QVERIFY(!gCon.isOpen());
        // The live data folder itself, under another spelling.
        m_folder = m_db->folder() + "/.";
        // The added "/." names the same folder by a different string, so comparing the texts alone
        // would not catch it.
        QVERIFY(click(f->Command5));
        m_answers->answer(dialogs::Answer::Yes);
        QVERIFY(click(f->Command4));
        QCOMPARE(m_answers->lastText(), f->lbl4->text());
        // No to the question: nothing saved.
        QTemporaryDir target;
        m_folder = target.path();
        QVERIFY(click(f->Command5));
        m_answers->answer(dialogs::Answer::No);
        QVERIFY(click(f->Command4));
        QVERIFY(QDir(target.path()).isEmpty());
        QVERIFY(closeDialog(f));
        QVERIFY(gCon.isOpen());
    }

    // A failed backup shows its reason and leaves an earlier backup whole.
    void failedBackupKeepsEarlierOne()
    {
        QTemporaryDir target;
        QVERIFY(backupThroughDialog(target.path()));
        const QByteArray earlierMain = FixtureDb::bytes(target.filePath("Vellumo.mdb"));
        const QByteArray earlierImage = FixtureDb::bytes(target.filePath("imData.mdb"));
        QVERIFY(!earlierMain.isEmpty());
        // Closed before the file is removed, since some platforms do not delete a file that is
        // open.
        gImgCon.close();
        QVERIFY(QFile::remove(m_db->imagePath())); // the second copy cannot be made
        m_answers->messages.clear();
        frmBackup *f = open();
        // m_folder still holds the target that backupThroughDialog() set, so the second backup
        // aims at the same folder.
        QVERIFY(click(f->Command5));
        m_answers->answer(dialogs::Answer::Yes);
        QVERIFY(click(f->Command4));
        // The question and then the failure.
        QCOMPARE(m_answers->messages.size(), 2);
        const dialogs::Message failure = m_answers->messages.last();
        QCOMPARE(failure.icon, dialogs::Icon::Exclamation);
        QCOMPARE(failure.title, QString(" "));
        QVERIFY(failure.text.contains("imData.mdb"));
        // The main file could still be copied; only the image could not. Unchanged bytes here show
        // that a new main file does not replace the earlier one unless its partner can follow.
        QCOMPARE(FixtureDb::bytes(target.filePath("Vellumo.mdb")), earlierMain);
        QCOMPARE(FixtureDb::bytes(target.filePath("imData.mdb")), earlierImage);
        QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // Two conditions meet in this table: the file must be named exactly Vellumo.mdb, and the
    // answer must be "yes", in capitals or not. An empty answer and a cancelled box are separate
    // rows because they reach the form as different values.
    void restoreNameAndAnswer_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("answer"); // "<cancel>": the box cancelled
        QTest::addColumn<bool>("restored");
        QTest::newRow("yes") << "Vellumo.mdb" << "yes" << true;
        QTest::newRow("Yes") << "Vellumo.mdb" << "Yes" << true;
        QTest::newRow("YES") << "Vellumo.mdb" << "YES" << true;
        QTest::newRow("empty answer") << "Vellumo.mdb" << "" << false;
        QTest::newRow("no") << "Vellumo.mdb" << "no" << false;
        QTest::newRow("cancelled") << "Vellumo.mdb" << "<cancel>" << false;
        QTest::newRow("small letters") << "vellumo.mdb" << "yes" << false;
    }
    void restoreNameAndAnswer()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, answer);
        QFETCH(bool, restored);
        SavedPair pair;
        makeSavedPair(pair);
        const QString source = pair.dir.filePath(fileName);
        if (fileName != "Vellumo.mdb")
            QVERIFY(QFile::rename(pair.main(), source));
        m_db->closeCon();
        const QByteArray liveMain = FixtureDb::bytes(m_db->dbPath());
        QVERIFY(restoreThroughDialog(source, answer == "<cancel>" ? std::nullopt : std::optional<QString>(answer)));
        if (fileName != "Vellumo.mdb") {
            QCOMPARE(m_answers->texts(), QStringList({"Error"}));
            QVERIFY(gCon.isOpen()); // nothing closed
        }
        // Checked from both sides: after a restore the live file equals the source and no longer
        // its former self; otherwise it is the other way round.
        QCOMPARE(FixtureDb::bytes(m_db->dbPath()) == FixtureDb::bytes(source), restored);
        QCOMPARE(FixtureDb::bytes(m_db->dbPath()) == liveMain, !restored);
    }

    // A restore replaces both files: lbl2 once, naming the dated copies the
    // former files are kept as; both connections open after Close on the
    // restored data.
    void fullRestore()
    {
        SavedPair pair;
        makeSavedPair(pair);
        for (const QString &path : {pair.main(), pair.image()}) // copied in from elsewhere
            QFile(path).setPermissions(ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        m_db->closeCon();
        const QByteArray oldMain = FixtureDb::bytes(m_db->dbPath());
        const QByteArray oldImage = FixtureDb::bytes(m_db->imagePath());
        QVERIFY(restoreThroughDialog(pair.main(), "Yes"));
        frmBackup *f = frmBackup::instance();
        QCOMPARE(m_answers->messages.size(), 1);
        const QString told = m_answers->lastText();
        QVERIFY2(told.startsWith(f->lbl2->text() + "\r\n"), qPrintable(told));
        QCOMPARE(m_answers->messages.last().icon, dialogs::Icon::Information);
        QCOMPARE(FixtureDb::bytes(m_db->dbPath()), FixtureDb::bytes(pair.main()));
        QCOMPARE(FixtureDb::bytes(m_db->imagePath()), FixtureDb::bytes(pair.image()));
        // The source files were made readable by group and others above, so this mode cannot have
        // been copied from them.
        for (const QString &path : {m_db->dbPath(), m_db->imagePath()})
            QCOMPARE(QFile(path).permissions() & ownerOnlyMask, ownerOnly);
        // The former files stay in the live folder under dated names; the two patterns do not
        // match the live files themselves.
        const QStringList kept = QDir(m_db->folder()).entryList({"main-*.db", "imData-*.mdb"}, QDir::Files);
        QCOMPARE(kept.size(), 2);
        for (const QString &k : kept) {
            QCOMPARE(FixtureDb::bytes(QDir(m_db->folder()).filePath(k)), k.startsWith("main") ? oldMain : oldImage);
            QVERIFY(told.contains(QDir(m_db->folder()).filePath(k)));
        }
        QVERIFY(closeDialog(f));
        QVERIFY(gCon.isOpen() && gImgCon.isOpen());
        // Read through the connection that Close opened: the company exists only in the saved
        // pair, so finding it proves that the program now runs on the restored data.
        QCOMPARE(gCon.scalar("SELECT count(*) FROM tblCompMain WHERE displayname = ?", QString("Restored Co")).toLongLong(), 1);
    }

    // Refused before anything is touched: both live files stay byte for byte.
    void restoreRefusals_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("damaged file") << "damaged";
        QTest::newRow("wrong key") << "key";
        QTest::newRow("missing partner") << "partner";
        QTest::newRow("damaged partner") << "badpartner";
        QTest::newRow("not our tables") << "tables";
        QTest::newRow("the live file under another name") << "live";
        // Puts the step's number into the fault name, which restoreRefusals() reads back: step 3
        // becomes "seam3", and mid(4) gives 3 again. These rows stop the restore part-way, the
        // last of them with both new files already in place, and still expect the former files
        // back.
        const auto seam = [](maintenance::RestoreStep s) { return QStringLiteral("seam%1").arg(int(s)); };
        QTest::newRow("fails with the journal not yet named") << seam(maintenance::JournalUnnamed);
        QTest::newRow("fails before copying") << seam(maintenance::JournalWritten);
        QTest::newRow("fails after copying") << seam(maintenance::CopiesMade);
        QTest::newRow("fails after keeping the former files") << seam(maintenance::FormerKept);
        QTest::newRow("fails with the finishing journal not yet named") << seam(maintenance::CommitUnnamed);
        QTest::newRow("fails before the new files go in") << seam(maintenance::Committed);
        QTest::newRow("fails between the new file and its partner") << seam(maintenance::MainReplaced);
        QTest::newRow("fails with both new files in") << seam(maintenance::BothReplaced);
    }
    void restoreRefusals()
    {
        QFETCH(QString, fault);
        SavedPair pair;
        makeSavedPair(pair);
        auto overwrite = [](const QString &path, const QByteArray &bytes) {
            QFile f(path);
            // ReadWrite keeps the existing content, where WriteOnly alone would empty the file.
            // The bytes go in from offset 4096, so the start of the file stays as it was and the
            // damage is found only by reading further.
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(4096);
            f.write(bytes);
        };
        QString source = pair.main();
        if (fault == "damaged")
            overwrite(pair.main(), QByteArray(3000, 'x'));
        else if (fault == "badpartner")
            overwrite(pair.image(), QByteArray(3000, 'x'));
        else if (fault == "partner")
            QVERIFY(QFile::remove(pair.image()));
        else if (fault == "key") {
            // The old file goes first so that CreateIfMissing makes a new one under another key.
            // It has a table of the expected name, which leaves the key as the reason for the
            // refusal.
            QVERIFY(QFile::remove(pair.main()));
            db::Connection c;
            c.open(pair.main(), "another key", db::Connection::Mode::CreateIfMissing);
            c.execute("CREATE TABLE tblCompMain (x)");
        } else if (fault == "tables") {
            QVERIFY(QFile::remove(pair.main()));
            db::Connection c;
            c.open(pair.main(), databasePassword(), db::Connection::Mode::CreateIfMissing);
            // Right key and a right table name, but a single column x and no other table: finding
            // tblCompMain is not enough to accept a file.
            c.execute("CREATE TABLE tblCompMain (x)");
        } else if (fault == "live") {
            QDir(pair.dir.path()).mkdir("link");
            // The link needs a folder of its own because the pair already has a Vellumo.mdb. With
            // the required name it passes the name check, and only following the link shows that
            // it is the live file.
            source = pair.dir.filePath("link/Vellumo.mdb");
            QVERIFY(QFile::link(m_db->dbPath(), source));
        } else if (fault.startsWith("seam")) {
            const int failing = fault.mid(4).toInt();
            // The form calls the seam with each step's number; throwing at the chosen one imitates
            // a disk failure there. cleanup() takes it out again.
            frmBackup::restoreSeam() = [failing](int step) {
                if (step == failing)
                    throw std::runtime_error("the disk went away");
            };
        }
        m_db->closeCon();
        const QByteArray liveMain = FixtureDb::bytes(m_db->dbPath());
        const QByteArray liveImage = FixtureDb::bytes(m_db->imagePath());
        QVERIFY(restoreThroughDialog(source, "yes"));
        QCOMPARE(m_answers->messages.size(), 1);
        const QString shown = m_answers->lastText();
        if (fault == "live")
            QCOMPARE(shown, frmBackup::instance()->lbl1->text());
        else if (fault.startsWith("seam")) {
            // An exception's text is shown as it stands, without the "Error" line that refused
            // source files get.
            QCOMPARE(shown, QString("the disk went away"));
            QCOMPARE(m_answers->messages.last().icon, dialogs::Icon::Exclamation);
        } else
            QVERIFY2(shown.startsWith("Error \r\n") && shown.size() > 9, qPrintable(shown));
        // For the seam rows this is the rollback check: whatever the restore had already moved or
        // replaced must be back, byte for byte.
        QCOMPARE(FixtureDb::bytes(m_db->dbPath()), liveMain);
        QCOMPARE(FixtureDb::bytes(m_db->imagePath()), liveImage);
        // Hidden files count too, so a journal, a temporary copy or a dated former file left
        // behind would make this more than the two live files.
        QCOMPARE(QDir(m_db->folder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
        QVERIFY(closeDialog(frmBackup::instance()));
        QVERIFY(gCon.isOpen() && gImgCon.isOpen());
    }
};

// Because the class with Q_OBJECT is declared in a .cpp file, moc's output has to be included
// after it, or its slots would have no meta-object code.
VELLUMO_TEST(TstBackupDialog)
#include "TstBackupDialog.moc"
