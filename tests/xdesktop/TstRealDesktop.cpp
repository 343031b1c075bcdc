#include "AllForms.h"
#include "DesktopLocale.h"
#include "FormsFixture.h"
#include "InputCheck.h"
#include "Patience.h"
#include "PrintSystem.h"
#include "TestRegistry.h"
#include "XInput.h"
#include "batch/frmBPrint.h"
#include "entry/MenuPopup.h"
#include "entry/frmFoil.h"
#include "entry/frmMain.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "printing/frmPrevew.h"
#include "printing/frmSettings.h"
#include "register/frmRecieve.h"
#include "masters/frmAccList.h"
#include "masters/frmAccount.h"
#include "register/frmRep.h"
#include "shell/MainWindows.h"
#include "shell/WindowDialogs.h"
#include "shell/WindowReturn.h"
#include "shell/frmMdi.h"
#include "shell/frmSplash.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

using Did = Clerk::Did;

namespace {

frmMain *screen() { return frmMain::instance(); }

bool isActive(const QWidget *w) { return w && QApplication::activeWindow() == w; }

// Whether `w` or a widget inside it holds the keyboard focus.
bool holdsFocus(const QWidget *w)
{
    QWidget *f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f) || (w->focusProxy() && w->focusProxy() == f));
}

// The message boxes as the program shows them (its own handler), each
// closed by the clerk's key once it has the keys; what each said, and where
// each stood, is kept.
class ProgramBoxes {
public:
    explicit ProgramBoxes(Clerk &clerk) : m_clerk(clerk)
    {
        m_oldMessages = dialogs::setMessageHandler({});
        m_oldInput = dialogs::setInputHandler({});
        m_oldEnd = dialogs::setEndHandler({});
        shell::installWindowDialogs();
        dialogs::setEndHandler(m_oldEnd);
        m_program = dialogs::setMessageHandler([this](const dialogs::Message &m) {
            texts << m.text;
            return m_program(m);
        });
    }
    ~ProgramBoxes()
    {
        dialogs::setMessageHandler(std::move(m_oldMessages));
        dialogs::setInputHandler(std::move(m_oldInput));
    }

    // The next box: closed with `key` once it has the keys, after its place
    // is taken down (centred over `over`, which it belongs to).
    void closeWith(const QString &key, std::function<QWidget *()> over)
    {
        m_clerk.then(
            QStringLiteral("close a message with ") + key,
            [] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                return box && isActive(box) && xinput::onScreen(box, {}).has_value();
            },
            [this, key, over] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (const QString off = offCentre(box, over()); !off.isEmpty())
                    places << box->text() + QStringLiteral(": ") + off;
                return xinput::keys(box, {key});
            });
    }

    QStringList texts;
    // The boxes that stood elsewhere than centred over their window.
    QStringList places;

private:
    // How the middle of `box` stands off the middle of `owner` on the screen,
    // the insides of both (the window manager's frames left out); empty when
    // it is centred over it within a pixel or two of rounding, whole on the
    // screen.
    static QString offCentre(const QWidget *box, const QWidget *owner)
    {
        if (!owner)
            return QStringLiteral("no window to stand over");
        const std::optional<QPoint> middle = xinput::onScreen(box, box->rect().center());
        const std::optional<QPoint> ownerMiddle = xinput::onScreen(owner, owner->rect().center());
        const std::optional<QPoint> corner = xinput::onScreen(box, {});
        if (!middle || !ownerMiddle || !corner)
            return QStringLiteral("not on the screen");
        const QPoint off = *middle - *ownerMiddle;
        if (std::abs(off.x()) > 3 || std::abs(off.y()) > 3 || corner->y() < 0 || corner->x() < 0)
            return QStringLiteral("at %1,%2, %3,%4 off the middle of %5")
                .arg(corner->x())
                .arg(corner->y())
                .arg(off.x())
                .arg(off.y())
                .arg(owner->metaObject()->className());
        return {};
    }

    Clerk &m_clerk;
    dialogs::MessageHandler m_program;
    dialogs::MessageHandler m_oldMessages;
    dialogs::InputHandler m_oldInput;
    dialogs::EndHandler m_oldEnd;
};

// Down through `menu`, open, until `item` is the one chosen, one key at a
// time: each once the one before has moved the choice.
std::function<Did()> keysTo(QMenu *menu, QAction *item)
{
    auto from = std::make_shared<std::optional<QAction *>>();
    return [menu, item, from] {
        if (menu->activeAction() == item)
            return Did::Done;
        if (from->has_value() && **from == menu->activeAction())
            return Did::Again;
        *from = menu->activeAction();
        return xinput::keys(menu, {QStringLiteral("Down")}) ? Did::Again : Did::Failed;
    };
}

