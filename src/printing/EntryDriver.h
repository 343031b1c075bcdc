#pragma once
// What the register, batch printing and the vouchers use of the cheque entry
// screen. They never print a cheque of their own: they fill the screen's
// boxes and run its Words and Print, so every cheque takes the one print
// path. The entry screen installs its driver while it is loaded; tests
// install one of their own.
#include "printing/PrintService.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace printing {

// An account of the screen's "Select Bank" menu.
struct BankItem {
    QString caption; // its display text (AccBank)
    qint64 accAutokey = 0;
};

// The boxes another form fills before Words and Print.
struct ChequeEntry {
    QString payee;                   // Combo1
    QDate date;                      // dt
    QString amount;                  // Text1
    QString reference;               // Text3
    std::optional<QString> chequeNo; // txtCno; unset: the box keeps its number
};

class EntryDriver {
public:
    virtual ~EntryDriver() = default;

    virtual bool designing() const = 0;            // design mode is on
    virtual qint64 currentAccount() const = 0;     // MBankauto, 0 while none is chosen
    virtual qint64 shownAccount() const = 0;       // the account whose layout is shown
    virtual QString accountLabel() const = 0;      // Label6: that account's display text
    virtual QString noAccountText() const = 0;     // the text of lbl2
    virtual QStringList payeeNames() const = 0;    // Combo1's list, in its order
    virtual QList<BankItem> bankItems() const = 0; // "Select Bank" accounts, in menu order

    // Loads an account's layout and print settings for a reprint: getBankDet
    // with the key, then getFontData, setFormFont and setpos.
    virtual void loadLayout(qint64 accAutokey) = 0;
    virtual void fill(const ChequeEntry &entry) = 0;
    virtual void setSecurity(bool ticked) = 0; // chSec
    virtual QString chequeNoText() const = 0;  // txtCno

    // Words (Command1): false when it refused the amount (already reported).
    virtual bool words() = 0;
    // Print (Command2), in the mode the print flags set.
    virtual PrintOutcome print() = 0;
};

// The screen's driver, or null while no entry screen is loaded.
EntryDriver *entryDriver();
void setEntryDriver(EntryDriver *driver);

} // namespace printing
