#include "AllForms.h"
#include "FormsFixture.h"
#include "InputCheck.h"
#include "Patience.h"
#include "RealBoxes.h"
#include "RealInput.h"
#include "TestRegistry.h"
#include "XInput.h"
#include "core/SharedState.h"
#include "entry/frmMain.h"
#include "masters/frmAccList.h"
#include "masters/frmCompLst.h"
#include "masters/frmPChange.h"
#include "masters/frmPartyLst.h"
#include "masters/frmUser.h"
#include "maintenance/frmBackup.h"
#include "maintenance/frmUpgrade.h"
#include "batch/frmBPrint.h"
#include "batch/frmBatch.h"
#include "vouchers/frmPVCh.h"
#include "platform/settings/Settings.h"
#include "printing/frmSettings.h"
#include "register/frmAdj.h"
#include "register/frmRecieve.h"
#include "register/frmRep.h"
#include "shell/MainWindows.h"
#include "shell/frmDate.h"
#include "shell/frmMdi.h"
#include "shell/frmReg.h"
#include "shell/frmSplash.h"
#include "PrintSystem.h"
#include "platform/desktop/WindowHints.h"
#include "printing/frmPrevew.h"
#include "platform/printqueue/PrintQueue.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QPointer>
#include <QScopeGuard>
#include <atomic>
#include <chrono>
#include <thread>
#include <functional>
#include <memory>

