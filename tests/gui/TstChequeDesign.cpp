#include "DialogAnswerer.h"
#include "EntryFixture.h"
#include "FixtureDb.h"
#include "RulerRegistry.h"
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "designs/DesignMode.h"
#include "designs/WidgetPlace.h"
#include "designs/frmR1.h"
#include "designs/frmR2.h"
#include "entry/MenuPopup.h"
#include "entry/frmFoil.h"
#include "entry/frmMain.h"
#include "masters/frmAccList.h"
#include "platform/settings/Settings.h"
#include "shell/frmMdi.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using designs::placeTwips;

namespace {

void unloadAll()
{
    frmAccList::unload();
    frmFoil::unload();
    frmMain::unload();
    frmMdi::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QVariantMap designRow(db::Connection &con, qint64 acc)
{
    QVariantMap row;
    db::Statement st = con.query(QStringLiteral("SELECT * FROM tblBankDetails WHERE AccAutokey = ?"), acc);
    if (st.next()) {
        for (int i = 0; i < st.columnCount(); ++i)
            row.insert(st.columnName(i).toLower(), st.value(i));
    }
    return row;
}

// Picks the account on the given grid row once the account list is up.
void pickInList(int row)
{
    QTimer::singleShot(0, [row] {
        QVERIFY(frmAccList::isLoaded());
        frmAccList *list = frmAccList::instance();
        list->FG->selectRow(row);
        list->Command4->click();
    });
}

} // namespace

// The cheque screen's design mode end to end: from the tool-bar window's
// design button through the account list, the rulers and a drag, to the
// stored design and the account under "Select Bank".
class TstChequeDesign : public QObject {
    Q_OBJECT
    QTemporaryDir m_registryDir;
    std::unique_ptr<QTemporaryDir> m_store;
    std::unique_ptr<FixtureDb> m_db;
    std::unique_ptr<DialogAnswerer> m_answers;
    QList<QPair<QMenu *, bool>> m_popups; // menu shown, "Select Bank" available
    entry::MenuPopupHandler m_oldPopup;

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(registerRulerIn(m_registryDir), 0);
    }
    void cleanupTestCase() { qunsetenv("VELLUMO_CLASS_REGISTRY"); }

    void init()
    {
        m_store = std::make_unique<QTemporaryDir>();
        settings::setStoreFolder(m_store->path());
        m_db = std::make_unique<FixtureDb>();
        m_db->useAsProgram();
        m_answers = std::make_unique<DialogAnswerer>();
        m_popups.clear();
        m_oldPopup = entry::setMenuPopupHandler([this](QMenu *menu) {
            m_popups.append({menu, frmMain::instance()->sssss->menuAction()->isEnabled()});
        });
        QVERIFY(OpenCon());
        QVERIFY(OpenImageCon());
        gCompAutokey = m_db->firstCompany();
        gUserType = QStringLiteral("Admin");
        gLangIndex = -1;
    }
    void cleanup()
    {
        unloadAll();
        entry::setMenuPopupHandler(m_oldPopup);
        m_answers.reset();
        m_db.reset();
        gUserType.clear();
        gCompAutokey = 0;
        gDesignMode = false;
    }

