#include "DialogAnswerer.h"
#include "EntryFixture.h"
#include "FixtureDb.h"
#include "InputCheck.h"
#include "LibraryFixture.h"
#include "OldFiles.h"
#include "RealInput.h"
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/designs/DesignLibrary.h"
#include "core/maintenance/UpgradeLink.h"
#include "designs/WidgetPlace.h"
#include "designs/frmAutoFormat.h"
#include "designs/frmPSeries.h"
#include "entry/EntryLinks.h"
#include "entry/frmFoil.h"
#include "entry/frmMain.h"
#include "maintenance/Pickers.h"
#include "maintenance/frmUpgrade.h"
#include "platform/settings/Settings.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using realinput::click;

namespace {

const QString databaseError = QStringLiteral("Database Error \r\nPlease check the database path");

[[nodiscard]] bool activate(QWidget *window)
{
    QApplication::setActiveWindow(window);
    return inputcheck::waitForActive(window);
}

// Types into a box with free text, after a click into it, over what it held.
[[nodiscard]] bool typeInto(QComboBox *box, const QString &text)
{
    INPUT_CHECK(realinput::clickInto(box));
    INPUT_CHECK(realinput::press(Qt::Key_A, Qt::ControlModifier));
    INPUT_CHECK(realinput::press(Qt::Key_Delete));
    return realinput::type(text);
}

QStringList items(QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// The library's rows, to show that a failed Save left them as they were.
QString library(db::Connection &con)
{
    QString out;
    for (const char *table : {"tblPrinter", "tblPBankDet", "tblPBankSettings"}) {
        db::Statement st = con.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table)));
        while (st.next())
            for (int i = 0; i < st.columnCount(); ++i)
                out += st.text(i) + QLatin1Char('|');
        out += QLatin1Char('\n');
    }
    return out;
}

} // namespace

// "Copy to Server" as an administrator meets it: from the upgrade form's
// hidden label, on an older database file, into the design library, and on
// to an account through "Select Cheque Design".
class TstAutoFormatForm : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_store;
    std::unique_ptr<FixtureDb> m_db;
    std::unique_ptr<DialogAnswerer> m_answers;
    QString m_pick;

    // Opens the upgrade form from the entry screen's menu and connects it.
    frmUpgrade *connectUpgrade(const QString &file = oldfiles::path("long.mdb"),
                               const QString &password = oldfiles::longPassword)
    {
        frmMain::instance()->upData->trigger();
        if (!frmUpgrade::isLoaded())
            return nullptr;
        frmUpgrade *f = frmUpgrade::instance();
        INPUT_CHECK(activate(f));
        m_pick = file;
        INPUT_CHECK(click(f->Command1));
        f->txtPass->setText(password);
        INPUT_CHECK(click(f->Command2));
        return f;
    }
    // The hidden label with the access code.
    frmAutoFormat *openCopyForm(frmUpgrade *upgrade)
    {
        m_answers->input(QStringLiteral("plovreti"));
        INPUT_CHECK(click(upgrade->Label3));
        if (!frmAutoFormat::isLoaded())
            return nullptr;
        frmAutoFormat *form = frmAutoFormat::instance();
        INPUT_CHECK(activate(form));
        return form;
    }
    // Fills the three boxes: older design, series, library name.
    [[nodiscard]] bool fill(frmAutoFormat *form, const QString &oldName, const QString &series, const QString &newName)
    {
        INPUT_CHECK(typeInto(form->cmbBank, oldName));
        INPUT_CHECK(realinput::press(Qt::Key_Tab));
        INPUT_CHECK(realinput::chooseByKeys(form->lstP, series));
        INPUT_CHECK(realinput::press(Qt::Key_Tab));
        INPUT_CHECK(inputcheck::waitForFocus(form->cmbPBank));
        return typeInto(form->cmbPBank, newName);
    }

