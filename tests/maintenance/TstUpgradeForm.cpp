#include "DialogAnswerer.h"
#include "EntryFixture.h"
#include "FixtureDb.h"
#include "InputCheck.h"
#include "OldFiles.h"
#include "RealInput.h"
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/designs/DesignStore.h"
#include "core/maintenance/UpgradeCopy.h"
#include "core/maintenance/UpgradeLink.h"
#include "core/register/RegisterQueries.h"
#include "maintenance/Pickers.h"
#include "maintenance/frmUpgrade.h"
#include "masters/EntryHooks.h"
#include "platform/settings/Settings.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using realinput::chooseByKeys;
using realinput::click;

// The upgrade form driven as a user does, on a generated older database
// read through the helper program.
class TstUpgradeForm : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_store;
    std::unique_ptr<FixtureDb> m_db;
    std::unique_ptr<DialogAnswerer> m_answers;
    QString m_pick;
    qint64 m_acc = 0;
    int m_autoFormatShown = 0;

    frmUpgrade *openForm()
    {
        frmUpgrade::showForm();
        if (!frmUpgrade::isLoaded())
            return nullptr;
        frmUpgrade *f = frmUpgrade::instance();
        QApplication::setActiveWindow(f);
        INPUT_CHECK(inputcheck::waitForActive(f));
        return f;
    }
    // Picks the file with ">>", types the password and connects.
    [[nodiscard]] bool connectTo(frmUpgrade *f, const QString &file, const QString &password)
    {
        m_pick = file;
        INPUT_CHECK(click(f->Command1));
        INPUT_CHECK(f->txtPath->text() == file);
        INPUT_CHECK(realinput::clickInto(f->txtPass));
        INPUT_CHECK(realinput::press(Qt::Key_End));
        for (int i = f->txtPass->text().size(); i > 0; --i)
            INPUT_CHECK(realinput::press(Qt::Key_Backspace));
        INPUT_CHECK(realinput::type(password));
        return click(f->Command2);
    }

