#pragma once
// What the register window reads and writes of the cheque register
// (tblChequeDet): the rows of each tab with their brought-forward sums, the
// find by cheque number, the account and payee lists of its filter boxes,
// the fraction base of an account, and the status and delete of one row.
//
// Every row is read with the name of the user who wrote it (an inner join
// on tblLogin): a row whose user is gone is neither listed nor summed.
// Amounts are read into Money from the stored values and summed in Money.
// Every function throws db::DbError when the database cannot be read.
#include "core/Money.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace reg {

// "All" (exactly so, letter case counts) in a payee, account or status box:
// no condition on that column.
inline const QString allText = QStringLiteral("All");

// One row of tblChequeDet as the register lists it.
struct RegisterRow {
    qint64 CAutokey = 0;
    QString odate; // as stored, ISO
    QString party;
    QString cdate; // as stored, ISO
    QString bank;
    QVariant cno;  // as stored (a number, or nothing)
    Money amt;
    QString username1;
    QString ref;
    Money amtRec;
    QString status;
};

struct BroughtForward {
    Money issued;   // sum of amt
    Money received; // sum of amtRec
};

// What one refresh hands to the grid: the brought-forward sums (tabs 0 and
// 1 only) and the rows in their order.
struct GridFill {
    std::optional<BroughtForward> broughtForward;
    std::vector<RegisterRow> rows;
};

// The account filter of a tab: "All", or the account that the box names.
// The key is the account's AccAutokey in the current company (0 for a text
// that names no account: then no row matches).
struct AccountFilter {
    bool all = true;
    qint64 key = 0;
    static AccountFilter any() { return {}; }
    static AccountFilter account(qint64 key) { return {false, key}; }
};

// The payee filter: "All" or a payee name (compared without regard to case).
struct PayeeFilter {
    bool all = true;
    QString name;
    // "All" means any payee; every other text, the empty one included, is a name.
    static PayeeFilter fromBox(const QString &text) { return {text == allText, text}; }
};

// Tab 0 "Day Wise": the company's cheques dated `day`, and what lies before it.
GridFill dayRows(db::Connection &con, qint64 company, const QDate &day, const PayeeFilter &payee,
                 const AccountFilter &account);
// Tab 1 "Interval": cheques dated from `from` to `to` (both included), and
// what lies before `from`.
GridFill intervalRows(db::Connection &con, qint64 company, const QDate &from, const QDate &to,
                      const PayeeFilter &payee, const AccountFilter &account);
// Tab 2 "Prepared": cheques entered on `day` (odate), of the status (or "All").
GridFill preparedRows(db::Connection &con, qint64 company, const QDate &day, const PayeeFilter &payee,
                      const AccountFilter &account, const QString &status);
// Tab 3 "Find": every cheque of the company with that number.
GridFill findRows(db::Connection &con, qint64 company, qint64 chequeNo);
// Tab 4 "Security Cheque": security cheques (sec "1") dated from `from` to `to`.
GridFill securityRows(db::Connection &con, qint64 company, const QDate &from, const QDate &to,
                      const PayeeFilter &payee, const AccountFilter &account);

// The find box's text as a cheque number: a text that reads as a number,
// written "000000" (rounded to a whole number), and that number. Nothing
// when it is no number or has more than 18 digits.
struct FindNumber {
    QString text; // "000012"
    qint64 number = 0;
};
std::optional<FindNumber> findNumber(const QString &boxText);

// The company's active accounts: display key and key, in key order.
struct AccountItem {
    QString accBank;
    qint64 accAutokey = 0;
};
QList<AccountItem> activeAccounts(db::Connection &con, qint64 company);

// The account's fraction base ("100" or "1000") from its settings row:
// "100" when it has none or the row holds no value.
QString fractionBaseOf(db::Connection &con, qint64 accAutokey);
// The account's currency symbol from its settings row: empty when it has
// none.
QString symbolOf(db::Connection &con, qint64 accAutokey);

// Sets the row's status to "Printed"; false when no row has the key.
bool markPrinted(db::Connection &con, qint64 cAutokey);
// Deletes the row; false when no row has the key.
bool deleteCheque(db::Connection &con, qint64 cAutokey);

// Money from a stored REAL amount (NULL or no number: 0).
Money storedMoney(const QVariant &value);

// "dd-MM-yyyy" of a stored ISO date (its first ten characters); the text as
// stored when it is no date.
QString gridDate(const QString &iso);

// "000000" of a stored cheque number (empty when none is stored).
QString storedChequeNoText(const QVariant &cno);

} // namespace reg
