/*
 * Drives the login window, and the splash, tool-bar and password windows that follow it, against a
 * fixture database and a temporary settings folder. Each test loads the login window, enters a
 * company, user and password, then checks which windows are loaded, which messages were answered
 * and what was stored. The outcome is read largely from program-wide state: gCompAutokey,
 * gUserAutokey, gUserType and the isLoaded() calls of the forms. That state outlives a test, so
 * init has to reset it and cleanup has to unload the windows before the next test runs.
 */
#include "DialogAnswerer.h"
#include "FixtureDb.h"
#include "InputCheck.h"
#include "Patience.h"
#include "RealInput.h"
#include "TestRegistry.h"
#include "UserInput.h"
#include "core/MainMod.h"
#include "core/Passwords.h"
#include "core/SharedState.h"
#include "masters/frmPChange.h"
#include "platform/settings/Settings.h"
#include "shell/frmLogin.h"
#include "shell/frmMdi.h"
#include "shell/frmSplash.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>
#include <memory>

namespace {

void unloadAll()
{
    frmSplash::unload();
    frmMdi::unload();
    frmLogin::unload();
    // Deletions queued with deleteLater would otherwise wait for the event loop; delivering them
    // here destroys the old windows before the caller goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Joins the raw bytes of the files in the settings folder and its subfolders, so a search finds a
// text under whatever key or file it was stored. A file that does not open is passed over, so a
// caller looking for absence must also check that the result is not empty.
QByteArray allSettingsText()
{
    QByteArray all;
    QDirIterator it(settings::storeFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            all += f.readAll();
    }
    return all;
}

} // namespace

// Qt Test runs init before and cleanup after each test slot, and again for each data row. The
// helpers above the slots section are not slots, so they are not run as tests.
class TstLogin : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_store;
    std::unique_ptr<FixtureDb> m_db;
    // Made anew for each test, so the message count starts at zero and then adds up over the whole
    // test, across several logins.
    std::unique_ptr<DialogAnswerer> m_answers;

    // Gives null when initialise() fails. The window is not shown here; tests that depend on focus
    // or real input call show() themselves.
    frmLogin *loadLogin()
    {
        frmLogin *f = frmLogin::instance();
        if (!f->initialise())
            return nullptr;
        return f;
    }

    // Sets the boxes and calls the button's handler directly, without focus or key events. The
    // firstEnter test covers that route instead.
    void login(frmLogin *f, const QString &company, const QString &user, const QString &password)
    {
        f->cmbLst->setEditText(company);
        f->Text1->setText(user);
        f->Text2->setText(password);
        f->Command1_Click();
    }

private Q_SLOTS:
    void init()
    {
        // The assignment also deletes the folder of the test before, which cleanup leaves in
        // place, so the store must be pointed at the new path straight away.
        m_store = std::make_unique<QTemporaryDir>();
        settings::setStoreFolder(m_store->path());
        m_db = std::make_unique<FixtureDb>();
        m_db->useAsProgram();
        m_answers = std::make_unique<DialogAnswerer>();
        // A login in an earlier test leaves its values here. A stale "Admin" in gUserType, for
        // one, would fail the wrong password test, which expects it empty.
        gCompAutokey = 0;
        gUserAutokey = 0;
        gUserType.clear();
    }
    void cleanup()
    {
        // Windows go first, while the answerer and the database they worked with still exist.
        unloadAll();
        m_answers.reset();
        m_db.reset();
    }

    void firstStartDefaultsAndAdminLogin()
    {
        frmLogin *f = loadLogin();
        QVERIFY(f);
        QVERIFY(f->Check1->isChecked());
        QCOMPARE(f->Text1->text(), QString("admin"));
        QCOMPARE(f->Text2->text(), QString());
        QCOMPARE(f->cmbLst->currentText(), QString("Default Company"));
        QVERIFY(f->Text1->isEnabled());
        QCOMPARE(gTheme, QString("Olive"));
        QCOMPARE(gCompAutokey, m_db->firstCompany());

        // The fixture's first user has an empty password, so this login succeeds; any other text
        // typed for admin is a wrong password.
        login(f, "Default Company", "admin", "");
        QVERIFY2(m_answers->messages.isEmpty(), qPrintable(m_answers->texts().join('|')));
        QVERIFY(frmSplash::isLoaded());
        // The login window is hidden, not unloaded, so f can still be used after a successful
        // login.
        QVERIFY(f->isHidden());
        QCOMPARE(gUserType, QString("Admin"));
        QCOMPARE(gUserAutokey, m_db->firstUser());
        QCOMPARE(m_db->con().scalar("select lastlogin from tblLogin where UserAutokey=?", gUserAutokey).toString(),
                 QDate::currentDate().toString("yyyy-MM-dd"));
    }