// The program's own menus pop up, until the result goes.
std::shared_ptr<void> realMenus()
{
    const entry::MenuPopupHandler kept = entry::setMenuPopupHandler({});
    return std::shared_ptr<void>(nullptr, [kept](void *) { entry::setMenuPopupHandler(kept); });
}

std::function<bool()> menuOpen(QMenu *menu)
{
    return [menu] { return QApplication::activePopupWidget() == menu && xinput::onScreen(menu, {}).has_value(); };
}

// A click on an item of a menu that is open.
std::function<bool()> clickItem(QMenu *menu, QAction *item)
{
    return [menu, item] { return xinput::click(menu, menu->actionGeometry(item).center()); };
}

// Where `w` stands on the screen as the X server has it (empty while its
// window is not shown).
QRect screenRect(const QWidget *w)
{
    const std::optional<QPoint> corner = xinput::onScreen(w, {});
    return corner ? QRect(*corner, w->size()) : QRect();
}

// "x,y wxh" of a place on the screen.
QString placeText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The windows as the window manager stacks them, bottom to top.
QString stackText(const QList<QWidget *> &order)
{
    QStringList stack;
    for (const QWidget *w : order)
        stack << inputcheck::describe(w);
    return stack.join(QStringLiteral(" < "));
}

// "" while the window of `widgets` (one window) stands in front of the
// entry screen's title strip, as the window manager stacks them; else
// which of them the strip covers.
QString coveredByStrip(const QList<QWidget *> &widgets)
{
    QWidget *strip = frmFoil::instance();
    QWidget *window = widgets.first()->window();
    const QList<QWidget *> order = xinput::stacking();
    if (order.indexOf(window) > order.indexOf(strip) && order.indexOf(strip) >= 0)
        return {};
    const QRect band = screenRect(strip);
    QStringList covered;
    for (const QWidget *w : widgets)
        if (band.intersects(screenRect(w)))
            covered << w->objectName();
    return QStringLiteral("the title strip at %1 stands above %2 (bottom to top: %3), covering: %4")
        .arg(placeText(band), inputcheck::describe(window), stackText(order), covered.join(QStringLiteral(", ")));
}

// "" unless one of `others` stands above `window`, as the window manager
// stacks them, over part of it; else which, and where.
QString covering(const QWidget *window, const QList<QWidget *> &others)
{
    const QList<QWidget *> order = xinput::stacking();
    const QRect place = screenRect(window);
    QStringList found;
    for (QWidget *other : others) {
        if (!other || !order.contains(other) || order.indexOf(other) < order.indexOf(window))
            continue;
        const QRect band = screenRect(other);
        if (band.intersects(place))
            found << QStringLiteral("%1 at %2").arg(inputcheck::describe(other), placeText(band));
    }
    if (found.isEmpty())
        return {};
    return QStringLiteral("%1 at %2 is covered by %3 (bottom to top: %4)")
        .arg(inputcheck::describe(window), placeText(place), found.join(QStringLiteral(", ")), stackText(order));
}

// Counts the events of one type that `w` gets from the window system.
template <QEvent::Type type>
class Arrivals : public QObject {
public:
    explicit Arrivals(QWidget *w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == type && (e->spontaneous() || type == QEvent::WindowActivate))
            ++count;
        return false;
    }
};
// The window manager's requests to close a window.
using CloseRequests = Arrivals<QEvent::Close>;
// A window's activations.
using Activations = Arrivals<QEvent::WindowActivate>;

} // namespace

