#include "DialogAnswerer.h"
#include "EntryFixture.h"
#include "FixtureDb.h"
#include "InputCheck.h"
#include "Patience.h"
#include "RealInput.h"
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/maintenance/Backup.h"
#include "entry/MenuPopup.h"
#include "entry/frmFoil.h"
#include "entry/frmMain.h"
#include "maintenance/Pickers.h"
#include "maintenance/frmBackup.h"
#include "masters/frmPartyLst.h"
#include "platform/settings/Settings.h"
#include "register/frmRep.h"
#include "shell/MainWindows.h"
#include "shell/frmMdi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using realinput::click;

// A restore while the entry screen shows an account added after the backup:
// every window shows the restored data afterwards, nothing is stored for the
// account the restore took away, and the account that the restored data
// later gives the same key starts empty.
class TstRestoreScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_store;
    std::unique_ptr<QTemporaryDir> m_backup;
    std::unique_ptr<FixtureDb> m_db;
    std::unique_ptr<DialogAnswerer> m_answers;
    entry::MenuPopupHandler m_oldPopup;
    bool m_restoreFromMenu = false;
    bool m_dialogDriven = false;

    qint64 accountCount(qint64 acc)
    {
        qint64 n = 0;
        for (const char *table : {"tblChequeDet", "tblChequeSums", "tblChequeAccountSums", "tblChequeYearSums"})
            n += gCon.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE AccAutokey = ?").arg(QLatin1String(table)),
                             acc)
                     .toLongLong();
        return n;
    }

    // The restore dialog, modal, as the user works it: Browse, Restore,
    // "Yes" typed, Close.
    void driveRestoreDialog()
    {
        frmBackup *b = frmBackup::instance();
        m_answers->input(QStringLiteral("Yes"));
        m_dialogDriven = click(b->Command2) && b->Text1->text().endsWith("Vellumo.mdb") && click(b->Command3)
            && click(b->Command1);
        if (!m_dialogDriven && frmBackup::isLoaded())
            frmBackup::instance()->close();
    }

