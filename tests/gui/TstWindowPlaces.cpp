#include "AllForms.h"
#include "FormsFixture.h"
#include "InputCheck.h"
#include "Patience.h"
#include "RulerRegistry.h"
#include "TestRegistry.h"
#include "designs/DesignMode.h"
#include "entry/frmMain.h"
#include "masters/frmAccList.h"
#include "platform/settings/Settings.h"
#include "shell/MainWindows.h"
#include "shell/WindowDialogs.h"
#include "shell/WindowPlaces.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <memory>

Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace {

frmMain *screen() { return frmMain::instance(); }

// A click as the window system delivers it: at a point of the screen, with
// the window's own coordinates of the point as the window stands in truth,
// whatever Qt's idea of its place.
void clickAt(QWidget *window, QPoint trueTopLeft, QPoint global)
{
    static int time = 500000;
    QWindow *w = window->windowHandle();
    const QPointF local = global - trueTopLeft;
    time += 1000;
    qt_handleMouseEvent(w, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {}, time);
    QCoreApplication::processEvents();
    time += 20;
    qt_handleMouseEvent(w, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {}, time);
    QCoreApplication::processEvents();
}

} // namespace

// Where the window manager has a window, the program knows: a box's
// calendar drops under the box also when the window manager placed or moved
// the entry screen without Qt hearing of it.
class TstWindowPlaces : public QObject {
    Q_OBJECT
    QTemporaryDir m_registryDir;
    std::unique_ptr<FormsFixture> m_forms;
    shell::PlaceSource m_oldSource;
    // Where the window manager has the entry screen; none: where Qt says.
    std::optional<QPoint> m_truePlace;
    // Set: the window manager puts the screen this far from where Qt first
    // asked for it, as it maps it.
    std::optional<QPoint> m_placedOff;
    // Where the window system has the other windows; none: where Qt says.
    std::function<std::optional<QPoint>(const QWindow *)> m_otherPlace;

    // Empty when `shown` is centred on `centre` within rounding; else where each stands.
    static QString offCentre(const QRect &shown, QPoint centre)
    {
        if ((shown.center() - centre).manhattanLength() <= 2)
            return {};
        return QStringLiteral("the screen's centre is at %1,%2, the message's at %3,%4")
            .arg(centre.x())
            .arg(centre.y())
            .arg(shown.center().x())
            .arg(shown.center().y());
    }

private Q_SLOTS:
    void initTestCase() { QCOMPARE(registerRulerIn(m_registryDir), 0); }
    void cleanupTestCase() { qunsetenv("VELLUMO_CLASS_REGISTRY"); }
    void init()
    {
        m_forms = std::make_unique<FormsFixture>();
        settings::save(QStringLiteral("Settings"), QStringLiteral("Printer"), QStringLiteral("PDF"));
        m_truePlace.reset();
        m_placedOff.reset();
        m_otherPlace = {};
        m_oldSource = shell::setPlaceSource([this](const QWindow *w) -> std::optional<QPoint> {
            if (!frmMain::isLoaded() || w != screen()->windowHandle())
                return m_otherPlace ? m_otherPlace(w) : std::nullopt;
            if (!m_truePlace && m_placedOff)
                m_truePlace = w->geometry().topLeft() + *m_placedOff;
            return m_truePlace;
        });
    }
    void cleanup()
    {
        shell::setPlaceSource(m_oldSource);
        allforms::unloadAll();
        m_forms.reset();
    }

