#pragma once
// Batch rows from outside: the used range of a worksheet and text pasted
// from the clipboard.
#include "core/batch/BatchRows.h"

#include <QDate>
#include <QList>
#include <QString>

namespace workbook {
struct Range;
}

namespace batch {

// What every imported row carries besides its own cells.
struct ImportContext {
    QDate today;     // the entry date
    QString account; // the entry screen's account text (replaces a sheet's bank)
    int decimals = 2;
    QString symbol;  // the account's symbol, left out of amounts as the entry screen does
};

// A worksheet's used range, its first row included: one row per sheet row,
// its first six columns being payee, cheque date, bank, cheque number,
// reference and amount. A cheque date that reads as a date (a date cell or
// a date text) is shown "dd-MM-yyyy" and an amount that reads as the entry
// screen reads amounts in the amount format; other cells stay as the sheet gives them, so that the check
// before printing names them. The bank is replaced by the account.
QList<Row> sheetRows(const workbook::Range &range, const ImportContext &context);

// A line of pasted text that cannot become a row.
struct LineFault {
    int line = 0; // 1 for the first line of the text
    QString reason;
};

struct PasteResult {
    QList<Row> rows;          // every row, when there is no fault
    QList<LineFault> faults;  // every line that cannot be a row; then no rows
    bool ok() const { return faults.isEmpty(); }
};

// Pasted text: lines end in LF or CR LF (the last line may end without one);
// cells are separated by TAB: payee, cheque date, cheque number, reference,
// amount; further cells are ignored. Lines of nothing but blanks and tabs
// are skipped. Each other line needs a payee, a cheque date that is a date
// ("dd-MM-yyyy", "dd/MM/yyyy" or ISO) and an amount that is a number above
// zero as the entry screen reads it ("$1 000" with the symbol "$"); the cheque number and the reference are taken as they stand.
PasteResult parsePaste(const QString &text, const ImportContext &context);

// The faults as lines of a message ("Line 3: The payee is empty."), at most
// `shown` of them and then how many more there are.
QString faultLines(const QList<LineFault> &faults, int shown = 20);

} // namespace batch
