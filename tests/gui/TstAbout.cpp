/*
 * Drives the About box and two smaller forms as a user would, with clicks and keys, and checks
 * their texts, colours and placement. Web addresses are routed to this object, so a click on a
 * link is recorded in m_opened and no browser starts. The forms are shared instances, so cleanup
 * unloads them after each test and the next one starts with fresh state.
 */
#include "TestRegistry.h"
#include "core/AppInfo.h"
#include "core/SharedState.h"
#include "core/Theme.h"
#include "platform/twips/Twips.h"
#include "shell/frmAbout.h"
#include "shell/frmAds.h"
#include "shell/frmReg.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <QTextBrowser>

class TstAbout : public QObject {
    Q_OBJECT
    QList<QUrl> m_opened;

public Q_SLOTS:
    // QDesktopServices calls this by name, so it must be a slot. It is public because Qt Test
    // would run a private slot as a test.
    void openUrl(const QUrl &url) { m_opened << url; }

private Q_SLOTS:
    void init()
    {
        m_opened.clear();
        QDesktopServices::setUrlHandler("https", this, "openUrl");
        QDesktopServices::setUrlHandler("http", this, "openUrl");
        // Set before a test asks for a form: aboutBox compares its colours with those of Dark.
        gTheme = QStringLiteral("Dark");
    }
    void cleanup()
    {
        // A handler left in place would still refer to this object after its end.
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
        frmReg::unload();
        frmAbout::unload();
        frmAds::unload();
        // Carries out pending deleteLater calls now, not during the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The About box: themed, the product's own texts, the link opens the
    // product's address while the box stays, Esc closes it.
    void aboutBox()
    {
        frmReg *f = frmReg::instance();
        QCOMPARE(f->windowTitle(), QString("About Quillon..."));
        const theme::Colours colours = theme::coloursFor("Dark");
        QCOMPARE(f->Picture1->palette().color(QPalette::Window), colours.accent);
        QCOMPARE(f->palette().color(QPalette::Window), colours.light);
        QCOMPARE(f->Label1->text(), "Developed By : " + appinfo::contactEmail);
        QCOMPARE(f->Label5->text(), "Contact : " + appinfo::contactPhone);
        QCOMPARE(f->Label6->text(), appinfo::contactEmail);
        QCOMPARE(f->Label6->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(f->Label8->text(), appinfo::productUrl);

        f->show();
        QTest::mouseClick(f->Label8, Qt::LeftButton);
        QCOMPARE(m_opened, QList<QUrl>{QUrl(appinfo::productUrl)});
        QVERIFY(f->isVisible());

        QTest::keyClick(f, Qt::Key_Escape);
        QVERIFY(!f->isVisible());

        // Esc hid the box, so it is shown again; the Accepted result tells the button from Esc.
        f->show();
        QTest::mouseClick(f->Command1, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QCOMPARE(f->result(), int(QDialog::Accepted));
    }

    // getURL opens only web and file addresses.
    void getUrlRefusesOtherSchemes()
    {
        frmReg::getURL("mailto:someone@example.org");
        frmReg::getURL("javascript:alert(1)");
        QVERIFY(m_opened.isEmpty());
        frmReg::getURL("http://www.vellumo.example/help");
        QCOMPARE(m_opened.size(), 1);
    }

    void idleForms()
    {
        frmAbout *a = frmAbout::instance();
        QCOMPARE(a->windowTitle(), QString("About this."));
        a->show();
        QTest::mouseClick(a->Command1, Qt::LeftButton);
        QVERIFY(!a->isVisible());

        frmAds *ads = frmAds::instance();
        QCOMPARE(ads->windowTitle(), QString("Welcome To Vellumoprint."));
        QVERIFY(ads->ads->toPlainText().contains(appinfo::productName));
        ads->show();
        // Its frame at the top left of the screen's free area, as the window
        // system has it.
        QVERIFY(QTest::qWaitForWindowExposed(ads));
        // Retried because the window system may move the window some time after it is exposed.
        QTRY_COMPARE(ads->windowHandle()->framePosition(), ads->screen()->availableGeometry().topLeft());
        ads->setFixedSize(600, 150); // a fixed border: only the program sizes it
        // The text box is 200 twips wider than the window, so its right edge lies outside.
        QCOMPARE(ads->ads->width(), 600 + twips::toPixelsX(200));
        QCOMPARE(ads->ads->height(), 150);
        QVERIFY(m_opened.isEmpty());
    }
};

VELLUMO_TEST(TstAbout)
#include "TstAbout.moc"
