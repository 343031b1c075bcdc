#include "shell/frmMdi.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/WebAddress.h"
#include "core/WindowPlacement.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "platform/twips/Twips.h"
#include "shell/EntryScreenLink.h"
#include "shell/FormUtil.h"
#include "shell/ProgramExit.h"
#include "shell/Pictures.h"
#include "shell/WebPane.h"
#include "shell/WindowReturn.h"
#include "shell/frmDate.h"
#include "shell/modLang.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTime>
#include <QTimer>

using formutil::make;
using formutil::setTwips;

namespace {

// The title picture and its labels as designed (the vertical layout).
constexpr toolbar::Rect image10Place{360, -120, 2160, 660};
constexpr toolbar::Rect label2Place{240, 480, 2295, 255};
constexpr toolbar::Rect label3Place{240, 7200, 2295, 255};

// The backdrop picture's own size, in twips.
constexpr int backdropOwnWidth = 7200;
constexpr int backdropOwnHeight = 5400;

void setTwips(QWidget *w, const toolbar::Rect &r)
{
    formutil::setTwips(w, r.left, r.top, r.width, r.height);
}

// The screen's size in twips.
QSize screenTwips(const QWidget *w)
{
    const QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const QRect g = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    return {qRound(twips::fromPixelsX(g.width())), qRound(twips::fromPixelsY(g.height()))};
}

// True when w is a window that this window owns (directly or through
// another window it owns).
bool ownedBy(const QWidget *w, const QWidget *owner)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (p == owner)
            return true;
    return false;
}

} // namespace

