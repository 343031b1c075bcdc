#pragma once
// Saving a cheque from the cheque screen without printing it: the checks and
// the register row with the status "Prepared".
#include "core/Money.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <optional>

namespace entry {

inline const QString statusPrepared = QStringLiteral("Prepared");
inline const QString recordSavedMessage = QStringLiteral("Record Saved ");
inline const QString partyRequiredMessage = QStringLiteral("Please enter a party name ");
inline const QString amountNotNumericMessage = QStringLiteral("Amount should be numeric ");

// What the screen holds when Save is pressed.
struct ChequeEntry {
    qint64 accAutokey = 0;  // the current account; 0 when none is chosen
    QString accBank;        // its display key (AccBank)
    qint64 compAutokey = 0;
    qint64 userAutokey = 0;
    QString payee;          // the whole payee, without padding
    QDate chequeDate;       // the picker's date
    bool security = false;  // "Security Cheque" ticked
    QString amount;         // the amount box as it stands
    QString symbol;         // gSymbol
    QString fractionBase;   // gFractionBase: the amount is stored rounded to its decimals
    QString ref;
    QString chequeNo;       // the number box
    QDate today;            // the entry date
};

// The checks before the row is written, in this order: an account is chosen
// (`noAccountMessage`), a payee is given (`partyRequiredMessage`; blanks
// alone are none), the amount reads as a number (`amountNotNumericMessage`;
// an empty amount counts as 0). Gives the message to show, or nothing.
std::optional<QString> checkSave(const ChequeEntry &entry, const QString &noAccountMessage);

// The amount that is stored: the amount box without symbol, commas and
// blanks, rounded to the account's decimals; an empty box is 0.
MoneyParse savedAmount(const ChequeEntry &entry);

// Writes the "Prepared" row in one transaction and gives its CAutokey:
// account key and display key, company, payee (without blanks at its ends),
// entry date, cheque date
// (1 January 2000 for a security cheque), amount, reference, amtRec 0, the
// cheque number, the user, status "Prepared" and sec "1" or "0"; spare is
// left empty. Throws db::DbError when the row cannot be stored (nothing is
// stored then) and std::invalid_argument when the checks refuse the entry.
qint64 savePreparedCheque(db::Connection &con, const ChequeEntry &entry);

} // namespace entry
