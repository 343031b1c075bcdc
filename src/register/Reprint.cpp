#include "register/Reprint.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "platform/dialogs/Dialogs.h"
#include "printing/EntryDriver.h"

namespace reg {

namespace {

// Sets the reprint flag for one cheque and clears it however the print ends.
class ReprintFlag {
public:
    explicit ReprintFlag(const QString &accBank)
    {
        gReprint = true;
        gReprintBank = accBank;
    }
    ~ReprintFlag()
    {
        gReprint = false;
        gReprintBank.clear();
    }
    ReprintFlag(const ReprintFlag &) = delete;
    ReprintFlag &operator=(const ReprintFlag &) = delete;
};

} // namespace

bool entryDesigning()
{
    const printing::EntryDriver *driver = printing::entryDriver();
    return driver && driver->designing();
}

printing::PrintOutcome reprintCheque(const Reprint &cheque)
{
    using printing::PrintOutcome;
    printing::EntryDriver *driver = printing::entryDriver();
    if (!driver)
        return PrintOutcome::Refused;
    if (driver->designing()) {
        dialogs::msgBox(designModeMessage, dialogs::Buttons::Ok);
        return PrintOutcome::Refused;
    }
    qint64 accAutokey = 0;
    try {
        accAutokey = GetAccAutokey(cheque.accBank);
    } catch (const db::DbError &e) {
        dialogs::msgBox(e.message(), dialogs::Buttons::Ok, dialogs::Icon::Critical);
        return PrintOutcome::Refused;
    }
    const ReprintFlag flag(cheque.accBank);
    driver->loadLayout(accAutokey);
    QString amount = cheque.amountText;
    if (cheque.amount)
        amount = cheque.amount->isZero() ? QString() : cheque.amount->format(Money::decimalsForBase(gFractionBase));
    driver->fill({cheque.payee, cheque.date, amount, cheque.reference, cheque.chequeNo});
    // Words refuses an amount it cannot write; the screen then holds the
    // words of an earlier cheque, which must not be printed with this one.
    if (!driver->words())
        return PrintOutcome::Refused;
    const PrintOutcome outcome = driver->print();
    // A reprint prints at once (and leaves no preview); anything else came
    // to no print.
    return outcome == PrintOutcome::Previewed ? PrintOutcome::Refused : outcome;
}

} // namespace reg
