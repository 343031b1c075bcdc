#pragma once
// The bill lines of a voucher as its grid holds them (texts), the checks that
// every end of a cell edit applies, the total, the rows a save stores, and
// the bill lines pasted from a spreadsheet selection.
#include "core/vouchers/Bill.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vouchers {

// The grid's columns: 0 the row number, then bill number, date, description
// and amount.
enum BillColumn { SerialColumn = 0, BillNoColumn = 1, DateColumn = 2, DescrColumn = 3, AmountColumn = 4 };

// One bill line as the grid shows it.
struct BillCells {
    QString billNo;
    QString date;   // "dd-MM-yyyy", or empty
    QString descr;
    QString amount; // in the account's decimals, or empty while never entered
    friend bool operator==(const BillCells &, const BillCells &) = default;
};

// How dates are shown on vouchers.
inline const QString shownDateFormat = QStringLiteral("dd-MM-yyyy");
QString showDate(const QDate &date);

// A bill date as typed or pasted: day-month-year with "-", "/" or "." (two-
// or four-digit years), year-month-day, or a month-day-year that cannot be
// read day first; a month may be a name ("12-Mar-2024", "12 March 2024").
// Blanks around are ignored. Nothing for an empty text or one that is no date.
std::optional<QDate> readBillDate(const QString &text);

// Amounts typed or pasted read as the entry screen reads its amount
// (entry::readAmount): the account's symbol, every "," and every blank left
// out, so that "$1 000" is 1000 for an account whose symbol is "$".

// An amount cell as the grid keeps it, read so (without a symbol) and
// rounded to the decimals; nothing when it is empty, not a number or above
// the largest amount.
std::optional<Money> readBillAmount(const QString &text, int decimals);
// Why an amount cell that is not empty is no bill amount ("the amount \"x\" is
// not a number"); nothing when it is one.
std::optional<QString> billAmountProblem(const QString &text, int decimals);

// The text a cell keeps when an edit of it ends: a date shown "dd-MM-yyyy"
// (not a date, or empty: today's date), an amount in the decimals (not a
// number, or empty: zero; above the largest amount: as typed, for the save
// to refuse by name), other columns as typed. `symbol` is the account's.
QString checkedCell(int column, const QString &text, int decimals, const QString &symbol, const QDate &today);

// The sum of the amount cells that read as amounts, the others left out,
// added exactly; it may pass the largest amount. Nothing beyond a thousand
// times the largest.
std::optional<Money> billTotal(const QList<BillCells> &rows, int decimals);
// The total as the forms show it: empty when there is none.
QString billTotalText(const QList<BillCells> &rows, int decimals);

// The bill rows a save stores: every line whose amount is not empty, in grid
// order. A line whose amount is not a number, or whose date is neither empty
// nor a date, is a problem ("Row 2: ..."): then the lines are not stored.
struct BillsRead {
    QList<Bill> bills;
    QStringList problems;
    bool ok() const { return problems.isEmpty(); }
};
BillsRead billsFromCells(const QList<BillCells> &rows, int decimals);

// The grid lines of stored bills.
QList<BillCells> cellsFromBills(const QList<Bill> &bills, int decimals);

// Bill lines pasted from a spreadsheet selection: lines end with LF, CR LF or
// CR (a last line without a line break counts), cells are split at TAB in the
// order bill number, date, description, amount (read with the account's
// symbol); further cells are ignored.
// Lines that hold nothing but blanks are skipped. A line whose amount is not
// a number (an empty amount included), or whose date is neither empty nor a
// date, is a problem ("Line 3: ..."): then nothing is pasted.
struct PastedBills {
    QList<BillCells> rows;
    QStringList problems;
    bool ok() const { return problems.isEmpty(); }
};
PastedBills parseBillLines(const QString &text, int decimals, const QString &symbol);

// At most this many lines are pasted at once (a bigger selection is a problem).
inline constexpr int maxPastedLines = 10000;

} // namespace vouchers
