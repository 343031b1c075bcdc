/*
 * Drives the settings dialog through its widgets and click handlers, then checks the bank tables,
 * the picture database and the settings store. init() gives each test a fresh store folder, a
 * fixture database with two accounts and a file picker fed from m_picks; cleanup() takes down the
 * dialog before its owner and the database. The dialog is a single shared object reached through
 * static functions, so a test that wants it rebuilt calls unloadNow() before opening it again.
 * Command1_Click() saves and closes, Command2_Click() closes without saving, and some controls
 * store their value as soon as they are used.
 */
#include "DialogAnswerer.h"
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "platform/settings/Settings.h"
#include "printing/frmSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace settingsdlg;

class TstSettingsDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_store;
    std::unique_ptr<FixtureDb> m_db;
    std::unique_ptr<DialogAnswerer> m_answers;
    std::unique_ptr<QWidget> m_owner;
    QStringList m_picks; // files the open-file dialog hands back, in order
    qint64 m_accA = 0, m_accB = 0;

    // Writes a file into the store folder, so it disappears with that folder. A failure ends the
    // run with qFatal(), because QVERIFY contains a bare return and cannot be used in a function
    // that returns a value.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_store->filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        // The QFile goes out of scope here, which flushes and closes it, so the caller can read
        // the whole file at once.
        return path;
    }
    void addRow(qint64 acc)
    {
        // The tests compare against these starting values: '$', 'Cents', 'Normal', logo 'Yes' and
        // lng 'A'. The orient column holds a date pattern; the page orientation is looked up in
        // the settings store instead.
        m_db->con().exec(QStringLiteral("INSERT INTO tblBankSettings (AccAutokey, fontName, fontStyle, printer, "
                                        "orient, decName, logo, amtAlign, lng, ar, arr, symbol, curname, block, "
                                        "ar1, ar2) VALUES (?, 'Tahoma', 'Normal', '', 'dd-MM-yyyy', 'Cents', "
                                        "'Yes', 'Left', 'A', '', '', '$', '', '0', '', '')"),
                         acc);
        m_db->con().exec(QStringLiteral("INSERT INTO tblBankDetails (AccAutokey, picture) VALUES (?, 'No')"), acc);
    }
    // Asking again for the account already shown returns the same dialog with its edits; asking
    // for another account reloads that same object.
    frmSettings *open(qint64 account) { return frmSettings::showFor(m_owner.get(), account); }
    // Objects handed to deleteLater() normally wait for the event loop. Sending the DeferredDelete
    // events by hand destroys them now, so the next open() cannot meet a half-dismissed dialog.
    static void unloadNow()
    {
        frmSettings::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private Q_SLOTS:
    void init()
    {
        // cleanup() leaves m_store in place, so this assignment is also what deletes the folder of
        // the previous test.
        m_store = std::make_unique<QTemporaryDir>();
        // The folder is set before any dialog exists, so no test reads or writes settings outside
        // its own folder.
        settings::setStoreFolder(m_store->path());
        m_db = std::make_unique<FixtureDb>();
        m_db->useAsProgram();
        m_answers = std::make_unique<DialogAnswerer>();
        // The connections open only after useAsProgram(), because gCon and the fixture's con()
        // have to work on the same tables: rows are added through one and a trigger is made
        // through the other.
        QVERIFY(OpenCon());
        QVERIFY(OpenImageCon());
        m_owner = std::make_unique<QWidget>();
        m_accA = m_db->addAccount(m_db->firstCompany(), QStringLiteral("NBD"), QStringLiteral("National"),
                                  QStringLiteral("111"));
        m_accB = m_db->addAccount(m_db->firstCompany(), QStringLiteral("ADC"), QStringLiteral("Commercial"),
                                  QStringLiteral("222"));
        addRow(m_accA);
        addRow(m_accB);
        m_picks.clear();
        // The list is read at the time of the call, so a test may add files after init(). An empty
        // list answers with an empty string, as Qt's own file dialog does on Cancel.
        frmSettings::setFilePicker([this](QWidget *, const QString &, const QString &) {
            return m_picks.isEmpty() ? QString() : m_picks.takeFirst();
        });
    }
    void cleanup()
    {
        // The dialog is a child of m_owner and has to go first; otherwise deleting the owner would
        // destroy it behind the back of frmSettings' static functions.
        unloadNow();
        m_owner.reset();
        m_answers.reset();
        m_db.reset();
        settings::setStoreFolder(QString());
    }

    void openedWithoutAccount()
    {
        frmSettings *f = open(0);
        QVERIFY(f->isVisible());
        QCOMPARE(f->parentWidget(), m_owner.get());
        QCOMPARE(f->lblRef->text(), QString());
        QCOMPARE(f->cmbFont->currentText(), QString());
        QCOMPARE(f->cmbD->currentText(), QStringLiteral("100"));
        QVERIFY(f->Option1->isChecked());
        QCOMPARE(f->cmbOrient->currentText(), QStringLiteral("Portrait"));
        // isVisibleTo(f) asks whether a child would show inside the dialog, whatever the state of
        // the dialog itself. Exactly one of the three orientation samples may show at a time.
        QVERIFY(f->Text1->isVisibleTo(f) && !f->txtLand->isVisibleTo(f) && !f->txtCenter->isVisibleTo(f));
        QVERIFY(f->cmbPrinter->count() > 0);
        QVERIFY(f->cmbFont->count() > 0);

        // A picture needs an account.
        m_picks << file(QStringLiteral("leaf.jpg"), "LEAF");
        f->FrameCommand4_Click();
        QCOMPARE(m_answers->lastText(), QStringLiteral("Select a cheque first"));
        QCOMPARE(f->txtImg->text(), QString());

        // Without an account there is no bank row to update, yet Save must still write the printer
        // and the height to the settings store and close.
        f->cmbPrinter->setEditText(QStringLiteral("(No Printer Installed)"));
        f->txtHeight->setText(QStringLiteral("19"));
        f->Command1_Click();
        QVERIFY(!frmSettings::isLoaded());
        QCOMPARE(settings::read(QStringLiteral("Settings"), QStringLiteral("Printer")),
                 QStringLiteral("(No Printer Installed)"));
        QCOMPARE(settings::read(QStringLiteral("height"), QStringLiteral("0")), QStringLiteral("19"));
    }

    void accountIsFixedWhenOpened()
    {
        frmSettings *f = open(m_accA);
        QCOMPARE(f->lblRef->text(), QString::number(m_accA));
        QCOMPARE(f->txtSymb->text(), QStringLiteral("$"));
        QCOMPARE(f->txtLogo->text(), QStringLiteral("Yes"));
        QVERIFY(f->Option2->isChecked() && !f->Option1->isChecked()); // lng "A"
        f->cmbDec->setEditText(QStringLiteral("Fils"));

        // Coming back to the dialog for the same account keeps the edits.
        QCOMPARE(open(m_accA), f);
        QCOMPARE(f->cmbDec->currentText(), QStringLiteral("Fils"));

        // Asked for another account, it loads that one afresh.
        f->cmbSize->setCurrentText(QStringLiteral("Bold"));
        // The return value can be ignored because f still points to the dialog, now loaded for the
        // second account. The unsaved "Fils" and "Bold" of the first account are dropped.
        open(m_accB);
        QCOMPARE(f->account(), m_accB);
        QCOMPARE(f->cmbDec->currentText(), QStringLiteral("Cents"));
        QCOMPARE(f->cmbSize->currentText(), QStringLiteral("Normal"));
        f->cmbDec->setEditText(QStringLiteral("Paisa"));
        f->Command1_Click();
        QCOMPARE(m_db->con().scalar("select decName from tblBankSettings where AccAutokey=?", m_accB).toString(),
                 QStringLiteral("Paisa"));
        // The dialog was first opened for this account, so a save that kept the old key would show
        // up here as "Paisa".
        QCOMPARE(m_db->con().scalar("select decName from tblBankSettings where AccAutokey=?", m_accA).toString(),
                 QStringLiteral("Cents"));
        QCOMPARE(m_db->con().scalar("select lng from tblBankSettings where AccAutokey=?", m_accB).toString(),
                 QStringLiteral("A"));
    }

    void failingSaveKeepsTheDialogOpen()
    {
        frmSettings *f = open(m_accA);
        // RAISE(ABORT) undoes the statement and returns the given text as the error. The trigger
        // fires per updated row, so it depends on the row that addRow() inserted.
        gCon.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tblBankSettings "
                                    "BEGIN SELECT RAISE(ABORT, 'settings row locked'); END"));
        f->cmbPrinter->setEditText(QStringLiteral("Office Laser"));
        f->Command1_Click();
        QVERIFY(frmSettings::isLoaded());
        QVERIFY(f->isVisible());
        // The program's words, the engine's only in the details.
        QCOMPARE(m_answers->lastText(),
                 QStringLiteral("The settings could not be saved in the database %1.").arg(gCon.path()));
        QVERIFY(m_answers->messages.last().detail.contains(QStringLiteral("settings row locked")));
        // Nothing of a refused save may reach the settings store, while the typed printer stays in
        // the box for a second try.
        QCOMPARE(settings::read(QStringLiteral("Settings"), QStringLiteral("Printer")), QString());
        QCOMPARE(f->cmbPrinter->currentText(), QStringLiteral("Office Laser"));

        gCon.execute(QStringLiteral("DROP TRIGGER refuse"));
        // Nothing is typed again: the edit kept from the refused save is what gets stored now.
        f->Command1_Click();
        QVERIFY(!frmSettings::isLoaded());
        QCOMPARE(settings::read(QStringLiteral("Settings"), QStringLiteral("Printer")), QStringLiteral("Office Laser"));
    }

    void pictureStoredAtOnceAndDeletedWithDel()
    {
        frmSettings *f = open(m_accA);
        const QString first = file(QStringLiteral("first.jpg"), "FIRST");
        const QString second = file(QStringLiteral("second.bmp"), "SECOND");
        m_picks << first << second;
        f->FrameCommand4_Click();
        f->FrameCommand4_Click();
        QCOMPARE(f->txtImg->text(), second);
        QCOMPARE(*storedPicture(gImgCon, m_accA), QByteArray("SECOND"));
        // Picking a second file replaces the first, so the account keeps one row rather than
        // gaining another.
        QCOMPARE(gImgCon.scalar("select count(*) from tblimg").toLongLong(), 1);

        // An unreadable file leaves the stored picture and the box alone.
        const QString missing = m_store->filePath(QStringLiteral("missing.jpg"));
        m_picks << missing;
        f->FrameCommand4_Click();
        // A count of one also proves that the two successful picks before it raised no message.
        QCOMPARE(m_answers->messages.size(), 1);
        QCOMPARE(m_answers->lastText(), QStringLiteral("The picture file %1 could not be read.").arg(missing));
        QVERIFY(m_answers->messages.last().detail.startsWith(missing + QStringLiteral(": ")));
        QCOMPARE(f->txtImg->text(), second);
        QCOMPARE(*storedPicture(gImgCon, m_accA), QByteArray("SECOND"));

        // Closing without Save keeps the picture; no copy is made.
        f->Command2_Click();
        QVERIFY(!frmSettings::isLoaded());
        QCOMPARE(*storedPicture(gImgCon, m_accA), QByteArray("SECOND"));
        QVERIFY(!QFile::exists(chequeCopyFile(gDbFolder, m_accA)));
        unloadNow();

        f = open(m_accA);
        // The picture itself was stored at once, but the box still reads "No", the value addRow()
        // put in tblBankDetails, because the dialog was closed without Save.
        QCOMPARE(f->txtImg->text(), QStringLiteral("No"));
        QTest::keyClick(f->txtImg, Qt::Key_Delete);
        QCOMPARE(f->txtImg->text(), QStringLiteral("None"));
        // Del removes the stored picture immediately, with no Save in between. The logo box
        // behaves differently: there Del only changes the text until Save.
        QVERIFY(!storedPicture(gImgCon, m_accA));
    }

    void logoCopiedOnSave()
    {
        frmSettings *f = open(m_accA);
        m_picks << file(QStringLiteral("logo.jpg"), "LOGO");
        f->FrameCommand3_Click();
        // Until Save the box holds the path of the picked file; Save makes the copy under
        // logoFile(), which is compared byte for byte below.
        QVERIFY(f->txtLogo->text().endsWith(QStringLiteral("logo.jpg")));
        f->Command1_Click();
        QVERIFY(!frmSettings::isLoaded());
        QFile copy(logoFile(gDbFolder, m_accA));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("LOGO"));
        unloadNow();

        // Del clears the box; Save then stores "No" and leaves the file.
        f = open(m_accA);
        QCOMPARE(f->txtLogo->text(), QStringLiteral("Yes"));
        QTest::keyClick(f->txtLogo, Qt::Key_Delete);
        QCOMPARE(f->txtLogo->text(), QStringLiteral("None"));
        f->Command1_Click();
        QCOMPARE(m_db->con().scalar("select logo from tblBankSettings where AccAutokey=?", m_accA).toString(),
                 QStringLiteral("No"));
        QVERIFY(QFile::exists(logoFile(gDbFolder, m_accA)));
    }

    void guardsHintsAndOptionsAtOnce()
    {
        frmSettings *f = open(m_accA);
        // The key is added behind the loaded "$". The text then counts as a number and the whole
        // box is emptied, not just the last character.
        QTest::keyClicks(f->txtSymb, QStringLiteral("5"));
        QCOMPARE(f->txtSymb->text(), QString()); // "$5" reads as a number
        QTest::keyClicks(f->txtSymb, QStringLiteral("AED"));
        QCOMPARE(f->txtSymb->text(), QStringLiteral("AED"));

        f->txtHeight->setText(QStringLiteral("abc"));
        QFocusEvent focusOut(QEvent::FocusOut);
        // The event is sent directly, so the check for a non-numeric height does not depend on the
        // box having the real keyboard focus.
        QApplication::sendEvent(f->txtHeight, &focusOut);
        QCOMPARE(f->txtHeight->text(), QStringLiteral("15"));

        f->cmbOrient->setEditText(QStringLiteral("Landscape"));
        QVERIFY(f->txtLand->isVisibleTo(f) && !f->Text1->isVisibleTo(f));
        f->cmbOrient->setEditText(QStringLiteral("Landscape Center"));
        QVERIFY(f->txtCenter->isVisibleTo(f) && !f->txtLand->isVisibleTo(f));

        f->cmbAlign->setCurrentText(QStringLiteral("Right"));
        QCOMPARE(f->Label13->text(), QStringLiteral("    123  00"));
        QVERIFY(f->Line1->isVisibleTo(f));

        f->cmbFont->setEditText(QStringLiteral("DejaVu Sans"));
        // cmbSize chooses a style ("Normal", "Bold", "Italic"), not a point size, and the sample
        // label follows it at once.
        f->cmbSize->setCurrentText(QStringLiteral("Italic"));
        QCOMPARE(f->lblTest->text(), QStringLiteral("DejaVu Sans"));
        QVERIFY(f->lblTest->font().italic() && !f->lblTest->font().bold());

        f->Check2->click();
        QCOMPARE(settings::read(QStringLiteral("Settings"), QStringLiteral("Ref")), QStringLiteral("1"));
        f->Check6->click();
        QVERIFY(gShowImg);
        f->cmbTheme->setCurrentIndex(f->cmbTheme->findText(QStringLiteral("Blue")));
        // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the
        // user, so the signal is emitted by hand.
        emit f->cmbTheme->activated(f->cmbTheme->currentIndex());
        QCOMPARE(gTheme, QStringLiteral("Blue"));
        QCOMPARE(settings::read(QStringLiteral("Settings"), QStringLiteral("theme")), QStringLiteral("Blue"));
        // Closing without Save keeps what was stored at once, nothing else.
        f->Command2_Click();
        // The orientation box was left at "Landscape Center", so "Portrait" shows that the unsaved
        // choice was dropped. The key must be spelled exactly as here.
        QCOMPARE(settings::read(QStringLiteral("Settings"), QStringLiteral("Orintation")), QStringLiteral("Portrait"));
        QCOMPARE(settings::read(QStringLiteral("Settings"), QStringLiteral("ref")), QStringLiteral("1"));
    }
};

VELLUMO_TEST(TstSettingsDialog)
#include "TstSettingsDialog.moc"
