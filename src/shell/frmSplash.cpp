/*
 * Shows the splash while the program prepares its run, then opens the main windows. The first
 * showEvent queues formActivate, which loads the tool-bar window, reads the date format, sets up
 * the data source and runs the upgrade checks. Timer1, started there, leads to the hand-over in
 * Timer1_Timer, while Timer2 widens the progress bar from construction until then. Both timers
 * depend on the event loop, so long work in formActivate holds them up.
 */
#include "shell/frmSplash.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/Upgrades.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/odbc/OdbcDsn.h"
#include "platform/settings/Settings.h"
#include "platform/twips/Twips.h"
#include "shell/FormUtil.h"
#include "shell/MainWindows.h"
#include "shell/frmMdi.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QTimer>

using formutil::make;
using formutil::setTwips;

frmSplash::frmSplash()
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    formutil::resizeTwips(this, 7140, 2310);

    Image1 = make<QLabel>(this, QStringLiteral("Image1"));
    Image2 = make<QLabel>(this, QStringLiteral("Image2"));
    Label1 = make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Version 3.0"));
    setTwips(Label1, 240, 960, 3000, 255);
    Label5 = make<QLabel>(this, QStringLiteral("Label5"), QStringLiteral("Version 10.0 (Multi Language)"));
    setTwips(Label5, 240, 1200, 3600, 255);
    QFont title = font();
    title.setPointSize(18);
    title.setBold(true);
    Image1->setText(QStringLiteral("Vellumo"));
    Image1->setFont(title);
    setTwips(Image1, 240, 240, 4000, 600);

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette strip = Picture1->palette();
    strip.setColor(QPalette::Window, QColor(0x00, 0x80, 0x00));
    Picture1->setPalette(strip);
    setTwips(Picture1, 0, 2310 - 810, 7140, 810);

    Label6 = make<QLabel>(this, QStringLiteral("Label6"));
    Label6->setAutoFillBackground(true);
    QPalette bar = Label6->palette();
    bar.setColor(QPalette::Window, QColor(0x00, 0xC0, 0x00));
    Label6->setPalette(bar);
    // The bar shares the strip's top, 2310 - 810 = 1500 twips, and is created after it, so it is
    // drawn above the strip. Timer2_Timer widens it from 615 twips.
    setTwips(Label6, 0, 2310 - 810, 615, 135);

    for (QLabel *l : findChildren<QLabel *>())
        l->setTextFormat(Qt::PlainText);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    // One timeout per start is enough, since the hand-over happens once.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1);
    connect(Timer2, &QTimer::timeout, this, &frmSplash::Timer2_Timer);
    Timer2->start();
    formutil::fitCaptions(this);
}

void frmSplash::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    formutil::centreOnScreen(this);
    // A widget gets a show event each time it is shown again; the flag keeps the start-up work to
    // the first one.
    if (!m_activated) {
        m_activated = true;
        // Let the window paint before the start-up work runs.
        QTimer::singleShot(0, this, &frmSplash::formActivate);
    }
}

void frmSplash::formActivate()
{
    frmMdi::instance(); // loaded now, shown at the hand-over
    // Handles events already waiting, painting among them, before the blocking work below.
    QCoreApplication::processEvents();
    gDateFormat = settings::read(QStringLiteral("Settings"), QStringLiteral("dFormat"));
    odbc::CreateDSN(4, QStringLiteral("checkODBC"), GetDBPath(), QStringLiteral("admin"), QString());
    // Started before the checks so that their time counts towards the 2000 ms. Checks that block
    // for 500 ms leave about 1500 ms of splash; if they block for longer than 2000 ms, the
    // hand-over comes once the event loop runs again.
    Timer1->start();
    Check1();
    Check2();
    Check4();
    Check5();
}

void frmSplash::Check1() { upgrades::checkSec(); }
void frmSplash::Check2() { upgrades::checkSymbol(); }
void frmSplash::Check4()
{
    upgrades::checkVoucherDetail();
    upgrades::checkVoucherIndexes();
}
void frmSplash::Check5() { upgrades::checkAr(); }

void frmSplash::Timer1_Timer()
{
    if (m_handedOver)
        return;
    // Set before the reminder, so a second call made while the reminder is open returns at once.
    m_handedOver = true;
    bool ok = false;
    // The comparison's left side runs first, so ok is already filled in when it is tested. A value
    // that cannot be read skips the reminder.
    if (settings::readInt(QStringLiteral("settings"), QStringLiteral("days"), &ok) == 1 && ok) {
        bool daysOk = false;
        const int days = settings::readInt(QStringLiteral("settings"), QStringLiteral("nodays"), &daysOk);
        if (daysOk) {
            // A reminder that cannot be read is said there; start-up goes on.
            // The splash has done its part: it does not stand over the
            // reminder (a window manager keeps a splash above every other
            // window) while start-up waits for it.
            hide();
            shell::showReminder(days);
        }
    }
    Timer2->stop();
    // Keep this after the last use of a member, as the form is given up here.
    unload();
    shell::showMainWindows();
}

void frmSplash::Timer2_Timer()
{
    // At 96 dpi 40 twips are about 2.7 pixels. The minimum of 1 keeps the bar moving where the
    // conversion gives 0.
    Label6->resize(Label6->width() + std::max(1, twips::toPixelsX(40)), Label6->height());
}
