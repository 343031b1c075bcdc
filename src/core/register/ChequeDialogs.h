#pragma once
// The logic of the issued-cheque dialog (frmAdj) and the received-cheque
// dialog (frmRecieve): how their boxes rewrite what was typed, the checks of
// Save, and the rows they add to and update in tblChequeDet.
#include "core/Money.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace reg {

enum class ChequeSide { Issued, Received };

// The status lists of the two dialogs, an empty entry first.
QStringList issuedStatuses();
QStringList receivedStatuses();

// What the dialog's boxes hold when Save is pressed.
struct DialogEntry {
    QString bank; // the account's display text
    QDate chequeDate;
    QString payee;
    QString chequeNo;
    QString reference;
    QString amount;
    QString status;
    bool security = false; // issued cheques only
};

// The dialogs read a typed amount as the cheque screen reads its amount box
// (entry::readAmount): the account's symbol, every "," and every blank left
// out, then one number, rounded to the decimals of the fraction base ("1000":
// three, else two). "1 000" is 1000; "1e12", "NaN" and "abc" are no amount.
MoneyParse readAmount(const QString &text, const QString &fractionBase, const QString &symbol);

// Leaving the issued dialog's amount box: an amount is written "0.00" (or
// "0.000" when the fraction base is "1000"); the empty box becomes "0.00";
// any other text stays as typed, for Save to refuse.
QString issuedAmountOnLeave(const QString &text, const QString &fractionBase, const QString &symbol);

// Leaving the received dialog's amount box: an amount is written with at
// least two digits before the point ("00.00", or "00.000" for the fraction
// base "1000"); anything else stays as typed. `zero` tells that the amount
// is zero ("Cannot be Zero value").
struct ReceivedAmount {
    QString text;
    bool zero = false;
};
ReceivedAmount receivedAmountOnLeave(const QString &text, const QString &fractionBase, const QString &symbol);

// Leaving a cheque-number box: a number is written "000000" (rounded to a
// whole number; a longer number keeps its digits); anything else gives "0".
QString chequeNoOnLeave(const QString &text);
// The number a cheque-number box stands for: 0 for an empty box or a text
// that is no number.
qint64 chequeNoValue(const QString &text);

// "Last Added : " and the amount written "0.00".
QString lastAddedText(const Money &amount);

// Why Save refuses, in the order the dialogs test.
enum class SaveRefusal {
    None,
    NoStatus,       // no status chosen
    InvalidDetails, // no account text, or a text that is no amount (received: or zero)
    TooLarge,       // an amount above the largest the program takes (Money::tooLargeMessage)
    UnknownAccount, // the account text names no account of the company
};
// `fractionBase` and `symbol` are the account's: the amount is read as it
// is stored.
SaveRefusal checkSave(ChequeSide side, const DialogEntry &entry, qint64 accAutokey, const QString &fractionBase,
                      const QString &symbol);

// The amount as it is stored: the amount text read with the account's
// symbol and rounded to the decimals of its fraction base. Nothing when the
// text is no amount.
std::optional<Money> storedAmount(const QString &amountText, const QString &fractionBase, const QString &symbol);

// The rows the dialogs write. `today` is the entry date (odate).
struct Writer {
    db::Connection &con;
    qint64 company = 0;
    qint64 user = 0;
    QDate today;

    // A new issued row (amtRec 0, the company, the user); `numberZero`
    // stores the cheque number 0 (a duplicate the user chose to keep).
    qint64 addIssued(const DialogEntry &e, qint64 accAutokey, const Money &amount, bool numberZero = false);
    // An issued row edited: account, payee, dates, amount, bank, reference,
    // number, status and security; company, received amount and user stay.
    // False when no row has the key.
    bool updateIssued(qint64 key, const DialogEntry &e, qint64 accAutokey, const Money &amount);
    // A new received row: amt 0, amtRec the amount; spare and sec stay empty.
    qint64 addReceived(const DialogEntry &e, qint64 accAutokey, const Money &amount);
    // A received row edited: amt 0, the rest as typed; company, user, spare
    // and sec stay. False when no row has the key.
    bool updateReceived(qint64 key, const DialogEntry &e, qint64 accAutokey, const Money &amount);
};

// Whether the company already holds an issued cheque (amtRec 0) of the
// account with that number.
bool issuedNumberExists(db::Connection &con, qint64 company, qint64 accAutokey, qint64 chequeNo);

// A stored row as the dialogs load it.
struct StoredCheque {
    qint64 accAutokey = 0;
    QString bank;
    QString party;
    QDate cdate;
    QVariant cno;
    Money amt;
    Money amtRec;
    QString ref;
    QString status;
    bool security = false;
};
std::optional<StoredCheque> loadCheque(db::Connection &con, qint64 key);

} // namespace reg
