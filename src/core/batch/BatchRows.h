#pragma once
// The cheque rows of the batch grids, without the grids: the cells of a row,
// the rows that "Set Data" makes for one payee or for a named batch, their
// cheque dates, the period presets and the renumbering after a row is
// removed. Every cell is text as the grid shows it; dates are shown
// "dd-MM-yyyy", amounts "0.00" or "0.000" by the account's fraction base.
#include "core/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace batch {

// The grid columns.
enum Column : int {
    ColSerial = 0,     // 1, 2, ...
    ColEntryDate = 1,  // the day the row was made
    ColPayee = 2,
    ColChequeDate = 3,
    ColAccount = 4,    // the entry screen's account when the row was made; only shown
    ColChequeNo = 5,   // six digits with leading zeros
    ColReference = 6,
    ColAmount = 7,
    ColSpare = 8,      // never written
};
inline constexpr int columnCount = 9;

struct Row {
    QString serial;
    QString entryDate;
    QString payee;
    QString chequeDate;
    QString account;
    QString chequeNo;
    QString reference;
    QString amount;

    // The nine cells in column order (the last one empty).
    QStringList cells() const;
    // A row from cells in column order; missing cells are empty.
    static Row fromCells(const QStringList &cells);
    bool operator==(const Row &) const = default;
};

// The format of shown dates.
inline const QString shownDateFormat = QStringLiteral("dd-MM-yyyy");
QString showDate(const QDate &date);

// A date as the grids, a worksheet or a pasted line give it: "dd-MM-yyyy",
// "dd/MM/yyyy" (one-digit days and months allowed) or ISO "yyyy-MM-dd",
// optionally followed by a time as a date cell with a time is read. Nothing
// for any other text, for a day that does not exist (31-02-2015) and for a
// year before 1900 (before any worksheet date).
std::optional<QDate> readDate(const QString &text);

// Two decimals, or three when the account's fraction base is "1000".
int decimalsFor(const QString &fractionBase);

// Amounts of the batch boxes and cells read as the entry screen reads its
// amount (entry::readAmount): the account's symbol, every "," and every
// blank left out ("$1 000" reads 1000 when the symbol is "$").

// An amount cell: a text that reads as a number in the amount format
// ("1,500" gives "1500.00"), any other text unchanged.
QString amountCell(const QString &text, int decimals, const QString &symbol);

// What an amount box keeps when it is left: the amount in the amount format,
// "0.00" for any other text; an amount above the largest also becomes "0.00"
// and brings the message that names the largest.
struct LeftAmount {
    QString text;
    QString refusal; // empty unless the amount was too large
};
LeftAmount amountOnLeave(const QString &text, int decimals, const QString &symbol);

// Why an amount text was refused, as a sentence for the user.
QString amountRefusal(const MoneyParse &parse, const QString &text);

// A start number box that holds only digits (at most 18): its value.
std::optional<qint64> startNumber(const QString &text);

// A cheque number typed into the row editor as the grid shows it: a whole
// number of 0 or more (digits only, blanks around allowed) with six digits
// and leading zeros ("77" gives "000077"; a longer number keeps its digits);
// an empty text stays empty. Nothing for any other text ("12.7", "-5").
std::optional<QString> typedChequeNo(const QString &text);
// Why a typed cheque number is refused, as a sentence that names it.
QString chequeNoRefusal(const QString &text);

// The part of the total that each of `count` cheques carries, rounded to
// `decimals` half away from zero (100 over 3 gives 33.33 each).
Money share(Money total, qint64 count, int decimals);

// What "Set Data" makes rows from.
struct Series {
    qint64 startNo = 1;    // the first row's cheque number
    Money amount;          // Company mode: spread over the rows; Batch mode: each row's
    QString reference;
    QString account;       // the entry screen's account text
    QDate today;           // the entry date
    QDate firstDate;       // the first cheque date
    qint64 interval = 1;   // between the cheque dates
    bool months = true;    // interval in months (else days)
    int decimals = 2;
};

// The largest number of cheques one "Set Data" makes in Company mode.
inline constexpr qint64 maxSeriesCount = 10000;

// Company mode: `count` rows for one payee (none for a count of 0 or less),
// each with the amount shared out; numbers from the start number.
QList<Row> companyRows(const Series &series, const QString &payee, qint64 count);
// Batch mode: one row per payee, in the order given, each with the whole amount.
QList<Row> batchRows(const Series &series, const QStringList &payees);

// The cheque date of row `index` (0 for the first): the first date plus
// index times the interval, in days or months. Counted from the first date,
// so a month step from the 31st clips to each month's end and later rows
// keep the 31st where the month has one.
QDate chequeDate(const QDate &first, qint64 index, qint64 interval, bool months);

// The manual batch's cheque dates: the first row's is `first`, every later
// row's the row before's plus the interval, so that a month step from the
// 31st keeps the clipped day from then on.
void chainDates(QList<Row> &rows, const QDate &first, qint64 interval, bool months);

// The whole part of a number text ("3", "2.7" gives 2, "-1"), held to a
// million either way; nothing when the text is not a number.
std::optional<qint64> wholeNumber(const QString &text);

// The period presets of the "Period" box.
struct Preset {
    int count = 0;    // number of cheques
    int interval = 0; // in months
};
// "Monthly", "Quarterly", "Half Yearly"; nothing for any other text.
std::optional<Preset> periodPreset(const QString &text);

// After a row was removed: serials 1, 2, ... and cheque numbers from the
// start number on, as "Set Data" numbers them.
void renumber(QList<Row> &rows, qint64 startNo);

// Compact serials for a message: "1-4, 6, 8-9".
QString serialList(const QStringList &serials);

} // namespace batch