frmMdi::frmMdi()
{
    setObjectName(QStringLiteral("frmMdi"));
    setWindowTitle(QStringLiteral("Vellumo"));
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("frmMdiClient"));
    m_client->setAutoFillBackground(true);
    QPalette pal = m_client->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_client->setPalette(pal);
    m_client->setMouseTracking(true);
    m_client->installEventFilter(this);
    setCentralWidget(m_client);
    formutil::resizeTwips(this, toolbar::designWidth, toolbar::designHeight);

    // The backdrop first, so that everything else stands in front of it.
    Picture2 = make<QFrame>(m_client, QStringLiteral("Picture2"));
    Image12 = make<QLabel>(Picture2, QStringLiteral("Image12"));
    Image12->setScaledContents(true);
    Image12->setPixmap(pictures::backdrop(twips::toPixelsX(backdropOwnWidth),
                                                 twips::toPixelsY(backdropOwnHeight)));

    Image10 = make<QLabel>(m_client, QStringLiteral("Image10"));
    Image10->setScaledContents(true);
    setTwips(Image10, image10Place);
    Image10->setPixmap(pictures::title(Image10->width(), Image10->height()));

    Label2 = make<QLabel>(m_client, QStringLiteral("Label2"), QStringLiteral("   cheque printing solution"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    tahoma.setBold(true);
    Label2->setFont(tahoma);
    Label2->setAutoFillBackground(true);
    QPalette black = Label2->palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    Label2->setPalette(black);
    setTwips(Label2, label2Place);

    Label3 = make<QLabel>(m_client, QStringLiteral("Label3"));
    Label3->setFont(tahoma);
    Label3->setAutoFillBackground(true);
    QPalette clock = Label3->palette();
    clock.setColor(QPalette::Window, Qt::black);
    clock.setColor(QPalette::WindowText, QColor(0x80, 0xFF, 0x80));
    Label3->setPalette(clock);
    setTwips(Label3, label3Place);
    Label3->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100); // never started
    connect(Timer1, &QTimer::timeout, this, &frmMdi::Timer1_Timer);

    // The ten buttons, each with its hidden hover and normal pictures.
    const int picturePixels = 2 * twips::toPixelsX(toolbar::buttonSide);
    QFont captionFont(QStringLiteral("Arial"));
    captionFont.setPointSizeF(6.75);
    captionFont.setBold(true);
    for (const toolbar::Button &b : toolbar::buttons()) {
        const int d = b.digit;
        const QString digit = QString::number(d);
        hoverPicture[d] = make<QLabel>(m_client, QStringLiteral("Image") + digit + digit);
        hoverPicture[d]->setPixmap(pictures::button(d, true, picturePixels));
        hoverPicture[d]->hide();
        normalPicture[d] = make<QLabel>(m_client, QStringLiteral("Image") + digit + digit + digit);
        normalPicture[d]->setPixmap(pictures::button(d, false, picturePixels));
        normalPicture[d]->hide();

        QLabel *button = make<QLabel>(m_client, QStringLiteral("Image") + digit);
        button->setScaledContents(true);
        button->setPixmap(normalPicture[d]->pixmap());
        button->setToolTip(QString::fromUtf8(b.tooltip));
        button->setCursor(Qt::PointingHandCursor);
        button->setMouseTracking(true);
        button->installEventFilter(this);
        setTwips(button, toolbar::verticalButton(b));
        m_buttons[d] = button;

        QLabel *caption = make<QLabel>(m_client, formutil::arrayName(QStringLiteral("Label1"), b.captionIndex),
                                       QString::fromUtf8(b.caption));
        caption->setTextFormat(Qt::PlainText);
        caption->setAlignment(Qt::AlignCenter);
        caption->setFont(captionFont);
        caption->setMouseTracking(true);
        caption->installEventFilter(this);
        setTwips(caption, toolbar::verticalCaption(b));
        Label1[b.captionIndex] = caption;
    }
    Image0 = m_buttons[0];
    Image1 = m_buttons[1];
    Image2 = m_buttons[2];
    Image3 = m_buttons[3];
    Image4 = m_buttons[4];
    Image5 = m_buttons[5];
    Image6 = m_buttons[6];
    Image7 = m_buttons[7];
    Image8 = m_buttons[8];
    Image9 = m_buttons[9];

    ads = make<WebPane>(m_client, QStringLiteral("ads"));
    ads->setFrameShape(QFrame::NoFrame);
    setTwips(ads, -360, 7560, 3135, 2655);
    ads->hide();
    connect(ads, &WebPane::NavigateError, this, &frmMdi::ads_NavigateError);

    Picture1 = make<QFrame>(m_client, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    Picture1->setPalette(pal);
    setTwips(Picture1, 0, 7440, 2895, 135);

    lblExit = make<QLabel>(m_client, QStringLiteral("lblExit"), QStringLiteral("Do you want to exit Vellumo?"));
    lblExit->setTextFormat(Qt::PlainText);
    lblExit->hide();

    for (QLabel *l : m_client->findChildren<QLabel *>())
        l->setTextFormat(Qt::PlainText);

    formLoad();
}

void frmMdi::formLoad()
{
    OpenCon();
    ApplyLanguage(gLangIndex, this);
    // The rest only places things; nothing in it stops the window loading.
    ads->Navigate(ReadfileGoogle());
    ads->setFocus();
    const int windowHeight = qRound(twips::fromPixelsY(height()));
    setTwips(ads, toolbar::webPane(windowHeight));
    shell::placeMainWindows();
}

QSize frmMdi::layoutClientSize() const
{
    const QSize screen = screenTwips(this);
    const toolbar::Rect r = toolbar::isVertical(settings::read(QStringLiteral("settings"), QStringLiteral("bar")))
        ? toolbar::loadPlacement(screen.width(), screen.height(), toolbar::designWidth)
        : toolbar::strip(screen.width(), screen.height()).window;
    return {twips::toPixelsX(r.width), twips::toPixelsY(r.height)};
}

void frmMdi::formActivate()
{
    if (!toolbar::isVertical(settings::read(QStringLiteral("settings"), QStringLiteral("bar"))))
        reOrder();
    else
        placeVertical();
    ads->setVisible(toolbar::showsWebPane(settings::read(QStringLiteral("settings"), QStringLiteral("google"))));
}

// The vertical layout, as designed (also after the strip, when the setting
// changed back), the window placed for it.
void frmMdi::placeVertical()
{
    for (const toolbar::Button &b : toolbar::buttons())
        setTwips(m_buttons[b.digit], toolbar::verticalButton(b));
    setTwips(Image10, image10Place);
    setTwips(Label2, label2Place);
    setTwips(Label3, label3Place);
    formutil::fitCaptions(this); // the title's caption in the face at hand
    shell::placeMainWindows(true); // the frame is known by now
}

void frmMdi::reOrder()
{
    const QSize screen = screenTwips(this);
    const toolbar::Strip strip = toolbar::strip(screen.width(), screen.height());
    shell::placeMainWindows(true); // along the top, the entry screen below it
    for (int d = 0; d < 10; ++d) {
        m_buttons[d]->setScaledContents(true);
        setTwips(m_buttons[d], strip.buttons[d]);
    }
    // The title picture and its labels move to the right end; tops stay.
    for (QWidget *w : {static_cast<QWidget *>(Image10), static_cast<QWidget *>(Label2),
                       static_cast<QWidget *>(Label3)}) {
        const int ownWidth = qRound(twips::fromPixelsX(w->width()));
        const int windowWidth = qRound(twips::fromPixelsX(width()));
        w->move(twips::toPixelsX(toolbar::rightAligned(windowWidth, ownWidth)), w->y());
    }
}

void frmMdi::buttonClick(int captionIndex)
{
    if (captionIndex < 0 || captionIndex >= 10)
        return;
    const toolbar::Button &b = toolbar::buttons()[captionIndex];
    switch (toolbar::verdict(b.gate, gUserType, gDesignMode)) {
    case toolbar::Verdict::Denied:
        dialogs::msgBox(toolbar::accessDenied, dialogs::Buttons::Ok);
        return;
    case toolbar::Verdict::Ignored:
        return;
    case toolbar::Verdict::Run:
        break;
    }
    if (const auto &run = entryscreen::handler(b.command)) {
        run();
        return;
    }
    // Until the entry screen sets them, two handlers have their own default.
    if (b.command == toolbar::Command::ChangeDateFormat) {
        QWidget *owner = entryscreen::window();
        frmDate::showModal(owner ? owner : this);
    } else if (b.command == toolbar::Command::Exit) {
        shell::exitWithQuestion(lblExit->text());
    }
}

bool frmMdi::hideToolbar()
{
    hide();
    const bool hidden = !isVisible();
    if (hidden)
        settings::save(QStringLiteral("vellumo"), QStringLiteral("mdi"), QStringLiteral("hide"), QStringLiteral("0"));
    return hidden;
}

bool frmMdi::showToolbar()
{
    // A window once minimised keeps asking the window manager to map it
    // minimised, also after it was restored: shown minimised and restored at
    // once, it comes back as it was.
    if (!isVisible() && m_minimisedOnce)
        showMinimized();
    show();
    if (isMinimized())
        showNormal();
    shell::placeMainWindows(true);
    shell::activate(this);
    const bool shown = isVisible();
    if (shown)
        settings::save(QStringLiteral("vellumo"), QStringLiteral("mdi"), QStringLiteral("hide"), QStringLiteral("1"));
    return shown;
}

bool frmMdi::minimizeToolbar()
{
    const bool wasHidden = !isVisible();
    showMinimized(); // a window the window manager maps as it is hidden
    if (wasHidden && isVisible())
        settings::save(QStringLiteral("vellumo"), QStringLiteral("mdi"), QStringLiteral("hide"), QStringLiteral("1"));
    return wasHidden;
}

void frmMdi::showNormalPictures()
{
    for (int d = 0; d < 10; ++d)
        m_buttons[d]->setPixmap(normalPicture[d]->pixmap());
}

bool frmMdi::eventFilter(QObject *watched, QEvent *e)
{
    // Only the background and the caption labels bring the normal pictures
    // back: leaving the window, or moving over the web pane, the title
    // picture or the backdrop, keeps a hover picture.
    if (e->type() != QEvent::MouseMove && e->type() != QEvent::MouseButtonRelease)
        return QMainWindow::eventFilter(watched, e);
    auto *me = static_cast<QMouseEvent *>(e);
    for (const toolbar::Button &b : toolbar::buttons()) {
        QLabel *button = m_buttons[b.digit];
        if (watched == button) {
            if (e->type() == QEvent::MouseMove) {
                button->setPixmap(hoverPicture[b.digit]->pixmap());
                button->setToolTip(Label1[b.captionIndex]->text());
            } else if (me->button() == Qt::LeftButton && button->rect().contains(me->position().toPoint())) {
                buttonClick(b.captionIndex);
            }
            return true;
        }
        if (watched == Label1[b.captionIndex] && e->type() == QEvent::MouseMove) {
            showNormalPictures();
            Label1[b.captionIndex]->setToolTip(Label1[b.captionIndex]->text());
            return true;
        }
    }
    // The background itself, not a picture or the web pane in front of it.
    if (watched == m_client && e->type() == QEvent::MouseMove
        && !m_client->childAt(me->position().toPoint()))
        showNormalPictures();
    return QMainWindow::eventFilter(watched, e);
}

bool frmMdi::event(QEvent *e)
{
    const bool result = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate)
        formActivate();
    return result;
}

