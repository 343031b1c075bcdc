/*
 * Builds the About box in its constructor and runs it as a modal dialog. showModal discards a box
 * that is still loaded, takes a fresh instance, centres it and blocks in exec until it closes. The
 * Ok button ends that wait through accept. A click on the web address reaches eventFilter, which
 * passes the product's address to getURL and on to the desktop.
 */
#include "shell/frmReg.h"

#include "core/AppInfo.h"
#include "core/SharedState.h"
#include "platform/desktop/OpenUrl.h"
#include "platform/twips/Twips.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/Pictures.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using formutil::make;
using formutil::setTwips;

frmReg::frmReg()
{
    setObjectName(QStringLiteral("frmReg"));
    setWindowTitle(QStringLiteral("About Quillon..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);
    formutil::resizeTwips(this, 5340, 2310);
    // Fixes the size that resizeTwips has just set, so the order of these two calls matters.
    setFixedSize(size());

    Frame1 = make<QGroupBox>(this, QStringLiteral("Frame1"));
    setTwips(Frame1, 120, 120, 5055, 1575);
    Image2 = make<QLabel>(Frame1, QStringLiteral("Image2"));
    Image2->setFrameShape(QFrame::Box);
    Image2->setScaledContents(true);
    setTwips(Image2, 120, 240, 870, 540);
    // The picture is requested at twice the label's pixel size and scaled down by
    // setScaledContents. The label must have its size first, as the request is computed from it.
    Image2->setPixmap(pictures::title(Image2->width() * 2, Image2->height() * 2));

    QFont bold = tahoma;
    bold.setBold(true);
    Label1 = make<QLabel>(Frame1, QStringLiteral("Label1"), QStringLiteral("Developed By : ") + appinfo::contactEmail);
    Label1->setFont(bold);
    setTwips(Label1, 1080, 240, 3855, 255);
    Label5 = make<QLabel>(Frame1, QStringLiteral("Label5"), QStringLiteral("Contact : ") + appinfo::contactPhone);
    Label5->setFont(bold);
    setTwips(Label5, 1080, 480, 3855, 255);

    Label8 = make<QLabel>(Frame1, QStringLiteral("Label8"), appinfo::productUrl);
    QFont link(QStringLiteral("Tahoma"));
    link.setPointSizeF(6.75);
    link.setUnderline(true);
    Label8->setFont(link);
    QPalette blue = Label8->palette();
    blue.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xC0));
    Label8->setPalette(blue);
    Label8->setCursor(Qt::PointingHandCursor);
    setTwips(Label8, 120, 1200, 4800, 255);
    // QLabel has no clicked signal, so the link's mouse events are caught in eventFilter.
    Label8->installEventFilter(this);

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    // The strip's top is 2310 - 495 = 1815 twips, which puts its lower edge on the box's designed
    // height.
    setTwips(Picture1, 0, 2310 - 495, 5340, 495);
    Image1 = make<QLabel>(Picture1, QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    setTwips(Image1, 0, 0, 5340, 45);
    Image1->setPixmap(pictures::stripLine(Image1->width(), Image1->height()));
    Label6 = make<QLabel>(Picture1, QStringLiteral("Label6"), appinfo::contactEmail);
    QPalette white = Label6->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label6->setPalette(white);
    setTwips(Label6, 120, 150, 3000, 255);
    Command1 = make<QPushButton>(Picture1, QStringLiteral("Command1"), QStringLiteral("&Ok"));
    setTwips(Command1, 3960, 75, 1215, 375);
    Command1->setDefault(true);

    // Plain text keeps Qt from reading markup into a caption. The loop reaches labels that exist
    // by now, so a label added later needs the format set itself.
    for (QLabel *l : findChildren<QLabel *>())
        l->setTextFormat(Qt::PlainText);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    // Loading: the theme only; the box takes no language texts.
    ApplyTheme(this, Picture1, gTheme, gLangName);
    formutil::fitCaptions(this);
}

void frmReg::showModal(QWidget *owner)
{
    unload();
    frmReg *f = instance();
    // setParent without flags would clear the window flags and embed the box in owner as a child
    // widget. Passing the present flags keeps it a window.
    if (owner)
        f->setParent(owner, f->windowFlags());
    f->setWindowModality(Qt::ApplicationModal);
    formutil::centreOnScreen(f);
    f->exec();
    // The box may have been unloaded or replaced while exec ran. isLoaded is asked first because
    // instance() loads a form when there is none.
    if (isLoaded() && instance() == f)
        unload();
}

void frmReg::getURL(const QString &address)
{
    desktop::openUrl(address);
}

bool frmReg::eventFilter(QObject *watched, QEvent *e)
{
    // Acts on the release of the left button and consumes that event; other events go on to
    // QDialog.
    if (watched == Label8 && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        getURL(appinfo::productUrl);
        return true;
    }
    return QDialog::eventFilter(watched, e);
}
