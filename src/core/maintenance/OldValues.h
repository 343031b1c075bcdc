#pragma once
// The values of an older cheque as the register stores them and the upgrade
// form's grid shows them. Each kind of value has one conversion, and that
// conversion is also its judge: a value is taken as the older file holds it
// (an amount at the account's decimals) or refused, never replaced by
// something else. The check before a copy, the copy and the grid all go
// through these, so what passes is exactly what is stored and shown.
#include "core/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace maintenance {

// A value as converted, or why it cannot be taken as the file holds it.
template <class T>
struct OldValue {
    T value{};
    QString refusal; // empty when taken; else a clause ("which ...") for a damaged file's details
    QString held;    // the value as the details show it
    bool taken() const { return refusal.isEmpty(); }
};

// An amount of the older file (currency, number or text) at `decimals`: its
// own decimal figure (a currency's exact ten-thousandths, the shortest figure
// that reads back as the same double, a text as written) read and rounded
// half away from zero by Money::parse, as a typed amount is. NULL is 0.
// Refused: a text that is no amount, a number that is not finite or is not
// zero yet below a currency's step (0.0001: the bytes of another type read as
// a double), any other kind of value, and an amount above the largest once
// rounded to `decimals`.
OldValue<Money> oldAmount(const QVariant &value, int decimals);

// A key or a cheque number: a whole number within 32 bits (-2147483648 to
// 4294967295), held as a number of any type (a currency whole to its last
// decimal) or as a text of digits with blanks around it. None for NULL and
// empty text. Refused: anything else.
OldValue<std::optional<qint64>> oldWhole(const QVariant &value);

// A date: the day of a date/time (mdb::dateFromJet: years 100 to 9999, any
// time of day) or of a text in ISO form (yyyy-MM-dd, a time after it
// allowed). An invalid date for NULL and empty text. Refused: a date/time
// that is no date (the reader's invalid moment) and any other text or value.
OldValue<QDate> oldDate(const QVariant &value);

// A value as text the way a grid cell or a text column takes it (NULL as
// empty text, dates as yyyy-MM-dd, or yyyy-MM-dd HH:mm:ss with a time, a
// currency with its four decimals).
QString oldText(const QVariant &value);

// An older cheque (`det` row: 0 key, 1 payee, 2 entry date, 3 cheque date,
// 4 amount, 5 design name, 6 reference, 8 cheque number) as the register
// stores it and the grid shows it.
struct OldCheque {
    std::optional<qint64> key;
    QString party;
    QDate entryDate;  // invalid when the row has none
    QDate chequeDate;
    Money amount;     // at the account's decimals
    QString design;
    QString ref;
    std::optional<qint64> chequeNo; // none when the row has none: stored as 0
};

// The value of an older cheque that cannot be taken, and why.
struct OldValueFault {
    int position = -1; // in the det row
    QString meaning;    // "amount", "cheque date", ...
    QString held;
    QString refusal;
};

// The cheque of a `det` row at `decimals`, or none with `fault` naming the
// first value that cannot be taken as the file holds it.
std::optional<OldCheque> chequeFromOld(const QVariantList &det, int decimals, OldValueFault &fault);

// The texts of an older cheque's row in the upgrade form's grid, columns
// 0-8: key, row number, payee, entry date, cheque date, design name, number
// as six digits (empty when none), amount at `decimals` without thousands
// separators, reference. Dates in `dateFormat`.
QStringList oldChequeCells(const OldCheque &cheque, int rowNumber, const QString &dateFormat, int decimals);

} // namespace maintenance
