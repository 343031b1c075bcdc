#include "DialogAnswerer.h"
#include "EntryFixture.h"
#include "FixtureDb.h"
#include "LibraryFixture.h"
#include "Patience.h"
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/designs/LibraryPicture.h"
#include "designs/WidgetPlace.h"
#include "designs/frmPSeries.h"
#include "entry/EntryLinks.h"
#include "entry/frmFoil.h"
#include "entry/frmMain.h"
#include "platform/settings/Settings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

void unloadAll()
{
    frmPSeries::unload();
    frmFoil::unload();
    frmMain::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A press and release with the left button where a user would click on
// `target`: on the widget of its window under that point.
void clickOn(QWidget *target, QPoint local = QPoint(-1, -1))
{
    if (local == QPoint(-1, -1))
        local = target->rect().center();
    QWidget *window = target->window();
    const QPoint inWindow = target->mapTo(window, local);
    QWidget *under = window->childAt(inWindow);
    if (!under)
        under = window;
    const QPoint at = under->mapFrom(window, inWindow);
    QTest::mousePress(under, Qt::LeftButton, {}, at);
    QTest::mouseRelease(under, Qt::LeftButton, {}, at);
}

// Opens the drop-down list with a click and clicks the entry with that text.
bool chooseInList(QComboBox *box, const QString &text)
{
    const testsupport::Patience patience;
    clickOn(box);
    QAbstractItemView *view = box->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, patience.tryMs()))
        return false;
    const int row = box->findText(text, Qt::MatchExactly);
    if (row < 0)
        return false;
    // The list ignores a release that comes right after it opened, and on a
    // busy machine that moment may run longer: then the clerk clicks again.
    const QRect item = view->visualRect(box->model()->index(row, 0));
    const QDeadlineTimer until(patience.tryMs());
    do {
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        clickOn(view->viewport(), item.center());
    } while (!QTest::qWaitFor([view] { return !view->isVisible(); }, QApplication::doubleClickInterval())
             && !until.hasExpired());
    return QTest::qWaitFor([view, box, text] { return !view->isVisible() && box->currentText() == text; },
                           patience.tryMs());
}

// A realistic design for the library: the standard one with the amount
// moved and its font enlarged.
designs::DesignValues libraryDesign()
{
    QMap<QString, QVariant> values;
    const auto standard = entryfixture::standardDesign();
    for (auto it = standard.begin(); it != standard.end(); ++it)
        values.insert(it.key().toLower(), it.value());
    values["amtleft"] = 6000;
    values["amttop"] = 1800;
    values["amtwidth"] = 2400;
    values["fontamount"] = 14;
    values["cno"] = "000700";
    designs::DesignValues d;
    for (int i = 0; i < designs::designValueCount; ++i)
        d[size_t(i)] = values.value(designs::designValueColumns()[i].toLower());
    return d;
}

QAction *selectBankItem(frmMain *f, const QString &caption)
{
    const int index = entryfixture::banknameIndex(f, caption);
    return index < 0 ? nullptr : f->bankname[size_t(index)];
}

} // namespace

// The design library's form as an administrator meets it: from the hidden
// "Select Cheque Design" item to the account's new layout on the screen.
class TstDesignLibraryForm : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_store;
    std::unique_ptr<FixtureDb> m_db;
    std::unique_ptr<DialogAnswerer> m_answers;

