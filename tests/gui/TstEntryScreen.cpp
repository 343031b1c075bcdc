/*
 * Drives the cheque entry screen through its menus, keys and buttons against a fresh fixture
 * database, and compares what the screen, the title strip, the shared globals and the settings
 * store hold afterwards. A test first adds its accounts and stored settings, then logs in, and
 * then asks frmMain for its instance, because loading the screen reads those rows and settings.
 * Pop-ups are recorded by a handler and message boxes answered from a prepared list, so menu and
 * dialog paths run without a user. The forms are singletons and the shared values are globals, so
 * both are put back between tests.
 */
#include "DialogAnswerer.h"
#include "EntryFixture.h"
#include "FixtureDb.h"
#include "InputCheck.h"
#include "RealInput.h"
#include "TestRegistry.h"
#include "UserInput.h"
#include "core/ChequeSize.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "entry/ChangeLabel.h"
#include "entry/MenuPopup.h"
#include "entry/frmFoil.h"
#include "entry/frmMain.h"
#include "platform/settings/Settings.h"
#include "platform/twips/Twips.h"
#include "masters/EntryHooks.h"
#include "masters/frmAccList.h"
#include "masters/frmCompLst.h"
#include "masters/frmPartyLst.h"
#include "printing/frmSettings.h"
#include "shell/EntryScreenLink.h"
#include "shell/frmMdi.h"
#include "shell/modLang.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Converts each value on its own, the horizontal ones with the X scale and the vertical ones with
// the Y scale. The right edge is thus the sum of two converted values, which may differ by a pixel
// from converting left plus width.
QRect twipsToPixels(int left, int top, int width, int height)
{
    return QRect(twips::toPixelsX(left), twips::toPixelsY(top), twips::toPixelsX(width),
                 twips::toPixelsY(height));
}

// Takes the forms down children first: the account list has the screen as its parent, and the
// screen and the strip have the tool-bar window as theirs. Tests also call it midway to imitate a
// new start on the same database and settings store.
void unloadAll()
{
    frmAccList::unload();
    frmPartyLst::unload();
    frmCompLst::unload();
    frmFoil::unload();
    frmMain::unload();
    frmMdi::unload();
    // Deletions queued with deleteLater() normally wait for the event loop. Sending them here
    // carries them out at once, so no half-dead form is left when the next instance is made.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What a pop-up showed: the states of the items that the pop-ups switch.
struct Shown {
    // Identifies which menu was asked for, so a test can tell the main menu (bank) from "Select
    // Bank" (sssss) or the batch menu (bpr).
    QMenu *menu;
    bool ext;
    bool sssss;
    bool mnuSettings;
};

} // namespace

// QtTest calls init() before and cleanup() after each test function and each data row, so a test
// starts from a new database, a new settings folder and an empty pop-up list. Helpers stay outside
// the private slots, since a slot there would be run as a test.
class TstEntryScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_store;
    // Must outlive the forms: cleanup() unloads them before it lets the database go.
    std::unique_ptr<FixtureDb> m_db;
    std::unique_ptr<DialogAnswerer> m_answers;
    // Filled by the handler set in init(), in the order the menus were asked for; tests rely on
    // that order and on the count.
    QList<Shown> m_popups;
    // The handler that was in force before init(), put back by cleanup() because the current one
    // captures this object.
    entry::MenuPopupHandler m_oldPopup;

    // Logged in as the shell leaves it: database and image database open,
    // the company and the user type chosen.
    void login(const QString &userType = QStringLiteral("Admin"))
    {
        // The screen reads both databases while it loads, so this has to run before the first
        // frmMain::instance().
        QVERIFY(OpenCon());
        QVERIFY(OpenImageCon());
        // The accounts made by account() belong to this same company; with another key here the
        // screen would not be looking at them.
        gCompAutokey = m_db->firstCompany();
        gUserType = userType;
    }

    // Adds an account to the first company and returns its key, the value later expected in
    // MBankauto. The code and number form the display key, so "ABC" and "1" are listed as "ABC-1",
    // while bank and number form the strip's title, "  Alpha Bank (1)". With design false neither
    // a design nor a settings row is written, and the two maps are ignored.
    qint64 account(const QString &code, const QString &bank, const QString &no, bool design = true,
                   const QMap<QString, QVariant> &layout = {}, const QMap<QString, QVariant> &settings = {})
    {
        const qint64 acc = m_db->addAccount(m_db->firstCompany(), code, bank, no);
        if (design) {
            entryfixture::addDesign(m_db->con(), acc, layout);
            entryfixture::addSettings(m_db->con(), acc, settings);
        }
        return acc;
    }

    // Delivers the activation event straight to the widget, so its handler has run by the time
    // this returns and no window manager has to hand over the focus.
    static void activate(QWidget *w)
    {
        QEvent e(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &e);
    }