namespace {

enum class Way { Button, Esc, Enter, WindowClose };
// Where the keys go back to: the entry screen (also from a window of the
// tool-bar window, which has nothing to type into), or the register the
// clerk was working in.
enum class Back { Screen, Register };

// A window of the program, how the clerk opens it and how it is closed.
struct Case {
    const char *name;
    std::function<void()> open;
    std::function<QWidget *()> window; // none: a message box, closed by its key
    Way way;
    std::function<QWidget *()> button; // for Way::Button
    Back back;
};

frmMain *screen() { return frmMain::instance(); }

// A picture button of the tool-bar window, clicked.
std::function<void()> toolbarButton(QLabel *frmMdi::*button)
{
    return [button] { QVERIFY(realinput::click(frmMdi::instance()->*button)); };
}

// An item of the entry screen's menu, chosen.
std::function<void()> menuItem(QAction *frmMain::*item)
{
    return [item] { (screen()->*item)->trigger(); };
}

// A button of the register, clicked once the register (opened from the
// tool-bar window) has the keys.
std::function<void()> registerButton(QPushButton *frmRep::*button)
{
    return [button] {
        QVERIFY(realinput::click(frmMdi::instance()->Image4));
        QVERIFY(QTest::qWaitFor([] { return frmRep::isLoaded() && QApplication::activeWindow() == frmRep::instance(); },
                                inputcheck::patience));
        QVERIFY(realinput::click(frmRep::instance()->*button));
    };
}

const std::vector<Case> &cases()
{
    static const std::vector<Case> all{
        {"Settings from the menu, Close", menuItem(&frmMain::mnuSettings), [] { return frmSettings::instance(); },
         Way::Button, [] { return frmSettings::instance()->Command2; }, Back::Screen},
        {"Settings from the tool bar, Esc", toolbarButton(&frmMdi::Image2), [] { return frmSettings::instance(); },
         Way::Esc, nullptr, Back::Screen},
        {"Account List from the tool bar, window close", toolbarButton(&frmMdi::Image6),
         [] { return frmAccList::instance(); }, Way::WindowClose, nullptr, Back::Screen},
        {"Account List from the menu, Esc", menuItem(&frmMain::createacc), [] { return frmAccList::instance(); },
         Way::Esc, nullptr, Back::Screen},
        {"Change Date Format from the tool bar, Esc", toolbarButton(&frmMdi::Image8),
         [] { return frmDate::instance(); }, Way::Esc, nullptr, Back::Screen},
        {"Change Date Format from the menu, window close", menuItem(&frmMain::chDate),
         [] { return frmDate::instance(); }, Way::WindowClose, nullptr, Back::Screen},
        {"About, Ok", menuItem(&frmMain::abt), [] { return frmReg::instance(); }, Way::Button,
         [] { return frmReg::instance()->Command1; }, Back::Screen},
        {"Company List (no owner), Close", menuItem(&frmMain::CompDet), [] { return frmCompLst::instance(); },
         Way::Button, [] { return frmCompLst::instance()->Command1; }, Back::Screen},
        {"payee list from the tool bar (no owner), Close", toolbarButton(&frmMdi::Image3),
         [] { return frmPartyLst::instance(); }, Way::Button, [] { return frmPartyLst::instance()->Command1; },
         Back::Screen},
        {"register from the menu, Close", menuItem(&frmMain::rpt), [] { return frmRep::instance(); }, Way::Button,
         [] { return frmRep::instance()->Command4; }, Back::Screen},
        {"register from the tool bar, window close", toolbarButton(&frmMdi::Image4), [] { return frmRep::instance(); },
         Way::WindowClose, nullptr, Back::Screen},
        {"Account List in its select mode (design), Esc", menuItem(&frmMain::newbank),
         [] { return frmAccList::instance(); }, Way::Esc, nullptr, Back::Screen},
        {"payee list from the menu, Esc", menuItem(&frmMain::addParty), [] { return frmPartyLst::instance(); },
         Way::Esc, nullptr, Back::Screen},
        {"User List from the menu (no owner), Close", menuItem(&frmMain::addUser), [] { return frmUser::instance(); },
         Way::Button, [] { return frmUser::instance()->Command2; }, Back::Screen},
        {"User List from the tool bar (no owner), Esc", toolbarButton(&frmMdi::Image7),
         [] { return frmUser::instance(); }, Way::Esc, nullptr, Back::Screen},
        {"Change Password (no owner), window close", menuItem(&frmMain::chgpass),
         [] { return frmPChange::instance(); }, Way::WindowClose, nullptr, Back::Screen},
        {"Upgrade Data (no owner), Esc", menuItem(&frmMain::upData), [] { return frmUpgrade::instance(); }, Way::Esc,
         nullptr, Back::Screen},
        {"Backup & Restore, Close", menuItem(&frmMain::backup), [] { return frmBackup::instance(); }, Way::Button,
         [] { return frmBackup::instance()->Command1; }, Back::Screen},
        {"Create Batch, Esc", menuItem(&frmMain::cbatch), [] { return frmBatch::instance(); }, Way::Esc, nullptr,
         Back::Screen},
        {"Import From Excel, window close", menuItem(&frmMain::impExcel), [] { return frmBPrint::instance(); },
         Way::WindowClose, nullptr, Back::Screen},
        {"Batch Print of the tool bar, window close", menuItem(&frmMain::bprint),
         [] { return frmBPrint::instance(); }, Way::WindowClose, nullptr, Back::Screen},
        // The windows of the tool-bar window, which has nothing to type
        // into: the keys go on to the entry screen, every way they close.
        {"register from the menu, Esc", menuItem(&frmMain::rpt), [] { return frmRep::instance(); }, Way::Esc,
         nullptr, Back::Screen},
        {"register from the menu, window close", menuItem(&frmMain::rpt), [] { return frmRep::instance(); },
         Way::WindowClose, nullptr, Back::Screen},
        {"register from the tool bar, Close", toolbarButton(&frmMdi::Image4), [] { return frmRep::instance(); },
         Way::Button, [] { return frmRep::instance()->Command4; }, Back::Screen},
        {"register from the tool bar, Esc", toolbarButton(&frmMdi::Image4), [] { return frmRep::instance(); },
         Way::Esc, nullptr, Back::Screen},
        {"Batch Print of the tool bar, Close", menuItem(&frmMain::bprint), [] { return frmBPrint::instance(); },
         Way::Button, [] { return frmBPrint::instance()->Command5; }, Back::Screen},
        {"Batch Print of the tool bar, Esc", menuItem(&frmMain::bprint), [] { return frmBPrint::instance(); },
         Way::Esc, nullptr, Back::Screen},
        {"payee list from the tool bar (no owner), Esc", toolbarButton(&frmMdi::Image3),
         [] { return frmPartyLst::instance(); }, Way::Esc, nullptr, Back::Screen},
        {"payee list from the tool bar (no owner), window close", toolbarButton(&frmMdi::Image3),
         [] { return frmPartyLst::instance(); }, Way::WindowClose, nullptr, Back::Screen},
        {"User List from the tool bar (no owner), Close", toolbarButton(&frmMdi::Image7),
         [] { return frmUser::instance(); }, Way::Button, [] { return frmUser::instance()->Command2; }, Back::Screen},
        {"User List from the tool bar (no owner), window close", toolbarButton(&frmMdi::Image7),
         [] { return frmUser::instance(); }, Way::WindowClose, nullptr, Back::Screen},
        {"Cheque and voucher (no owner), window close", menuItem(&frmMain::chpv), [] { return frmPVCh::instance(); },
         Way::WindowClose, nullptr, Back::Screen},
        {"About, Enter", menuItem(&frmMain::abt), [] { return frmReg::instance(); }, Way::Enter, nullptr,
         Back::Screen},
        {"Exit question from the menu, No", menuItem(&frmMain::ext), nullptr, Way::Esc, nullptr, Back::Screen},
        {"Exit question from the tool bar, No", toolbarButton(&frmMdi::Image5), nullptr, Way::Esc, nullptr,
         Back::Screen},
        {"received cheque of the register (no owner), Esc", registerButton(&frmRep::Command1),
         [] { return frmRecieve::isLoaded() ? frmRecieve::instance() : nullptr; }, Way::Esc, nullptr,
         Back::Register},
        {"issued cheque of the register (modal, no owner), window close", registerButton(&frmRep::Command5),
         [] { return frmAdj::isLoaded() ? frmAdj::instance() : nullptr; }, Way::WindowClose, nullptr,
         Back::Register},
    };
    return all;
}

} // namespace


