#pragma once
// What cheque printing needs of the cheque entry screen. The entry screen
// implements it over its controls; printing reaches the screen only through
// it, and tests stand in for the screen with one of their own.
#include "core/printing/ChequeRender.h"
#include "core/printing/HandOff.h"

#include <QPoint>

class QWidget;

namespace printing {

class ChequeScreen {
public:
    virtual ~ChequeScreen() = default;

    // The window that owns the preview.
    virtual QWidget *window() = 0;

    // Print hand-off.
    virtual void changeAlign() = 0;             // pads payee and words lines before printing
    virtual bool securityTicked() const = 0;    // "Security Cheque" (chSec)
    virtual QString accountLabel() const = 0;   // Label6: the account whose layout is loaded
    virtual QString payeeText() const = 0;      // Combo1
    virtual QString amountText() const = 0;     // Text1
    virtual HandOffTexts messages() const = 0;  // the texts of lbl1, lbl2 and lbl3
    // The amount that Words last wrote the words for (none while the words
    // lines hold no words of Words).
    virtual std::optional<Money> wordedAmount() const = 0;
    // Whether the payee's first line, as it will print, stands within its box.
    virtual bool payeeFits() const = 0;
    virtual void clearStamp() = 0;              // Image3 loses its picture
    // Every field as it stands; the security flag, symbol and decimals are
    // taken from the shared state by the print service.
    virtual ScreenCheque cheque() const = 0;

    // After a print, and from the preview.
    virtual void focusPayee() = 0;                          // Combo1 takes the focus
    virtual void clr1() = 0;                                // clears the cheque
    virtual void setDateToday() = 0;                        // dt = today
    virtual void clearSecondPayeeLine() = 0;                // txtPay2 emptied
    virtual void popupBankMenu(const QPoint &globalPos) = 0; // the pop-up menu "Bank"
};

// The screen that printing serves (nullptr: none yet).
ChequeScreen *chequeScreen();
void setChequeScreen(ChequeScreen *screen);

} // namespace printing
