#pragma once
// The rules of the cheque screen's input fields without the screen: the
// totals line, the date warnings and the duplicate test of the cheque number.
#include "core/Money.h"
#include "core/entry/ChequeNumber.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/Dialogs.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace entry {

// The totals line under the cheque: "Total Amount On ", the date in the
// date box's format written as the cheque writes dates, a blank and the
// total with two decimals. The date is written from its value, never taken
// from the box's drawn text, so the line reads the same whatever the
// desktop's language and the figure always follows the date.
// Day total (balance option off): the account's amounts issued on that
// cheque date plus the typed amount. Running balance (balance option "1"):
// everything received minus everything issued on the account up to and
// including that date, every status and security cheques included, minus
// the typed amount.
struct TotalsInput {
    qint64 accAutokey = 0;
    QDate date;
    QString dateFormat; // the format the date box shows the date in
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

// The account's next cheque number, wherever one is proposed (the cheque
// screen, the cheque with its payment voucher, the batches): the number of
// the account's most recently stored issued cheque that has one, plus one
// (lastChequeNo) or, while the account has issued none, the starting number
// of its cheque design (1 when the design gives none). A number the
// account's register holds already is passed over. Throws db::DbError when
// the register cannot be read.
qint64 nextChequeNo(db::Connection &con, qint64 accAutokey);

inline const QString duplicateChequeQuestion =
    QStringLiteral("The given Cheque Number already Exists.....\nContinue?");

} // namespace entry