private Q_SLOTS:
    void initTestCase()
    {
        maintenance::pick::setFilePicker([this](QWidget *, const QString &filter) {
            return filter == QLatin1String("(*.mdb)") ? m_pick : QString();
        });
    }
    void init()
    {
        m_store = std::make_unique<QTemporaryDir>();
        settings::setStoreFolder(m_store->path());
        m_db = std::make_unique<FixtureDb>();
        m_db->useAsProgram();
        m_answers = std::make_unique<DialogAnswerer>();
        QVERIFY(OpenCon());
        gCompAutokey = m_db->firstCompany();
        gUserAutokey = m_db->firstUser();
        gUserType = "Admin";
        m_acc = m_db->addAccount(gCompAutokey, "HSBC", "HSBC Bank", "123");
        m_db->addAccount(gCompAutokey, "OLD", "Old", "9", "0");
        m_autoFormatShown = 0;
        maintenance::upgradeLink().showAutoFormat = [this] { ++m_autoFormatShown; };
    }
    void cleanup()
    {
        frmUpgrade::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        maintenance::upgradeLink().showAutoFormat = nullptr;
        masters::entry::admenu = nullptr;
        m_answers.reset();
        m_db.reset();
        gUserType.clear();
    }

    // The "Done when" of the upgrade: connect with the password, copy the
    // cheques, the design and the payees.
    void connectAndCopyEverything()
    {
        frmUpgrade *f = openForm();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QString("Upgrade."));
        QCOMPARE(f->txtPass->echoMode(), QLineEdit::Password);
        QCOMPARE(f->txtPass->text(), databasePassword());
        QVERIFY(!f->cmbBank->isEnabled());
        QCOMPARE(f->cmbBank1->count(), 2); // inactive accounts too
        QCOMPARE(f->FG->rowCount(), 0);

        QVERIFY(connectTo(f, oldfiles::path("long.mdb"), oldfiles::longPassword));
        QCOMPARE(m_answers->messages.size(), 0);
        QVERIFY(f->cmbBank->isEnabled());
        QCOMPARE(f->cmbBank->count(), 2);

        QVERIFY(chooseByKeys(f->cmbBank, "HSBC"));
        QCOMPARE(f->FG->rowCount(), 4);
        QCOMPARE(f->FG->item(0, 2)->text(), QString("Alpha Traders"));
        QCOMPARE(f->FG->item(0, 6)->text(), QString("000123"));
        QCOMPARE(f->FG->item(0, 7)->text(), QString("1234.50"));
        QCOMPARE(f->FG->item(1, 6)->text(), QString());

        // Copy Data before an account is chosen.
        QVERIFY(click(f->Command4));
        QCOMPARE(m_answers->lastText(), QString("Please select valid bank"));

        QVERIFY(chooseByKeys(f->cmbBank1, "HSBC-123"));
        QCOMPARE(f->accAutokey(), m_acc);
        QCOMPARE(f->FG1->rowCount(), 0);
        m_answers->answer(dialogs::Answer::Yes);
        QVERIFY(click(f->Command4));
        QCOMPARE(m_answers->lastText(), QString("Do you want to copy "));
        QCOMPARE(gCon.scalar("SELECT count(*) FROM tblChequeDet WHERE AccAutokey = ? AND bank = 'HSBC-123'", m_acc).toLongLong(), 4);
        QCOMPARE(gCon.scalar("SELECT amt FROM tblChequeDet WHERE party = 'O''Brien'").toDouble(), 100.0);
        QVERIFY(chooseByKeys(f->cmbBank1, "OLD-9"));
        QVERIFY(chooseByKeys(f->cmbBank1, "HSBC-123"));
        QCOMPARE(f->FG1->rowCount(), 4);

        int menuRebuilds = 0;
        masters::entry::admenu = [&] { ++menuRebuilds; };
        m_answers->answer(dialogs::Answer::Yes);
        QVERIFY(click(f->Command5));
        QCOMPARE(m_answers->lastText(), QString("Design Copied Successfully "));
        QVERIFY(designs::hasDesign(gCon, m_acc));
        QCOMPARE(menuRebuilds, 1); // the account is under "Select Bank" at once
        m_answers->answer(dialogs::Answer::Yes);
        QVERIFY(click(f->Command5));
        QCOMPARE(m_answers->lastText(), QString("Design Updated Successfully "));

        const int before = m_answers->messages.size();
        m_answers->answer(dialogs::Answer::Yes);
        QVERIFY(click(f->Command6));
        QCOMPARE(m_answers->messages.size(), before + 1); // the question only
        QCOMPARE(gCon.scalar("SELECT count(*) FROM tblPartyName WHERE compAutokey = ? AND active = '1'", gCompAutokey).toLongLong(), 3);

        QVERIFY(click(f->Command3));
        QVERIFY(!frmUpgrade::isLoaded());
    }

    void connectFailures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("listEnabled");
        QTest::addColumn<QString>("message");
        const QString dbError("Database Error \r\nPlease check the database path");
        QTest::newRow("wrong password") << "long.mdb" << "wrong" << false << dbError;
        QTest::newRow("no details table") << "nodetails.mdb" << "x" << true << dbError;
        // Its header reads, its catalog does not.
        QTest::newRow("damaged file") << "damaged" << "" << true
                                      << "The older database is damaged and cannot be copied.";
        // libmdb prints on standard output and standard error while it lists
        // the tables: its words are not taken for the tables.
        QTest::newRow("libmdb prints") << "printing.mdb" << "" << true
                                       << "The older database is damaged and cannot be copied.";
    }
    void connectFailures()
    {
        QFETCH(QString, file);
        QFETCH(QString, password);
        QFETCH(bool, listEnabled);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QString path = oldfiles::path(file);
        if (file == "damaged") {
            path = dir.filePath("damaged.mdb");
            QFile::copy(oldfiles::path("short.mdb"), path);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(2 * 4096);
            f.write(QByteArray(4096, char(0xEE)));
        }
        frmUpgrade *f = openForm();
        QVERIFY(connectTo(f, path, password));
        QCOMPARE(m_answers->lastText(), message);
        QCOMPARE(f->cmbBank->isEnabled(), listEnabled);
        QCOMPARE(f->cmbBank->count(), 0);
        // The program goes on: a good file connects afterwards.
        QVERIFY(connectTo(f, oldfiles::path("short.mdb"), ""));
        QCOMPARE(f->cmbBank->count(), 2);
    }

    // A det cut short shows no cheques and copies none, and says why in the
    // program's words; the reader's own words are in the details only.
    void chequesReadShort()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("cut.mdb");
        QVERIFY(QFile::copy(oldfiles::path("detlast.mdb"), path));
        QVERIFY(QFile::resize(path, 303104 - 4096)); // det's last page is gone
        frmUpgrade *f = openForm();
        QVERIFY(connectTo(f, path, ""));
        QCOMPARE(m_answers->messages.size(), 0);
        QVERIFY(chooseByKeys(f->cmbBank, "HSBC"));
        QCOMPARE(f->FG->rowCount(), 0);
        const QString damaged("The older database is damaged and cannot be copied.");
        QCOMPARE(m_answers->lastText(), damaged);
        QVERIFY2(m_answers->messages.last().detail.contains("past the end of the file"),
                 qPrintable(m_answers->messages.last().detail));

        QVERIFY(chooseByKeys(f->cmbBank1, "HSBC-123"));
        m_answers->answer(dialogs::Answer::Yes);
        QVERIFY(click(f->Command4));
        QCOMPARE(m_answers->lastText(), damaged);
        QCOMPARE(gCon.scalar("SELECT count(*) FROM tblChequeDet").toLongLong(), 0);
    }

    // A failed connect leaves nothing of the file connected before: not its
    // cheques, not the reason they could not be read, not its tables. Every
    // copy says that no older database is connected, and copies nothing.
    void failedConnectForgetsTheEarlierFile_data()
    {
        QTest::addColumn<bool>("damagedFirst");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        const QString dbError("Database Error \r\nPlease check the database path");
        QTest::newRow("damaged file, then a wrong password") << true << "long.mdb" << "wrong" << dbError;
        QTest::newRow("whole file, then a wrong password") << false << "long.mdb" << "wrong" << dbError;
        QTest::newRow("whole file, then no file") << false << "nothing-here.mdb" << "" << dbError;
        // The file opens; listing its designs fails.
        QTest::newRow("whole file, then one without details") << false << "nodetails.mdb" << "x" << dbError;
        QTest::newRow("whole file, then a damaged details definition")
            << false << "baddetails" << "" << "The older database is damaged and cannot be copied.";
    }
    void failedConnectForgetsTheEarlierFile()
    {
        QFETCH(bool, damagedFirst);
        QFETCH(QString, second);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QString secondPath = oldfiles::path(second);
        if (second == "baddetails") {
            // The type of details' second column is no type at all.
            secondPath = dir.filePath("baddetails.mdb");
            QVERIFY(QFile::copy(oldfiles::path("short.mdb"), secondPath));
            QFile bad(secondPath);
            QVERIFY(bad.open(QIODevice::ReadWrite));
            QVERIFY(bad.seek(4 * 4096 + 63 + 25));
            QVERIFY(bad.write(QByteArray(1, char(0))) == 1);
        }
        QString first = oldfiles::path("long.mdb");
        QString firstPassword = oldfiles::longPassword;
        if (damagedFirst) {
            first = dir.filePath("cut.mdb");
            firstPassword.clear();
            QVERIFY(QFile::copy(oldfiles::path("detlast.mdb"), first));
            QVERIFY(QFile::resize(first, 303104 - 4096)); // det's last page is gone
        }
        frmUpgrade *f = openForm();
        QVERIFY(f);
        QVERIFY(connectTo(f, first, firstPassword));
        QCOMPARE(m_answers->messages.size(), 0);
        QVERIFY(chooseByKeys(f->cmbBank, "HSBC"));
        QCOMPARE(f->FG->rowCount(), damagedFirst ? 0 : 4);
        QVERIFY(chooseByKeys(f->cmbBank1, "HSBC-123"));
        const qsizetype before = m_answers->messages.size();
        const QString payees("SELECT count(*) FROM tblPartyName");
        const qint64 payeesBefore = gCon.scalar(payees).toLongLong();

        QVERIFY(connectTo(f, secondPath, password));
        QCOMPARE(m_answers->messages.size(), before + 1);
        QCOMPARE(m_answers->lastText(), message);
        QVERIFY(!m_answers->messages.last().detail.contains("past the end"));
        QCOMPARE(f->FG->rowCount(), 0);
        // The design library's copy form is handed no connection either.
        QVERIFY(maintenance::upgradeLink().cco && !maintenance::upgradeLink().cco());

        // A failed listing has emptied the old-bank list: Copy Data and
        // Copy Design then ask for a bank first.
        const QString noConnection("Nothing was copied: no older database is connected.");
        for (QPushButton *copy : {f->Command4, f->Command5, f->Command6}) {
            m_answers->answer(dialogs::Answer::Yes);
            QVERIFY(click(copy));
            const bool asksForBank = f->cmbBank->currentText().isEmpty() && copy != f->Command6;
            QCOMPARE(m_answers->lastText(), asksForBank ? QString("Please select valid bank") : noConnection);
            QVERIFY(m_answers->messages.last().detail.isEmpty());
        }
        QCOMPARE(gCon.scalar("SELECT count(*) FROM tblChequeDet").toLongLong(), 0);
        QCOMPARE(gCon.scalar(payees).toLongLong(), payeesBefore);
        QVERIFY(!designs::hasDesign(gCon, m_acc));
    }

    // A file as clerks leave it, with deleted and moved cheques: the grid
    // shows and Copy Data copies exactly its live cheques of the old bank,
    // as the generator counts them and sums their amounts.
    void livedFileCopiesLiveCheques()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("lived.mdb");
        const auto [count, cents] = oldfiles::writeLived(path, 600, testsupport::Patience());
        QVERIFY(count > 400);
        frmUpgrade *f = openForm();
        QVERIFY(f);
        QVERIFY(connectTo(f, path, ""));
        QCOMPARE(m_answers->messages.size(), 0);
        QVERIFY(chooseByKeys(f->cmbBank, "HSBC"));
        QCOMPARE(qint64(f->FG->rowCount()), count);
        QVERIFY(chooseByKeys(f->cmbBank1, "HSBC-123"));
        m_answers->answer(dialogs::Answer::Yes);
        QVERIFY(click(f->Command4));
        QCOMPARE(m_answers->lastText(), QString("Do you want to copy "));
        QCOMPARE(gCon.scalar("SELECT count(*) FROM tblChequeDet WHERE AccAutokey = ?", m_acc).toLongLong(), count);
        QCOMPARE(gCon.scalar("SELECT sum(CAST(round(amt * 100) AS INTEGER)) FROM tblChequeDet WHERE AccAutokey = ?", m_acc)
                     .toLongLong(),
                 cents);
        QCOMPARE(gCon.scalar("SELECT count(*) FROM tblChequeDet WHERE party IN ('Deleted Payee', 'Moved Then Deleted')")
                     .toLongLong(),
                 0);
        QCOMPARE(gCon.scalar("SELECT count(*) FROM tblChequeDet WHERE party = 'Moved Payee'").toLongLong(), 1);
    }

    // The grid lists each older cheque as Copy Data will store it for the
    // account chosen (at its decimals, also when the account is chosen after
    // the old bank), Copy Data stores exactly that, and the account's grid
    // lists it so. A value the account cannot store as the file holds it is
    // refused as damaged, naming row and column, by the grid and by Copy
    // Data, and nothing is copied (bounds.mdb: key, amount and number are
    // currency).
    void gridListsWhatIsStored_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("fractionBase");
        QTest::addColumn<QStringList>("stored"); // entry date, cheque date, number, amount
        QTest::addColumn<QString>("refusal");
        QTest::newRow("largest, three decimals")
            << "Largest" << "1000" << QStringList{"0100-01-01", "9999-12-31", "100001", "999999999999.995"} << "";
        QTest::newRow("largest, two decimals")
            << "Largest" << "100" << QStringList()
            << "Row 1 of table det holds 999999999999.9950 in column amount (the amount), which rounded to 2 "
               "decimals is beyond the largest amount, 999,999,999,999.99.";
        QTest::newRow("rounded, two decimals")
            << "Rounded" << "100" << QStringList{"2008-01-05", "2008-01-10", "4294967295", "999999999999.99"} << "";
        QTest::newRow("rounded, three decimals")
            << "Rounded" << "1000" << QStringList{"2008-01-05", "2008-01-10", "4294967295", "999999999999.995"} << "";
        QTest::newRow("key past 32 bits")
            << "Past 32 bits" << "1000" << QStringList()
            << "Row 3 of table det holds 4294967296.0000 in column ID (the key), which is not a whole number within "
               "32 bits.";
    }
    void gridListsWhatIsStored()
    {
        QFETCH(QString, design);
        QFETCH(QString, fractionBase);
        QFETCH(QStringList, stored);
        QFETCH(QString, refusal);
        entryfixture::addSettings(gCon, m_acc, {{"ar", fractionBase}});
        const int decimals = fractionBase == "1000" ? 3 : 2;
        const QString dateFormat = QLocale().dateFormat(QLocale::ShortFormat);
        const auto shown = [&](const QString &iso) { return QDate::fromString(iso, Qt::ISODate).toString(dateFormat); };
        frmUpgrade *f = openForm();
        QVERIFY(f);
        QVERIFY(connectTo(f, oldfiles::path("bounds.mdb"), ""));
        QCOMPARE(m_answers->messages.size(), 0);
        QVERIFY(chooseByKeys(f->cmbBank, design));
        const qsizetype before = m_answers->messages.size();
        QVERIFY(chooseByKeys(f->cmbBank1, "HSBC-123"));
        m_answers->answer(dialogs::Answer::Yes);
        if (!refusal.isEmpty()) {
            QCOMPARE(m_answers->lastText(), QString("The older database is damaged and cannot be copied."));
            QCOMPARE(m_answers->messages.last().detail, refusal);
            QCOMPARE(f->FG->rowCount(), 0);
            QVERIFY(click(f->Command4));
            QCOMPARE(m_answers->lastText(), QString("The older database is damaged and cannot be copied."));
            QCOMPARE(m_answers->messages.last().detail, refusal);
            QCOMPARE(gCon.scalar("SELECT count(*) FROM tblChequeDet").toLongLong(), 0);
            return;
        }
        QCOMPARE(m_answers->messages.size(), before); // nothing refused for this account
        QCOMPARE(f->FG->rowCount(), 1);
        const QStringList listed{f->FG->item(0, 3)->text(), f->FG->item(0, 4)->text(), f->FG->item(0, 6)->text(),
                                 f->FG->item(0, 7)->text()};
        QCOMPARE(listed, QStringList({shown(stored.at(0)), shown(stored.at(1)), stored.at(2), stored.at(3)}));

        QVERIFY(click(f->Command4));
        QCOMPARE(m_answers->lastText(), QString("Do you want to copy "));
        db::Statement st = gCon.query("SELECT odate, cdate, cno, amt FROM tblChequeDet WHERE AccAutokey = ?", m_acc);
        QVERIFY(st.next());
        QCOMPARE(QStringList({st.text(0), st.text(1), st.text(2), reg::storedMoney(st.value(3)).format(decimals)}),
                 stored);
        QVERIFY(!st.next());
        QVERIFY(chooseByKeys(f->cmbBank1, "OLD-9"));
        QVERIFY(chooseByKeys(f->cmbBank1, "HSBC-123"));
        QCOMPARE(f->FG1->rowCount(), 1);
        QCOMPARE(QStringList({f->FG1->item(0, 6)->text(), f->FG1->item(0, 7)->text()}),
                 QStringList({stored.at(2), stored.at(3)}));
    }

    // Copy Design can change the account's decimals (the older settings of
    // bounds.mdb are of three): the grid then lists the older cheques at the
    // new decimals, as Copy Data stores them.
    void copyDesignRelistsAtTheNewDecimals()
    {
        frmUpgrade *f = openForm();
        QVERIFY(f);
        QVERIFY(connectTo(f, oldfiles::path("bounds.mdb"), ""));
        QVERIFY(chooseByKeys(f->cmbBank1, "HSBC-123"));
        QVERIFY(chooseByKeys(f->cmbBank, "Rounded"));
        QCOMPARE(f->FG->item(0, 7)->text(), QString("999999999999.99"));
        m_answers->answer(dialogs::Answer::Yes);
        QVERIFY(click(f->Command5));
        QCOMPARE(m_answers->lastText(), QString("Design Copied Successfully "));
        QCOMPARE(f->FG->rowCount(), 1);
        QCOMPARE(f->FG->item(0, 7)->text(), QString("999999999999.995"));
        m_answers->answer(dialogs::Answer::Yes);
        QVERIFY(click(f->Command4));
        QCOMPARE(reg::storedMoney(gCon.scalar("SELECT amt FROM tblChequeDet WHERE AccAutokey = ?", m_acc)),
                 Money::fromThousandths(999999999999995));
    }

    // A connect to another file shows none of the first file's cheques:
    // the grid is empty until an old bank of the new file is chosen.
    void connectEmptiesTheGrid()
    {
        frmUpgrade *f = openForm();
        QVERIFY(f);
        QVERIFY(connectTo(f, oldfiles::path("long.mdb"), oldfiles::longPassword));
        QVERIFY(chooseByKeys(f->cmbBank, "HSBC"));
        QCOMPARE(f->FG->rowCount(), 4);
        QVERIFY(connectTo(f, oldfiles::path("manydet.mdb"), ""));
        QCOMPARE(m_answers->messages.size(), 0);
        QCOMPARE(f->cmbBank->count(), 2);
        QCOMPARE(f->FG->rowCount(), 0);
        QVERIFY(chooseByKeys(f->cmbBank, "HSBC"));
        QCOMPARE(f->FG->rowCount(), 2000);
    }

    void onlyAdminOpens()
    {
        gUserType = "User";
        QVERIFY(!openForm());
        QCOMPARE(m_answers->lastText(), QString("Access denied  "));
    }

    void hiddenLabel_data()
    {
        QTest::addColumn<bool>("withPath");
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("shown");
        QTest::newRow("no path") << false << "Admin" << "plovreti" << 0;
        QTest::newRow("wrong code") << true << "Admin" << "Plovreti" << 0;
        QTest::newRow("right code, User") << true << "User" << "plovreti" << 0;
        QTest::newRow("right code, Admin") << true << "Admin" << "plovreti" << 1;
    }
    void hiddenLabel()
    {
        QFETCH(bool, withPath);
        QFETCH(QString, userType);
        QFETCH(QString, code);
        QFETCH(int, shown);
        frmUpgrade *f = openForm();
        if (withPath) {
            m_pick = oldfiles::path("long.mdb");
            QVERIFY(click(f->Command1));
        }
        gUserType = userType;
        m_answers->input(code);
        QVERIFY(click(f->Label3));
        if (!withPath) {
            QCOMPARE(m_answers->texts(), QStringList({"First select the database "}));
            QCOMPARE(m_answers->inputs.size(), 0);
        } else {
            QCOMPARE(m_answers->inputs.size(), 1);
            QCOMPARE(m_answers->inputs.first().prompt, QString("Enter the Password "));
            QVERIFY(m_answers->inputs.first().password);
            QCOMPARE(m_answers->messages.size(), 0);
        }
        QCOMPARE(m_autoFormatShown, shown);
    }

    // What the design library's copy form uses: con1 reconnects from the
    // form's boxes and refills the list without a choice; cco reads.
    void linkForTheLibrary()
    {
        try {
            frmUpgrade *f = openForm();
            QVERIFY(connectTo(f, oldfiles::path("long.mdb"), oldfiles::longPassword));
            QVERIFY(chooseByKeys(f->cmbBank, "ADCB"));
            maintenance::UpgradeLink &link = maintenance::upgradeLink();
            QVERIFY(link.con1 && link.cco);
            QVERIFY(link.con1());
            QCOMPARE(f->cmbBank->currentText(), QString());
            QCOMPARE(maintenance::findSettings(*link.cco(), "ADCB").columnCount, 12);
            f->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!link.con1 && !link.cco);
        } catch (...) {
            oldfiles::failedRead();
        }
    }
};

VELLUMO_TEST(TstUpgradeForm)
#include "TstUpgradeForm.moc"