// The program's windows on an X server under a real window manager: which
// window comes up in front and takes the keys, where the keys go when one
// closes, and where windows, messages and the calendar stand, as the window
// manager decides (not a platform that activates every window it shows).
// Keys and clicks come through the X server.
class TstRealDesktop : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> m_forms;

    // The main windows as start-up leaves them, the keys in the payee box.
    bool startMainWindows()
    {
        entry::linkShell();
        shell::showMainWindows();
        const testsupport::Patience patience;
        if (!QTest::qWaitFor([] { return isActive(screen()); }, patience.tryMs())) {
            inputcheck::complain(__FILE__, __LINE__,
                                 QStringLiteral("the entry screen never became active; %1 is")
                                     .arg(inputcheck::describe(QApplication::activeWindow())));
            return false;
        }
        screen()->Combo1->setFocus();
        return QTest::qWaitFor([] { return holdsFocus(screen()->Combo1); }, patience.tryMs());
    }

    // Types `keys` (plain letters) at `at` and waits until the last has
    // come; true when every one landed in `at`.
    static bool typeInto(QWidget *at, const QStringList &keys)
    {
        const testsupport::Patience patience;
        KeyLanding landing;
        if (!xinput::keys(at, keys))
            return false;
        if (!QTest::qWaitFor([&] { return landing.landed(keys.last()).size() >= keys.count(keys.last()); },
                             patience.tryMs()))
            return false;
        for (const QString &k : keys)
            for (const QPointer<QWidget> &w : landing.landed(k))
                if (!w || (w != at && !at->isAncestorOf(w)))
                    return false;
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("runs on an X server under a window manager (the xdesktop entries)");
    }
    void init()
    {
        m_forms = std::make_unique<FormsFixture>();
        settings::save(QStringLiteral("Settings"), QStringLiteral("Printer"), QStringLiteral("PDF"));
    }
    void cleanup()
    {
        allforms::unloadAll();
        m_forms.reset();
    }

    // Batch Print comes up in front and takes the keys, wherever the clerk
    // opens it from; closed with Esc, it gives them back to the payee box.
    void batchPrintComesUpInFront_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("tool bar button, its small menu") << "tool bar";
        QTest::newRow("Menu button, Batch Printing") << "menu button";
        QTest::newRow("Ctrl+M, keys through the Menu") << "keys";
    }
    void batchPrintComesUpInFront()
    {
        QFETCH(QString, from);
        const testsupport::Patience patience;
        const std::shared_ptr<void> menus = realMenus();
        QVERIFY(startMainWindows());
        frmMain *f = screen();
        frmMdi *toolbar = frmMdi::instance();
        Clerk clerk;
        if (from == "tool bar") {
            clerk.then("click the Batch Print button", [] { return true; }, [toolbar] { return xinput::click(toolbar->Image0); });
            clerk.then("click Batch Print in its menu", menuOpen(f->bpr), clickItem(f->bpr, f->bprint));
        } else if (from == "menu button") {
            clerk.then("click the Menu button", [] { return true; }, [f] { return xinput::click(f->Cmmand5); });
            clerk.then("click Batch Printing", menuOpen(f->bank), clickItem(f->bank, f->bpr->menuAction()));
            clerk.then("click Batch Print", menuOpen(f->bpr), clickItem(f->bpr, f->bprint));
        } else {
            clerk.then("press Ctrl+M", [] { return true; }, [f] { return xinput::keys(f, {QStringLiteral("ctrl+m")}); });
            clerk.then("go down to Batch Printing", menuOpen(f->bank), keysTo(f->bank, f->bpr->menuAction()));
            clerk.then("open it", [] { return true; }, [f] { return xinput::keys(f->bank, {QStringLiteral("Right")}); });
            clerk.then("go down to Batch Print", menuOpen(f->bpr), keysTo(f->bpr, f->bprint));
            clerk.then("press Enter", [] { return true; }, [f] { return xinput::keys(f->bpr, {QStringLiteral("Return")}); });
        }
        QTRY_VERIFY_WITH_TIMEOUT(clerk.finished(), patience.tryMs());
        QVERIFY2(clerk.failure().isEmpty(), qPrintable(clerk.failure()));

        QTRY_VERIFY_WITH_TIMEOUT(frmBPrint::isLoaded() && isActive(frmBPrint::instance()), patience.tryMs());
        // Its Esc closes it, and a closed window goes away.
        const QPointer<frmBPrint> batch = frmBPrint::instance();
        QTRY_VERIFY_WITH_TIMEOUT(xinput::stacking().indexOf(batch) > xinput::stacking().indexOf(f), patience.tryMs());
        QVERIFY(typeInto(batch, {QStringLiteral("z"), QStringLiteral("q")}));
        QVERIFY(f->Combo1->currentText().isEmpty());

        QVERIFY(xinput::keys(batch, {QStringLiteral("Escape")}));
        QTRY_VERIFY_WITH_TIMEOUT(!batch || !batch->isVisible(), patience.tryMs());
        QTRY_VERIFY_WITH_TIMEOUT(isActive(f) && holdsFocus(f->Combo1), patience.tryMs());
        QVERIFY(typeInto(f->Combo1, {QStringLiteral("z"), QStringLiteral("q")}));
        QTRY_COMPARE_WITH_TIMEOUT(f->Combo1->currentText(), QStringLiteral("zq"), patience.tryMs());
    }

    // Print on the entry screen tells to insert the leaf, centred over the
    // screen; Enter in the preview prints on a queue of the print system, and
    // the message after it stands centred over the preview, and once it closes
    // the keys are back where it was raised, whichever window the window
    // manager activates first. After a refused print the preview keeps the
    // cheque and the keys (its Esc closes it); after a print the record
    // question's Yes closes it and the entry screen has them.
    void messagesOverThePreview_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("messages");
        QTest::newRow("refused") << "refusing" << 2;
        QTest::newRow("printed") << "accepting" << 2; // the leaf's notice, then the record question
    }
    void messagesOverThePreview()
    {
        QFETCH(QString, state);
        QFETCH(int, messages);
        const testsupport::Patience patience;
        ChequesQueue queue;
        QVERIFY2(queue.start(patience), qPrintable(queue.system.error()));
        queue.changeAt(1, state);
        Clerk clerk;
        ProgramBoxes boxes(clerk);
        QVERIFY(startMainWindows());
        frmMain *f = screen();
        f->Combo1->setEditText(QStringLiteral("Northwind Traders"));
        f->Text1->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(holdsFocus(f->Text1), patience.tryMs());
        QVERIFY(xinput::keys(f->Text1, {"2", "5", "0", "0", "Return"})); // Words, then Print takes the focus
        QTRY_VERIFY_WITH_TIMEOUT(holdsFocus(f->Command2), patience.tryMs());
        boxes.closeWith(QStringLiteral("Return"), [f] { return f; }); // the leaf's notice
        QVERIFY(xinput::keys(f->Command2, {QStringLiteral("Return")}));
        QTRY_VERIFY2_WITH_TIMEOUT(frmPrevew::isLoaded() && isActive(frmPrevew::instance()),
                                  qPrintable(QStringLiteral("messages: ") + boxes.texts.join('|')), patience.tryMs());
        QPointer<frmPrevew> preview = frmPrevew::instance();
        boxes.closeWith(QStringLiteral("Return"), [preview] { return preview.data(); });
        QVERIFY(xinput::keys(preview, {QStringLiteral("Return")}));
        QTRY_VERIFY_WITH_TIMEOUT(clerk.finished(), patience.tryMs());
        QVERIFY2(clerk.failure().isEmpty(), qPrintable(clerk.failure()));
        QCOMPARE(boxes.texts.size(), messages);
        QVERIFY2(boxes.places.isEmpty(), qPrintable(boxes.places.join('|')));
        QCOMPARE(queue.system.jobs(QStringLiteral("Cheques")), state == "accepting" ? 1 : 0);

        if (state == "refusing") {
            QTRY_VERIFY_WITH_TIMEOUT(isActive(preview) && holdsFocus(preview), patience.tryMs());
            QVERIFY(xinput::keys(preview, {QStringLiteral("Escape")}));
            QTRY_VERIFY_WITH_TIMEOUT(!frmPrevew::isLoaded() || !preview || !preview->isVisible(), patience.tryMs());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!frmPrevew::isLoaded() || !preview || !preview->isVisible(), patience.tryMs());
        }
        QTRY_VERIFY_WITH_TIMEOUT(isActive(f), patience.tryMs());
    }

    // A message over a window in the window manager's frame (the account
    // editor's, saved with nothing entered) stands centred over the window's
    // inside, as over the frameless preview: neither frame counts. Once it
    // closes the editor has the keys again.
    void messageOverAFramedWindow()
    {
        const testsupport::Patience patience;
        Clerk clerk;
        ProgramBoxes boxes(clerk);
        QVERIFY(startMainWindows());
        QVERIFY(xinput::click(frmMdi::instance()->Image6));
        QTRY_VERIFY_WITH_TIMEOUT(frmAccList::isLoaded() && isActive(frmAccList::instance()), patience.tryMs());
        QVERIFY(xinput::click(frmAccList::instance()->Command3));
        QTRY_VERIFY_WITH_TIMEOUT(frmAccount::isLoaded() && isActive(frmAccount::instance()), patience.tryMs());
        QPointer<frmAccount> editor = frmAccount::instance();
        boxes.closeWith(QStringLiteral("Return"), [editor] { return editor.data(); });
        QVERIFY(xinput::click(editor->Command2));
        QTRY_VERIFY_WITH_TIMEOUT(clerk.finished(), patience.tryMs());
        QVERIFY2(clerk.failure().isEmpty(), qPrintable(clerk.failure()));
        QCOMPARE(boxes.texts,
                 QStringList{QStringLiteral("Choose the company and enter the bank code and the account number.")});
        QVERIFY2(boxes.places.isEmpty(), qPrintable(boxes.places.join('|')));
        QTRY_VERIFY_WITH_TIMEOUT(isActive(editor) && holdsFocus(editor), patience.tryMs());
    }

    // The window manager's close of the entry screen (Alt+F4) is refused:
    // the screen stays, with the keys and what was typed where they were.
    void windowManagersCloseKeepsTheScreen()
    {
        const testsupport::Patience patience;
        QVERIFY(startMainWindows());
        frmMain *f = screen();
        QVERIFY(typeInto(f->Combo1, {QStringLiteral("z"), QStringLiteral("q")}));
        CloseRequests closes(f);
        QVERIFY(xinput::keys(f->Combo1, {QStringLiteral("alt+F4")}));
        QTRY_VERIFY_WITH_TIMEOUT(closes.count > 0, patience.tryMs());
        QVERIFY(f->isVisible());
        QVERIFY(frmMdi::instance()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(isActive(f) && holdsFocus(f->Combo1), patience.tryMs());
        QVERIFY(typeInto(f->Combo1, {QStringLiteral("x")}));
        QTRY_COMPARE_WITH_TIMEOUT(f->Combo1->currentText(), QStringLiteral("zqx"), patience.tryMs());
    }

    // The date box's calendar drops down right under the box, on a fresh
    // start and after the window manager moved the screen, and names the
    // months as the cheque prints them under a German desktop too.
    void calendarDropsUnderItsBox_data()
    {
        QTest::addColumn<bool>("moved");
        QTest::newRow("fresh start") << false;
        QTest::newRow("after a move") << true;
    }
    void calendarDropsUnderItsBox()
    {
        QFETCH(bool, moved);
        const testsupport::Patience patience;
        testsupport::DesktopLocale desktop(QStringLiteral("de_DE"));
        QVERIFY(startMainWindows());
        frmMain *f = screen();
        f->dt->setDate(QDate(2026, 3, 5));
        if (moved) {
            const std::optional<QPoint> before = xinput::onScreen(f, {});
            QVERIFY(before);
            QVERIFY(xinput::move(f, *before + QPoint(-60, 40)));
            QTRY_VERIFY_WITH_TIMEOUT(xinput::onScreen(f, {}) != before, patience.tryMs());
            // The clerk's click comes once the program has taken the move in.
            QTRY_COMPARE_WITH_TIMEOUT(std::optional<QPoint>(f->mapToGlobal(QPoint())), xinput::onScreen(f, {}),
                                      patience.tryMs());
        }
        QCalendarWidget *calendar = f->dt->calendarWidget();
        QVERIFY(calendar);
        QWidget *popup = calendar->window();
        QVERIFY(xinput::click(f->dt, QPoint(f->dt->width() - 6, f->dt->height() / 2)));
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible() && xinput::onScreen(popup, {}).has_value(), patience.tryMs());
        const auto place = [&] {
            const std::optional<QPoint> at = xinput::onScreen(popup, {});
            const std::optional<QPoint> under = xinput::onScreen(f->dt, QPoint(0, f->dt->height()));
            return at && under ? (*at - *under).manhattanLength() : -1;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(place() >= 0 && place() <= 3,
                                  qPrintable(QStringLiteral("the calendar stands %1 pixels from under its box").arg(place())),
                                  patience.tryMs());
        auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month);
        QCOMPARE(month->text(), QStringLiteral("March"));
        QVERIFY(xinput::keys(popup, {QStringLiteral("Escape")}));
        QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible() && isActive(f), patience.tryMs());
    }

    // A window that closes while a window it opened is still open hands the
    // keys to that one: the register closed with Esc while the received
    // cheque it opened stays.
    void closedWindowHandsToTheOneItOpened()
    {
        const testsupport::Patience patience;
        QVERIFY(startMainWindows());
        QVERIFY(xinput::click(frmMdi::instance()->Image4));
        QTRY_VERIFY_WITH_TIMEOUT(frmRep::isLoaded() && isActive(frmRep::instance()), patience.tryMs());
        // Its Esc closes it below, and a closed window goes away.
        const QPointer<frmRep> reg = frmRep::instance();
        QVERIFY(xinput::click(reg->Command1));
        QTRY_VERIFY_WITH_TIMEOUT(frmRecieve::isLoaded() && isActive(frmRecieve::instance()), patience.tryMs());
        const QPointer<frmRecieve> received = frmRecieve::instance();
        // The clerk goes back to the register (should it pass the keys on to
        // the received cheque it opened since it had them, once more).
        Activations activations(reg);
        QVERIFY(xinput::activate(reg));
        QTRY_VERIFY_WITH_TIMEOUT(activations.count >= 1, patience.tryMs());
        QTRY_VERIFY_WITH_TIMEOUT(isActive(reg) || isActive(received), patience.tryMs());
        if (!isActive(reg)) {
            QVERIFY(xinput::activate(reg));
            QTRY_VERIFY_WITH_TIMEOUT(activations.count >= 2 && isActive(reg), patience.tryMs());
        }
        QVERIFY(received && received->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() && reg->isAncestorOf(QApplication::focusWidget()),
                                 patience.tryMs());
        QVERIFY(xinput::keys(reg, {QStringLiteral("Escape")}));
        QTRY_VERIFY_WITH_TIMEOUT(!reg || !reg->isVisible(), patience.tryMs());
        QVERIFY(received && received->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(isActive(received), patience.tryMs());
        QVERIFY(typeInto(received, {QStringLiteral("q")}));
    }

    // A window that Qt counted active while the window system's focus stayed
    // on the entry screen (a message raised as a pop-up menu closed, on a
    // busy machine) closes: the keys are in the payee box, though the window
    // system has no focus change to tell of.
    void closedWindowWithoutTheServersFocus()
    {
        const testsupport::Patience patience;
        QVERIFY(startMainWindows());
        QDialog window(screen());
        window.setWindowTitle(QStringLiteral("Message"));
        window.resize(240, 80);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(isActive(&window), patience.tryMs());
        // The window system's focus goes back to the entry screen, and then
        // Qt is told the window has it.
        QVERIFY(xinput::activate(screen()));
        QTRY_VERIFY_WITH_TIMEOUT(isActive(screen()), patience.tryMs());
        QVERIFY(xinput::waitForServerFocus(screen()));
        QApplication::setActiveWindow(&window);
        QVERIFY(isActive(&window));
        window.close();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(screen()), patience.tryMs());
        QTRY_VERIFY_WITH_TIMEOUT(holdsFocus(screen()->Combo1), patience.tryMs());
        QVERIFY(typeInto(screen()->Combo1, {QStringLiteral("z"), QStringLiteral("q")}));
    }

    // A window shown over the window that has the keys goes before the
    // program learnt that the window manager made it active (the print
    // system's progress, when the answer comes just after it showed, on a
    // busy machine): the window manager then chooses another window once it
    // finds it gone. The keys stay with the window it was shown over, and a
    // message raised then belongs to that one.
    void windowGoneBeforeTheWindowManagerHadIt()
    {
        const testsupport::Patience patience;
        QVERIFY(startMainWindows());
        QDialog held(screen());
        held.setWindowTitle(QStringLiteral("Preview"));
        held.resize(300, 120);
        auto *box = new QLineEdit(&held);
        held.show();
        QTRY_VERIFY_WITH_TIMEOUT(isActive(&held) && holdsFocus(box), patience.tryMs());
        // The clerk went to the entry screen and back since it opened.
        QVERIFY(xinput::activate(screen()));
        QTRY_VERIFY_WITH_TIMEOUT(isActive(screen()), patience.tryMs());
        QVERIFY(xinput::activate(&held));
        QTRY_VERIFY_WITH_TIMEOUT(isActive(&held) && holdsFocus(box), patience.tryMs());
        QVERIFY(xinput::waitForServerFocus(&held));
        {
            QProgressDialog gone(QStringLiteral("Asking the print system for its printers..."),
                                 QStringLiteral("Cancel"), 0, 0, &held);
            gone.setWindowModality(Qt::ApplicationModal);
            gone.show();
            // The print goes on at once: the window manager makes the
            // progress active before the program reads of it, and it goes.
            xinput::sendRequests();
            QVERIFY(xinput::waitForServerFocus(&gone));
            gone.hide();
        }
        // The window manager takes its requests in order: once it has moved
        // the window, and the program has taken the move in, it has come
        // through the gone one too.
        const std::optional<QPoint> before = xinput::onScreen(&held, {});
        QVERIFY(before);
        QVERIFY(xinput::move(&held, *before + QPoint(24, 16)));
        QTRY_VERIFY_WITH_TIMEOUT(xinput::onScreen(&held, {}) != before, patience.tryMs());
        QTRY_COMPARE_WITH_TIMEOUT(std::optional<QPoint>(held.mapToGlobal(QPoint())), xinput::onScreen(&held, {}),
                                  patience.tryMs());
        QTRY_VERIFY2_WITH_TIMEOUT(isActive(&held) && shell::keysHolder() == &held,
                                  qPrintable(QStringLiteral("%1 is active, a message would belong to %2")
                                                 .arg(inputcheck::describe(QApplication::activeWindow()),
                                                      inputcheck::describe(shell::keysHolder()))),
                                  patience.tryMs());
        QVERIFY(typeInto(box, {QStringLiteral("q")}));
    }

    // Reports stands in front of the entry screen's title strip, opened from
    // the Menu as the register is from the tool bar, also once the strip was
    // shown again while the tool bar was hidden (a design saved): the strip
    // covers none of its From and To boxes, nor the Prepared tab's buttons.
    void reportsStandsBeforeTheStrip_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("Menu, Reports") << "menu";
        QTest::newRow("tool bar, register button") << "tool bar";
        QTest::newRow("Menu, Reports, after a design saved with the tool bar hidden") << "hidden tool bar";
    }
    void reportsStandsBeforeTheStrip()
    {
        QFETCH(QString, from);
        const testsupport::Patience patience;
        const std::shared_ptr<void> menus = realMenus();
        QVERIFY(startMainWindows());
        frmMain *f = screen();
        QWidget *strip = frmFoil::isLoaded() ? frmFoil::instance() : nullptr;
        QVERIFY(strip && strip->isVisible());
        Clerk clerk;
        if (from == "hidden tool bar") {
            frmMdi *toolbar = frmMdi::instance();
            clerk.then("click the Menu button", [] { return true; }, [f] { return xinput::click(f->Cmmand5); });
            clerk.then("click Hide Toolbar", menuOpen(f->bank), clickItem(f->bank, f->hideTool));
            clerk.then("click the Menu button", [toolbar] { return !toolbar->isVisible(); },
                       [f] { return xinput::click(f->Cmmand5); });
            clerk.then("click New Cheque Design", menuOpen(f->bank), clickItem(f->bank, f->newbank));
            const auto listOpen = [] {
                return frmAccList::isLoaded() && isActive(frmAccList::instance())
                    && frmAccList::instance()->FG->rowCount() > 0;
            };
            clerk.then("click the account", listOpen, [] {
                QTableWidget *grid = frmAccList::instance()->FG;
                return xinput::click(grid->viewport(), grid->visualItemRect(grid->item(0, 3)).center());
            });
            clerk.then("click Select", [] { return true; }, [] { return xinput::click(frmAccList::instance()->Command4); });
            clerk.then("click the Menu button", [strip] { return !strip->isVisible() && !QApplication::activeModalWidget(); },
                       [f] { return xinput::click(f->Cmmand5); });
            clerk.then("click Save Cheque Design", menuOpen(f->bank), clickItem(f->bank, f->newbank));
        }
        if (from == "menu" || from == "hidden tool bar") {
            clerk.then("click the Menu button", [strip] { return strip->isVisible() && isActive(screen()); },
                       [f] { return xinput::click(f->Cmmand5); });
            clerk.then("click Reports", menuOpen(f->bank), clickItem(f->bank, f->rpt));
        } else {
            clerk.then("click the register button", [] { return true; },
                       [] { return xinput::click(frmMdi::instance()->Image4); });
        }
        QTRY_VERIFY2_WITH_TIMEOUT(clerk.finished(), qPrintable(clerk.failure()), patience.tryMs());
        QVERIFY2(clerk.failure().isEmpty(), qPrintable(clerk.failure()));
        QTRY_VERIFY_WITH_TIMEOUT(frmRep::isLoaded() && isActive(frmRep::instance()), patience.tryMs());
        const QPointer<frmRep> reports = frmRep::instance();

        QTRY_VERIFY2_WITH_TIMEOUT(coveredByStrip({reports->dt1, reports->dt2}).isEmpty(),
                                  qPrintable(coveredByStrip({reports->dt1, reports->dt2})), patience.tryMs());
        QTabBar *tabs = reports->FrameTab1->tabBar();
        QVERIFY(xinput::click(tabs, tabs->tabRect(2).center()));
        const QList<QWidget *> prepared{reports->Command11, reports->cmd11, reports->Command13, reports->Command10};
        QTRY_VERIFY_WITH_TIMEOUT(reports->Command10->isVisible(), patience.tryMs());
        QTRY_VERIFY2_WITH_TIMEOUT(coveredByStrip(prepared).isEmpty(), qPrintable(coveredByStrip(prepared)),
                                  patience.tryMs());
    }

    // The post-dated cheques' reminder at start-up stands in front of the
    // start-up splash, of the entry screen's title strip and, at a first
    // start, of the settings dialog, which wait behind it for the reminder to
    // close; Esc closes it and the keys go to the payee box, or to the
    // settings dialog, whose Close gives them to the payee box.
    void startUpReminderStandsInFront_data()
    {
        QTest::addColumn<bool>("firstStart");
        QTest::newRow("a printer chosen") << false;
        QTest::newRow("no printer yet: the settings dialog opens too") << true;
    }
    void startUpReminderStandsInFront()
    {
        QFETCH(bool, firstStart);
        const testsupport::Patience patience;
        m_forms->makeReminderDue();
        if (firstStart)
            settings::save(QStringLiteral("Settings"), QStringLiteral("Printer"), QString());
        // The reminder waits in its own loop: what the clerk sees is read,
        // and Esc pressed, from a timer inside it; a reminder still covered
        // when its share of the row's patience is over is read as it is.
        QString covered;
        bool closed = false;
        QDeadlineTimer giveUp(QDeadlineTimer::Forever);
        QTimer clerk;
        clerk.setInterval(50);
        connect(&clerk, &QTimer::timeout, this, [&] {
            QWidget *reminder = frmRep::isLoaded() ? frmRep::instance() : nullptr;
            if (!reminder || !reminder->isVisible())
                return;
            if (giveUp.isForever())
                giveUp.setRemainingTime(patience.tryMs() / 2);
            if (!isActive(reminder)) {
                if (!giveUp.hasExpired())
                    return;
                covered = inputcheck::describe(reminder) + QStringLiteral(" never took the keys");
                clerk.stop();
                reminder->close();
                return;
            }
            const QList<QWidget *> others{frmSplash::isLoaded() ? frmSplash::instance() : nullptr,
                                          frmFoil::isLoaded() ? frmFoil::instance() : nullptr,
                                          frmSettings::isLoaded() ? frmSettings::instance() : nullptr};
            covered = covering(reminder, others);
            if (!covered.isEmpty() && !giveUp.hasExpired())
                return;
            clerk.stop();
            QWidget *at = QApplication::focusWidget();
            closed = at && at->window() == reminder && xinput::keys(at, {QStringLiteral("Escape")});
            if (!closed)
                reminder->close();
        });
        clerk.start();
        entry::linkShell();
        frmSplash::instance()->show();
        QTRY_VERIFY_WITH_TIMEOUT(!clerk.isActive(), patience.tryMs());
        QVERIFY2(covered.isEmpty(), qPrintable(covered));
        QVERIFY(closed);
        if (firstStart) {
            QTRY_VERIFY_WITH_TIMEOUT(frmSettings::isLoaded() && isActive(frmSettings::instance()), patience.tryMs());
            QVERIFY(xinput::click(frmSettings::instance()->Command2));
        }
        QTRY_VERIFY_WITH_TIMEOUT(frmMain::isLoaded() && isActive(screen()), patience.tryMs());
        QTRY_VERIFY_WITH_TIMEOUT(holdsFocus(screen()->Combo1), patience.tryMs());
        QVERIFY(typeInto(screen()->Combo1, {QStringLiteral("z"), QStringLiteral("q")}));
    }

    // A window that takes no keys (the title strip) that the window manager
    // activates, as a task bar does, passes them to the entry screen, in the
    // box that had them.
    void windowWithoutKeysPassesThem()
    {
        const testsupport::Patience patience;
        QVERIFY(startMainWindows());
        frmMain *f = screen();
        QWidget *strip = frmFoil::isLoaded() ? frmFoil::instance() : nullptr;
        QVERIFY(strip && strip->isVisible());
        Activations activations(strip);
        QVERIFY(xinput::activate(strip));
        QTRY_VERIFY_WITH_TIMEOUT(activations.count >= 1, patience.tryMs());
        QTRY_VERIFY_WITH_TIMEOUT(isActive(f) && holdsFocus(f->Combo1), patience.tryMs());
        QVERIFY(typeInto(f->Combo1, {QStringLiteral("z")}));
        QVERIFY(isActive(f));
    }
};

VELLUMO_TEST(TstRealDesktop)
#include "TstRealDesktop.moc"