    void calendarDropsUnderItsBox_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("placed at the start") << "start";
        QTest::newRow("moved by the window manager") << "move";
        QTest::newRow("after design mode's resize") << "design";
    }
    void calendarDropsUnderItsBox()
    {
        QFETCH(QString, before);
        const testsupport::Patience patience;
        entry::linkShell();
        frmMain *f = screen();
        const QPoint shift(37, 23);
        // The window manager puts the screen somewhere else than Qt asked.
        if (before == "start")
            m_placedOff = shift;
        shell::showMainWindows();
        QVERIFY(inputcheck::waitForActive(f));
        if (before == "design") {
            // Design mode: the cheque made wider by its left edge, which
            // moves the screen; then the design is saved.
            QTimer::singleShot(0, [] {
                QVERIFY(frmAccList::isLoaded());
                frmAccList::instance()->FG->selectRow(0);
                frmAccList::instance()->Command4->click();
            });
            f->newbank_Click();
            QVERIFY(f->design()->isDesigning());
            f->setGeometry(f->geometry().adjusted(-40, 0, 0, 0));
            f->txtCno->setText(QStringLiteral("000100"));
            f->newbank_Click();
            QVERIFY(!f->design()->isDesigning());
        }
        if (before != "start")
            m_truePlace = f->geometry().topLeft() + shift; // moved without Qt hearing of it
        else if (!m_truePlace)
            m_truePlace = f->geometry().topLeft() + *m_placedOff; // not asked for yet
        QVERIFY(m_truePlace);
        const QPoint truePlace = *m_truePlace;

        // A click on the date box's arrow, where the box stands on the screen.
        QDateEdit *dt = f->dt;
        QVERIFY(dt->isVisible());
        const QPoint inScreen = dt->mapTo(f, QPoint(0, 0));
        const QPoint arrow = truePlace + inScreen + QPoint(dt->width() - 6, dt->height() / 2);
        clickAt(f, truePlace, arrow);
        QWidget *calendar = dt->calendarWidget()->window();
        QTRY_VERIFY_WITH_TIMEOUT(calendar->isVisible(), patience.tryMs());
        const QRect box(truePlace + inScreen, dt->size());
        const QRect dropped = calendar->geometry();
        // At the box's left edge (within the calendar's own frame of a pixel
        // or two), unless the screen's right edge pushes it back; under the
        // box, or over it where the screen has no room below.
        const QRect room = f->screen()->availableGeometry();
        const int left = box.left() + dropped.width() > room.right() ? room.right() - dropped.width() : box.left();
        const bool under = std::abs(dropped.top() - box.bottom()) <= 3;
        const bool over = std::abs(dropped.bottom() - box.top()) <= 3;
        QVERIFY2(std::abs(dropped.left() - left) <= 3 && (under || over),
                 qPrintable(QStringLiteral("the box stands at %1,%2 to %3,%4, the calendar at %5,%6 to %7,%8")
                                .arg(box.left())
                                .arg(box.top())
                                .arg(box.right())
                                .arg(box.bottom())
                                .arg(dropped.left())
                                .arg(dropped.top())
                                .arg(dropped.right())
                                .arg(dropped.bottom())));
        QTest::keyClick(calendar, Qt::Key_Escape);
    }

    // A message opens centred over the window it belongs to as the window
    // manager has that window, also when Qt has not heard where it stands
    // (the window manager moved it since it was last active).
    void messageOpensCentredOverItsWindow()
    {
        entry::linkShell();
        frmMain *f = screen();
        shell::showMainWindows();
        QVERIFY(inputcheck::waitForActive(f));
        const QPoint truePlace = f->geometry().topLeft() + QPoint(-31, 19);
        m_truePlace = truePlace;

        dialogs::Message message;
        message.text = QStringLiteral("Please enter the payee's name.");
        const std::unique_ptr<QMessageBox> box = shell::messageBox(message);
        QCOMPARE(box->parentWidget(), static_cast<QWidget *>(f));
        box->show();
        const QPoint centre = QRect(truePlace, f->size()).center();
        const QString off = offCentre(box->geometry(), centre);
        QVERIFY2(off.isEmpty(), qPrintable(off));
        box->done(QMessageBox::Ok);
    }

    // As a message first shows and becomes active, the window manager is
    // still framing it, and the window system has its inside elsewhere for
    // a moment (where Qt made it, the frame's corner): the message stays
    // where the program placed it.
    void messageStaysWhereItWasPlacedAsItIsFramed()
    {
        entry::linkShell();
        frmMain *f = screen();
        shell::showMainWindows();
        QVERIFY(inputcheck::waitForActive(f));
        dialogs::Message message;
        message.text = QStringLiteral("Do you want to Record this Details?");
        const std::unique_ptr<QMessageBox> box = shell::messageBox(message);
        m_otherPlace = [&box](const QWindow *w) -> std::optional<QPoint> {
            if (w == box->windowHandle())
                return QPoint(0, 0);
            return std::nullopt;
        };
        box->show();
        QVERIFY(inputcheck::waitForActive(box.get()));
        QCoreApplication::processEvents();
        const QPoint centre = f->geometry().center();
        const QString off = offCentre(box->geometry(), centre);
        QVERIFY2(off.isEmpty(), qPrintable(off));
        box->done(QMessageBox::Ok);
    }
};

VELLUMO_TEST(TstWindowPlaces)
#include "TstWindowPlaces.moc"
