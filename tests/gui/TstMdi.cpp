/*
 * Loads the toolbar window, sends it clicks, pointer moves and close requests, and compares the
 * outcome with the layout tables, the settings store and the recorded message boxes. init() puts
 * the shared globals, the settings folder and the database into a known state, and cleanup()
 * unloads the windows before the database and the dialog recorder go away. Tests get the window
 * through loadMdi(), so a language or file that loading depends on has to be in place before that
 * call. Clicks end either in the handlers from recordHandlers(), which append to m_ran, or in the
 * window's own defaults, whose questions m_answers replies to.
 */
#include "DialogAnswerer.h"
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/ToolbarLayout.h"
#include "platform/settings/Settings.h"
#include "platform/twips/Twips.h"
#include "shell/EntryScreenLink.h"
#include "shell/WebPane.h"
#include "shell/frmDate.h"
#include "shell/frmMdi.h"
#include "shell/modLang.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

using toolbar::Command;

// Lets a QList<Command> be stored as a column of the gates_data() table and fetched back by
// QFETCH.
Q_DECLARE_METATYPE(Command)

namespace {

// Creates the parent folders first, so a nested path such as "LNG/Test_lng.ini" works in an empty
// temporary folder. The file is closed when f goes out of scope, which puts the content on disk
// before the caller loads a window. A failed QVERIFY leaves this helper alone; the calling test
// carries on.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Converts position and size separately, so a rounded width comes from the width itself and not
// from the difference of two rounded edges.
QRect pixels(const toolbar::Rect &r)
{
    return {twips::toPixelsX(r.left), twips::toPixelsY(r.top), twips::toPixelsX(r.width),
            twips::toPixelsY(r.height)};
}

// Hands the move straight to one widget, synchronously and with no button held. Nothing looks up
// which widget lies under the point and no enter or leave events arise, unlike the moves through
// the window in hoverPictureStaysUntilBackgroundOrCaption().
void moveOver(QWidget *w, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

} // namespace

class TstMdi : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_store;
    // Has to outlive the windows, which is why cleanup() resets it after unloading them.
    std::unique_ptr<FixtureDb> m_db;
    std::unique_ptr<DialogAnswerer> m_answers;
    // Commands in the order their handlers ran, so a comparison checks the sequence as well as the
    // set.
    QList<Command> m_ran;

    // Calls formActivate() directly, because a test cannot rely on the window system to activate
    // the window. The activation may therefore run more than once for a single window.
    frmMdi *loadMdi()
    {
        frmMdi *f = frmMdi::instance();
        f->show();
        f->formActivate();
        return f;
    }

    // Every entry-screen handler records its command.
    void recordHandlers()
    {
        for (const toolbar::Button &b : toolbar::buttons()) {
            // The handler runs long after this loop has ended, so it captures a copy of the
            // command and no reference to the button.
            const Command c = b.command;
            entryscreen::handler(c) = [this, c] { m_ran << c; };
        }
    }

    // Index 0 selects the first language found under appDir. Call it before loadMdi(), since the
    // window's texts are checked straight after loading. The combo box merely receives the list
    // and is dropped on return.
    void useLanguage(const QString &appDir)
    {
        QComboBox box;
        QVERIFY(LoadLanguageList(nullptr, &box, appDir));
        gLangIndex = 0;
    }

private Q_SLOTS:
    void init()
    {
        // cleanup() leaves this folder in place, so settings still have somewhere to go while the
        // windows unload; the next init() replaces it.
        m_store = std::make_unique<QTemporaryDir>();
        settings::setStoreFolder(m_store->path());
        m_db = std::make_unique<FixtureDb>();
        m_db->useAsProgram();
        m_answers = std::make_unique<DialogAnswerer>();
        m_ran.clear();
        entryscreen::link() = {};
        // With "Admin" and design mode off no button is refused, so tests that are not about
        // access need no further setup.
        gUserType = QStringLiteral("Admin");
        gDesignMode = false;
        // No language is selected, so captions keep their built-in texts; pointerFeedback() counts
        // on that when it expects "Design Cheque".
        gLangIndex = -1;
    }
    void cleanup()
    {
        frmDate::unload();
        frmMdi::unload();
        // Objects handed to deleteLater() would otherwise wait for an event loop and could reach
        // into the next test. Deleting them here also happens while the database and the dialog
        // recorder still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        entryscreen::link() = {};
        gUserType.clear();
        gDesignMode = false;
        m_answers.reset();
        m_db.reset();
    }

