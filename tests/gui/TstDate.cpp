/*
 * Checks frmDate, the dialog that sets the date format, against a temporary settings store and a
 * fixture database. Each test, or each data row of one, starts from the state built in init: two
 * accounts with different formats, no account chosen and no dialog loaded. A test then picks an
 * account through the entry screen link, loads the form, sets the combo text and calls the Change
 * handler directly. The outcome is judged in three places: the dialog's result, the messages
 * caught by m_answers, and the format held in the settings and in tblBankSettings.
 */
#include "DialogAnswerer.h"
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/Theme.h"
#include "platform/settings/Settings.h"
#include "shell/EntryScreenLink.h"
#include "shell/frmDate.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class TstDate : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_store;
    std::unique_ptr<FixtureDb> m_db;
    std::unique_ptr<DialogAnswerer> m_answers;
    qint64 m_account = 0;
    qint64 m_other = 0;

    // An account with a settings row holding `orient`, chosen on the entry screen.
    qint64 accountWithFormat(const QVariant &orient)
    {
        // The number comes from the count of accounts before the insert, so successive calls
        // differ: with 2 accounts present it is 1002, with 3 it is 1003.
        const qint64 acc = m_db->addAccount(m_db->firstCompany(), "NB", "National Bank",
                                            QString::number(1000 + m_db->con().scalar("select count(*) from tblAccount").toInt()));
        m_db->con().exec("insert into tblBankSettings (AccAutokey, orient) values (?, ?)", acc, orient);
        return acc;
    }
    // A null orient and an account without a row both come back as an empty string, which
    // accountWithoutStoredFormat relies on.
    QString storedFormat(qint64 acc)
    {
        return m_db->con().scalar("select orient from tblBankSettings where AccAutokey=?", acc).toString();
    }
    void chooseAccount(qint64 acc)
    {
        // The id is captured by value because the form calls this after chooseAccount has
        // returned.
        entryscreen::link().currentAccount = [acc] { return acc; };
    }
    // Runs formLoad without showing the dialog, so tests that check visibility or colours must
    // call show() themselves. Choose the account first, as loading reads it.
    frmDate *load()
    {
        frmDate *f = frmDate::instance();
        f->formLoad();
        return f;
    }

