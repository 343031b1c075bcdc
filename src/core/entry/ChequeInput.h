#pragma once
// The rules of the cheque screen's input fields without the screen: the
// payee list, the totals line, the date warnings, the cheque number and its
// duplicate test, and the stamp choice.
#include "core/Money.h"
#include "core/entry/ChequeNumber.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/Dialogs.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace entry {

// The active payees of the company and those of every company (key 0), one
// name per stored row, sorted as the payee box keeps them (without regard
// to case).
QStringList payeeNames(db::Connection &con, qint64 compAutokey);

// The totals line under the cheque: "Total Amount On ", the date text, a
// blank and the total with two decimals.
// Day total (balance option off): the account's amounts issued on that
// cheque date plus the typed amount. Running balance (balance option "1"):
// everything received minus everything issued on the account up to and
// including that date, every status and security cheques included, minus
// the typed amount.
struct TotalsInput {
    qint64 accAutokey = 0;
    QDate date;
    QString dateText;  // the date as the screen shows it
    Money typed;       // the amount typed (leadingAmount of the amount box)
    bool balance = false; // gBalance == "1"
};
Money totalAmount(db::Connection &con, const TotalsInput &in);
QString totalsLine(db::Connection &con, const TotalsInput &in);

// The warnings on leaving the date: more than 250 days ahead, or before
// today. Neither refuses the date. Compares dates, never their texts.
struct DateWarning {
    QString text;
    QString title;
    dialogs::Icon icon = dialogs::Icon::None;
};
std::optional<DateWarning> dateWarning(const QDate &today, const QDate &picked);

// The security cheque's stored date.
inline const QDate securityChequeDate{2000, 1, 1};

// Whether the account already has a register row with that cheque number,
// issued or received, whatever its status.
bool chequeNoExists(db::Connection &con, qint64 accAutokey, qint64 cno);

inline const QString duplicateChequeQuestion =
    QStringLiteral("The given Cheque Number already Exists.....\nContinue?");

// The stamp choice of the settings ("Settings"/"apy"): "A" none, "B"
// Account Payee, "C" Non Negotiable. Each menu item switches its own stamp
// on (and the other off) or, when it is on, off.
enum class Stamp { None, AccountPayee, NonNegotiable };
Stamp stampFromChoice(const QString &choice);
QString choiceFromStamp(Stamp stamp);
Stamp toggleStamp(Stamp current, Stamp pressed);

} // namespace entry
