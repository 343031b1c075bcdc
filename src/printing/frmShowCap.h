#pragma once
// The capture form: never shown. The print surface hands it the cheque of
// the last print and that cheque's rendered picture, which its picture box
// holds, and it carries the print methods: field by field from the cheque
// for the landscape feeds, and the bitmap methods that print the picture
// whole. Every method prints on the current printer
// and says whether the cheque was printed; a failure has been reported to
// the user and the document closed.
#include "core/printing/ChequeDraw.h"
#include "core/printing/ChequeRender.h"
#include "core/printing/Feeds.h"
#include "platform/forms/FormInstance.h"

#include <QImage>
#include <QWidget>

class QLabel;
class QPushButton;

namespace printing {
class PrintJob;
}

class frmShowCap : public QWidget, public FormInstance<frmShowCap> {
    Q_OBJECT
public:
    frmShowCap();

    QPushButton *cmdPrint;
    QLabel *Picture1;

    // The cheque as it goes to paper, and its rendered picture (in place of
    // a screen capture).
    void setSurface(const ChequeRender &surface) { m_surface = surface; }
    const ChequeRender &surface() const { return m_surface; }
    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }

    // Runs the "Landscape Center" feed for print family 2, else PrintMethod2.
    bool cmdPrint_Click();
    bool PrintLand();
    bool PrintExLand();
    bool PrintELand2();
    bool PrintELand();
    // The bitmap methods: the picture at its own size on the page.
    bool PrintMethod2();
    bool PrintMethod22();
    bool PrintMethod222();
    // Smooths the picture (see printing::imgCr).
    void imgCr();

private:
    bool PrintLandCenter();
    bool PrintLandMid();
    bool printLandscape(printing::LandscapeMethod method);
    bool printBitmap(printing::BitmapMethod method);
    // One text at (x, y) twips; with shift it starts half its width further
    // right; with box it moves in by a fifth of the font size and a box of the
    // label's width and height is drawn at (x, y).
    void PrintItem(QPainter &painter, const printing::PrintedItem &item, double x, double y, double textWidth,
                   bool shift, bool box);

    ChequeRender m_surface;
    QImage m_picture;
};