private Q_SLOTS:
    void init()
    {
        // A fresh folder for each run keeps a dFormat written by one test from being read by the
        // next.
        m_store = std::make_unique<QTemporaryDir>();
        settings::setStoreFolder(m_store->path());
        m_db = std::make_unique<FixtureDb>();
        m_db->useAsProgram();
        QVERIFY(OpenCon());
        m_answers = std::make_unique<DialogAnswerer>();
        entryscreen::link() = {};
        // This format differs from the standard dd-MM-yyyy, so a form showing it must have read it
        // from the account.
        m_account = accountWithFormat("MM-dd-yyyy");
        m_other = accountWithFormat("dd-MM-yyyy");
        gTheme = QStringLiteral("Blue");
    }
    void cleanup()
    {
        frmDate::unload();
        // Deferred deletes normally wait for the event loop; running them here destroys such
        // objects while the database still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        entryscreen::link() = {};
        m_answers.reset();
        m_db.reset();
    }

    // A chosen or typed format goes to the setting and to this account only.
    void changeStoresBoth_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("from the list") << "dd-MMM-yyyy";
        QTest::newRow("typed") << "yyyy/MM/dd";
    }
    void changeStoresBoth()
    {
        QFETCH(QString, format);
        chooseAccount(m_account);
        frmDate *f = load();
        QCOMPARE(f->Combo1->currentText(), QString("MM-dd-yyyy"));
        QCOMPARE(f->Combo1->count(), 3);
        f->Combo1->setEditText(format);
        f->Command1_Click();
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QVERIFY(m_answers->messages.isEmpty());
        QCOMPARE(settings::read("Settings", "dFormat"), format);
        QCOMPARE(storedFormat(m_account), format);
        // The second account's row shows that the update was limited to the chosen account.
        QCOMPARE(storedFormat(m_other), QString("dd-MM-yyyy"));
    }

    // Without an account: the message first, the standard format, and Change
    // writes only the setting.
    void noAccountChosen()
    {
        frmDate *f = load();
        QCOMPARE(m_answers->texts(), QStringList{"First Select a bank and try again"});
        QCOMPARE(f->Combo1->currentText(), QString("dd-MM-yyyy"));
        f->Combo1->setEditText("dd-MMM-yyyy");
        f->Command1_Click();
        QCOMPARE(f->result(), int(QDialog::Accepted));
        // Section and key are in lower case here, so this also checks that their lookup ignores
        // case.
        QCOMPARE(settings::read("settings", "dformat"), QString("dd-MMM-yyyy"));
        QCOMPARE(storedFormat(m_account), QString("MM-dd-yyyy"));
    }

    // An account without a settings row, or with an empty format, shows the
    // standard format; Change then writes the setting.
    void accountWithoutStoredFormat_data()
    {
        QTest::addColumn<bool>("row");
        QTest::newRow("no settings row") << false;
        QTest::newRow("empty orient") << true;
    }
    void accountWithoutStoredFormat()
    {
        QFETCH(bool, row);
        const qint64 acc = row ? accountWithFormat(QVariant()) : m_db->addAccount(m_db->firstCompany(), "XB", "X Bank", "77");
        chooseAccount(acc);
        frmDate *f = load();
        QVERIFY(m_answers->messages.isEmpty());
        QCOMPARE(f->Combo1->currentText(), QString("dd-MM-yyyy"));
        f->Combo1->setEditText("MM-dd-yyyy");
        f->Command1_Click();
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QCOMPARE(settings::read("Settings", "dFormat"), QString("MM-dd-yyyy"));
        // Change fills an existing row but does not add a missing one, so without a row the format
        // still reads as empty.
        QCOMPARE(storedFormat(acc), row ? QString("MM-dd-yyyy") : QString());
    }

    // A format that cannot show a day, a month and a year is refused with the
    // message and nothing is stored.
    void incompleteFormatRefused_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("empty") << "";
        QTest::newRow("no year") << "dd-MM";
        QTest::newRow("minutes in place of month") << "dd-mm-yyyy";
    }
    void incompleteFormatRefused()
    {
        QFETCH(QString, format);
        chooseAccount(m_account);
        frmDate *f = load();
        f->Combo1->setEditText(format);
        f->Command1_Click();
        QCOMPARE(m_answers->texts(), QStringList{f->lbl2->text()});
        // Without this, an empty label and an empty message would compare equal above.
        QVERIFY(!f->lbl2->text().isEmpty());
        QVERIFY(f->result() != int(QDialog::Accepted));
        QCOMPARE(settings::read("Settings", "dFormat"), QString("dd-MM-yyyy"));
        QCOMPARE(storedFormat(m_account), QString("MM-dd-yyyy"));
    }

    // A database failure shows lbl1 and keeps the dialog open; the setting
    // written before it stays.
    void databaseFailureKeepsDialogOpen()
    {
        chooseAccount(m_account);
        frmDate *f = load();
        f->show();
        f->Combo1->setEditText("dd-MMM-yyyy");
        // Closed only after loading, so the form still read its account and only the Change step
        // fails.
        gCon.close();
        f->Command1_Click();
        QCOMPARE(m_answers->texts(), QStringList{f->lbl1->text()});
        QVERIFY(f->isVisible());
        QCOMPARE(settings::read("Settings", "dFormat"), QString("dd-MMM-yyyy"));
        QCOMPARE(storedFormat(m_account), QString("MM-dd-yyyy"));
    }

    // Esc closes without writing; on showing, Change takes the light colour.
    void escapeWritesNothing()
    {
        chooseAccount(m_account);
        frmDate *f = load();
        f->show();
        QCOMPARE(f->Command1->palette().color(QPalette::Button), theme::coloursFor("Blue").light);
        f->Combo1->setEditText("dd-MMM-yyyy");
        QTest::keyClick(f, Qt::Key_Escape);
        QVERIFY(!f->isVisible());
        // Rejected is also a new dialog's initial result, so the visibility check above is what
        // proves that Esc closed it.
        QCOMPARE(f->result(), int(QDialog::Rejected));
        QCOMPARE(settings::read("Settings", "dFormat"), QString("dd-MM-yyyy"));
        QCOMPARE(storedFormat(m_account), QString("MM-dd-yyyy"));
    }
};

VELLUMO_TEST(TstDate)
#include "TstDate.moc"
