#pragma once
// The print surface: one cheque exactly as it goes to paper, filled from the
// preview for every copy. The portrait feed prints it as one page image; the
// entry methods render it for the capture form, print it by one landscape
// feed (or, unreached, by a bitmap method) and unload the surface. The
// surface is never shown: nothing captures the screen.
#include "core/printing/ChequeRender.h"
#include "platform/forms/FormInstance.h"

#include <QWidget>
#include <functional>

class frmShowCap;

class frmPrev : public QWidget, public FormInstance<frmPrev> {
    Q_OBJECT
public:
    frmPrev();

    // What fillPrev copies from the preview; the surface takes its size.
    void setSurface(const ChequeRender &surface);
    const ChequeRender &surface() const { return m_surface; }

    // The portrait feed: the surface as one page image at the printable
    // area's origin of the current printer. A failure is reported (critical
    // icon) and gives false.
    bool PrintForm();

    // Entry methods: each sets gPrintFamily, prints and unloads the surface.
    // They give false when the cheque was not printed (already reported).
    bool redy();  // "Landscape Center"
    bool redyE(); // "Ex-Landscape Center"
    bool redy2(); // "Landscape"
    bool redy3(); // "Vista Landscape"
    bool Aredy();  // PrintMethod2
    bool Aredy2(); // PrintMethod22
    bool Aredy3(); // PrintMethod222

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The capture step: the rendered surface goes into the capture form's
    // picture, then the print method runs.
    bool capture(const std::function<bool(frmShowCap *)> &method);
    bool capCmdPrint();
    bool capCmdPrint2();
    bool capLand();
    bool capExLand();
    bool capELand2();
    bool capMethod2();
    bool capMethod22();
    bool capMethod222();
    bool entry(int family, bool (frmPrev::*cap)());

    ChequeRender m_surface;
};