void frmMdi::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    // The backdrop box stands at the right and leaves 2875 twips for the buttons.
    const int widthTw = qRound(twips::fromPixelsX(m_client->width()));
    const int boxWidth = twips::toPixelsX(std::max(0, toolbar::backdropWidth(widthTw)));
    Picture2->setGeometry(m_client->width() - boxWidth, 0, boxWidth, m_client->height());
    Picture2_Resize();
}

void frmMdi::Picture2_Resize()
{
    const QRect inner = Picture2->contentsRect();
    const toolbar::Rect r = toolbar::backdropPicture(
        qRound(twips::fromPixelsX(inner.width())), qRound(twips::fromPixelsY(inner.height())),
        backdropOwnWidth, backdropOwnHeight);
    Image12->setGeometry(inner.left() + twips::toPixelsX(r.left), inner.top() + twips::toPixelsY(r.top),
                         twips::toPixelsX(r.width), twips::toPixelsY(r.height));
}

void frmMdi::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange)
        return;
    // The windows it owns go with it while it is minimized.
    if (isMinimized()) {
        m_minimisedOnce = true;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w != this && w->isVisible() && ownedBy(w, this)) {
                m_hiddenWithMe.append(w);
                w->hide();
            }
        }
    } else if (!m_hiddenWithMe.isEmpty()) {
        // The window manager minimises them with it as well: they come back
        // in the normal state, or showing one would minimise it and, with
        // it, this window again.
        const auto windows = std::exchange(m_hiddenWithMe, {});
        for (const QPointer<QWidget> &w : windows) {
            if (w) {
                w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                w->show();
            }
        }
    }
}

