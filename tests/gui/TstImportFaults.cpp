/*
 * The payee import window and the payee editor are driven by clicks and typed keys against a
 * fixture database, with something going wrong each time. The tests then check what the user was
 * told, which rows the table holds and how the window was left. A DialogAnswerer answers the
 * program's dialogs and records their messages, so an answer has to be set before the click that
 * leads to the question. Each test gets its own settings folder, database and answerer, and
 * cleanup closes the forms before it drops the database.
 */
#include "CraftedWorkbook.h"
#include "DialogAnswerer.h"
#include "FixtureDb.h"
#include "RealInput.h"
#include "TestRegistry.h"
#include "UserInput.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "masters/frmAddParty.h"
#include "masters/frmImportComp.h"
#include "platform/settings/Settings.h"
#include "platform/workbook/XlsReader.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <memory>

using userinput::clickOn;

// The payee import and the payee editor under faults: a database that stops
// taking rows, hostile and slow workbooks, over-long names.
class TstImportFaults : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_store;
    std::unique_ptr<FixtureDb> m_db;
    std::unique_ptr<DialogAnswerer> m_answers;

    // Counts in the table itself, so the result does not depend on what a form shows.
    int payees() { return m_db->con().scalar("select count(*) from tblPartyName").toInt(); }

    // Returns null if the window does not become active, which typed keys and focus checks rely
    // on; the calling test checks the pointer and stops there. The form is the class's shared
    // instance, so the caller must not delete it: cleanup unloads it.
    template <class Form>
    Form *showForm()
    {
        Form *form = Form::instance();
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form))
            return nullptr;
        return form;
    }