    void designNewAccountFromToolbar()
    {
        const qint64 acc = m_db->addAccount(m_db->firstCompany(), "HSBC", "HSBC Bank", "12345");
        frmMdi *mdi = frmMdi::instance();
        frmMain *f = frmMain::instance();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QCOMPARE(entryfixture::banknameIndex(f, "HSBC-12345"), -1);

        pickInList(0);
        mdi->buttonClick(3); // "Design Chq"
        QVERIFY(f->design()->isDesigning());
        QVERIFY(gDesignMode);
        QCOMPARE(f->MBankauto, acc);
        QCOMPARE(f->Label6->text(), QString("HSBC-12345"));
        QCOMPARE(f->txtCno->text(), QString("000000"));
        QCOMPARE(f->newbank->text(), f->cap1->text());
        QVERIFY(f->Text4->isVisible() && !f->dt->isVisible() && !f->Combo1->isVisible());
        QCOMPARE(f->Text1->text(), QString("Amount in Digit"));
        QVERIFY(!f->Command2->isEnabled());
        QVERIFY(frmR1::isLoaded() && frmR2::isLoaded());
        QCOMPARE(frmR1::instance()->parentWidget(), mdi);
        QVERIFY(!frmR1::instance()->HRuler.isNull() && !frmR2::instance()->Vruler.isNull());
        QVERIFY(!frmFoil::isLoaded() || !frmFoil::instance()->isVisible());
        QVERIFY(m_answers->messages.isEmpty());

        // While designing neither the tool-bar window nor the screen's menu
        // offers "Select Bank".
        mdi->buttonClick(0);
        QVERIFY(m_popups.isEmpty());
        f->Cmmand5_Click();
        QCOMPARE(m_popups.size(), 1);
        QVERIFY(!m_popups.last().second);

        // Drag the amount field 40 pixels left and 12 up.
        const QRectF before = placeTwips(f->Text1);
        const QPoint grip = f->Text1->rect().center();
        const QPoint start = f->Text1->mapTo(f, grip);
        QTest::mousePress(f->Text1, Qt::LeftButton, {}, grip);
        QTest::mouseMove(f, start + QPoint(-20, -6));
        QTest::mouseMove(f, start + QPoint(-40, -12));
        QTest::mouseRelease(f, Qt::LeftButton, {}, start + QPoint(-40, -12));
        const QRectF moved = placeTwips(f->Text1);
        QCOMPARE(moved.topLeft(), before.topLeft() - QPointF(40 * designs::twipsPerPixelX(), 12 * designs::twipsPerPixelY()));
        QCOMPARE(moved.size(), before.size());
        QVERIFY(f->picHandle[4]->isVisible());

        f->txtCno->setText("000100");
        f->newbank->trigger();
        QVERIFY(!f->design()->isDesigning());
        QVERIFY(!gDesignMode);
        QVERIFY(!frmR1::isLoaded() && !frmR2::isLoaded());
        QCOMPARE(f->newbank->text(), f->cap->text());
        QVERIFY(!f->Text4->isVisible() && f->dt->isVisible() && f->Combo1->isVisible());
        QVERIFY(f->Command2->isEnabled());
        QVERIFY(m_answers->messages.isEmpty());

        const QVariantMap row = designRow(m_db->con(), acc);
        QCOMPARE(row["amtleft"].toDouble(), moved.left());
        QCOMPARE(row["amttop"].toDouble(), moved.top());
        QCOMPARE(row["cno"].toString(), QString("000100"));
        QCOMPARE(row["fontamount"].toInt(), 12);
        QCOMPARE(m_db->con().scalar("SELECT orient FROM tblBankSettings WHERE AccAutokey = ?", acc).toString(),
                 QString("dd-MM-yyyy"));

        // The account is now listed under "Select Bank" and loads its design.
        const int item = entryfixture::banknameIndex(f, "HSBC-12345");
        QVERIFY(item >= 2);
        f->Text1->move(0, 0);
        f->bankname_Click(item);
        QCOMPARE(f->MBankauto, acc);
        QCOMPARE(f->txtCno->text(), QString("000100"));
        QCOMPARE(f->Text1->geometry(), designs::pixelsFromTwips(moved.toRect()));
    }

    // Unloading the screen while designing ends design mode with it.
    void unloadWhileDesigning()
    {
        m_db->addAccount(m_db->firstCompany(), "CITI", "Citibank", "9");
        frmMain *f = frmMain::instance();
        f->show();
        pickInList(0);
        f->newbank_Click();
        QVERIFY(gDesignMode);
        QVERIFY(frmR1::isLoaded());
        frmMain::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmR1::isLoaded() && !frmR2::isLoaded());
        QVERIFY(!gDesignMode);
    }
};

VELLUMO_TEST(TstChequeDesign)
#include "TstChequeDesign.moc"
