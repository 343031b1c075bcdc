#pragma once
// How rows of the older database become rows of the current one. The
// design library's copy form takes the same older `details` and `Settings`
// rows, so these mappings are shared:
//   tblBankDetails positions 2-41 = tblPBankDet positions 3-42 (the forty
//   design values), tblBankSettings positions 2-12 = tblPBankSettings 2-12.
#include "core/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace maintenance {

// The later `details` layout has the name and 40 design values (41 columns),
// the earlier one the name and 35 (36 columns); the later `Settings` layout
// the name and 11 values (12), the earlier one the name and 6 (7).
inline constexpr int detailsLongLayout = 40;  // columns, name included, from which the later layout counts
inline constexpr int settingsLongLayout = 12;
inline constexpr int designValueCount = 40;   // positions 2-41 of tblBankDetails
inline constexpr int settingValueCount = 11;  // positions 2-12 of tblBankSettings

// The older program's column-count test (chkNoFields): the later layout.
inline bool isLongDetails(int columnCount) { return columnCount >= detailsLongLayout; }

// One value per design position 2-41 (index 0 = position 2), from an older
// `details` row of `columnCount` columns: columns 1-35, then columns 36-40 in
// the later layout, or 200, 200, 200, 200 and `nameText` in the earlier one.
// No value where the row lacks the column (such a position is left alone).
QList<std::optional<QVariant>> designValues(const QVariantList &row, int columnCount, const QString &nameText);

// One value per settings position 2-12 (index 0 = position 2), from an
// older `Settings` row: columns 1-6, then columns 7-11 in the later layout,
// or "None", "Left", "E", "" and "" in the earlier one. Nothing when the
// design has no settings row: there are no settings to copy then, and the
// fill values of the earlier layout must not stand in for them.
std::optional<QList<std::optional<QVariant>>> settingsValues(const std::optional<QVariantList> &row,
                                                             int columnCount);

// A value of the older file as the current database stores it: money as a
// number, dates as ISO text, booleans as 1 or 0, NULL as NULL.
QVariant storedValue(const QVariant &old);

// An older cheque (`det` row: 0 key, 1 payee, 2 entry date, 3 cheque date,
// 4 amount, 5 design name, 6 reference, 8 cheque number) as the register
// stores it.
struct OldCheque {
    QString party;
    QDate entryDate;  // invalid when the row has none
    QDate chequeDate;
    Money amount;     // rounded to the account's decimals
    QString ref;
    qint64 chequeNo = 0;
};
OldCheque chequeFromOld(const QVariantList &det, int decimals);

// The cheque number of an older value: 0 for none or empty text, else the
// number that its digits stand for ("000123" is 123); text that is not a
// whole number is 0 as well.
qint64 oldChequeNumber(const QVariant &value);
// An older amount (currency, number or text) rounded to `decimals`; 0 when
// it is none or not a number.
Money oldAmount(const QVariant &value, int decimals);
// An older date value as a date (text in ISO form is read too).
QDate oldDate(const QVariant &value);

// The texts of an older cheque's row in the upgrade form's grid, columns
// 0-8: key, row number, payee, entry date, cheque date, design name, number
// as six digits, amount with two decimals, reference. Dates in `dateFormat`.
QStringList oldChequeCells(const QVariantList &det, int rowNumber, const QString &dateFormat);

} // namespace maintenance