private Q_SLOTS:
    void init()
    {
        m_store = std::make_unique<QTemporaryDir>();
        settings::setStoreFolder(m_store->path());
        m_backup = std::make_unique<QTemporaryDir>();
        m_db = std::make_unique<FixtureDb>();
        m_db->useAsProgram();
        m_answers = std::make_unique<DialogAnswerer>();
        gLangIndex = -1;
        settings::save("Settings", "Printer", "PDF"); // the settings dialog has been through once
        entry::linkShell();
        maintenance::pick::setFilePicker([this](QWidget *, const QString &) { return m_backup->filePath("Vellumo.mdb"); });
        m_restoreFromMenu = false;
        m_oldPopup = entry::setMenuPopupHandler([this](QMenu *menu) {
            frmMain *f = frmMain::instance();
            if (menu != f->bank || !std::exchange(m_restoreFromMenu, false))
                return;
            QTimer::singleShot(0, this, [this] { driveRestoreDialog(); });
            f->backup->trigger();
        });
    }
    void cleanup()
    {
        frmRep::unload();
        frmPartyLst::unload();
        frmFoil::unload();
        frmMain::unload();
        frmMdi::unload();
        frmBackup::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        entry::setMenuPopupHandler(m_oldPopup);
        maintenance::pick::setFilePicker({});
        m_answers.reset();
        m_db.reset();
        gUserType.clear();
        gCompAutokey = 0;
    }

    void restoreShowsRestoredDataAndStoresNothingForAGoneAccount()
    {
        const testsupport::Patience patience;
        // Account A with a cheque, backed up.
        const qint64 a = m_db->addAccount(m_db->firstCompany(), "AAA", "Alpha Bank", "1");
        entryfixture::addDesign(m_db->con(), a);
        entryfixture::addSettings(m_db->con(), a);
        ChequeRow cheque;
        cheque.acc = a;
        cheque.amt = 40;
        m_db->addCheque(cheque);
        m_db->closeCon();
        maintenance::backupPair(maintenance::livePair(m_db->dbPath()), databasePassword(), m_backup->path());

        // Then account B with its design and a payee, chosen on the screen.
        QVERIFY(OpenCon());
        QVERIFY(OpenImageCon());
        const qint64 b = gCon.scalar("SELECT max(AccAutokey) FROM tblAccount").toLongLong() + 1;
        gCon.exec("INSERT INTO tblAccount (compAutokey, bankCode, Bank, AccNo, AccBank, active) "
                  "VALUES (?, 'BBB', 'Beta Bank', '2', 'BBB-2', '1')",
                  m_db->firstCompany());
        QCOMPARE(gCon.lastInsertId(), b);
        entryfixture::addDesign(gCon, b, {{"cno", "500"}});
        entryfixture::addSettings(gCon, b);
        gCon.exec("INSERT INTO tblPartyName (compAutokey, partyname, active) VALUES (?, 'ZZ After Backup', '1')",
                  m_db->firstCompany());
        gCompAutokey = m_db->firstCompany();
        gUserAutokey = m_db->firstUser();
        gUserType = QStringLiteral("Admin");
        shell::showMainWindows();
        frmMain *stale = frmMain::instance();
        stale->bankname[entryfixture::banknameIndex(stale, "BBB-2")]->trigger();
        QCOMPARE(stale->Label6->text(), QString("BBB-2"));
        QVERIFY(stale->Combo1->findText("ZZ After Backup") >= 0);
        // Windows that list data are open: the payee list and the register.
        QVERIFY(click(stale->Command3));
        QTRY_VERIFY_WITH_TIMEOUT(frmPartyLst::isLoaded() && frmPartyLst::instance()->isVisible(), patience.tryMs());
        stale->rpt->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(frmRep::isLoaded() && frmRep::instance()->isVisible(), patience.tryMs());

        // The restore, from the screen's Menu button.
        m_restoreFromMenu = true;
        QVERIFY(click(stale->Cmmand5));
        QVERIFY(m_dialogDriven);
        QCOMPARE(m_answers->inputs.size(), 1); // the "Type 'Yes'" box
        QTRY_VERIFY_WITH_TIMEOUT(frmMain::isLoaded() && frmMain::instance()->isVisible()
                                     && frmMain::instance()->Label6->text().isEmpty(),
                                 patience.tryMs());
        QVERIFY(gCon.isOpen() && gImgCon.isOpen());
        QCOMPARE(gCon.scalar("SELECT count(*) FROM tblAccount WHERE AccAutokey = ?", b).toLongLong(), 0);

        // As after a login on the restored data: no account, number or
        // total, the payees of the restored data; the other windows closed.
        frmMain *f = frmMain::instance();
        QCOMPARE(f->Label6->text(), QString());
        QCOMPARE(f->MBankauto, 0);
        QCOMPARE(f->shownAccAutokey, 0);
        QCOMPARE(f->txtCno->text(), QString());
        QVERIFY(!frmFoil::isLoaded() || !frmFoil::instance()->lblTot->text().contains("Total"));
        QCOMPARE(f->Combo1->findText("ZZ After Backup"), -1);
        QVERIFY(!frmPartyLst::isLoaded() || !frmPartyLst::instance()->isVisible());
        QVERIFY(!frmRep::isLoaded() || !frmRep::instance()->isVisible());

        // A Save typed now is refused: there is no account to store it for.
        m_answers->messages.clear();
        QVERIFY(realinput::clickInto(f->Combo1));
        QVERIFY(realinput::type("ZZ After Backup"));
        QVERIFY(realinput::clickInto(f->Text1));
        QVERIFY(realinput::type("100"));
        QVERIFY(click(f->Command5));
        QCOMPARE(m_answers->texts(), QStringList{f->lbl2->text()});
        QCOMPARE(accountCount(b), 0);
        QCOMPARE(gCon.scalar("SELECT count(*) FROM tblChequeDet").toLongLong(), 1);

        // The next account added gets B's key and starts empty.
        gCon.exec("INSERT INTO tblAccount (compAutokey, bankCode, Bank, AccNo, AccBank, active) "
                  "VALUES (?, 'CCC', 'Credit Bank', '3', 'CCC-3', '1')",
                  m_db->firstCompany());
        const qint64 c = gCon.lastInsertId();
        QCOMPARE(c, b);
        entryfixture::addDesign(gCon, c);
        entryfixture::addSettings(gCon, c);
        f->admenu();
        f->bankname[entryfixture::banknameIndex(f, "CCC-3")]->trigger();
        QCOMPARE(f->MBankauto, c);
        QCOMPARE(accountCount(c), 0);
        f->Text1->clear();
        QVERIFY(realinput::clickInto(f->Text1));
        QVERIFY(realinput::type("0"));
        QVERIFY2(frmFoil::instance()->lblTot->text().endsWith(" 0.00"), qPrintable(frmFoil::instance()->lblTot->text()));
    }
};

VELLUMO_TEST(TstRestoreScreens)
#include "TstRestoreScreens.moc"