    // A file made before the design library had series gets them when the
    // program starts, without a message.
    void startUpGivesAnOlderFileItsSeries()
    {
        // The rows are removed before the login window loads, and no login follows: loading alone
        // has to put them back.
        m_db->con().exec("DELETE FROM tblPrinter");
        QVERIFY(loadLogin());
        QCOMPARE(m_db->con().scalar("SELECT group_concat(series, '|') FROM tblPrinter").toString(),
                 QString("Centre feed|Left edge feed|Right edge feed"));
        QVERIFY(m_answers->messages.isEmpty());
    }

    void wrongPasswordShowsTheMessage()
    {
        frmLogin *f = loadLogin();
        login(f, "Default Company", "admin", "x");
        QCOMPARE(m_answers->texts(), QStringList{f->lbl1->text()});
        // Without this, an empty label and an empty message would pass the comparison above.
        QVERIFY(!f->lbl1->text().isEmpty());
        QVERIFY(!frmSplash::isLoaded());
        QCOMPARE(gUserType, QString());
    }

    // "Change Password": a wrong old password and a confirmation that differs
    // are refused; a change is what the next login asks for, and the old
    // password no longer opens it.
    void passwordChangeGoesIntoTheNextLogin()
    {
        login(loadLogin(), "Default Company", "admin", "");
        QCOMPARE(gUserAutokey, m_db->firstUser());
        frmPChange::showForm();
        frmPChange *p = frmPChange::instance();
        QVERIFY(QTest::qWaitForWindowActive(p));
        // A check that fails in here returns from the lambda only: the test is marked as failed,
        // but the lines after the call still run.
        const auto change = [p](const QString &old, const QString &now, const QString &again) {
            const std::initializer_list<std::pair<QLineEdit *, QString>> boxes{
                {p->Text1, old}, {p->Text2, now}, {p->Text3, again}};
            // The message box of the try before may still be going away.
            QTRY_VERIFY(!QApplication::activeModalWidget());
            p->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(p));
            for (const auto &[box, text] : boxes) {
                box->setFocus();
                QTRY_COMPARE(QApplication::focusWidget(), box);
                box->selectAll();
                // Typing an empty text enters nothing, so the box has to be cleared by a key.
                // Otherwise "secret" from the first try could still stand in the old password box
                // on the second, where the old password is "".
                QVERIFY(realinput::press(Qt::Key_Delete));
                QVERIFY(realinput::type(text));
                QCOMPARE(box->text(), text);
            }
            QVERIFY(realinput::press(Qt::Key_Return)); // Enter in the confirmation box changes
        };
        change("secret", "Neu7", "Neu7");
        QCOMPARE(m_answers->texts(), QStringList{"Wrong Old Password                   "});
        change("", "Neu7", "Neu8");
        QCOMPARE(m_answers->lastText(), p->lbl2->text());
        change("", "Neu7", "Neu7");
        QCOMPARE(m_answers->lastText(), p->lbl1->text());
        QCOMPARE(m_answers->messages.size(), 3);
        frmPChange::unload();
        // Unloads the splash of the first login too; otherwise the check below that no splash is
        // loaded would fail after the refused login.
        unloadAll();