private Q_SLOTS:
    // The store folder and the database are switched before any form is loaded, as forms read both
    // on loading. The old temporary folder is destroyed only when its replacement has been made.
    void init()
    {
        m_store = std::make_unique<QTemporaryDir>();
        settings::setStoreFolder(m_store->path());
        m_db = std::make_unique<FixtureDb>();
        m_db->useAsProgram();
        m_answers = std::make_unique<DialogAnswerer>();
        m_popups.clear();
        // Takes the item states at the moment of the pop-up. They can change once the menu has
        // closed, so reading them later in the test would give a different answer.
        m_oldPopup = entry::setMenuPopupHandler([this](QMenu *menu) {
            frmMain *f = frmMain::instance();
            m_popups.append({menu, f->ext->isEnabled(), f->sssss->menuAction()->isEnabled(),
                             f->mnuSettings->isEnabled()});
        });
        // These globals outlive the forms, so a value left by one test would otherwise be what the
        // next one starts from.
        gLangIndex = -1;
        gAmtLang.clear();
        gShowImg = false;
        gLine2 = 0;
        gPayeeRight = 0;
    }
    // Forms go first, while the database, the dialog answers and the pop-up handler they may use
    // still exist. The settings folder stays until the next init() replaces it.
    void cleanup()
    {
        unloadAll();
        entry::setMenuPopupHandler(m_oldPopup);
        m_answers.reset();
        m_db.reset();
        gUserType.clear();
        gCompAutokey = 0;
    }

    // An administrator picks an account with a design from "Select Bank":
    // the screen takes its layout, fonts, number and title strip, and the
    // next start brings the account back.
    void pickingAnAccountLaysOutTheScreen()
    {
        // Carries no layout of its own, so it gives the screen a plain starting state before the
        // second account is picked.
        const qint64 abc = account("ABC", "Alpha Bank", "1");
        // The numbers differ from field to field where it matters, so a box that took another
        // box's column would show up in the checks below.
        const qint64 city = account("CITY", "City Bank", "7", true,
                                    {{"chqWidth", 11520}, {"chqHeight", 5040},
                                     {"amtLeft", 6000}, {"amtTop", 2520}, {"amtWidth", 2100}, {"amtHeight", 450},
                                     {"payLeft", 1800}, {"payTop", 1200}, {"payWidth", 4500},
                                     {"refLeft", 3600}, {"refTop", 360}, {"refWidth", 2400}, {"refHeight", 300},
                                     {"dateLeft", 7800}, {"dateTop", 600}, {"dateWidth", 1800}, {"dateHeight", 330},
                                     {"wordsLeft", 900}, {"wordsTop", 2040}, {"wordsWidth", 6000}, {"wordsHeight", 330},
                                     {"words2Left", 900}, {"words2Top", 2400}, {"words2Width", 4800}, {"words2Height", 330},
                                     {"fontAmount", 14}, {"fontFigurs", 10}, {"cno", "1234"},
                                     {"apl", 300}, {"apt", 150}},
                                    {{"fontName", "Times New Roman"}, {"fontStyle", "BoldItalic"},
                                     {"orient", "yyyy-MM-dd"}, {"symbol", "$"}, {"ar", "1000"},
                                     {"curname", "Dollars"}, {"amtAlign", "Right"}});
        // Has no design row and must therefore stay out of the list of banks.
        account("NOD", "No Design", "3", false);
        login();
        frmMain *f = frmMain::instance();
        f->show();

        // Listed by display key after the fixed first item; nothing at index 1.
        QCOMPARE(f->banknameCount(), 4);
        QCOMPARE(f->banknameCaption(0), QString("Bank Names"));
        QVERIFY(!f->bankname[1]);
        QCOMPARE(f->banknameCaption(2), QString("ABC-1"));
        QCOMPARE(f->banknameCaption(3), QString("CITY-7"));
        QCOMPARE(f->bankname[3]->objectName(), QString("bankname(3)"));
        QCOMPARE(f->bankname[3]->parent(), f->sssss);
        // Nothing remembered: the first account is taken.
        QCOMPARE(f->Label6->text(), QString("ABC-1"));
        QCOMPARE(f->MBankauto, abc);

        // Triggering the action takes the same path as choosing the item in the menu.
        f->bankname[3]->trigger();
        QCOMPARE(f->MBankauto, city);
        QCOMPARE(f->shownAccAutokey, city);
        QCOMPARE(f->Label6->text(), QString("CITY-7"));
        QCOMPARE(f->size(), QSize(twips::toPixelsX(11520), twips::toPixelsY(5040)));
        QCOMPARE(f->mWidth, 11520);
        QCOMPARE(f->mHight, 5040);
        QCOMPARE(f->Text1->geometry(), twipsToPixels(6000, 2520, 2100, 450));
        QCOMPARE(f->Text3->geometry(), twipsToPixels(3600, 360, 2400, 300));
        QCOMPARE(f->dt->geometry(), twipsToPixels(7800, 600, 1800, 330));
        QCOMPARE(f->Text2->geometry(), twipsToPixels(900, 2040, 6000, 330));
        QCOMPARE(f->Text6->geometry(), twipsToPixels(900, 2400, 4800, 330));
        // The payee box is checked by position and width alone, since its height does not come
        // from this layout; secondPayeeLineAndLogo() covers the stored line height.
        QCOMPARE(f->Combo1->pos(), QPoint(twips::toPixelsX(1800), twips::toPixelsY(1200)));
        QCOMPARE(f->Combo1->width(), twips::toPixelsX(4500));
        QCOMPARE(f->Image3->pos(), QPoint(twips::toPixelsX(300), twips::toPixelsY(150)));
        // The cheque number is filled up with zeros to six digits: "1234" becomes "001234".
        QCOMPARE(f->txtCno->text(), QString("001234"));
        // The caption of the amount ends where the amount box begins.
        QCOMPARE(f->Label4->geometry().right() + 1, f->Text1->x());
        // The caption sits 100 twips below the top of the amount box: 2520 + 100 = 2620.
        QCOMPARE(f->Label4->y(), twips::toPixelsY(2620));

        // Its settings: fonts, style, shared values, separator line.
        QCOMPARE(f->Text1->font().pointSizeF(), 14.0);
        QCOMPARE(f->Text2->font().family(), QString("Times New Roman"));
        QVERIFY(f->Text2->font().bold() && f->Text2->font().italic());
        QVERIFY(f->Combo1->font().italic());
        // The style "BoldItalic" reaches the words and the payee, but the amount box must not turn
        // italic.
        QVERIFY(!f->Text1->font().italic());
        QCOMPARE(f->formFont.family(), QString("Times New Roman"));
        QCOMPARE(f->formFont.pointSizeF(), 10.0);
        QCOMPARE(gDateFormat, QString("yyyy-MM-dd"));
        QCOMPARE(gSymbol, QString("$"));
        QCOMPARE(gFractionBase, QString("1000"));
        QCOMPARE(f->dollar, QString("Dollars"));
        QVERIFY(gAmtRight);
        QVERIFY(!f->lineSep->isHidden());
        // The line stands 800 twips left of the amount box's right edge: 6000 + 2100 - 800 = 7300
        // twips.
        QCOMPARE(f->lineSep->x(), twips::toPixelsX(6000 + 2100 - 800));

        // The bottom bar follows the new size.
        QCOMPARE(f->label17->y(), twips::toPixelsY(5040 - 900));
        QCOMPARE(f->label17->width(), twips::toPixelsX(11520));
        QCOMPARE(f->Command2->y(), twips::toPixelsY(5040 - 550));

        // The title strip stands above the screen with the account's title.
        frmFoil *strip = frmFoil::instance();
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->parentWidget(), frmMdi::instance());
        QCOMPARE(f->parentWidget(), frmMdi::instance());
        // The two leading spaces belong to the title. The same string is the key under which the
        // number of copies is stored, see copiesPerAccountTitle().
        QCOMPARE(strip->Label1->text(), QString("  City Bank (7)"));
        QCOMPARE(strip->Label3->text(), QString("  City Bank (7)"));
        // The strip's top lies 1200 twips above the screen's, and it is 20 twips narrower than the
        // screen.
        QCOMPARE(strip->y(), f->y() - twips::toPixelsY(1200));
        QCOMPARE(strip->width(), f->width() - twips::toPixelsX(20));
        // The account is remembered by its display key, not by its database key.
        QCOMPARE(settings::read("Settings", "bankname"), QString("CITY-7"));

        // The next start brings the account back.
        unloadAll();
        // Emptied so that the check below can pass only if the account's settings are read again.
        gDateFormat.clear();
        login();
        f = frmMain::instance();
        QCOMPARE(f->Label6->text(), QString("CITY-7"));
        QCOMPARE(f->MBankauto, city);
        QCOMPARE(gDateFormat, QString("yyyy-MM-dd"));
        // Covers both starts: neither loading nor changing accounts asked or told the user
        // anything.
        QVERIFY(m_answers->messages.isEmpty());
    }

    // "line2" 1 puts the second payee line under the payee box in its
    // font; a logo is shown only when the settings say "Yes" and the file is there.
    void secondPayeeLineAndLogo()
    {
        const qint64 two = account("TWO", "Two Lines", "1", true, {{"fontPay", 11}},
                                   {{"logo", "Yes"}, {"fontStyle", "Italic"}});
        const qint64 one = account("ONE", "One Line", "2", true, {}, {{"logo", "Yes"}});
        // Both values are stored per account under its database key. The other account gets none,
        // which is how the second half of the test finds gLine2 back at 0.
        settings::save("line2", QString::number(two), "1");
        settings::save("height", QString::number(two), "30");
        login();
        // The picture is looked up as the account's key plus ".jpg" and has to be on disk before
        // the screen loads. Account ONE also says "Yes" but gets no file, which is the case
        // without a logo.
        QDir(gDbFolder).mkpath("Files/Logo");
        QImage logo(30, 30, QImage::Format_RGB32);
        logo.fill(Qt::green);
        QVERIFY(logo.save(QDir(gDbFolder).filePath(QString("Files/Logo/%1.jpg").arg(two)), "JPG"));
        // "ONE-2" sorts before "TWO-1", so without a remembered account the screen would come up
        // with the wrong one.
        settings::save("Settings", "bankname", "TWO-1");
        frmMain *f = frmMain::instance();
        QCOMPARE(f->MBankauto, two);
        QCOMPARE(gLine2, 1);
        QCOMPARE(f->lnHight, 30);
        QVERIFY(!f->txtPay2->isHidden());
        // The box is 6 pixels higher than the stored line height: 30 + 6 = 36.
        QCOMPARE(f->Combo1->height(), 36);
        const QRect box = f->Combo1->geometry();
        QCOMPARE(f->txtPay2->x(), box.x() - twips::toPixelsX(400));
        QCOMPARE(f->txtPay2->width(), box.width());
        // The second line overlaps the payee box by 100 twips. One pixel of difference is allowed,
        // because position and height are rounded to pixels separately.
        QVERIFY(qAbs(f->txtPay2->y() - (box.bottom() + 1 - twips::toPixelsY(100))) <= 1);
        QCOMPARE(f->txtPay2->font().pointSizeF(), 11.0);
        QVERIFY(f->txtPay2->font().italic());
        QVERIFY(!f->Logo->pixmap().isNull());

        // The item is found by its caption, since its index depends on how the accounts sort. The
        // change must undo what the first account switched on.
        f->bankname[entryfixture::banknameIndex(f, "ONE-2")]->trigger();
        QCOMPARE(f->MBankauto, one);
        QCOMPARE(gLine2, 0);
        QVERIFY(f->txtPay2->isHidden());
        QVERIFY(f->Logo->pixmap().isNull());
    }

    // The fixed first item empties the amount, both lines of words and the reference, and leaves
    // the payee and the current account as they are.
    void bankNamesItemClearsOnlyTheAmounts()
    {
        const qint64 acc = account("ABC", "Alpha Bank", "1");
        login();
        frmMain *f = frmMain::instance();
        f->Text1->setText("12.00");
        f->Text2->setText("Twelve");
        f->Text6->setPlainText("Only");
        f->Text3->setPlainText("ref");
        f->Combo1->setEditText("Payee");
        f->bankname[0]->trigger();
        QCOMPARE(f->Text1->text(), QString());
        QCOMPARE(f->Text2->text(), QString());
        QCOMPARE(f->Text6->toPlainText(), QString());
        QCOMPARE(f->Text3->toPlainText(), QString());
        QCOMPARE(f->Combo1->currentText(), QString("Payee"));
        QCOMPARE(f->MBankauto, acc);
        QCOMPARE(f->Label6->text(), QString("ABC-1"));

        // Rebuilding the list leaves no stale items.
        f->admenu();
        f->admenu();
        QCOMPARE(f->banknameCount(), 3);
        QCOMPARE(f->sssss->actions().size(), 2);
    }

    // Falling back on the first account is for an empty setting only. A remembered key that is no
    // longer listed leaves account 0 and an empty label, even though "ABC-1" could be chosen.
    void rememberedAccountGoneLeavesNoAccount()
    {
        account("ABC", "Alpha Bank", "1");
        settings::save("Settings", "bankname", "OLD-9");
        login();
        frmMain *f = frmMain::instance();
        f->show();
        QCOMPARE(f->Label6->text(), QString());
        QCOMPARE(f->MBankauto, qint64(0));
        QCOMPARE(frmFoil::instance()->Label1->text(), QString("  Not Found"));
    }

    // A design of a cheque smaller than the smallest one (older files hold
    // some of 300 x 315 and 100 x 115 twips) comes up at the smallest cheque:
    // every control of the bottom bar and the Menu button wholly on the
    // screen and the first widget under the pointer there, Add Party and
    // Menu answering a click, and the cheque prints at that size.
    void tinyDesignComesUpUsable_data()
    {
        // The column names and types must match the QFETCH calls of the test, which runs once for
        // each row.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("300 x 315") << 300 << 315;
        QTest::newRow("100 x 115") << 100 << 115;
    }
    void tinyDesignComesUpUsable()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        const qint64 tiny =
            account("CA", "Credit Agricole", "9", true, {{"chqWidth", width}, {"chqHeight", height}});
        login();
        frmMain *f = frmMain::instance();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QCOMPARE(f->MBankauto, tiny);
        // The screen's size and the stored twips are both checked, as mWidth and mHight hold the
        // size in twips and must not keep the tiny values of the design.
        QCOMPARE(f->size(), QSize(twips::toPixelsX(chequesize::smallestWidth),
                                  twips::toPixelsY(chequesize::smallestHeight)));
        QCOMPARE(f->mWidth, chequesize::smallestWidth);
        QCOMPARE(f->mHight, chequesize::smallestHeight);
        const QList<QWidget *> fixedControls = {f->chSec,    f->lblCap,   f->txtCno,   f->Command3,
                                                f->Command2, f->Command1, f->Command5, f->Cmmand5};
        for (QWidget *c : fixedControls) {
            // Mapped to the screen's coordinates because a control may sit inside another widget,
            // where its own geometry would say nothing about the screen.
            const QRect onScreen(c->mapTo(f, QPoint(0, 0)), c->size());
            QVERIFY2(f->rect().contains(onScreen), qPrintable(c->objectName()));
            QVERIFY2(c->isVisible(), qPrintable(c->objectName()));
            // Catches a control that lies within the screen and counts as visible but is covered
            // by another one.
            QCOMPARE(userinput::widgetAt(f, userinput::centreOf(c)), c);
        }
        // A click at a position instead of a call to the handler, so the button has to be
        // reachable for the menu to be recorded.
        userinput::clickOn(f->Cmmand5);
        QCOMPARE(m_popups.size(), 1);
        userinput::clickOn(f->Command3);
        QVERIFY(frmPartyLst::isLoaded());
    }

    // An account without its own settings row takes the template's values
    // (and says so once), not what the previous account left.
    void missingSettingsRowTakesTheTemplate()
    {
        // Sorts first and is loaded at the start, which leaves values unlike the template's in the
        // globals.
        account("ABC", "Alpha Bank", "1", true, {},
                {{"orient", "yyyy/MM/dd"}, {"symbol", "$"}, {"ar1", "Dinar"}, {"fontStyle", "Bold"}});
        // Made by hand because account() writes either both rows or neither, and this case needs a
        // design without settings.
        const qint64 bare = m_db->addAccount(m_db->firstCompany(), "BARE", "Bare Bank", "2");
        entryfixture::addDesign(m_db->con(), bare);
        login();
        frmMain *f = frmMain::instance();
        QCOMPARE(gSymbol, QString("$"));
        QCOMPARE(gAr1, QString("Dinar"));

        f->bankname[entryfixture::banknameIndex(f, "BARE-2")]->trigger();
        QCOMPARE(f->MBankauto, bare);
        QCOMPARE(gDateFormat, QString("dd-MM-yyyy"));
        QCOMPARE(gSymbol, QString("#"));
        QCOMPARE(gAr1, QString());
        QVERIFY(!f->Text2->font().bold());
        // The exact list also shows that the first account, which has its own row, caused no
        // message.
        QCOMPARE(m_answers->texts(), QStringList{f->lblSetMissing->text()});
        // Reading the same account's settings again must not repeat the message, so the count
        // stays at 1.
        f->getFontData();
        QCOMPARE(m_answers->messages.size(), 1);
    }

    // A user of type "User" finds the administrator's items disabled, and
    // "Company Details" refused.
    void userRights()
    {
        account("ABC", "Alpha Bank", "1");
        login("User");
        frmMain *f = frmMain::instance();
        f->chkAutoformat->setVisible(true); // a hidden item never reads as enabled
        // Checked one by one with the object's name in the failure text, as the loop's line alone
        // would not tell which item was wrong.
        for (QAction *a : {f->addUser, f->newbank, f->upData, f->mnuSettings, f->chkAutoformat})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        for (QAction *a : {f->createacc, f->CompDet, f->chgpass, f->chDate, f->rpt, f->ext})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        // The item is enabled for this user too; the refusal comes when it is chosen, and the form
        // must not have been loaded by then.
        f->CompDet->trigger();
        QCOMPARE(m_answers->messages.size(), 1);
        const dialogs::Message m = m_answers->messages.first();
        QCOMPARE(m.text, QString("Sorry....No permission to access the Company Details"));
        QCOMPARE(m.buttons, dialogs::Buttons::Ok);
        QCOMPARE(m.icon, dialogs::Icon::None);
        QCOMPARE(m.title, dialogs::defaultTitle()); // no title of its own
        QVERIFY(!frmCompLst::isLoaded());
        // "Settings" shows disabled at the first "Menu"; once it has closed
        // the item is enabled, as the tool-bar window's Settings button is.
        QTest::mouseClick(f->Cmmand5, Qt::LeftButton);
        QTest::mouseClick(f->Cmmand5, Qt::LeftButton);
        QCOMPARE(m_popups.size(), 2);
        QVERIFY(!m_popups[0].mnuSettings);
        QVERIFY(m_popups[1].mnuSettings && m_popups[1].sssss);
        frmSettings::unload(); // shown at load, with no printer chosen yet
        // The unloaded settings window has to be gone before the trigger, so that isLoaded() below
        // speaks of the window opened by the menu item.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f->mnuSettings->trigger();
        QVERIFY(frmSettings::isLoaded());
    }

    void adminRightsAndDesignCaption()
    {
        login("Admin");
        frmMain *f = frmMain::instance();
        QVERIFY(!f->chkAutoformat->isVisible());
        QVERIFY(!f->mbatch->isVisible());
        // Made visible for the same reason as in userRights(): the enabled state can be read only
        // from a visible action.
        f->chkAutoformat->setVisible(true);
        for (QAction *a : {f->addUser, f->newbank, f->upData, f->mnuSettings, f->chkAutoformat})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        // The item shows one of two stored captions. Outside design mode it is the one in cap; the
        // next check makes sure that the two texts differ, as the comparison would prove nothing
        // otherwise.
        QCOMPARE(f->newbank->text(), f->cap->text());
        QVERIFY(f->cap->text() != f->cap1->text());
        QVERIFY(!gDesignMode && !gBatchMode && !gAddToReport);
    }

    // The tray's menu disables "Exit" until "Menu" or a right click on the
    // bar enables it again; Ctrl+M shows the menu as it is.
    void popupPaths()
    {
        login();
        frmMain *f = frmMain::instance();
        QCOMPARE(f->Tray->toolTip(), QString("Quillex..."));
        // Emits the tray icon's signal directly, so the path runs without a system tray.
        Q_EMIT f->Tray->activated(QSystemTrayIcon::Context);
        QTest::keyClick(f, Qt::Key_M, Qt::ControlModifier);
        // Built by hand to reach the bar's own press handling. The four pop-ups then read:
        // disabled by the tray, still disabled, enabled by the bar, still enabled.
        QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), f->label17->mapToGlobal(QPointF(5, 5)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f->label17, &right);
        QTest::keyClick(f, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(m_popups.size(), 4);
        QVERIFY(!m_popups[0].ext);
        QVERIFY(!m_popups[1].ext);
        QVERIFY(m_popups[2].ext);
        QVERIFY(m_popups[3].ext);
        // One key press, one menu.
        QTest::keyClick(f->Text1, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(m_popups.size(), 5);
    }

    // Ctrl+M, a carriage return to the boxes, opens the menu and nothing
    // else: the payee box keeps the keys and what it holds, with no Enter of
    // its own (filled, it would move on to the date; empty, it would ask for
    // the payee).
    void ctrlMOnlyOpensTheMenu_data()
    {
        // The two rows are the two ways an Enter in the payee box could go wrong, by moving the
        // focus or by asking for a payee.
        QTest::addColumn<QString>("typed");
        QTest::newRow("payee box, filled") << "Northwind";
        QTest::newRow("payee box, empty") << "";
    }
    void ctrlMOnlyOpensTheMenu()
    {
        QFETCH(QString, typed);
        account("ABC", "Alpha Bank", "1");
        login();
        frmMdi::instance()->show();
        frmMain *f = frmMain::instance();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->activateWindow();
        // The typed keys go to whatever window and widget have the focus, so both are waited for
        // before anything is typed.
        QVERIFY(inputcheck::waitForActive(f));
        f->Combo1->setFocus();
        QVERIFY(inputcheck::waitForFocus(f->Combo1));
        QVERIFY(realinput::type(typed));
        // Messages and pop-ups up to this point belong to the set-up; clearing the one and
        // counting the other ties the checks to the single key press.
        m_answers->messages.clear();
        const qsizetype before = m_popups.size();
        QVERIFY(realinput::press(Qt::Key_M, Qt::ControlModifier));
        QCOMPARE(m_popups.size(), before + 1);
        QCOMPARE(m_popups.last().menu, f->bank);
        QVERIFY(m_answers->messages.isEmpty());
        // The focus must still be, or come back, in the payee box, which it would leave if the key
        // had counted as Enter.
        QVERIFY(inputcheck::waitForFocus(f->Combo1));
        QCOMPARE(f->Combo1->currentText(), typed);
    }

    // The key switches a tick, so handling it twice, in the box and again in the screen, would end
    // where it began. One press must leave it changed.
    void ctrlASwitchesTheStampOnce()
    {
        account("ABC", "Alpha Bank", "1");
        login();
        frmMain *f = frmMain::instance();
        QVERIFY(!f->apay->isChecked());
        QTest::keyClick(f->Text1, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(f->apay->isChecked());
        QVERIFY(!f->Image3->pixmap().isNull());
        // The stamp is stored as a letter: "B" for apay, "C" for noneg and "A" when neither is
        // ticked.
        QCOMPARE(settings::read("Settings", "apy"), QString("B"));
        // The two stamps exclude each other: ticking the second takes the tick from the first.
        QTest::keyClick(f->Text1, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!f->apay->isChecked());
        QVERIFY(f->noneg->isChecked());
        QCOMPARE(settings::read("Settings", "apy"), QString("C"));
        // The menu item decides from its tick, as the key does.
        f->noneg->trigger();
        QVERIFY(!f->noneg->isChecked());
        QVERIFY(f->Image3->pixmap().isNull());
        QCOMPARE(settings::read("Settings", "apy"), QString("A"));
        // The stored choice comes back with the account's settings.
        settings::save("Settings", "apy", "B");
        f->getFontData();
        QVERIFY(f->apay->isChecked());
        QVERIFY(!f->Image3->pixmap().isNull());
    }

    void chequePictureBehindTheFields()
    {
        const qint64 pic = account("ABC", "Alpha Bank", "1");
        account("PLAIN", "Plain Bank", "2");
        // The picture is 40 x 20 pixels and plain blue, so the size check shows that it was
        // stretched to the screen, and any pixel shows that it was drawn.
        entryfixture::addImage(m_db->imagePath(), pic, entryfixture::pictureBytes(40, 20, Qt::blue));
        // The switch is read when the screen is activated, which is why activate() follows the
        // loading.
        settings::SaveRegValue("Vellumo", "Show", "img", "1");
        login();
        frmMain *f = frmMain::instance();
        f->show();
        activate(f);
        QVERIFY(gShowImg);
        QVERIFY(!f->chequePicture().isNull());
        QCOMPARE(f->chequePicture().size(), f->size());
        QCOMPARE(f->chequePicture().toImage().pixelColor(5, 5), QColor(Qt::blue));
        QVERIFY(f->Label2->isHidden() && f->Label3->isHidden() && f->Label4->isHidden() && f->Label5->isHidden());

        // With no picture for this account the old one must go, but the captions stay hidden: the
        // switch decides about them, not the presence of a picture.
        f->bankname[entryfixture::banknameIndex(f, "PLAIN-2")]->trigger();
        QVERIFY(f->chequePicture().isNull());
        QVERIFY(f->Label2->isHidden());

        // Turning the switch off takes an activation to read it and a new choice of account to
        // redraw. ABC still has its picture in the database, yet none may be shown.
        settings::SaveRegValue("Vellumo", "Show", "img", "0");
        activate(f);
        f->bankname[entryfixture::banknameIndex(f, "ABC-1")]->trigger();
        QVERIFY(!gShowImg);
        QVERIFY(f->chequePicture().isNull());
        QVERIFY(!f->Label2->isHidden() && !f->Label5->isHidden());
    }

    // The reference box follows "Enable Ref" from the start, before the
    // screen is first activated.
    void referenceBoxAtLoad()
    {
        account("ABC", "Alpha Bank", "1", true);
        settings::save("Settings", "Ref", "0");
        login();
        frmMain *f = frmMain::instance(); // loaded, not yet activated
        QVERIFY(f->Text3->isHidden() && f->Label1->isHidden());
        // The box is set while loading, so the new value needs a newly loaded screen.
        frmMain::unload();
        settings::save("Settings", "Ref", "1");
        f = frmMain::instance();
        QVERIFY(!f->Text3->isHidden() && !f->Label1->isHidden());
    }

    // A press on the date picker gives it its default pointer back.
    void pressOnDatePickerResetsItsPointer()
    {
        account("ABC", "Alpha Bank", "1", true);
        login();
        frmMain *f = frmMain::instance();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // On its arrows, then on its text.
        for (const QPoint at : {QPoint(f->dt->width() - 4, f->dt->height() / 2), f->dt->rect().center()}) {
            // Gives the box a pointer of its own first, as otherwise there would be nothing to
            // reset.
            f->dt->setCursor(Qt::SizeAllCursor);
            userinput::click(f, f->dt->mapToGlobal(at));
            // An open calendar would take the next click in place of the date box.
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close(); // the calendar the arrow drops down
            // Qt sets this attribute in setCursor() and clears it in unsetCursor(). It tells a
            // pointer that was removed from an arrow that was set explicitly.
            QVERIFY(!f->dt->testAttribute(Qt::WA_SetCursor));
            QCOMPARE(f->dt->cursor().shape(), Qt::ArrowCursor);
        }
    }

    void activationReadsTheSettings()
    {
        account("ABC", "Alpha Bank", "1", true, {}, {{"orient", "dd/MM/yyyy"}, {"ar", "1000"}});
        login();
        frmMain *f = frmMain::instance();
        // Stored after the screen has loaded, so the checks below depend on the activation and not
        // on the loading.
        settings::save("Settings", "Ref", "1");
        settings::save("Settings", "caps", "1");
        settings::save("Settings", "balance", "1");
        // Deliberately unlike the account's "1000": activation has to put the account's value
        // back.
        gFractionBase = "100";
        gAmtLang = "Arabic";
        activate(f);
        QVERIFY(!f->Text3->isHidden() && !f->Label1->isHidden());
        QCOMPARE(gCaps, 1);
        QCOMPARE(gBalance, QString("1"));
        QCOMPARE(gFractionBase, QString("1000"));
        QCOMPARE(f->dt->displayFormat(), QString("dd/MM/yyyy"));
        // The payee box changes its font because the language of the amount is Arabic, not because
        // of the account's settings.
        QCOMPARE(f->Combo1->font().family(), QString("Arabic Transparent"));
        // A value other than "1" hides the reference box; "0" does the same in
        // referenceBoxAtLoad().
        settings::save("Settings", "Ref", "2");
        activate(f);
        QVERIFY(f->Text3->isHidden() && f->Label1->isHidden());
    }

    void totalsLineGoesToTheStrip()
    {
        login();
        frmMain *f = frmMain::instance();
        // Setting the label's text is enough: the strip follows without a further call.
        f->Label8->setText("Total Amount On 01-02-2024 150.00");
        QCOMPARE(frmFoil::instance()->lblTot->text(), QString("Total Amount On 01-02-2024 150.00"));
    }

    void payeeList()
    {
        const qint64 comp = m_db->firstCompany();
        // The rows are out of order and cover the cases: two of the company, one under company 0,
        // which is listed as well, and an inactive one, which is left out. The three placeholders
        // stand in the first, third and fourth row.
        m_db->con().exec("INSERT INTO tblPartyName (compAutokey, partyname, active) VALUES "
                         "(?, 'zeta', '1'), (0, 'Alpha', '1'), (?, 'Gone', '0'), (?, 'beta', '1')",
                         comp, comp, comp);
        login();
        frmMain *f = frmMain::instance();
        QStringList items;
        for (int i = 0; i < f->Combo1->count(); ++i)
            items << f->Combo1->itemText(i);
        QCOMPARE(items, (QStringList{"Alpha", "beta", "zeta"}));
        // Filling the list must not select its first payee.
        QCOMPARE(f->Combo1->currentText(), QString());
    }

    void exitAsksFirst()
    {
        login();
        frmMain *f = frmMain::instance();
        // The answer is laid ready before the trigger, because the question is asked and answered
        // inside that call.
        m_answers->answer(dialogs::Answer::No);
        f->ext->trigger();
        QVERIFY(!m_answers->ended());
        // "No" must leave the program running with its connection open; "Yes" below ends it and
        // closes both connections.
        QVERIFY(gCon.isOpen());
        QCOMPARE(m_answers->messages.last().text, f->lblExit->text());
        QCOMPARE(m_answers->messages.last().buttons, dialogs::Buttons::YesNo);
        m_answers->answer(dialogs::Answer::Yes);
        f->ext_Click();
        QVERIFY(m_answers->ended());
        QVERIFY(!gCon.isOpen());
        QVERIFY(!gImgCon.isOpen());
    }

    // The menu reaches the master-data forms, and their closing rebuilds
    // the screen's lists.
    void masterFormsAndTheirHooks()
    {
        account("ABC", "Alpha Bank", "1");
        login();
        frmMain *f = frmMain::instance();
        f->createacc->trigger();
        QVERIFY(frmAccList::isLoaded() && frmAccList::instance()->isVisible());
        // Opened from the menu, the account list comes up with this button disabled.
        QVERIFY(!frmAccList::instance()->Command4->isEnabled());
        QCOMPARE(frmAccList::instance()->parentWidget(), f);
        f->Command3->click();
        QVERIFY(frmPartyLst::isLoaded() && frmPartyLst::instance()->isVisible());
        // Unlike the account list, the party list is a window without a parent.
        QCOMPARE(frmPartyLst::instance()->parentWidget(), nullptr);
        f->CompDet->trigger();
        QVERIFY(frmCompLst::isLoaded() && frmCompLst::instance()->isVisible());

        // Added straight to the database while the screen is loaded, so its lists are out of date
        // until the hooks run.
        account("NEW", "New Bank", "5");
        m_db->con().exec("INSERT INTO tblPartyName (compAutokey, partyname, active) VALUES (0, 'Fresh', '1')");
        // Goes through the hooks that the master forms use, and not through the screen's own
        // methods, so the connection between them is tested too.
        masters::entry::callAdmenu();
        masters::entry::callAdcmb();
        // Index 0 is the fixed item, so a listed account has to be above it.
        QVERIFY(entryfixture::banknameIndex(f, "NEW-5") > 0);
        QCOMPARE(f->Combo1->findText("Fresh"), 0);
        // Rebuilding the lists must not change the account the user is working on.
        QCOMPARE(f->Label6->text(), QString("ABC-1"));
    }

    // "Hide Toolbar" hides the tool-bar window (the screen stays) and
    // "Show Toolbar" brings it back; the window stores the choice.
    void hideAndShowToolbar()
    {
        login();
        frmMain *f = frmMain::instance();
        f->show();
        frmMdi::instance()->show();
        f->hideTool->trigger();
        QVERIFY(!frmMdi::instance()->isVisible());
        // The screen is a child of the tool-bar window, so hiding the parent could have taken the
        // screen along.
        QVERIFY(f->isVisible());
        QCOMPARE(f->hideTool->text(), QString("Show Toolbar"));
        // The stored value reads the other way round from its key: "0" while the window is hidden,
        // "1" while it is shown.
        QCOMPARE(settings::read("vellumo", "mdi", "hide"), QString("0"));
        f->hideTool->trigger();
        QVERIFY(frmMdi::instance()->isVisible());
        QCOMPARE(f->hideTool->text(), QString("Hide Toolbar"));
        QCOMPARE(settings::read("vellumo", "mdi", "hide"), QString("1"));
        QVERIFY(m_answers->messages.isEmpty());
    }

    // The tool-bar window's buttons run the screen's own handlers.
    void toolbarButtonsReachTheScreen()
    {
        const qint64 acc = account("ABC", "Alpha Bank", "1");
        login("User");
        frmMain *f = frmMain::instance();
        frmMdi *mdi = frmMdi::instance();
        QCOMPARE(entryscreen::currentAccount(), acc);
        QCOMPARE(entryscreen::window(), f);
        // Buttons are addressed by their index; the two calls must bring up two different menus of
        // the screen.
        mdi->buttonClick(0); // Select Bank
        mdi->buttonClick(5); // Batch Print
        QCOMPARE(m_popups.size(), 2);
        QCOMPARE(m_popups[0].menu, f->sssss);
        QCOMPARE(m_popups[1].menu, f->bpr);
        // Prepared before the click, so that the question is answered with "No" and the program
        // goes on.
        m_answers->answer(dialogs::Answer::No);
        mdi->buttonClick(9); // Exit: the screen's question
        QCOMPARE(m_answers->texts(), QStringList{f->lblExit->text()});
        QVERIFY(!m_answers->ended());
    }

    // Without a tray "Minimize" minimises the tool-bar window, which the task
    // bar and Alt+Tab bring back; the screen and its strip hide with it and
    // come back with it, the typed cheque still on the screen. A hidden
    // tool-bar window is shown to be minimised.
    void minimiseAndRestoreWithoutTray()
    {
        account("ABC", "Alpha Bank", "1");
        login();
        // A condition of the test: with a tray present "Minimize" need not take the path checked
        // here.
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        frmMdi *mdi = frmMdi::instance();
        frmMain *f = frmMain::instance();
        mdi->show();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        frmFoil *strip = frmFoil::instance();
        QVERIFY(strip->isVisible());
        f->activateWindow();
        QVERIFY(inputcheck::waitForActive(f));
        f->Combo1->setFocus();
        QVERIFY(inputcheck::waitForFocus(f->Combo1));
        // Typed as a user would, so that the fields hold unsaved input which has to survive both
        // rounds below.
        QVERIFY(realinput::type("Northwind"));
        f->Text1->setFocus();
        QVERIFY(inputcheck::waitForFocus(f->Text1));
        QVERIFY(realinput::type("2500"));

        // The first round starts with the tool-bar window shown, the second with it hidden by the
        // menu item.
        for (const bool toolbarHidden : {false, true}) {
            if (toolbarHidden) {
                f->hideTool->trigger();
                QVERIFY(!mdi->isVisible());
            }
            f->min->trigger();
            QVERIFY(mdi->isVisible()); // in the task bar
            QVERIFY(mdi->isMinimized());
            QVERIFY(!f->isVisible());
            QVERIFY(!strip->isVisible());
            // The window manager minimises the windows it owns with it.
            f->setWindowState(f->windowState() | Qt::WindowMinimized);
            strip->setWindowState(strip->windowState() | Qt::WindowMinimized);
            // The task bar (or Alt+Tab) restores the tool-bar window.
            mdi->setWindowState(mdi->windowState() & ~Qt::WindowMinimized);
            QVERIFY(!mdi->isMinimized());
            QVERIFY(f->isVisible());
            QVERIFY(!f->isMinimized());
            QVERIFY(strip->isVisible());
            QCOMPARE(f->Combo1->currentText(), QString("Northwind"));
            QCOMPARE(f->Text1->text(), QString("2500"));
            // In the second round this also shows that minimising ended the hidden state: the item
            // offers to hide again, and the store says shown.
            QCOMPARE(f->hideTool->text(), QString("Hide Toolbar"));
            if (toolbarHidden)
                QCOMPARE(settings::read("vellumo", "mdi", "hide"), QString("1"));
        }
        // Hidden and shown again after that, it comes back restored.
        f->hideTool->trigger();
        QVERIFY(!mdi->isVisible());
        f->hideTool->trigger();
        QVERIFY(mdi->isVisible());
        QVERIFY(!mdi->isMinimized());
        QVERIFY(f->isVisible());
        QVERIFY(strip->isVisible());
    }

    // ----------------------------------------------------- the title strip

    void stripLanguageAndStem()
    {
        login();
        frmMain::instance();
        frmFoil *s = frmFoil::instance();
        // init() left the language empty, so loading the screen has supplied "English".
        QCOMPARE(gAmtLang, QString("English"));
        QVERIFY(s->cmbRuss->isHidden());
        // Imitates a choice by the user. QComboBox sends activated() for user actions and not for
        // setCurrentIndex(), so the signal is emitted by hand after the index is set.
        auto pick = [s](const QString &language) {
            const int i = s->cmbALang->findText(language);
            s->cmbALang->setCurrentIndex(i);
            Q_EMIT s->cmbALang->activated(i);
        };
        pick("Russian");
        QCOMPARE(gAmtLang, QString("Russian"));
        QVERIFY(!s->cmbRuss->isHidden());
        QCOMPARE(settings::read("Vellumo", "lang", "amtLang"), QString("Russian"));
        // The extra list is there for Russian only. Its choice is stored as the item's text, not
        // its index, and stays after the list is hidden.
        s->cmbRuss->setCurrentIndex(2);
        Q_EMIT s->cmbRuss->activated(2);
        pick("English");
        QVERIFY(s->cmbRuss->isHidden());
        QCOMPARE(settings::read("Lang", "Russ"), s->cmbRuss->itemText(2));

        pick("Arabic");
        // Choosing Arabic sets both ticks, the shared value and the stored value together.
        QVERIFY(s->chkArab->isChecked() && s->chkArab1->isChecked());
        QCOMPARE(gPayeeRight, 1);
        QCOMPARE(settings::read("Vellumo", "sec", "Arab"), QString("1"));
        // Typing a language only moves the ticks.
        s->cmbALang->setEditText("French");
        QVERIFY(!s->chkArab->isChecked());
        QCOMPARE(gPayeeRight, 0);
        QCOMPARE(gAmtLang, QString("Arabic"));
        QCOMPARE(settings::read("Vellumo", "lang", "amtLang"), QString("Arabic"));

        // A new run starts in the stored language with the ticks on.
        unloadAll();
        // Cleared by hand because unloading the forms does not reset globals; the checks then
        // prove that the values come from the store.
        gAmtLang.clear();
        gPayeeRight = 0;
        login();
        frmMain::instance();
        s = frmFoil::instance();
        activate(s);
        QCOMPARE(gAmtLang, QString("Arabic"));
        QVERIFY(s->chkArab->isChecked());
        QCOMPARE(gPayeeRight, 1);
    }

    void copiesPerAccountTitle()
    {
        account("ABC", "Alpha Bank", "1");
        account("CITY", "City Bank", "7");
        // The number of copies is stored under the strip's title, with its two leading spaces, so
        // each account keeps its own.
        settings::save("Print", "  Alpha Bank (1)", "3");
        settings::save("Print", "  City Bank (7)", "abc");
        login();
        frmMain *f = frmMain::instance();
        frmFoil *s = frmFoil::instance();
        QCOMPARE(gPrintCopies, 3);
        f->bankname[entryfixture::banknameIndex(f, "CITY-7")]->trigger();
        // "abc" is not a number: the box falls back to 1, and the 1 is written over the stored
        // text.
        QCOMPARE(s->txtNo->text(), QString("1"));
        QCOMPARE(gPrintCopies, 1);
        QCOMPARE(settings::read("Print", "  City Bank (7)"), QString("1"));
        // Changed while the other account is shown, so it is read on the way back. 3.5 is rounded
        // to 4, not cut to 3.
        settings::save("Print", "  Alpha Bank (1)", "3.5");
        f->bankname[entryfixture::banknameIndex(f, "ABC-1")]->trigger();
        QCOMPARE(gPrintCopies, 4);
    }

    // The shipped English file gives the screen and the strip their texts.
    void englishTextsApply()
    {
        QComboBox box;
        QWidget owner;
        QVERIFY(LoadLanguageList(&owner, &box, QStringLiteral(VELLUMO_LNG_DIR "/..")));
        // The global is the language's row in this list, so it must be set after the list is
        // filled and before the forms load their texts.
        gLangIndex = box.findText("English");
        QVERIFY(gLangIndex >= 0);
        login();
        frmMain *f = frmMain::instance();
        QCOMPARE(f->lblExit->text(), QString("Do you want to exit?"));
        QCOMPARE(f->newbank->text(), QString("New Cheque Design"));
        QCOMPARE(f->cap1->text(), QString("Save Cheque Design"));
        // The padding is part of the caption in the language file: "Exit" carries 51 spaces and
        // "Create Batch" 17. Trimming the texts on loading would break these checks.
        QCOMPARE(f->ext->text(), QString("Exit") + QString(51, ' '));
        QCOMPARE(f->cbatch->text(), QString("Create Batch") + QString(17, ' '));
        QCOMPARE(f->hideTool->text(), QString("Hide Toolbar"));
        QCOMPARE(f->Label2->text(), QString("Pay Against  "));
        QCOMPARE(f->sssss->title(), QString("Select Bank"));
        QCOMPARE(f->banknameCaption(0), QString("Bank Names"));
        for (QLabel *l : {f->lbl1, f->lbl2, f->lbl3, f->lblSetMissing})
            QVERIFY(!l->text().isEmpty());
        QCOMPARE(frmFoil::instance()->chkArab->text(), QString("Move Payee Right "));
        // The row number refers to the local list, which ends with this test, so the index goes
        // back to "none chosen".
        gLangIndex = -1;
    }
};

// Registers the class with the test program. The .moc file is included after it because the
// Q_OBJECT class is declared in a source file, and QtTest finds the test slots through that
// generated code.
VELLUMO_TEST(TstEntryScreen)
#include "TstEntryScreen.moc"
