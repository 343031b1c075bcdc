#include "DialogAnswerer.h"
#include "EntryFixture.h"
#include "FixtureDb.h"
#include "Patience.h"
#include "RulerRegistry.h"
#include "TestRegistry.h"
#include "UserInput.h"
#include "core/ChequeSize.h"
#include "core/WindowEdges.h"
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
#include "shell/SizeBorder.h"
#include "shell/frmMdi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

using designs::placeTwips;
using designs::twipsPerPixelX;
using designs::twipsPerPixelY;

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

Qt::Edges bandAt(const QWidget *window, QPoint local) { return windowedges::edgesAt(window->size(), local); }

// What a press in design mode takes hold of: the cheque's border at its
// outermost pixels, the amount field, or the field's bottom-right handle.
enum Grip { RightEdge, BottomEdge, BottomRightCorner, LeftEdge, Field, Handle };

// The places of the eight design boxes on the screen.
QList<QRect> boxPlaces(const frmMain *f)
{
    return {f->Text1->geometry(), f->Text2->geometry(), f->Text3->geometry(), f->Text4->geometry(),
            f->Text5->geometry(), f->Text6->geometry(), f->aptxt->geometry(), f->txtLogo->geometry()};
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

    // The entry screen shown with its reference field, and design mode
    // entered for the first account, picked in the account list.
    static frmMain *enterDesign()
    {
        settings::save("Settings", "Ref", "1");
        frmMain *f = frmMain::instance();
        f->show();
        if (!QTest::qWaitForWindowExposed(f))
            return nullptr;
        pickInList(0);
        f->newbank_Click();
        return f->design()->isDesigning() ? f : nullptr;
    }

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
        const testsupport::Patience patience;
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
        // The keys go on into the payee box.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), f->Combo1, patience.tryMs());
        QTest::keyClicks(QApplication::focusWidget(), "zq");
        QCOMPARE(f->Combo1->currentText(), QString("zq"));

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

    // The screen's border resizes the cheque only while the pointer moves
    // with the button held, from the press to the release, once it has gone
    // the drag distance: a press released
    // where it was, at once or after a while, resizes nothing, and the next
    // click works as a click. No resize makes the cheque smaller than the
    // smallest, and the window manager is told that size.
    void borderResizesOnlyWhileDragged_data()
    {
        QTest::addColumn<bool>("corner"); // else the right side
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<QPoint>("by");
        QTest::newRow("press and release in one go") << true << 0 << QPoint();
        QTest::newRow("press, a pause, release") << false << 400 << QPoint();
        QTest::newRow("drag outward") << true << 0 << QPoint(40, 20);
        QTest::newRow("drag far inward") << true << 0 << QPoint(-450, -450);
    }
    void borderResizesOnlyWhileDragged()
    {
        QFETCH(bool, corner);
        QFETCH(int, pauseMs);
        QFETCH(QPoint, by);
        const qint64 acc = m_db->addAccount(m_db->firstCompany(), "HSBC", "HSBC Bank", "12345");
        frmMain *f = enterDesign();
        QVERIFY(f);
        const QSize smallest = chequesize::smallestPixels(twipsPerPixelX(), twipsPerPixelY());
        QCOMPARE(f->windowHandle()->minimumSize(), smallest);

        auto *border = f->findChild<SizeBorder *>(QStringLiteral("sizeBorder"));
        const QSize before = f->size();
        const QPoint at = f->mapToGlobal(corner ? QPoint(f->width() - 1, f->height() - 1)
                                                : QPoint(f->width() - 2, f->height() / 2));
        QCOMPARE(userinput::widgetAt(f, at), border);
        userinput::press(f, at);
        QTest::qWait(pauseMs);
        QCOMPARE(border->resizing(), Qt::Edges());
        bool begun = false;
        for (int i = 1; i <= 6; ++i) {
            userinput::move(at + by * i / 6);
            begun = begun || (by * i / 6).manhattanLength() >= QApplication::startDragDistance();
            QCOMPARE(bool(border->resizing()), begun);
        }
        userinput::release(at + by);
        QCOMPARE(border->resizing(), Qt::Edges());
        const QSize want = by.isNull() ? before : (before + QSize(by.x(), by.y())).expandedTo(smallest);
        QCOMPARE(f->size(), want);

        // The pointer goes on and clicks the reference field: it is selected,
        // and the cheque keeps its size.
        userinput::move(at + by + QPoint(30, 30));
        userinput::click(f, userinput::centreOf(f->Text3));
        QCOMPARE(f->design()->selControl(), f->Text3);
        QCOMPARE(f->design()->dragMode(), designs::DesignMode::Idle);
        QCOMPARE(f->size(), want);

        f->txtCno->setText("000100");
        f->newbank_Click();
        QVERIFY(!f->design()->isDesigning());
        const QVariantMap row = designRow(m_db->con(), acc);
        QCOMPARE(row["chqwidth"].toDouble(), want.width() * twipsPerPixelX());
        QCOMPARE(row["chqheight"].toDouble(), want.height() * twipsPerPixelY());
        QVERIFY(row["chqwidth"].toInt() >= chequesize::smallestWidth);
    }

    // A press, moves with the button held and the release, in one go, as a
    // hand gives them: on the cheque's border at its outermost pixels (the
    // moves leave the window there), on the amount field and on its corner
    // handle. Moves that stay within the platform's drag distance of the
    // press make a click: nothing moves or resizes, and the design is stored
    // as it was. Once the pointer has gone the distance, the drag follows
    // from the press point, back within the distance too: the release leaves
    // the border or the field as far from where it was as the pointer is
    // from the press.
    void pressMovedInOneGo_data()
    {
        QTest::addColumn<int>("grip");
        QTest::addColumn<QList<QPoint>>("moves"); // from the press; the release is at the last
        QTest::addColumn<bool>("drags");
        const int d = QApplication::startDragDistance();
        const int h = (d - 1) / 2;
        const struct {
            const char *name;
            Grip grip;
            QPoint out; // the signs of a drag's moves: the window grows right and down, shrinks from the left
        } grips[] = {{"right edge", RightEdge, {1, 1}},   {"bottom edge", BottomEdge, {1, 1}},
                     {"corner", BottomRightCorner, {1, 1}}, {"left edge", LeftEdge, {1, 1}},
                     {"field", Field, {-1, -1}},           {"handle", Handle, {-1, -1}}};
        for (const auto &g : grips) {
            const auto out = [&g](int x, int y) { return QPoint(x * g.out.x(), y * g.out.y()); };
            const auto row = [&g](const char *what) -> QTestData & {
                return QTest::addRow("%s, %s", g.name, what) << int(g.grip);
            };
            row("a pixel each way") << QList<QPoint>{{1, 1}} << false;
            row("a jitter within the distance")
                << QList<QPoint>{{1, 0}, {d - 1, 0}, {0, d - 1}, {1 - d, 0}, {0, 1 - d}, {-h, d - 1 - h}, {h, 1 - d + h}}
                << false;
            row("just the distance") << QList<QPoint>{out(d - 1, 0), out(d, 0)} << true;
            row("just the distance, slanting") << QList<QPoint>{out(h, d - 1 - h), out(h + 1, d - 1 - h)} << true;
            row("long") << QList<QPoint>{out(1, 1), out(h, h), out(40, 5), out(90, 15)} << true;
            row("out and nearly back") << QList<QPoint>{out(d, 0), out(40, 5), out(2, 1)} << true;
        }
    }
    void pressMovedInOneGo()
    {
        QFETCH(int, grip);
        QFETCH(QList<QPoint>, moves);
        QFETCH(bool, drags);
        const qint64 acc = m_db->addAccount(m_db->firstCompany(), "HSBC", "HSBC Bank", "12345");
        frmMain *f = enterDesign();
        QVERIFY(f);
        f->newbank_Click(); // the screen's own layout stored
        QVERIFY(!f->design()->isDesigning());
        const QVariantMap stored = designRow(m_db->con(), acc);
        QVERIFY(enterDesign());
        auto *border = f->findChild<SizeBorder *>(QStringLiteral("sizeBorder"));

        QPoint at;
        switch (grip) {
        case RightEdge: at = QPoint(f->width() - 1, f->height() / 2); break;
        case BottomEdge: at = QPoint(f->width() / 2, f->height() - 1); break;
        case BottomRightCorner: at = QPoint(f->width() - 1, f->height() - 1); break;
        case LeftEdge: at = QPoint(0, f->height() / 2); break;
        }
        if (grip == Handle) {
            userinput::click(f, userinput::centreOf(f->Text1));
            QCOMPARE(f->design()->selControl(), f->Text1);
        }
        QWidget *const pressOn = grip == Field ? f->Text1 : grip == Handle ? static_cast<QWidget *>(f->picHandle[4]) : border;
        at = grip == Field || grip == Handle ? *userinput::reachablePoint(pressOn) : f->mapToGlobal(at);
        QCOMPARE(userinput::widgetAt(f, at), pressOn);
        const QRect window = f->geometry();
        const QList<QRect> boxes = boxPlaces(f);
        const QRectF amount = placeTwips(f->Text1);

        userinput::press(f, at);
        for (const QPoint &by : moves)
            userinput::move(at + by);
        userinput::release(at + moves.last());
        QCOMPARE(border->resizing(), Qt::Edges());
        QCOMPARE(f->design()->dragMode(), designs::DesignMode::Idle);
        QVERIFY(!f->design()->band()->isVisible());

        const QPoint by = drags ? moves.last() : QPoint();
        QRect wantWindow = window;
        if (grip == RightEdge || grip == BottomRightCorner)
            wantWindow.setRight(window.right() + by.x());
        if (grip == BottomEdge || grip == BottomRightCorner)
            wantWindow.setBottom(window.bottom() + by.y());
        if (grip == LeftEdge)
            wantWindow.setLeft(window.left() + by.x());
        QCOMPARE(f->geometry(), wantWindow);
        QList<QRect> wantBoxes = boxes;
        if (grip == Field)
            wantBoxes[0].translate(by);
        if (grip == Handle && drags) {
            // The dragged corner lies where the pointer was released.
            const QPoint end = f->mapFromGlobal(at + by);
            wantBoxes[0].setRight(end.x() - 1);
            wantBoxes[0].setBottom(end.y() - 1);
        }
        QCOMPARE(boxPlaces(f), wantBoxes);
        if (grip == Field || grip == Handle)
            QCOMPARE(f->design()->selControl(), f->Text1);

        f->newbank_Click();
        QVERIFY(!f->design()->isDesigning());
        QVariantMap want = stored;
        const QRectF now = placeTwips(f->Text1);
        want["chqwidth"] = wantWindow.width() * twipsPerPixelX();
        want["chqheight"] = wantWindow.height() * twipsPerPixelY();
        want["amtleft"] = amount.left() + (grip == Field ? by.x() * twipsPerPixelX() : 0);
        want["amttop"] = amount.top() + (grip == Field ? by.y() * twipsPerPixelY() : 0);
        want["amtwidth"] = grip == Handle ? now.width() : amount.width();
        want["amtheight"] = grip == Handle ? now.height() : amount.height();
        const QVariantMap row = designRow(m_db->con(), acc);
        for (auto it = want.cbegin(); it != want.cend(); ++it)
            QVERIFY2(row[it.key()].toString() == it.value().toString(),
                     qPrintable(it.key() + ": " + row[it.key()].toString() + ", not " + it.value().toString()));
    }

    // Fields at the cheque's edges while designing: a press on a field's
    // visible part goes to it, also inside the border's band; each of its
    // handles stands in front of the band and the screen's buttons, and its
    // corner handle resizes the field, not the cheque. A field that the Menu
    // button hides is shown clear of it, and the Menu button stays
    // reachable. Entered and left untouched, the design is stored as it came.
    void fieldsAtTheEdgesAreTakenByTheirHandles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("columns"); // left, top, width, height
        QTest::addColumn<QRectF>("place");
        QTest::addColumn<QPoint>("by");
        const QStringList logo{"lgl", "lgt", "lgw", "lgh"};
        QTest::newRow("logo in the bottom-right corner")
            << "txtLogo" << logo << QRectF(10305 - 615, 4530 - 405, 615, 405) << QPoint(-15, -10);
        QTest::newRow("older logo at 200, 200") << "txtLogo" << logo << QRectF(200, 200, 200, 200) << QPoint(20, 10);
        QTest::newRow("reference of 100 x 100 at 0, 0")
            << "Text3" << QStringList{"refLeft", "refTop", "refWidth", "refHeight"} << QRectF(0, 0, 100, 100)
            << QPoint(20, 10);
    }
    void fieldsAtTheEdgesAreTakenByTheirHandles()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, columns);
        QFETCH(QRectF, place);
        QFETCH(QPoint, by);
        // The screen's own layout, stored by entering and leaving design
        // mode, with the field put at its place.
        const qint64 acc = m_db->addAccount(m_db->firstCompany(), "HSBC", "HSBC Bank", "12345");
        frmMain *f = enterDesign();
        QVERIFY(f);
        f->newbank_Click();
        QVERIFY(!f->design()->isDesigning());
        m_db->con().exec(QStringLiteral("UPDATE tblBankDetails SET %1 = ?, %2 = ?, %3 = ?, %4 = ? WHERE AccAutokey = ?")
                             .arg(columns[0], columns[1], columns[2], columns[3]),
                         place.left(), place.top(), place.width(), place.height(), acc);
        const QVariantMap stored = designRow(m_db->con(), acc);
        QVERIFY(enterDesign());
        f->newbank_Click();
        QVERIFY(!f->design()->isDesigning());
        QCOMPARE(designRow(m_db->con(), acc), stored);
        QVERIFY(enterDesign());
        const QSize screenSize = f->size();

        auto *box = f->findChild<QWidget *>(name);
        QCOMPARE(userinput::widgetAt(f, userinput::centreOf(f->Cmmand5)), f->Cmmand5);
        // A click on its pixel in the band farthest from its middle, where it
        // reaches the band, selects it; so does a click on its middle.
        std::optional<QPoint> inBand;
        const QPoint middle = box->rect().center();
        for (int y = 0; y < box->height(); ++y) {
            for (int x = 0; x < box->width(); ++x) {
                const QPoint local = box->mapTo(f, QPoint(x, y));
                if (f->rect().contains(local) && bandAt(f, local)
                    && (!inBand || (QPoint(x, y) - middle).manhattanLength()
                                       > (box->mapFromGlobal(*inBand) - middle).manhattanLength()))
                    inBand = f->mapToGlobal(local);
            }
        }
        if (inBand) {
            userinput::click(f, *inBand);
            QCOMPARE(f->design()->selControl(), box);
            f->design()->clearSelection();
        }
        userinput::click(f, userinput::centreOf(box));
        QCOMPARE(f->design()->selControl(), box);
        // Every pixel of every handle inside the screen reaches the handle,
        // also where the band stands over the handles (the border raises
        // itself over what the screen gets later).
        f->findChild<SizeBorder *>(QStringLiteral("sizeBorder"))->raise();
        for (int i = 0; i < designs::handleCount; ++i) {
            QWidget *handle = f->picHandle[i];
            QVERIFY(handle->isVisible());
            bool inside = false;
            for (int y = 0; y < handle->height(); ++y) {
                for (int x = 0; x < handle->width(); ++x) {
                    const QPoint local = handle->mapTo(f, QPoint(x, y));
                    if (!f->rect().contains(local))
                        continue;
                    inside = true;
                    QWidget *under = userinput::widgetAt(f, f->mapToGlobal(local));
                    QVERIFY2(under == handle, qPrintable(QStringLiteral("handle %1: %2 at %3, %4")
                                                             .arg(i).arg(under->objectName()).arg(local.x()).arg(local.y())));
                }
            }
            QVERIFY2(inside, qPrintable(QString::number(i)));
        }

        const QRectF shown = placeTwips(box);
        const QPoint grip = *userinput::reachablePoint(f->picHandle[4]);
        userinput::drag(f, grip, grip + by);
        QCOMPARE(f->design()->dragMode(), designs::DesignMode::Idle);
        QCOMPARE(f->size(), screenSize);
        const QRectF resized = placeTwips(box);
        const QPoint end = f->mapFromGlobal(grip + by);
        QCOMPARE(resized.topLeft(), shown.topLeft());
        QCOMPARE(resized.right(), end.x() * twipsPerPixelX());
        QCOMPARE(resized.bottom(), end.y() * twipsPerPixelY());

        f->newbank_Click();
        QVERIFY(!f->design()->isDesigning());
        QVariantMap want = stored;
        want[columns[2].toLower()] = resized.width();
        want[columns[3].toLower()] = resized.height();
        const QVariantMap row = designRow(m_db->con(), acc);
        for (auto it = want.cbegin(); it != want.cend(); ++it)
            QVERIFY2(row[it.key()].toString() == it.value().toString(),
                     qPrintable(it.key() + ": " + row[it.key()].toString()));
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
