#pragma once
// The print preview: the filled cheque as the user confirms it. Enter prints
// the account's number of copies (gPrintCopies), Esc closes it; a blinking
// hint at its foot says so. startPrint is the print dispatcher: it prints one
// copy on the chosen printer by the feed of the orientation setting, records
// the cheque by the print mode and clears the entry screen.
#include "core/printing/ChequeRender.h"
#include "platform/forms/FormInstance.h"

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

class frmPrevew : public QWidget, public FormInstance<frmPrevew> {
    Q_OBJECT
public:
    frmPrevew();

    // Set by getOrient for the pass in progress.
    QString Orient;
    QString Printr;

    QLabel *Label11; // the hint
    QLabel *Label6;  // the bar along the foot
    QFrame *Shape1;  // the frame around the form
    QFrame *Picture1;
    QTimer *Timer1;

    // What the print hand-off fills in; the form takes the cheque's size.
    void setCheque(const ChequeRender &preview);
    const ChequeRender &cheque() const { return m_cheque; }
    // Shows the preview modeless, owned by `owner` (may be nullptr).
    void showOwnedBy(QWidget *owner);

    // One pass: prints one copy and, by the print mode, records it. False when
    // the pass ended early (not printed, refused or not recorded; already
    // reported): the screen then keeps the cheque, and a pass of the Enter
    // loop leaves the preview open. A pass that no Enter started (the direct
    // print of batch and reprint mode) closes the preview however it ends.
    bool startPrint();
    void getOrient();
    // Appends the printed cheque to the register ("Printed"). Throws
    // printing::PrintError or db::DbError.
    void ADRC();
    // Enter: gPrintCopies passes, the record question after the last one.
    void printCopies();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void fillPrev();
    // The pass up to its record step: the cheque printed and recorded by
    // the print mode. False when it ended early (already reported).
    bool printAndRecord();
    bool choosePrinter();
    bool printByOrientation();
    void formActivate();
    void Timer1_Timer();

    ChequeRender m_cheque;
    int m_loopCopies = -1; // the copies of the Enter loop in progress; -1 outside it
};
