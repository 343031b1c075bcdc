/*
 * Holds one cheque drawing and sends it to the printer by several routes. setSurface stores the
 * drawing that painting, PrintForm and capture all use, so it has to come first. PrintForm draws
 * it straight into a print job. The redy and Aredy methods go through entry(), which runs a print
 * method of frmShowCap on the drawing and a picture of it, then unloads this form.
 */
#include "printing/frmPrev.h"

#include "core/SharedState.h"
#include "core/printing/ChequeDraw.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/twips/Twips.h"
#include "printing/PrintJob.h"
#include "printing/PrinterHost.h"
#include "printing/frmShowCap.h"
#include "shell/FormUtil.h"

#include <QGuiApplication>
#include <QPainter>

using namespace printing;

frmPrev::frmPrev()
{
    setObjectName(QStringLiteral("frmPrev"));
    setWindowTitle(QStringLiteral("Form8"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // A starting size until setSurface gives the drawing's own: at 1440 twips to the inch, about
    // 6.34 by 2.25 inches.
    formutil::resizeTwips(this, 9135, 3240);
}

void frmPrev::setSurface(const ChequeRender &surface)
{
    m_surface = surface;
    formutil::resizeTwips(this, int(surface.size.width()), int(surface.size.height()));
    update();
}

void frmPrev::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    scaleToTwips(painter);
    drawPageImage(painter, m_surface);
}

bool frmPrev::PrintForm()
{
    PrintJob job(currentPrinter());
    if (job.begin()) {
        drawPageImage(job.painter(), m_surface);
        if (job.finish())
            return true;
    }
    // The job is already inactive whether begin or finish failed, so this returns at once and
    // error() still holds the reason.
    job.abort();
    dialogs::msgBox(job.error(), dialogs::Buttons::Ok, dialogs::Icon::Critical);
    return false;
}

bool frmPrev::capture(const std::function<bool(frmShowCap *)> &method)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    frmShowCap *cap = frmShowCap::instance();
    cap->resize(size());
    const QImage picture = renderImage(m_surface, twips::screenDpiX());
    bool printed = false;
    if (picture.isNull()) {
        // Override cursors stack, so each way out restores once; here it comes before the message,
        // which would otherwise show under the wait cursor.
        QGuiApplication::restoreOverrideCursor();
        dialogs::msgBox(QStringLiteral("ShowCap. Cannot continue"));
        return false;
    }
    cap->setSurface(m_surface);
    cap->setPicture(picture);
    printed = method(cap);
    QGuiApplication::restoreOverrideCursor();
    return printed;
}

bool frmPrev::capCmdPrint() { return capture([](frmShowCap *c) { return c->cmdPrint_Click(); }); }
bool frmPrev::capCmdPrint2() { return capture([](frmShowCap *c) { return c->cmdPrint_Click(); }); }
bool frmPrev::capLand() { return capture([](frmShowCap *c) { return c->PrintLand(); }); }
bool frmPrev::capExLand() { return capture([](frmShowCap *c) { return c->PrintExLand(); }); }
bool frmPrev::capELand2() { return capture([](frmShowCap *c) { return c->PrintELand2(); }); }
bool frmPrev::capMethod2() { return capture([](frmShowCap *c) { return c->PrintMethod2(); }); }
bool frmPrev::capMethod22() { return capture([](frmShowCap *c) { return c->PrintMethod22(); }); }
bool frmPrev::capMethod222() { return capture([](frmShowCap *c) { return c->PrintMethod222(); }); }

// The family is set before the print method runs and stays set afterwards. The form unloads
// whether or not printing succeeded.
bool frmPrev::entry(int family, bool (frmPrev::*cap)())
{
    gPrintFamily = family;
    const bool printed = (this->*cap)();
    unload();
    return printed;
}

// The redy methods set family 2 and the Aredy methods 1: redy3 sets 2, then capELand2 runs
// PrintELand2.
bool frmPrev::redy() { return entry(2, &frmPrev::capCmdPrint); }
bool frmPrev::redyE() { return entry(2, &frmPrev::capExLand); }
bool frmPrev::redy2() { return entry(2, &frmPrev::capLand); }
bool frmPrev::redy3() { return entry(2, &frmPrev::capELand2); }
bool frmPrev::Aredy() { return entry(1, &frmPrev::capMethod2); }
bool frmPrev::Aredy2() { return entry(1, &frmPrev::capMethod22); }
bool frmPrev::Aredy3() { return entry(1, &frmPrev::capMethod222); }