private Q_SLOTS:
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
        gUserType = QStringLiteral("Admin");
        gLangIndex = -1;
    }
    void cleanup()
    {
        unloadAll();
        m_answers.reset();
        m_db.reset();
        gUserType.clear();
        gCompAutokey = 0;
    }

    void applyToAnAccountWithoutDesign()
    {
        db::Connection &con = m_db->con();
        const qint64 acc = m_db->addAccount(m_db->firstCompany(), "HSBC", "HSBC Bank", "12345");
        // Another company's account with the same display text gets nothing.
        const qint64 otherComp = m_db->addCompany("Other Company");
        const qint64 otherAcc = m_db->addAccount(otherComp, "HSBC", "HSBC Bank", "12345");
        libraryfixture::addDesign(con, "Centre feed", "HSBC CENTRE", libraryDesign());
        libraryfixture::addDesign(con, "Left edge feed", "CITI LEFT");
        const QString pictures = QDir(gDataFolder).filePath(designs::libraryPictureFolder);
        QVERIFY(QDir().mkpath(pictures));
        QFile pic(pictures + "hsbc centre.jpg");
        QVERIFY(pic.open(QIODevice::WriteOnly));
        pic.write(entryfixture::pictureBytes(60, 20, Qt::blue));
        pic.close();

        frmMain *f = frmMain::instance();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QVERIFY(!selectBankItem(f, "HSBC-12345"));
        QVERIFY(!f->chkAutoformat->isVisible());
        f->chkAutoformat->trigger();

        QVERIFY(frmPSeries::isLoaded());
        frmPSeries *form = frmPSeries::instance();
        QVERIFY(form->isVisible());
        QVERIFY(!form->parentWidget());
        QCOMPARE(form->windowModality(), Qt::NonModal);
        QCOMPARE(form->windowTitle(), QString("Cheque Auto Format "));
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(form->cmbBank->count(), 1);
        QVERIFY(form->lblDesc->text().isEmpty());

        // Continue before anything is chosen is refused.
        clickOn(form->Command1);
        QCOMPARE(m_answers->texts(), QStringList{"Select Bank name and a cheque matching format"});

        QVERIFY(chooseInList(form->lstP, "Centre feed"));
        QVERIFY(!form->lblDesc->text().isEmpty());
        QCOMPARE(form->cmbChk->count(), 1);
        QVERIFY(chooseInList(form->cmbChk, "HSBC CENTRE"));
        QVERIFY(!form->imgChk->pixmap().isNull()); // found without regard to case
        QVERIFY(chooseInList(form->cmbBank, "HSBC-12345"));
        QCOMPARE(form->accAutokey(), acc);

        clickOn(form->Command1);
        QCOMPARE(m_answers->lastText(), QString("Updated Successfully"));
        QVERIFY(form->isVisible()); // the form stays with its choices
        QCOMPARE(con.scalar("SELECT count(*) FROM tblBankDetails WHERE AccAutokey = ?", acc).toInt(), 1);
        QCOMPARE(con.scalar("SELECT count(*) FROM tblBankSettings WHERE AccAutokey = ?", acc).toInt(), 1);
        QCOMPARE(con.scalar("SELECT count(*) FROM tblBankDetails WHERE AccAutokey = ?", otherAcc).toInt(), 0);

        // Another series empties the design list but keeps the picture.
        QVERIFY(chooseInList(form->lstP, "Right edge feed"));
        QCOMPARE(form->cmbChk->count(), 0);
        QVERIFY(!form->imgChk->pixmap().isNull());

        clickOn(form->Command2);
        QVERIFY(!frmPSeries::isLoaded());
        QAction *item = selectBankItem(f, "HSBC-12345");
        QVERIFY(item);
        item->trigger();
        QCOMPARE(f->MBankauto, acc);
        QCOMPARE(f->Label6->text(), QString("HSBC-12345"));
        QCOMPARE(f->Text1->geometry(), designs::pixelsFromTwips(QRect(6000, 1800, 2400, 435)));
        QCOMPARE(f->Text1->font().pointSizeF(), 14.0);
    }

    // A write the database refuses: the reason, no success, nothing stored.
    void refusedWriteShowsItsReason()
    {
        db::Connection &con = m_db->con();
        const qint64 acc = m_db->addAccount(m_db->firstCompany(), "HSBC", "HSBC Bank", "12345");
        libraryfixture::addDesign(con, "Centre feed", "HSBC CENTRE");
        con.execute("CREATE TRIGGER refuse BEFORE INSERT ON tblBankSettings "
                    "BEGIN SELECT RAISE(ABORT, 'settings refused'); END");

        frmMain::instance();
        entry::showDesignLibrary();
        frmPSeries *form = frmPSeries::instance();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(chooseInList(form->lstP, "Centre feed"));
        QVERIFY(chooseInList(form->cmbChk, "HSBC CENTRE"));
        QVERIFY(chooseInList(form->cmbBank, "HSBC-12345"));
        clickOn(form->Command1);
        QCOMPARE(m_answers->messages.size(), 1);
        QVERIFY(m_answers->lastText().startsWith("The cheque design could not be applied:"));
        QVERIFY(m_answers->lastText().contains("settings refused"));
        QCOMPARE(con.scalar("SELECT count(*) FROM tblBankDetails WHERE AccAutokey = ?", acc).toInt(), 0);

        // Esc closes it as "&Close" does.
        form->activateWindow();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_Escape);
        QVERIFY(!frmPSeries::isLoaded());
    }

    // Only an administrator gets the form: the screen's item does nothing for
    // anyone else, and the form refuses whoever calls it.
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
        gUserType = userType;
        frmMain::instance()->chkAutoformat->trigger();
        QCOMPARE(frmPSeries::isLoaded(), opens);
        QVERIFY(m_answers->messages.isEmpty());
        frmPSeries::unload();

        entry::showDesignLibrary();
        QCOMPARE(frmPSeries::isLoaded(), opens);
        QCOMPARE(m_answers->texts(), opens ? QStringList() : QStringList{"Access denied  "});
    }
};

VELLUMO_TEST(TstDesignLibraryForm)
#include "TstDesignLibraryForm.moc"