        frmLogin *f = loadLogin();
        login(f, "Default Company", "admin", "");
        QCOMPARE(m_answers->lastText(), f->lbl1->text());
        QVERIFY(!frmSplash::isLoaded());
        login(f, "Default Company", "admin", "Neu7");
        // Three messages came from the three changes and one from the refused login: 3 + 1 = 4.
        // The login with "Neu7" adds none.
        QCOMPARE(m_answers->messages.size(), 4);
        QVERIFY(frmSplash::isLoaded());
        QCOMPARE(gUserType, QString("Admin"));
    }

    // A database that fails under the login is not a wrong password: the
    // connection message says so, with the engine's words in its details.
    void databaseErrorIsNotAWrongPassword()
    {
        frmLogin *f = loadLogin();
        // Renamed only after the window has loaded, so start-up finds its table and the failure
        // falls in the login itself.
        m_db->con().execute("alter table tblLogin rename to tblLoginGone");
        login(f, "Default Company", "admin", "");
        QCOMPARE(m_answers->messages.size(), 1);
        QCOMPARE(m_answers->messages[0].text, connectionErrorText);
        QVERIFY(m_answers->messages[0].detail.contains("tblLogin"));
        QVERIFY(!frmSplash::isLoaded());
        QVERIFY(!m_answers->ended());
    }

    void quotesInNamesMatchExactly()
    {
        const qint64 comp = m_db->addCompany("O'Neil & Co");
        m_db->addUser(comp, "O'BRIEN", "pa'ss", "User");
        frmLogin *f = loadLogin();

        // The stored password is "pa'ss", so "pa'SS" is refused although company and user are
        // right. The quotes in all three values must reach the query as plain text.
        login(f, "O'Neil & Co", "o'brien", "pa'SS"); // passwords compare exactly
        QCOMPARE(m_answers->messages.size(), 1);
        QVERIFY(!frmSplash::isLoaded());

        login(f, "o'neil & co", "o'brien", "pa'ss"); // names do not
        // Still 1: the message is the one from the refused try, and this login added none.
        QCOMPARE(m_answers->messages.size(), 1);
        QVERIFY(frmSplash::isLoaded());
        QCOMPARE(gCompAutokey, comp);
        QCOMPARE(gUserType, QString("User"));
    }

    void unknownCompanyLeavesNoCompanyChosen()
    {
        frmLogin *f = loadLogin();
        QCOMPARE(gCompAutokey, m_db->firstCompany());
        f->cmbLst->setEditText("No Such Company");
        // Changing the text is enough to drop the company; no login is needed. The check before
        // the edit shows that the key was set until then.
        QCOMPARE(gCompAutokey, qint64(0));
        QVERIFY(!f->Text1->isEnabled());
        login(f, "No Such Company", "admin", "");
        QCOMPARE(m_answers->messages.size(), 1);
        QVERIFY(!frmSplash::isLoaded());
    }

    void rememberedLoginKeepsNoPassword()
    {
        frmLogin *f = loadLogin();
        // This password is wrong for admin, so the login is refused, yet the user name and the
        // tick are stored all the same.
        login(f, "Default Company", "admin", "secret-typed");
        QCOMPARE(settings::read("Login", "user"), QString("admin"));
        QCOMPARE(settings::read("Login", "rem"), QString("1"));
        f->Check1->setChecked(false);
        login(f, "Default Company", "admin", "secret-typed");
        QCOMPARE(settings::read("Login", "user"), QString());
        QCOMPARE(settings::read("Login", "rem"), QString("0"));
        const QByteArray stored = allSettingsText();
        // An empty result would let the searches below pass without having looked at anything.
        QVERIFY(!stored.isEmpty());
        QVERIFY(!stored.contains("secret-typed"));
        QVERIFY(!stored.toLower().contains("pass="));
        QVERIFY(!stored.contains("brisk804"));
    }

    void exitAsksFirst()
    {
        frmLogin *f = loadLogin();
        // The answer has to be set before the click, because the handler asks its question while
        // it runs.
        m_answers->answer(dialogs::Answer::No);
        f->Command2_Click();
        QVERIFY(!m_answers->ended());
        QCOMPARE(m_answers->messages.last().buttons, dialogs::Buttons::YesNo);
        m_answers->answer(dialogs::Answer::Yes);
        f->Command2_Click();
        QVERIFY(m_answers->ended());
    }

    // However the focus reaches the empty password box, the first Enter
    // there logs in. The window opens with the focus in the company box,
    // which takes its typed name as chosen when the focus leaves it.
    void firstEnterInThePasswordBoxLogsIn_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("password"); // typed as text with no key code
        QTest::addColumn<int>("key");
        QTest::newRow("click, Return") << "click" << QString() << int(Qt::Key_Return);
        QTest::newRow("click, keypad Enter") << "click" << QString() << int(Qt::Key_Enter);
        QTest::newRow("press and release a few pixels apart, Return") << "jitter" << QString() << int(Qt::Key_Return);
        QTest::newRow("click, a password from an input method, Return") << "click" << "ñé" << int(Qt::Key_Return);
        QTest::newRow("Tab, Tab, Return") << "tabs" << QString() << int(Qt::Key_Return);
    }
    void firstEnterInThePasswordBoxLogsIn()
    {
        QFETCH(QString, way);
        QFETCH(QString, password);
        QFETCH(int, key);
        // Only the input method row brings a password. The other rows keep the fixture's empty
        // one, so Enter in the untouched box must log in.
        if (!password.isEmpty())
            m_db->con().exec("UPDATE tblLogin SET password1 = ? WHERE UserAutokey = ?",
                             FixtureDb::passwordHash(password), m_db->firstUser());
        frmLogin *f = loadLogin();
        QVERIFY(f);
        f->show();
        QVERIFY(inputcheck::waitForActive(f));
        QVERIFY(inputcheck::waitForFocus(f->cmbLst));
        QCOMPARE(f->Text1->text(), QString("admin"));
        if (way == "tabs") {
            // The first Tab leaves the company box for the user name, the second reaches the
            // password.
            QVERIFY(realinput::press(Qt::Key_Tab));
            QVERIFY(realinput::press(Qt::Key_Tab));
        } else {
            const QPoint at = userinput::centreOf(f->Text2);
            userinput::press(f, at);
            // The jitter row releases 3 pixels to the right and 2 up from the press: pressed at
            // (100, 50), released at (103, 48). Both points must count as one click into the box.
            userinput::release(way == "jitter" ? at + QPoint(3, -2) : at);
        }
        QVERIFY(inputcheck::waitForFocus(f->Text2));
        QVERIFY(realinput::typeText(password));
        // Enter on the keypad is sent with the keypad modifier, Return without one.
        QVERIFY(realinput::press(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier));
        QVERIFY2(m_answers->messages.isEmpty(), qPrintable(m_answers->texts().join('|')));
        QVERIFY(frmSplash::isLoaded());
        QCOMPARE(gUserType, QString("Admin"));
    }

    // A company picked from the list leads on to the user name.
    void companyPickedFromTheListLeadsToTheUserName()
    {
        m_db->addCompany("Zeta Co");
        frmLogin *f = loadLogin();
        f->show();
        QVERIFY(inputcheck::waitForActive(f));
        QVERIFY(realinput::chooseByMouse(f->cmbLst, "Zeta Co"));
        QVERIFY(inputcheck::waitForFocus(f->Text1));
        // The choice is stored as soon as it is picked; no login has taken place here.
        QCOMPARE(settings::read("Settings", "loginBank"), QString("Zeta Co"));
    }

    // The splash upgrades an older file, then hands over to the tool-bar
    // window, whose close asks before the program ends.
    void splashHandsOverAndToolbarAsksOnClose()
    {
        m_db.reset();
        // Masking out the one flag builds a database with every part except the sec column, which
        // the upgrade then has to add. The result of the mask is a plain number, hence the cast
        // back to Parts.
        m_db = std::make_unique<FixtureDb>(schema::Parts(schema::AllParts & ~schema::SecColumn));
        m_db->useAsProgram();
        settings::save("settings", "days", "0");
        frmLogin *f = loadLogin();
        login(f, "Default Company", "admin", "");
        // The tool-bar window comes up some time after login() returns, so this waits for it.
        // isLoaded() is asked first so that instance() is reached only for a loaded window.
        QTRY_VERIFY_WITH_TIMEOUT(frmMdi::isLoaded() && frmMdi::instance()->isVisible(), testsupport::Patience().tryMs());
        QVERIFY(!frmSplash::isLoaded());
        QVERIFY(m_answers->texts().contains("Database Updated"));
        QVERIFY(m_db->con().columnExists("tblChequeDet", "sec"));

        m_answers->answer(dialogs::Answer::No);
        frmMdi::instance()->close();
        QVERIFY(frmMdi::instance()->isVisible());
        QVERIFY(!m_answers->ended());
        m_answers->answer(dialogs::Answer::Yes);
        frmMdi::instance()->close();
        QVERIFY(m_answers->ended());
        // Answering Yes also closes the program's database connection; after No the window stays
        // and the program goes on.
        QVERIFY(!gCon.isOpen());
    }

    // A database the reminder cannot read: its message shows and the main
    // windows still come up.
    void reminderFailureDoesNotStopStartUp()
    {
        settings::save("settings", "days", "1");
        settings::save("settings", "nodays", "3");
        frmLogin *f = loadLogin();
        QVERIFY(f);
        // Dropped after the login window has loaded and before the login, so both still work and
        // the reminder is the first to miss the table.
        m_db->con().exec("DROP TABLE tblChequeDet");
        login(f, "Default Company", "admin", "");
        QTRY_VERIFY_WITH_TIMEOUT(frmMdi::isLoaded() && frmMdi::instance()->isVisible(), testsupport::Patience().tryMs());
        QVERIFY(!frmSplash::isLoaded());
        QVERIFY2(m_answers->lastText().startsWith("The post-dated cheques could not be read"),
                 qPrintable(m_answers->lastText()));
        QVERIFY(m_answers->messages.last().detail.contains("tblChequeDet"));
        QVERIFY(!m_answers->ended());
    }
};

VELLUMO_TEST(TstLogin)
#include "TstLogin.moc"