// When one of the program's windows closes, the window it belongs to takes
// the keys again: the active window, with the focus where it was.
class TstWindowReturn : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> m_forms;

    // The main windows as start-up leaves them.
    bool startMainWindows()
    {
        entry::linkShell();
        shell::showMainWindows();
        return inputcheck::waitForActive(screen());
    }

    // A cheque typed into the entry screen and Print pressed: its preview
    // has the keys.
    void openPreview(frmMain *f, const testsupport::Patience &patience)
    {
        f->Combo1->setEditText(QStringLiteral("Northwind Traders"));
        f->Text1->setFocus();
        QVERIFY(inputcheck::waitForFocus(f->Text1));
        QVERIFY(realinput::type("15"));
        QVERIFY(realinput::press(Qt::Key_Return)); // the words, then Print
        QVERIFY(inputcheck::waitForFocus(f->Command2));
        QVERIFY(realinput::press(Qt::Key_Return));
        QTRY_VERIFY_WITH_TIMEOUT(frmPrevew::isLoaded() && QApplication::activeWindow() == frmPrevew::instance(),
                                 patience.tryMs());
    }

private Q_SLOTS:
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

    void windowsHandTheKeysBack_data()
    {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < cases().size(); ++i)
            QTest::newRow(cases()[i].name) << int(i);
    }
    void windowsHandTheKeysBack()
    {
        QFETCH(int, index);
        const testsupport::Patience patience;
        const Case &c = cases()[std::size_t(index)];
        RealBoxes boxes;
        if (!c.window)
            boxes.closeWith(c.way == Way::Esc ? Qt::Key_Escape : Qt::Key_Return);
        QVERIFY(startMainWindows());
        frmMain *f = screen();
        // The clerk was at the amount.
        f->Text1->setFocus();
        QVERIFY(inputcheck::waitForFocus(f->Text1));

        // The window closes as soon as it has the keys, also a modal one that
        // holds its opener until then. A window without an owner has the
        // window it was opened from as its transient parent by then. One that
        // shows and never takes them is closed all the same when its share of
        // the row's patience is over, so that the loop of a modal one returns
        // and the row fails.
        bool closed = false;
        QString failure;
        QPointer<QWidget> closing;
        QPointer<QWindow> transientParent;
        bool ownerless = false;
        QTimer closer;
        QDeadlineTimer giveUp(QDeadlineTimer::Forever);
        closer.setInterval(20);
        connect(&closer, &QTimer::timeout, this, [&] {
            if (!c.window) {
                closed = !boxes.texts.isEmpty() && !QApplication::activeModalWidget();
                return;
            }
            QWidget *w = c.window();
            if (!w || !w->isVisible())
                return;
            if (QApplication::activeWindow() != w) {
                if (giveUp.isForever())
                    giveUp.setRemainingTime(patience.tryMs());
                if (!giveUp.hasExpired())
                    return;
                closer.stop();
                failure = inputcheck::describe(w) + QStringLiteral(" never took the keys; ")
                          + inputcheck::describe(QApplication::activeWindow()) + QStringLiteral(" had them");
                w->close();
                closed = true;
                return;
            }
            closer.stop();
            closing = w;
            // An ordinary window (not a dialog) stays free of its opener.
            ownerless = !w->parentWidget() && w->windowType() != Qt::Window;
            transientParent = w->windowHandle()->transientParent();
            switch (c.way) {
            case Way::Button:
                if (!realinput::click(c.button()))
                    failure = QStringLiteral("no click");
                break;
            case Way::Esc:
                if (!realinput::press(Qt::Key_Escape))
                    failure = QStringLiteral("no Esc");
                break;
            case Way::Enter:
                if (!realinput::press(Qt::Key_Return))
                    failure = QStringLiteral("no Enter");
                break;
            case Way::WindowClose:
                w->close();
                break;
            }
            closed = true;
        });
        closer.start();
        QVERIFY(inputcheck::waitForActive(f));
        // Something the screen's activation reads afresh changes meanwhile.
        settings::save(QStringLiteral("Settings"), QStringLiteral("balance"), QStringLiteral("4321"));
        gBalance = QStringLiteral("0");
        c.open();
        QTRY_VERIFY_WITH_TIMEOUT(closed, patience.tryMs());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(boxes.failures.isEmpty(), qPrintable(boxes.failures.join('|')));
        if (c.window)
            QTRY_VERIFY_WITH_TIMEOUT(!closing || !closing->isVisible(), patience.tryMs());
        else
            QCOMPARE(boxes.texts.size(), 1);

        QWidget *back = c.back == Back::Screen ? static_cast<QWidget *>(f) : frmRep::instance();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), back, patience.tryMs());
        QWidget *focusBefore = c.back == Back::Screen ? f->Text1 : frmRep::instance()->focusWidget();
        QVERIFY(focusBefore);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), focusBefore, patience.tryMs());
        if (c.back == Back::Screen)
            QCOMPARE(gBalance, QStringLiteral("4321")); // its activation ran
        if (ownerless)
            QCOMPARE(transientParent.data(), back->windowHandle());
        // Nothing takes the keys from it a moment later.
        QTest::qWait(100);
        QCOMPARE(QApplication::activeWindow(), back);
    }

    // After a message about the payee, or the saved cheque's, the keys are
    // in the payee box: the message raised by Enter in the empty payee box,
    // by the Print button, and Save's.
    void messagesLeaveTheKeysInThePayeeBox_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("message");
        const QString payee = QStringLiteral("Please enter the payee's name.");
        QTest::newRow("Enter in the empty payee box") << "enter" << int(Qt::Key_Return) << payee;
        QTest::newRow("Print, Enter") << "print" << int(Qt::Key_Return) << payee;
        QTest::newRow("Print, Esc") << "print" << int(Qt::Key_Escape) << payee;
        QTest::newRow("Save, Enter") << "save" << int(Qt::Key_Return) << "Record Saved ";
    }
    void messagesLeaveTheKeysInThePayeeBox()
    {
        QFETCH(QString, way);
        QFETCH(int, key);
        QFETCH(QString, message);
        const testsupport::Patience patience;
        RealBoxes boxes;
        boxes.closeWith(Qt::Key(key));
        QVERIFY(startMainWindows());
        frmMain *f = screen();
        f->Combo1->setEditText(way == "save" ? QStringLiteral("Beta Stores") : QString());
        f->Text1->setText(QStringLiteral("15"));
        if (way == "enter") {
            f->Combo1->setFocus();
            QVERIFY(inputcheck::waitForFocus(f->Combo1));
            QVERIFY(realinput::press(Qt::Key_Return));
        } else {
            QVERIFY(realinput::click(way == "print" ? f->Command2 : f->Command5));
        }
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts, QStringList{message}, patience.tryMs());
        QVERIFY2(boxes.failures.isEmpty(), qPrintable(boxes.failures.join('|')));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(f), patience.tryMs());
        QVERIFY(inputcheck::waitForFocus(f->Combo1));
        QVERIFY(realinput::type("zq"));
        QCOMPARE(f->Combo1->currentText(), QStringLiteral("zq"));
    }

    // The message of a refused print hands the keys back to the preview it
    // was raised over, also where the window manager makes another window
    // active first and turns the program's request down (xfwm4 falls back to
    // a window under the message): the clerk's next Enter prints.
    void refusedPrintsMessageLeavesTheKeysInThePreview_data()
    {
        QTest::addColumn<QString>("fallback");
        QTest::newRow("the window manager takes the request") << "";
        QTest::newRow("it falls back to the entry screen first") << "screen";
    }
    void refusedPrintsMessageLeavesTheKeysInThePreview()
    {
        QFETCH(QString, fallback);
        const testsupport::Patience patience;
        ChequesQueue queue;
        QVERIFY2(queue.start(patience), qPrintable(queue.system.error()));
        queue.changeAt(1, QStringLiteral("refusing"));
        RealBoxes boxes;
        QVERIFY(startMainWindows());
        frmMain *f = screen();
        const auto refused = [&boxes] {
            return !boxes.texts.isEmpty() && boxes.texts.last().startsWith(QStringLiteral("The printer \"Cheques\""));
        };
        // The window manager answers the first request for the preview after
        // the refusal with a window of its own choice; every other request
        // goes to the window system as the program makes it (on an X server,
        // to the window manager itself, which may turn down Qt's own).
        bool fellBack = false;
        const desktop::ActivationAnswer before =
            desktop::setActivationAnswer([&](QWindow *w, desktop::WindowSystemRequest windowSystem) {
                if (fallback.isEmpty() || fellBack || !refused() || !frmPrevew::isLoaded()
                    || w != frmPrevew::instance()->windowHandle())
                    return windowSystem(w);
                fellBack = true;
                if (!windowSystem(f->windowHandle()))
                    f->windowHandle()->requestActivate();
                return true;
            });
        const auto restore = qScopeGuard([&before] { desktop::setActivationAnswer(before); });
        openPreview(f, patience);
        if (QTest::currentTestFailed())
            return;
        QWidget *preview = frmPrevew::instance();
        QVERIFY(realinput::press(Qt::Key_Return));
        QTRY_VERIFY_WITH_TIMEOUT(refused(), patience.tryMs());
        QVERIFY2(boxes.failures.isEmpty(), qPrintable(boxes.failures.join('|')));
        QCOMPARE(fellBack, !fallback.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), preview, patience.tryMs());
        QTest::qWait(100);
        QCOMPARE(QApplication::activeWindow(), preview);
        QVERIFY2(queue.system.set(QStringLiteral("Cheques"), QStringLiteral("accepting")),
                 qPrintable(queue.system.error()));
        QVERIFY(realinput::press(Qt::Key_Return));
        // A message of this print would say why it did not.
        QTRY_VERIFY2_WITH_TIMEOUT(queue.system.jobs(QStringLiteral("Cheques")) == 1,
                                  qPrintable(QStringLiteral("no job; the messages: ") + boxes.texts.join('|')),
                                  patience.tryMs());
    }

    // The record question after a print that showed its progress windows
    // belongs to the preview the clerk printed from, also where the window
    // manager makes the entry screen active as the printers' progress window
    // closes, before it takes the program's request for the preview (xfwm4
    // under load), and the job's progress window opens meanwhile: it is
    // raised over the preview, and the keys go back there.
    void recordQuestionAfterTheProgressBelongsToThePreview()
    {
        const testsupport::Patience patience;
        ChequesQueue queue;
        QVERIFY2(queue.start(patience), qPrintable(queue.system.error()));
        RealBoxes boxes;
        QVERIFY(startMainWindows());
        frmMain *f = screen();
        // As on a busy machine, both progress windows show: the printers'
        // (the printers are asked for once it has shown) and then the job's
        // (its hand-over waits until it has shown), which opens while the
        // entry screen is still the active window. The print system itself
        // answers as it does.
        std::atomic<int> shown{0};
        std::atomic<bool> goOn{false};
        printqueue::setStepHook([&](printqueue::Step step) {
            const int showing = step == printqueue::Step::PrintersAsked ? 1 : step == printqueue::Step::Started ? 2 : 0;
            const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
            while (shown < showing && !goOn && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        QTimer watcher;
        watcher.setInterval(10);
        bool progressVisible = false;
        connect(&watcher, &QTimer::timeout, this, [&] {
            bool visible = false;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("progressWait") && w->isVisible())
                    visible = true;
            if (visible && !progressVisible)
                ++shown;
            progressVisible = visible;
        });
        watcher.start();
        const auto unhook = qScopeGuard([&goOn] {
            goOn = true;
            printqueue::setStepHook({});
        });
        // The first request for the preview once the printers' progress
        // window has closed is answered with the entry screen, seen active
        // at once.
        bool fellBack = false;
        const desktop::ActivationAnswer before =
            desktop::setActivationAnswer([&](QWindow *w, desktop::WindowSystemRequest windowSystem) {
                if (fellBack || shown < 1 || !frmPrevew::isLoaded() || w != frmPrevew::instance()->windowHandle())
                    return windowSystem(w);
                fellBack = true;
                if (!windowSystem(f->windowHandle()))
                    f->windowHandle()->requestActivate();
                QApplication::setActiveWindow(f);
                return true;
            });
        const auto restore = qScopeGuard([&before] { desktop::setActivationAnswer(before); });
        openPreview(f, patience);
        if (QTest::currentTestFailed())
            return;
        QPointer<QWidget> preview = frmPrevew::instance();
        boxes.closeWith(Qt::Key_Escape); // No: nothing recorded
        QVERIFY(realinput::press(Qt::Key_Return));
        const QString question = QStringLiteral("Do you want to Record this Details?      ");
        QTRY_VERIFY2_WITH_TIMEOUT(boxes.texts.contains(question),
                                  qPrintable(QStringLiteral("the messages: ") + boxes.texts.join('|')), patience.tryMs());
        QCOMPARE(int(shown), 2);
        QVERIFY(fellBack);
        QCOMPARE(boxes.owners.value(boxes.texts.indexOf(question)).data(), preview.data());
        QVERIFY2(boxes.failures.isEmpty(), qPrintable(boxes.failures.join('|')));
        QTRY_COMPARE_WITH_TIMEOUT(queue.system.jobs(QStringLiteral("Cheques")), 1, patience.tryMs());
    }

    // The tool-bar window has nothing to type into: when it would take the
    // keys (a click on it, Alt+Tab, the window manager's choice after a
    // close) the entry screen takes them, in the box that had them. While
    // the screen is hidden the tool-bar window keeps them.
    void toolbarPassesTheKeysToTheScreen()
    {
        const testsupport::Patience patience;
        QVERIFY(startMainWindows());
        frmMain *f = screen();
        frmMdi *toolbar = frmMdi::instance();
        f->Text1->clear();
        f->Text1->setFocus();
        QVERIFY(inputcheck::waitForFocus(f->Text1));
        // The window system says when the tool-bar window has had the keys
        // (on an X server that comes after the screen was active already).
        bool toolbarHadThem = false;
        {
            QObject seen;
            connect(qApp, &QGuiApplication::focusWindowChanged, &seen, [&](QWindow *w) {
                toolbarHadThem = toolbarHadThem || w == toolbar->windowHandle();
            });
            // As the window manager does (on an X server, the window manager itself).
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                QVERIFY(xinput::activate(toolbar));
            else
                toolbar->activateWindow();
            QTRY_VERIFY_WITH_TIMEOUT(toolbarHadThem, patience.tryMs());
        }
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(f), patience.tryMs());
        QVERIFY(inputcheck::waitForFocus(f->Text1));
        QVERIFY(realinput::type("12"));
        QCOMPARE(f->Text1->text(), QStringLiteral("12"));

        f->hide();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(toolbar), patience.tryMs());
        toolbar->activateWindow();
        QTest::qWait(100);
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(toolbar));
    }

    // The window manager's close of the entry screen (Alt+F4, its menu) is
    // refused: the screen stays, with the keys in the box that had them and
    // what was typed there.
    void screenRefusesTheWindowManagersClose()
    {
        QVERIFY(startMainWindows());
        frmMain *f = screen();
        f->Text1->clear();
        f->Text1->setFocus();
        QVERIFY(inputcheck::waitForFocus(f->Text1));
        QVERIFY(realinput::type("12"));
        QCloseEvent close; // as the window system hands it to the window
        QCoreApplication::sendEvent(f->windowHandle(), &close);
        QVERIFY(!close.isAccepted());
        QTest::qWait(100);
        QVERIFY(f->isVisible());
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(f));
        QVERIFY(inputcheck::waitForFocus(f->Text1));
        QVERIFY(realinput::type("3"));
        QCOMPARE(f->Text1->text(), QStringLiteral("123"));
    }

    // What the clerk or the window manager makes active after a window
    // closes stands: Alt+Tab to the register right after About closed
    // leaves the keys in the register. Also when the switch is through on
    // the X server before the program reads what the window manager did
    // with the close (a busy machine): its first choice after the close and
    // the answer to the program's request for the entry screen come to the
    // program together with the switch.
    void activationAfterACloseStands_data()
    {
        QTest::addColumn<bool>("beforeTheProgramReads");
        QTest::newRow("at once") << false;
        QTest::newRow("before the program reads the window manager") << true;
    }
    void activationAfterACloseStands()
    {
        QFETCH(bool, beforeTheProgramReads);
        const testsupport::Patience patience;
        const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
        if (beforeTheProgramReads && !x11)
            QSKIP("only a window manager answers after the program asked");
        QVERIFY(startMainWindows());
        frmMain *f = screen();
        QVERIFY(realinput::click(frmMdi::instance()->Image4));
        QTRY_VERIFY_WITH_TIMEOUT(frmRep::isLoaded() && QApplication::activeWindow() == frmRep::instance(),
                                 patience.tryMs());
        frmRep *reg = frmRep::instance();
        QVERIFY(inputcheck::waitForActive(f));
        bool switched = false;
        QTimer closer;
        closer.setInterval(20);
        connect(&closer, &QTimer::timeout, this, [&] {
            if (!frmReg::isLoaded() || QApplication::activeWindow() != frmReg::instance())
                return;
            closer.stop();
            if (beforeTheProgramReads) {
                // Esc, and no event taken until the switch is through.
                QWidget *at = inputcheck::focused();
                if (!at || at->window() != frmReg::instance())
                    return;
                QTest::keyClick(at, Qt::Key_Escape);
                switched = !frmReg::instance()->isVisible() && xinput::waitForServerFocus(f)
                           && xinput::activate(reg) && xinput::waitForServerFocus(reg);
                return;
            }
            switched = realinput::press(Qt::Key_Escape);
            // Alt+Tab, at once (on an X server, the window manager's own).
            if (x11)
                switched = switched && xinput::activate(reg);
            else
                reg->activateWindow();
        });
        closer.start();
        f->abt->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(switched, patience.tryMs());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(reg), patience.tryMs());
        QTest::qWait(200);
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(reg));
    }

    // After login the splash hands over: the entry screen has the keys with
    // the focus its load sets, also after a window that comes first and is
    // closed (the post-dated-cheque reminder, the settings dialog the screen
    // opens while no cheque printer is set).
    void startUpGivesTheScreenTheKeys_data()
    {
        QTest::addColumn<QString>("first");
        QTest::newRow("nothing first") << QString();
        QTest::newRow("reminder, Esc") << "reminder";
        QTest::newRow("settings dialog, Esc") << "settings";
    }
    void startUpGivesTheScreenTheKeys()
    {
        QFETCH(QString, first);
        const testsupport::Patience patience;
        if (first == "settings")
            settings::save(QStringLiteral("Settings"), QStringLiteral("Printer"), QString());
        if (first == "reminder")
            m_forms->makeReminderDue();
        // The window that comes first (the reminder waits in its own loop)
        // is closed with Esc once it has the keys; one that shows and never
        // takes them is closed all the same when its share of the row's
        // patience is over.
        bool closed = first.isEmpty();
        QString failure;
        QTimer closer;
        QDeadlineTimer giveUp(QDeadlineTimer::Forever);
        closer.setInterval(20);
        connect(&closer, &QTimer::timeout, this, [&] {
            QWidget *window = nullptr;
            if (first == "reminder" && frmRep::isLoaded())
                window = frmRep::instance();
            else if (first == "settings" && frmSettings::isLoaded())
                window = frmSettings::instance();
            if (!window || !window->isVisible())
                return;
            if (QApplication::activeWindow() != window) {
                if (giveUp.isForever())
                    giveUp.setRemainingTime(patience.tryMs());
                if (!giveUp.hasExpired())
                    return;
                closer.stop();
                failure = inputcheck::describe(window) + QStringLiteral(" never took the keys");
                window->close();
                return;
            }
            closer.stop();
            closed = realinput::press(Qt::Key_Escape);
        });
        if (!closed)
            closer.start();
        entry::linkShell();
        frmSplash::instance()->show();
        QTRY_VERIFY_WITH_TIMEOUT(closed || !failure.isEmpty(), patience.tryMs());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(closed);
        QTRY_VERIFY_WITH_TIMEOUT(frmMain::isLoaded() && screen()->isVisible(), patience.tryMs());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(screen()),
                                  patience.tryMs());
        QVERIFY(inputcheck::waitForFocus(screen()->Combo1));
        QVERIFY(realinput::type("zq"));
        QCOMPARE(screen()->Combo1->currentText(), QStringLiteral("zq"));
    }
};

VELLUMO_TEST(TstWindowReturn)
#include "TstWindowReturn.moc"
