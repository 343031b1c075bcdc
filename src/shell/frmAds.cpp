#include "shell/frmAds.h"

#include "core/AppInfo.h"
#include "core/WindowPlacement.h"
#include "platform/twips/Twips.h"
#include "shell/FormUtil.h"

#include <QScreen>
#include <QTextBrowser>
#include <QWindow>

frmAds::frmAds()
{
    setObjectName(QStringLiteral("frmAds"));
    setWindowTitle(QStringLiteral("Welcome To Vellumoprint."));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    formutil::resizeTwips(this, 7110, 2925);

    ads = formutil::make<QTextBrowser>(this, QStringLiteral("ads"));
    ads->setFrameShape(QFrame::NoFrame);
    ads->setOpenLinks(false);
    formutil::setTwips(ads, 0, 0, 7815, 1335);
    // The banner is the product's own text; nothing is fetched.
    ads->setHtml(QStringLiteral("<p align=\"center\"><b>") + appinfo::productName.toHtmlEscaped()
                 + QStringLiteral("</b> &mdash; cheque printing solution</p><p align=\"center\">")
                 + appinfo::productUrl.toHtmlEscaped() + QStringLiteral("</p>"));
}

void frmAds::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_loaded)
        return;
    m_loaded = true;
    // Loading: across the whole width of the screen's free area, frame and
    // all, at its top left; the fixed border keeps that size.
    const QRect area = screen() ? screen()->availableGeometry() : QRect(QPoint(0, 0), size());
    setFixedSize(area.width() - placement::frameAllowance.left() - placement::frameAllowance.right(), height());
    // Through the window itself: a move to where the widget already stands
    // would leave the window manager free to place the strip anywhere.
    if (QWindow *w = windowHandle())
        w->setFramePosition(area.topLeft());
    else
        move(area.topLeft());
}

void frmAds::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    ads->setGeometry(ads->x(), ads->y(), width() + twips::toPixelsX(200), height());
}