void frmMdi::closeEvent(QCloseEvent *e)
{
    // Every close request asks first.
    if (dialogs::msgBox(lblExit->text(), dialogs::Buttons::YesNo) != dialogs::Answer::Yes) {
        e->ignore();
        return;
    }
    e->accept();
    gImgCon.close();
    gCon.close();
    if (const auto &unloadEntry = entryscreen::link().unload)
        unloadEntry();
    dialogs::endProgram(0);
}

void frmMdi::Timer1_Timer()
{
    Label3->setText(QDate::currentDate().toString(QStringLiteral("dd MMM")) + QStringLiteral(" - ")
                    + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void frmMdi::ads_NavigateError()
{
    ads->hide();
}

namespace shell {

namespace {

// What the window manager adds round a window: known once it has framed
// it, assumed before; none where the platform frames nothing.
QMargins frameOf(const QWidget *w)
{
    const QRect f = w->frameGeometry(), g = w->geometry();
    if (!w->isVisible() && f == g)
        return placement::assumedFrame;
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

} // namespace

void placeMainWindows(bool keepEntry)
{
    if (!frmMdi::isLoaded())
        return;
    frmMdi *mdi = frmMdi::instance();
    if (mdi->isMinimized())
        return;
    QWidget *entry = entryscreen::window();
    const QScreen *screen = mdi->screen() ? mdi->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;

    placement::Input in;
    in.screen = screen->availableGeometry();
    in.verticalToolbar = toolbar::isVertical(settings::read(QStringLiteral("settings"), QStringLiteral("bar")));
    in.toolbarClient = mdi->layoutClientSize();
    in.toolbarFrame = frameOf(mdi);
    in.toolbarControls = twips::toPixelsX(toolbar::controlsWidth());
    if (entry) {
        in.entry = entry->frameGeometry().size();
        // The title strip above it, the rulers of design mode at its left.
        in.entryOutside = QMargins(twips::toPixelsX(400), twips::toPixelsY(1200), 0, 0);
        if (keepEntry && entry->isVisible())
            in.entryNow = entry->frameGeometry().topLeft();
    }
    const placement::Result r = placement::place(in);
    mdi->move(r.toolbarPos);
    mdi->resize(r.toolbarClient);
    if (entry)
        entry->move(r.entryPos); // its title strip and rulers follow it
}

} // namespace shell