private Q_SLOTS:
    void init()
    {
        m_store = std::make_unique<QTemporaryDir>();
        settings::setStoreFolder(m_store->path());
        m_db = std::make_unique<FixtureDb>();
        m_db->useAsProgram();
        m_answers = std::make_unique<DialogAnswerer>();
        // Opened last, once the settings folder, the fixture database and the answerer are all in
        // place.
        QVERIFY(OpenCon());
        gCompAutokey = m_db->firstCompany();
    }
    void cleanup()
    {
        frmImportComp::unload();
        frmAddParty::unload();
        // Deletions still waiting in the event queue are carried out now, so that no form is
        // destroyed after its database is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The tool path outlives the test that set it, so it is cleared here, where a test that
        // stopped early at a failed check also passes.
        workbook::xls::setToolPathForTests(QString());
        m_answers.reset();
        m_db.reset();
    }

    // The database stops taking rows part way (as on a full disk): a clear
    // message, nothing stored, the list kept; with room again, Import stores
    // each name once.
    void fullDiskImportStoresNothing()
    {
        QTemporaryDir dir;
        const QString path = craftedWorkbook(dir, {});
        frmImportComp *form = showForm<frmImportComp>();
        QVERIFY(form);
        form->openWorkbook(path); // what "Open" does after its file dialog
        form->Combo1->setCurrentIndex(0);
        clickOn(form->Command7);
        QCOMPARE(form->Lstcomp->count(), 2);

        // Beta is the second name, so the first has already been inserted when the fault strikes.
        // In SQLite, raise(rollback) ends the whole transaction by itself, as a full disk can, so
        // the import meets a transaction that is already gone.
        m_db->con().execute("create trigger full before insert on tblPartyName when new.partyname = 'Beta' "
                            "begin select raise(rollback, 'database or disk is full'); end");
        m_answers->answer(dialogs::Answer::Yes);
        clickOn(form->Command2);
        const dialogs::Message said = m_answers->messages.last();
        QCOMPARE(said.text, QString("No party names were added: the database refused line 2, so nothing was stored."));
        QVERIFY(said.detail.contains("database or disk is full"));
        QCOMPARE(said.icon, dialogs::Icon::Exclamation);
        QCOMPARE(payees(), 0);
        // The names are still listed, so the second Import below needs no reopened workbook.
        QCOMPARE(form->Lstcomp->count(), 2);

        m_db->con().execute("drop trigger full");
        m_answers->answer(dialogs::Answer::Yes);
        clickOn(form->Command2);
        QCOMPARE(m_answers->lastText(), QString("Party names added: 2"));
        // Two distinct names and two rows in all: neither name is missing, and none was stored
        // twice by the two attempts.
        QCOMPARE(m_db->con().scalar("select count(distinct partyname) from tblPartyName").toInt(), 2);
        QCOMPARE(payees(), 2);
    }

    // A hostile workbook is the workbook's error; the window stays as it was.
    void hostileWorkbookIsReported()
    {
        QTemporaryDir dir;
        // Targets in this part are resolved from the root of the package, so the leading ../../
        // points above it.
        const QByteArray climbing = "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                                    "officeDocument/2006/relationships/officeDocument\" "
                                    "Target=\"../../xl/workbook.xml\"/></Relationships>";
        const QString path = craftedWorkbook(dir, {{"_rels/.rels", climbing}});
        frmImportComp *form = showForm<frmImportComp>();
        QVERIFY(form);
        form->openWorkbook(path);
        QCOMPARE(m_answers->lastText(),
                 QString("The workbook could not be read: it refers to a part outside it (../../xl/workbook.xml)."));
        // Neither the list nor the path box has taken anything over from the refused file.
        QCOMPARE(form->Combo1->count(), 0);
        QVERIFY(form->Text1->text().isEmpty());
        QVERIFY(frmImportComp::isLoaded());
    }

    // An .xls is read in the background behind a progress dialog; its Cancel
    // ends the reader, and nothing is read or said.
    void slowReadCanBeCancelled()
    {
        QTemporaryDir dir;
        const QString pidFile = dir.filePath("pid");
        const QString tool = dir.filePath("vellumo-xlsread");
        QFile script(tool);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The shell writes its own process number, and exec then turns that same process into
        // sleep. Without exec, sleep would be a child with another number, and the check at the
        // end would watch the wrong process.
        script.write("#!/bin/sh\necho $$ > '" + QFile::encodeName(pidFile) + "'\nexec sleep 30\n");
        // Closed before it is run, because Linux refuses to execute a file that is still open for
        // writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        workbook::xls::setToolPathForTests(tool);

        frmImportComp *form = showForm<frmImportComp>();
        QVERIFY(form);
        bool pressed = false;
        QTimer poll;
        // openWorkbook returns only when the read is over, so Cancel has to be pressed from a
        // timer that fires while it waits. The press also waits for the pid file; otherwise the
        // reader might be cancelled before it had left a number to check.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *progress = QApplication::activeModalWidget();
            if (!progress || progress->objectName() != "progressWait" || !progress->isVisible()
                || !QFile::exists(pidFile))
                return;
            poll.stop();
            // A failed check in here leaves only the lambda; pressed then stays false and the test
            // fails after openWorkbook.
            QVERIFY(qobject_cast<QProgressDialog *>(progress));
            clickOn(progress->findChild<QPushButton *>());
            pressed = true;
        });
        poll.start(20);
        form->openWorkbook(QStringLiteral(VELLUMO_FIXTURES "/workbook/names.xls"));
        QVERIFY(pressed);
        QVERIFY2(m_answers->messages.isEmpty(), qPrintable(m_answers->texts().join('|')));
        QCOMPARE(form->Combo1->count(), 0);
        QVERIFY(form->Text1->text().isEmpty());
        QFile pid(pidFile);
        QVERIFY(pid.open(QIODevice::ReadOnly));
        const pid_t reader = pid.readAll().trimmed().toInt();
        // Text that is no number gives 0, and kill would take 0 to mean the test's own process
        // group.
        QVERIFY(reader > 0);
        // Signal 0 sends nothing and only asks whether the process exists. A child that has ended
        // but was not waited for still counts as existing, so -1 also shows that the program
        // collected it.
        QCOMPARE(::kill(reader, 0), -1); // ended, and gone
    }

    // A payee name beyond 255 characters is refused with a message that
    // names the box; 255 are stored.
    void tooLongPayeeName()
    {
        frmAddParty *editor = showForm<frmAddParty>();
        QVERIFY(editor);
        clickOn(editor->txtParty);
        // The box takes all 256 characters; the limit is applied only when Command2 is clicked.
        QVERIFY(realinput::type(QString(256, QLatin1Char('n'))));
        clickOn(editor->Command2);
        QCOMPARE(m_answers->lastText(), QString("Party/Payee Name may hold at most 255 characters."));
        QTRY_COMPARE(QApplication::focusWidget(), editor->txtParty);
        QCOMPARE(payees(), 0);
        QVERIFY(frmAddParty::isLoaded());

        // One character fewer makes 255, the longest name accepted.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        clickOn(editor->Command2);
        // Still only the earlier refusal: the successful save says nothing and closes the editor.
        QCOMPARE(m_answers->messages.size(), 1);
        QCOMPARE(payees(), 1);
        QVERIFY(!frmAddParty::isLoaded());
    }
};

VELLUMO_TEST(TstImportFaults)
#include "TstImportFaults.moc"
