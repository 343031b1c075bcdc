/*
 * Follows one set of print settings from the dialog through the database and the settings store
 * into the globals and widgets of the cheque screen. Two accounts start with equal settings, one
 * is changed, and the other is chosen at the end to show that it was left alone. The changes
 * arrive in two steps: activating the screen refreshes the fraction base, and choosing the account
 * again loads the rest. The globals outlive a test, so init() and cleanup() reset those that
 * matter here.
 */
#include "DialogAnswerer.h"
#include "EntryFixture.h"
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "entry/frmFoil.h"
#include "entry/frmMain.h"
#include "platform/settings/Settings.h"
#include "printing/frmSettings.h"
#include "shell/frmMdi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// An administrator sets an account's print settings in the dialog, opened
// from the tool-bar window; the cheque screen takes them.
class TstSettingsOnEntry : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_store;
    std::unique_ptr<FixtureDb> m_db;
    std::unique_ptr<DialogAnswerer> m_answers;

    // The settings dialog goes first because it can be a child of the cheque screen, as the test
    // checks. The posted deletions are then carried out before the database is closed.
    static void unloadAll()
    {
        frmSettings::unload();
        frmFoil::unload();
        frmMain::unload();
        frmMdi::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Delivers the activation event straight to the widget, so the result does not depend on a
    // window manager.
    static void activate(QWidget *w)
    {
        QEvent e(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &e);
    }

private Q_SLOTS:
    void init()
    {
        m_store = std::make_unique<QTemporaryDir>();
        settings::setStoreFolder(m_store->path());
        m_db = std::make_unique<FixtureDb>();
        m_db->useAsProgram();
        m_answers = std::make_unique<DialogAnswerer>();
        gLangIndex = -1;
        gShowImg = false;
    }
    void cleanup()
    {
        unloadAll();
        // The test's picker refers to a local variable of the test. Dropping it here also covers a
        // test that returned early from a failed check.
        frmSettings::setFilePicker(nullptr);
        m_answers.reset();
        m_db.reset();
        gUserType.clear();
        gCompAutokey = 0;
        settings::setStoreFolder(QString());
    }

    void savedSettingsReachTheEntryScreen()
    {
        const qint64 first = m_db->addAccount(m_db->firstCompany(), "ABC", "Alpha Bank", "1");
        const qint64 city = m_db->addAccount(m_db->firstCompany(), "CITY", "City Bank", "7");
        for (qint64 acc : {first, city}) {
            entryfixture::addDesign(m_db->con(), acc);
            entryfixture::addSettings(m_db->con(), acc, {{"symbol", "#"}, {"fontName", "Liberation Sans"}});
        }
        QVERIFY(OpenCon());
        QVERIFY(OpenImageCon());
        // The company and user type are set before frmMain::instance(), since creating the screen
        // already loads it.
        gCompAutokey = m_db->firstCompany();
        gUserType = QStringLiteral("Admin");

        // No cheque printer yet: the screen opens the dialog as it loads, with no account.
        frmMain *m = frmMain::instance();
        QVERIFY(frmSettings::isLoaded());
        QCOMPARE(frmSettings::instance()->account(), qint64(0));
        QCOMPARE(frmSettings::instance()->parentWidget(), m);
        frmSettings::instance()->Command2_Click();
        m->show();
        QCOMPARE(m->shownAccAutokey, first);

        // The city account, then the tool-bar window's Settings button.
        m->bankname[3]->trigger();
        QCOMPARE(m->shownAccAutokey, city);
        frmMdi::instance()->buttonClick(2);
        QVERIFY(frmSettings::isLoaded());
        frmSettings *f = frmSettings::instance();
        QCOMPARE(f->account(), city);
        QCOMPARE(f->lblRef->text(), QString::number(city));

        const QByteArray leaf = entryfixture::pictureBytes(40, 20, Qt::blue);
        const QString leafFile = m_store->filePath(QStringLiteral("leaf.png"));
        {
            // The inner block closes the file, so its bytes are on disk before the dialog reads
            // it.
            QFile out(leafFile);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(leaf);
        }
        frmSettings::setFilePicker([&](QWidget *, const QString &, const QString &) { return leafFile; });
        f->FrameCommand4_Click();
        f->Check6->click(); // "Show Image"
        f->cmbPrinter->setEditText(QStringLiteral("Office Laser"));
        f->cmbOrient->setEditText(QStringLiteral("Landscape"));
        f->cmbFont->setEditText(QStringLiteral("DejaVu Serif"));
        f->cmbSize->setCurrentText(QStringLiteral("Bold"));
        f->cmbD->setCurrentText(QStringLiteral("1000"));
        f->cmbDec->setEditText(QStringLiteral("Fils"));
        f->txtSymb->setText(QStringLiteral("AED"));
        // The spaces around both Arabic words are deliberate: gAr1 and gAr2 must come back with
        // them untrimmed.
        f->txtACurr->setEditText(QStringLiteral(" دينار "));
        f->txtADec->setEditText(QStringLiteral(" فلس"));
        f->cmbAlign->setCurrentText(QStringLiteral("Right"));
        f->Command1_Click();
        QVERIFY(!frmSettings::isLoaded());
        QVERIFY2(m_answers->messages.isEmpty(), qPrintable(m_answers->texts().join('|')));

        // The fraction base at the screen's next activation ...
        activate(m);
        QCOMPARE(gFractionBase, QStringLiteral("1000"));
        // ... the rest when the account is chosen again.
        m->bankname[3]->trigger();
        QCOMPARE(m->Text2->font().family(), QStringLiteral("DejaVu Serif"));
        QVERIFY(m->Text2->font().bold() && !m->Text2->font().italic());
        QCOMPARE(gSymbol, QStringLiteral("AED"));
        QCOMPARE(gFractionName, QStringLiteral("Fils"));
        QCOMPARE(gAr1, QStringLiteral(" دينار "));
        QCOMPARE(gAr2, QStringLiteral(" فلس"));
        QVERIFY(gAmtRight);
        QVERIFY(gShowImg);
        QCOMPARE(m->chequePicture().size().isEmpty(), false);
        // Printer and orientation are read from the settings store without an account, unlike the
        // font, symbol and names above.
        QCOMPARE(settings::read(QStringLiteral("Settings"), QStringLiteral("Printer")), QStringLiteral("Office Laser"));
        QCOMPARE(settings::read(QStringLiteral("Settings"), QStringLiteral("Orintation")), QStringLiteral("Landscape"));

        // The other account keeps its own.
        m->bankname[2]->trigger();
        // The globals hold the values of the account last chosen, so gSymbol has to change from
        // "AED" back to "#".
        QCOMPARE(gSymbol, QStringLiteral("#"));
        QCOMPARE(m->Text2->font().family(), QStringLiteral("Liberation Sans"));
    }
};

VELLUMO_TEST(TstSettingsOnEntry)
#include "TstSettingsOnEntry.moc"
