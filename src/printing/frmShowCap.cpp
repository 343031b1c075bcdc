/*
 * Prints one cheque either item by item from m_surface, shifted by a landscape offset, or as
 * m_picture drawn whole at its own size. The public print methods just pick a LandscapeMethod or
 * BitmapMethod; printLandscape and printBitmap do the work, each running begin, draw and finish on
 * a local PrintJob. Surface and picture must both belong to the same cheque before a landscape
 * print, because the offset is worked out from the surface's size and the picture's height
 * together.
 */
#include "printing/frmShowCap.h"

#include "core/SharedState.h"
#include "platform/dialogs/Dialogs.h"
#include "printing/PrintJob.h"
#include "printing/PrinterHost.h"
#include "shell/FormUtil.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>

using namespace printing;
using formutil::make;

frmShowCap::frmShowCap()
{
    setObjectName(QStringLiteral("frmShowCap"));
    setWindowTitle(QStringLiteral("Form8"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    formutil::resizeTwips(this, 6435, 3450);
    setFixedSize(size());
    cmdPrint = make<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("Command1"));
    formutil::setTwips(cmdPrint, 5400, 120, 855, 375);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    Picture1 = make<QLabel>(this, QStringLiteral("Picture1"));
    formutil::setTwips(Picture1, 120, 120, 4965, 2985);
    formutil::fitCaptions(this);
}

void frmShowCap::setPicture(const QImage &picture)
{
    m_picture = picture;
    Picture1->setPixmap(QPixmap::fromImage(picture));
    // The box takes the picture's pixel size in place of the twips size given in the constructor.
    Picture1->resize(picture.size());
}

bool frmShowCap::cmdPrint_Click()
{
    if (gPrintFamily == 2)
        return PrintLandCenter();
    return PrintMethod2();
}

bool frmShowCap::PrintLandCenter() { return printLandscape(LandscapeMethod::PrintLandCenter); }
bool frmShowCap::PrintLand() { return printLandscape(LandscapeMethod::PrintLand); }
bool frmShowCap::PrintExLand() { return printLandscape(LandscapeMethod::PrintExLand); }
bool frmShowCap::PrintELand2() { return printLandscape(LandscapeMethod::PrintELand2); }
bool frmShowCap::PrintELand() { return printLandscape(LandscapeMethod::PrintELand); }
bool frmShowCap::PrintLandMid() { return printLandscape(LandscapeMethod::PrintLandMid); }
bool frmShowCap::PrintMethod2() { return printBitmap(BitmapMethod::PrintMethod2); }
bool frmShowCap::PrintMethod22() { return printBitmap(BitmapMethod::PrintMethod22); }
bool frmShowCap::PrintMethod222() { return printBitmap(BitmapMethod::PrintMethod222); }

void frmShowCap::imgCr()
{
    // The qualified name is needed: inside the class, plain imgCr finds this method, which takes
    // no argument. The picture is changed in place, then passed to setPicture so that the box
    // shows the new pixels.
    printing::imgCr(m_picture);
    setPicture(m_picture);
}

namespace {

// A failed print: the message, and the document given up.
bool failed(PrintJob &job)
{
    // The document is given up first, so it does not stay open while the message box waits for the
    // user.
    job.abort();
    dialogs::msgBox(job.error());
    return false;
}

} // namespace

bool frmShowCap::printLandscape(LandscapeMethod method)
{
    PrintJob job(currentPrinter());
    if (!job.begin())
        return failed(job);
    const double pictureHeight = pictureSizeTwips(m_picture).height();
    // One offset serves all items, so their places relative to each other stay as on the cheque.
    const QPointF offset = landscapeOffset(method, job.pageTwips(), m_surface.size, pictureHeight);
    QPainter &painter = job.painter();
    painter.setPen(Qt::black);
    for (const PrintedItem &item : landscapeItems(m_surface, offset)) {
        if (item.kind == RenderItem::Picture) {
            drawPrintedItem(painter, item);
            continue;
        }
        const QFontMetricsF metrics(twipsFont(item.font, painter.device()), painter.device());
        PrintItem(painter, item, item.pos.x(), item.pos.y(), metrics.horizontalAdvance(item.text), false, false);
    }
    if (!job.finish())
        return failed(job);
    return true;
}

void frmShowCap::PrintItem(QPainter &painter, const PrintedItem &item, double x, double y, double textWidth,
                           bool shift, bool box)
{
    // A point is 20 twips, so a fifth of the size is size * 4: 10 points give 40. With x = 100, a
    // text width of 600 and both flags set, the text starts at 100 + 300 + 40 = 440, while the box
    // stays at 100.
    const double d = box ? item.font.size * 4 : 0; // a fifth of the size in twips
    PrintedItem at = item;
    at.pos = QPointF((shift ? x + textWidth / 2 : x) + d, y + d);
    drawPrintedItem(painter, at);
    if (box) {
        // Save and restore keep the box's pen and brush from reaching the items drawn after it.
        painter.save();
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(QPointF(x, y), item.size));
        painter.restore();
    }
}

bool frmShowCap::printBitmap(BitmapMethod method)
{
    PrintJob job(currentPrinter());
    if (!job.begin())
        return failed(job);
    const QSizeF size = pictureSizeTwips(m_picture);
    const QPointF place = bitmapPlace(method, job.pageTwips(), size);
    // With a null picture nothing is drawn, yet the job is still finished and its result returned.
    if (!m_picture.isNull())
        job.painter().drawImage(QRectF(place, size), m_picture);
    if (!job.finish())
        return failed(job);
    return true;
}