    // Which clicks run their handler, by user type and design mode.
    void gates_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<bool>("designMode");
        QTest::addColumn<QList<Command>>("runs");
        // Number of refusal messages. Buttons that neither run nor refuse show up in neither
        // column.
        QTest::addColumn<int>("denied");
        // Listed in the order of toolbar::buttons(), because gates() clicks in that order and
        // compares the whole list.
        const QList<Command> all{Command::SelectBank, Command::AddParty, Command::Settings,
                                 Command::NewDesign, Command::CreateAccounts, Command::BatchPrint,
                                 Command::ChangeDateFormat, Command::Reports, Command::AddUser,
                                 Command::Exit};
        // Three commands are absent here: NewDesign, CreateAccounts and AddUser. They are the 3
        // refusals of the rows below, and 7 run plus 3 refused accounts for the ten buttons.
        const QList<Command> forUsers{Command::SelectBank, Command::AddParty, Command::Settings,
                                      Command::BatchPrint, Command::ChangeDateFormat, Command::Reports,
                                      Command::Exit};
        QTest::newRow("Admin") << "Admin" << false << all << 0;
        QTest::newRow("User") << "User" << false << forUsers << 3;
        // The user type is compared with its case, so "admin" gets the rights of an ordinary user.
        QTest::newRow("admin in lower case") << "admin" << false << forUsers << 3;
        // Design mode silences SelectBank and Settings without a message: 8 commands run, 0 are
        // refused, 2 do nothing.
        QTest::newRow("Admin in design mode")
            << "Admin" << true
            << QList<Command>{Command::AddParty, Command::NewDesign, Command::CreateAccounts,
                              Command::BatchPrint, Command::ChangeDateFormat, Command::Reports,
                              Command::AddUser, Command::Exit}
            << 0;
        // Both rules combine: 5 commands run, 3 are refused and the 2 that design mode silences
        // stay quiet, which again makes ten.
        QTest::newRow("User in design mode")
            << "User" << true
            << QList<Command>{Command::AddParty, Command::BatchPrint, Command::ChangeDateFormat,
                              Command::Reports, Command::Exit}
            << 3;
    }
    void gates()
    {
        QFETCH(QString, userType);
        QFETCH(bool, designMode);
        QFETCH(QList<Command>, runs);
        QFETCH(int, denied);
        frmMdi *f = loadMdi();
        recordHandlers();
        // Set after the window is loaded, so the test also shows that rights are looked up at the
        // click and not fixed at load.
        gUserType = userType;
        gDesignMode = designMode;
        for (const toolbar::Button &b : toolbar::buttons())
            QTest::mouseClick(f->button(b.digit), Qt::LeftButton);
        QCOMPARE(m_ran, runs);
        QCOMPARE(m_answers->messages.size(), denied);
        for (const dialogs::Message &m : m_answers->messages) {
            // The two trailing spaces belong to the text.
            QCOMPARE(m.text, QString("Access denied  "));
            QCOMPARE(m.buttons, dialogs::Buttons::Ok);
        }
    }

    // Without the entry screen the buttons do nothing, but for the date
    // format (the dialog, modal) and Exit (the question, then the end).
    void defaultsWithoutEntryScreen()
    {
        frmMdi *f = loadMdi();
        // Leaves out 6 (date format) and 9 (Exit), which do act without an entry screen and are
        // tried below.
        for (int i : {0, 1, 2, 3, 4, 5, 7, 8})
            f->buttonClick(i);
        QVERIFY(m_answers->messages.isEmpty());
        QVERIFY(!frmDate::isLoaded());

        bool sawDialog = false;
        // Queued before the click because buttonClick(6) does not return while the modal dialog is
        // open. The dialog's own event loop fires the timer, which notes the state and then
        // rejects the dialog; without that the test would hang.
        QTimer::singleShot(0, this, [&] {
            sawDialog = frmDate::isLoaded() && frmDate::instance()->isVisible()
                && frmDate::instance()->isModal() && frmDate::instance()->parentWidget() == f;
            if (frmDate::isLoaded())
                frmDate::instance()->reject();
        });
        f->buttonClick(6);
        QVERIFY(sawDialog);
        // Compares the complete list of messages, so a second message from the date dialog would
        // fail here too.
        QCOMPARE(m_answers->texts(), QStringList{"First Select a bank and try again"});
        QVERIFY(!frmDate::isLoaded());

        // The answer is set before the click, since the question is asked and answered inside
        // buttonClick().
        m_answers->answer(dialogs::Answer::No);
        f->buttonClick(9);
        QCOMPARE(m_answers->messages.last().text, f->lblExit->text());
        QCOMPARE(m_answers->messages.last().buttons, dialogs::Buttons::YesNo);
        QVERIFY(!m_answers->ended());
        QVERIFY(gCon.isOpen());
        m_answers->answer(dialogs::Answer::Yes);
        f->buttonClick(9);
        // The end of the program is observed through m_answers, so the test process itself keeps
        // running.
        QVERIFY(m_answers->ended());
        QVERIFY(!gCon.isOpen());
    }

    // Every close request asks; Yes closes the connections, unloads the entry
    // screen and ends the program.
    void closeAsksTheExitQuestion()
    {
        frmMdi *f = loadMdi();
        int unloads = 0;
        entryscreen::link().unload = [&] { ++unloads; };
        // The image connection must be open beforehand, or the check at the end that it is closed
        // would prove nothing.
        QVERIFY(OpenImageCon());
        m_answers->answer(dialogs::Answer::No);
        // close() returns false when the window refuses the close event, which is how "No" has to
        // arrive at the caller.
        QVERIFY(!f->close());
        QVERIFY(f->isVisible());
        QCOMPARE(unloads, 0);
        QVERIFY(gCon.isOpen());
        QCOMPARE(m_answers->messages.size(), 1);
        QCOMPARE(m_answers->lastText(), f->lblExit->text());
        QVERIFY(!f->lblExit->text().isEmpty());

        m_answers->answer(dialogs::Answer::Yes);
        f->close();
        QVERIFY(m_answers->ended());
        // Exactly one: the refused attempt must not count, and the accepted one must not unload
        // twice.
        QCOMPARE(unloads, 1);
        QVERIFY(!gCon.isOpen());
        QVERIFY(!gImgCon.isOpen());
    }

    // "Hide Toolbar" and "Show Toolbar": no question, the setting follows.
    void hideAndShowWithoutQuestion()
    {
        frmMdi *f = loadMdi();
        QVERIFY(f->hideToolbar());
        QVERIFY(!f->isVisible());
        QVERIFY(frmMdi::isLoaded());
        // The value runs against the key's name: "0" after hiding, "1" after showing. The two
        // reads spell section and key in different case, so the lookup has to ignore case.
        QCOMPARE(settings::read("vellumo", "mdi", "hide"), QString("0"));
        QVERIFY(f->showToolbar());
        QVERIFY(f->isVisible());
        QCOMPARE(settings::read("Vellumo", "MDI", "Hide"), QString("1"));
        QVERIFY(m_answers->messages.isEmpty());
        QVERIFY(!m_answers->ended());
    }

    // The "vertical" row expects the horizontal strip: the setting is matched with its case, and
    // the lower-case spelling does not count as "Vertical".
    void layouts_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("Vertical") << "Vertical" << true;
        QTest::newRow("vertical") << "vertical" << false;
        QTest::newRow("Horizontal") << "Horizontal" << false;
    }
    void layouts()
    {
        QFETCH(QString, bar);
        QFETCH(bool, vertical);
        settings::save("Settings", "Bar", bar);
        frmMdi *f = loadMdi();
        // A second activation must leave the layout as it is, so positions may not be shifted
        // relative to the current ones.
        f->formActivate();
        // The strip is computed from the full screen size, whereas the window's position is
        // checked below against the available area, which excludes task bars and the like.
        const QRect screen = f->screen()->geometry();
        const toolbar::Strip strip = toolbar::strip(qRound(twips::fromPixelsX(screen.width())),
                                                    qRound(twips::fromPixelsY(screen.height())));
        for (const toolbar::Button &b : toolbar::buttons()) {
            // Buttons are addressed by digit but captions by captionIndex, and the two differ:
            // Image9 goes with Label1[3].
            const QRect expected = vertical ? pixels(toolbar::verticalButton(b)) : pixels(strip.buttons[b.digit]);
            QCOMPARE(f->button(b.digit)->geometry(), expected);
            // Captions stay where they were designed.
            QCOMPARE(f->Label1[b.captionIndex]->geometry(), pixels(toolbar::verticalCaption(b)));
        }
        const QRect available = f->screen()->availableGeometry();
        if (!vertical) {
            // Along the top, frame and all as wide as the screen.
            QCOMPARE(f->height(), twips::toPixelsY(strip.window.height));
            QCOMPARE(f->frameGeometry().topLeft(), available.topLeft());
            QCOMPARE(f->frameGeometry().width(), available.width());
            // On the strip the buttons do not follow their digits; Image9 stands between Image1
            // and Image2.
            QVERIFY(f->Image1->x() < f->Image9->x() && f->Image9->x() < f->Image2->x());
            // width() leaves out the frame, so the title picture is aligned to the inner width of
            // the window and not to the screen.
            const int windowWidth = qRound(twips::fromPixelsX(f->width()));
            QCOMPARE(f->Image10->x(), twips::toPixelsX(toolbar::rightAligned(windowWidth, 2160)));
            QCOMPARE(f->Image10->y(), twips::toPixelsY(-120));
        } else {
            // At the screen's right edge, frame and all.
            QCOMPARE(f->frameGeometry().right(), available.right());
            QCOMPARE(f->frameGeometry().top(), available.top());
        }
    }

    // Back to "Vertical" while the program runs: the next activation lays the
    // buttons and the title out as designed again, at the screen's right edge.
    void backToVertical()
    {
        settings::save("Settings", "Bar", "Horizontal");
        frmMdi *f = loadMdi();
        // Confirms that the horizontal layout was really in force; otherwise the checks after the
        // switch could pass without any change.
        QCOMPARE(f->frameGeometry().topLeft(), f->screen()->availableGeometry().topLeft());
        settings::save("Settings", "Bar", "Vertical");
        f->formActivate();
        for (const toolbar::Button &b : toolbar::buttons())
            QCOMPARE(f->button(b.digit)->geometry(), pixels(toolbar::verticalButton(b)));
        // At 96 dpi a pixel is 15 twips, so (360, -120) becomes (24, -8): the title picture starts
        // 8 pixels above the client area.
        QCOMPARE(f->Image10->pos(), QPoint(twips::toPixelsX(360), twips::toPixelsY(-120)));
        QCOMPARE(f->frameGeometry().right(), f->screen()->availableGeometry().right());
    }

    // Hover picture and caption tooltip over a button; the background and
    // the caption labels bring the normal pictures back.
    void pointerFeedback()
    {
        frmMdi *f = loadMdi();
        const QImage normal = f->normalPicture[9]->pixmap().toImage();
        const QImage hover = f->hoverPicture[9]->pixmap().toImage();
        // If both pictures were alike, the comparisons below could not tell hover from normal.
        QVERIFY(normal != hover);
        QCOMPARE(f->Image9->toolTip(), QString("Design Cheque"));
        // Changed after loading, to show that the tooltip is taken from the caption when the
        // pointer moves over the button.
        f->Label1[3]->setText("Design here");

        moveOver(f->Image9, QPoint(2, 2));
        QCOMPARE(f->Image9->pixmap().toImage(), hover);
        QCOMPARE(f->Image9->toolTip(), QString("Design here"));

        moveOver(f->Image10, QPoint(2, 2)); // the title picture keeps it
        QCOMPARE(f->Image9->pixmap().toImage(), hover);

        QWidget *client = f->centralWidget();
        const QPoint empty(1, f->Image1->y() + 2);
        // Makes sure the point hits bare background; a child widget there would make the next move
        // test something else.
        QVERIFY(!client->childAt(empty));
        moveOver(client, empty);
        QCOMPARE(f->Image9->pixmap().toImage(), normal);

        moveOver(f->Image9, QPoint(2, 2));
        moveOver(f->Label1[4], QPoint(2, 2));
        QCOMPARE(f->Image9->pixmap().toImage(), normal);
        QCOMPARE(f->Label1[4]->toolTip(), f->Label1[4]->text());
    }

    // The pointer moved through the window: a hover picture stays until the
    // pointer moves over the background or a caption label; the title
    // picture, the backdrop, the web pane and leaving the window keep it.
    void hoverPictureStaysUntilBackgroundOrCaption()
    {
        frmMdi *f = loadMdi();
        // Moves sent through the window need a native window that is on screen, so wait for it
        // before using windowHandle().
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Returns the names of the buttons whose picture differs from their normal one, sorted so
        // that the result does not depend on the order of the list.
        const auto lit = [f] {
            QStringList on;
            for (QLabel *b : {f->Image0, f->Image1, f->Image2, f->Image3, f->Image4, f->Image5, f->Image6,
                              f->Image7, f->Image8, f->Image9}) {
                // Skips the five letters of "Image": "Image7" gives 7, the index of its normal
                // picture.
                const int d = b->objectName().mid(5).toInt();
                if (b->pixmap().toImage() != f->normalPicture[d]->pixmap().toImage())
                    on << b->objectName();
            }
            on.sort();
            return on;
        };
        QWindow *window = f->windowHandle();
        // Goes through the native window, so Qt itself finds the widget under the pointer and
        // sends enter and leave events. The default (-1, -1) is a marker for the widget's centre.
        const auto moveTo = [window](QWidget *w, QPoint at = QPoint(-1, -1)) {
            if (at == QPoint(-1, -1))
                at = w->rect().center();
            QTest::mouseMove(window, window->mapFromGlobal(w->mapToGlobal(at)));
        };
        QWidget *client = f->centralWidget();
        const QPoint background(1, f->Image1->y() + 2);
        QVERIFY(!client->childAt(background));

        moveTo(f->Image1);
        moveTo(f->Image3); // straight from one button to another
        // Going directly to another button does not reset the first, so two stay lit at once.
        QCOMPARE(lit(), (QStringList{"Image1", "Image3"}));
        moveTo(client, background);
        QCOMPARE(lit(), QStringList());

        moveTo(f->Image9);
        for (QWidget *keeps : QList<QWidget *>{f->Image10, f->Image12, f->ads}) {
            // The pointer would pass through a hidden widget to whatever lies there, so it is left
            // out.
            if (!keeps->isVisible())
                continue;
            moveTo(keeps);
            QCOMPARE(lit(), QStringList{"Image9"});
        }
        QEvent leave(QEvent::Leave); // the pointer leaves the window from the button
        moveTo(f->Image9);
        QCoreApplication::sendEvent(f->windowHandle(), &leave);
        QCOMPARE(lit(), QStringList{"Image9"});

        moveTo(f->Label1[4]);
        QCOMPARE(lit(), QStringList());
    }

    // The web pane shows the page that search.dat names, by the "google"
    // setting; a page that cannot be fetched hides it until the next activation.
    void webPane()
    {
        QTemporaryDir pages;
        writeFile(pages.filePath("start.html"), "<html><body><p>Cheque news of the day</p>"
                                                 "<script>document.write('scripted')</script></body></html>");
        const QString address = QUrl::fromLocalFile(pages.filePath("start.html")).toString();
        // The address is taken from the second line. The file has to exist before loadMdi() for
        // the first page to be this one.
        writeFile(QDir(m_db->appFolder()).filePath("search.dat"), "unused\r\n" + address.toUtf8() + "\r\n");
        frmMdi *f = loadMdi();
        // The page loads asynchronously, so the text is polled for; the checks after it rely on
        // the page being complete.
        QTRY_VERIFY(f->ads->toPlainText().contains("Cheque news of the day"));
        // The word is written by the page's script, so its absence shows that scripts do not run.
        QVERIFY(!f->ads->toPlainText().contains("scripted"));
        QVERIFY(f->ads->isVisible());
        settings::save("settings", "google", "0");
        // The setting takes effect on activation, not at the moment it is saved.
        f->formActivate();
        QVERIFY(!f->ads->isVisible());
        settings::save("settings", "google", "1");
        f->formActivate();
        QVERIFY(f->ads->isVisible());

        QSignalSpy errors(f->ads, &WebPane::NavigateError);
        f->ads->Navigate(QUrl::fromLocalFile(pages.filePath("missing.html")).toString());
        QTRY_COMPARE(errors.size(), 1);
        QVERIFY(!f->ads->isVisible());
        // Activation brings the pane back although the last page failed.
        f->formActivate();
        QVERIFY(f->ads->isVisible());

        // Only web and file addresses are fetched; the empty one leaves the pane blank.
        f->ads->Navigate("javascript:alert(1)");
        QTRY_COMPARE(errors.size(), 2);
        f->ads->Navigate("");
        // An error that must not come cannot be polled for, so give it a short time to arrive
        // before counting again.
        QTest::qWait(20);
        QCOMPARE(errors.size(), 2);
        QVERIFY(f->ads->toPlainText().isEmpty());
    }

    // The windows it owns hide while it is minimized and come back with it.
    void ownedWindowsFollowMinimize()
    {
        frmMdi *f = loadMdi();
        // Qt::Window makes it a separate top-level window that is still owned, and later deleted,
        // by the toolbar window.
        auto *owned = new QWidget(f, Qt::Window);
        owned->show();
        // Has no parent and serves as the counterpart: minimizing must leave windows of others
        // alone.
        QWidget stranger;
        stranger.show();
        f->showMinimized();
        QVERIFY(!owned->isVisible());
        QVERIFY(stranger.isVisible());
        f->showNormal();
        QVERIFY(owned->isVisible());
    }

    // The language file translates captions, the exit question and the tooltips.
    void languageFileTranslates()
    {
        QTemporaryDir app;
        // Translates some entries and leaves others out, Label1(0) among them, so both a hit and a
        // fallback can be checked.
        writeFile(app.filePath("LNG/Test_lng.ini"),
                  "[IDENTIFICATION]\nlanguage=Test\n[frmMdi]\nCaption=Tool bar\nLabel1(3)=Design X\n"
                  "Label1(9)=Leave\nlblExit=Really leave?\n");
        useLanguage(app.path());
        frmMdi *f = loadMdi();
        QCOMPARE(f->windowTitle(), QString("Tool bar"));
        QCOMPARE(f->Label1[3]->text(), QString("Design X"));
        QCOMPARE(f->Label1[9]->text(), QString("Leave"));
        // The file has no Label1(0), so the built-in caption stays.
        QCOMPARE(f->Label1[0]->text(), QString("Select Bank"));
        moveOver(f->Image9, QPoint(1, 1));
        QCOMPARE(f->Image9->toolTip(), QString("Design X"));
        // "No" keeps the window loaded, so the question can be read and cleanup() does the
        // unloading.
        m_answers->answer(dialogs::Answer::No);
        f->close();
        QCOMPARE(m_answers->lastText(), QString("Really leave?"));
    }

    // The shipped English file has a text for every caption and message.
    void shippedEnglishFile()
    {
        // absolutePath() drops the last part of the path, turning ".../LNG" into the folder above
        // it, which is what useLanguage() expects.
        useLanguage(QFileInfo(QStringLiteral(VELLUMO_LNG_DIR)).absolutePath());
        frmMdi *f = loadMdi();
        for (const toolbar::Button &b : toolbar::buttons())
            QCOMPARE(f->Label1[b.captionIndex]->text(), QString::fromUtf8(b.caption));
        QCOMPARE(f->lblExit->text(), QString("Do you want to exit?"));
        QCOMPARE(f->Label2->text(), QString("   cheque printing solution"));
        frmDate *d = frmDate::instance();
        // The dialog is not shown in this test, so its loading step is called by hand to fill in
        // the texts.
        d->formLoad();
        QVERIFY(!d->lbl1->text().isEmpty() && d->lbl1->text() != "Label1");
        QVERIFY(!d->lbl2->text().isEmpty());
        QCOMPARE(d->windowTitle(), QString("Change Date Format"));
    }
};

VELLUMO_TEST(TstMdi)
#include "TstMdi.moc"