private Q_SLOTS:
    void initTestCase()
    {
        maintenance::pick::setFilePicker([this](QWidget *, const QString &) { return m_pick; });
    }
    void init()
    {
        m_store = std::make_unique<QTemporaryDir>();
        settings::setStoreFolder(m_store->path());
        m_db = std::make_unique<FixtureDb>();
        m_db->useAsProgram();
        m_answers = std::make_unique<DialogAnswerer>();
        QVERIFY(OpenCon());
        QVERIFY(OpenImageCon());
        gCompAutokey = m_db->firstCompany();
        gUserAutokey = m_db->firstUser();
        gUserType = QStringLiteral("Admin");
        gLangIndex = -1;
    }
    void cleanup()
    {
        frmAutoFormat::unload();
        frmPSeries::unload();
        frmUpgrade::unload();
        frmFoil::unload();
        frmMain::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        maintenance::upgradeLink().showAutoFormat = nullptr;
        m_answers.reset();
        m_db.reset();
        gUserType.clear();
        gCompAutokey = 0;
    }

    // An older design goes into the library under a series and a new name,
    // is applied to an account through "Select Cheque Design", and the
    // account's screen takes its layout.
    void copyThenApply()
    {
        db::Connection &con = m_db->con();
        const qint64 acc = m_db->addAccount(m_db->firstCompany(), "HSBC", "HSBC Bank", "12345");
        frmMain *screen = frmMain::instance();
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        frmUpgrade *upgrade = connectUpgrade();
        QVERIFY(upgrade);
        QVERIFY(upgrade->cmbBank->count() == 2);
        upgrade->cmbBank->setCurrentIndex(0);

        frmAutoFormat *form = openCopyForm(upgrade);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QString("Copy to Server"));
        QVERIFY(!form->parentWidget());
        QCOMPARE(form->windowModality(), Qt::NonModal);
        QVERIFY(m_answers->messages.isEmpty());
        // Its load reconnected the upgrade form, whose list starts again.
        QCOMPARE(upgrade->cmbBank->currentText(), QString());
        QCOMPARE(items(form->cmbBank), QStringList({"HSBC", "ADCB"}));
        QCOMPARE(items(form->lstP), designs::seriesNames(con));
        QCOMPARE(form->cmbPBank->count(), 0);
        for (QComboBox *box : {form->cmbBank, form->lstP, form->cmbPBank})
            QCOMPARE(box->currentText(), QString());

        // Save with a box empty does nothing.
        QVERIFY(typeInto(form->cmbBank, "hsbc"));
        QVERIFY(click(form->Command1));
        QVERIFY(m_answers->messages.isEmpty());

        QVERIFY(fill(form, "hsbc", "Left edge feed", "My Hsbc"));
        QVERIFY(click(form->Command1));
        QCOMPARE(m_answers->texts(), QStringList{"Design Copied Successfully "});
        QCOMPARE(form->cmbPBank->count(), 0); // the lists stay as loaded
        const qint64 key = con.scalar("SELECT PDAutokey FROM tblPBankDet WHERE bankname = 'MY HSBC'").toLongLong();
        QVERIFY(key > 0);
        QCOMPARE(con.scalar("SELECT PSAutokey FROM tblPBankDet").toLongLong(), *designs::seriesKey(con, "Left edge feed"));
        QCOMPARE(con.scalar("SELECT fontName FROM tblPBankSettings WHERE PDAutokey = ?", key).toString(), QString("Arial"));

        // The same name again, in other letters: the design is overwritten.
        QVERIFY(typeInto(form->cmbPBank, "my HSBC"));
        QVERIFY(click(form->Command1));
        QCOMPARE(m_answers->lastText(), QString("Design Updated Successfully "));
        QCOMPARE(con.scalar("SELECT count(*) FROM tblPBankDet").toInt(), 1);
        QCOMPARE(con.scalar("SELECT PDAutokey FROM tblPBankDet").toLongLong(), key);

        // Esc leaves the form open; "&Close" closes it. The message box that
        // has just closed may leave no window active: the clerk's Esc goes to
        // the form once it is.
        QVERIFY(inputcheck::waitForActive(form));
        QVERIFY(realinput::press(Qt::Key_Escape));
        QVERIFY(frmAutoFormat::isLoaded() && form->isVisible());
        QVERIFY(click(form->Command2));
        QVERIFY(!frmAutoFormat::isLoaded());

        // "Select Cheque Design" applies it to the account.
        screen->chkAutoformat->trigger();
        QVERIFY(frmPSeries::isLoaded());
        frmPSeries *apply = frmPSeries::instance();
        QVERIFY(activate(apply));
        apply->lstP->setFocus();
        QVERIFY(realinput::chooseByKeys(apply->lstP, "Left edge feed"));
        QVERIFY(realinput::press(Qt::Key_Tab));
        QVERIFY(realinput::chooseByKeys(apply->cmbBank, "HSBC-12345"));
        QVERIFY(realinput::press(Qt::Key_Tab));
        QVERIFY(realinput::chooseByKeys(apply->cmbChk, "MY HSBC"));
        QVERIFY(click(apply->Command1));
        QCOMPARE(m_answers->lastText(), QString("Updated Successfully"));
        QVERIFY(click(apply->Command2));

        const int index = entryfixture::banknameIndex(screen, "HSBC-12345");
        QVERIFY(index >= 0);
        screen->bankname[size_t(index)]->trigger();
        QCOMPARE(screen->MBankauto, acc);
        // The older file's HSBC: the amount at left 1200, top 1210, width 1180.
        const QRect amount = designs::pixelsFromTwips(QRect(1200, 1210, 1180, 1190));
        QCOMPARE(screen->Text1->pos(), amount.topLeft());
        QCOMPARE(screen->Text1->width(), amount.width());
    }

    // A Save that cannot copy says why, shows no success and leaves the
    // library as it was.
    void saveThatCannotCopy_data()
    {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such older design") << "CITI" << "" << "Cannot Copy the design \r\nThe selected Bank Design not Exist.";
        QTest::newRow("upgrade form closed") << "HSBC" << "closed" << databaseError;
        QTest::newRow("older file gone") << "HSBC" << "gone" << databaseError;
        QTest::newRow("write refused") << "HSBC" << "refused"
                                     << "The design was not copied: the design library could not be written. It is as it was.";
    }
    void saveThatCannotCopy()
    {
        QFETCH(QString, oldName);
        QFETCH(QString, why);
        QFETCH(QString, message);
        db::Connection &con = m_db->con();
        libraryfixture::addDesign(con, "Centre feed", "MY HSBC");
        if (why == "refused")
            con.execute("CREATE TRIGGER refuse BEFORE UPDATE ON tblPBankSettings "
                        "BEGIN SELECT RAISE(ABORT, 'settings refused'); END");
        QTemporaryDir dir;
        const QString copy = dir.filePath("old.mdb");
        QVERIFY(QFile::copy(oldfiles::path("long.mdb"), copy));
        frmUpgrade *upgrade = connectUpgrade(copy);
        QVERIFY(upgrade);
        frmAutoFormat *form = openCopyForm(upgrade);
        QVERIFY(form);
        QCOMPARE(form->cmbPBank->count(), 1);
        QVERIFY(fill(form, oldName, "Centre feed", "My Hsbc"));
        const QString before = library(con);
        if (why == "closed") {
            QVERIFY(click(upgrade->Command3));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!frmUpgrade::isLoaded());
            QVERIFY(activate(form));
        } else if (why == "gone") {
            QVERIFY(QFile::remove(copy));
        }

        m_answers->messages.clear();
        QVERIFY(click(form->Command1));
        const QStringList said = m_answers->texts();
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.first(), message);
        if (why == "refused") // the database's own words in the details
            QVERIFY(m_answers->messages.first().detail.contains("settings refused"));
        QCOMPARE(library(con), before);
        QVERIFY(frmAutoFormat::isLoaded());
    }

    // An older database that cannot be opened when the form loads: the
    // upgrade form says so once, the form opens with no older designs, and a
    // Save says so again and writes nothing.
    void olderDatabaseRefusedAtLoad()
    {
        frmUpgrade *upgrade = connectUpgrade();
        QVERIFY(upgrade);
        upgrade->txtPass->setText("wrong"); // the form reconnects from the upgrade form's boxes
        m_answers->messages.clear();
        frmAutoFormat *form = openCopyForm(upgrade);
        QVERIFY(form);
        QCOMPARE(m_answers->texts(), QStringList{databaseError});
        QCOMPARE(form->cmbBank->count(), 0);
        const QString before = library(m_db->con());
        QVERIFY(fill(form, "HSBC", "Centre feed", "New"));
        QVERIFY(click(form->Command1));
        QCOMPARE(m_answers->texts(), QStringList({databaseError, databaseError}));
        QCOMPARE(library(m_db->con()), before);
    }

    // Only an administrator gets the form, whoever asks for it.
    void adminGate_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Admin") << "Admin" << true;
        QTest::newRow("User") << "User" << false;
        QTest::newRow("admin in small letters") << "admin" << false;
    }
    void adminGate()
    {
        QFETCH(QString, userType);
        QFETCH(bool, opens);
        frmUpgrade *upgrade = connectUpgrade();
        QVERIFY(upgrade);
        m_answers->messages.clear();
        gUserType = userType;
        QCOMPARE(frmAutoFormat::showForm() != nullptr, opens);
        QCOMPARE(frmAutoFormat::isLoaded(), opens);
        QCOMPARE(m_answers->texts(), opens ? QStringList() : QStringList{"Access denied  "});
    }
};

VELLUMO_TEST(TstAutoFormatForm)
#include "TstAutoFormatForm.moc"
