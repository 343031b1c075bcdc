#pragma once
// How rows of the older database become rows of the current one. The
// design library's copy form takes the same older `details` and `Settings`
// rows, so these mappings are shared:
//   tblBankDetails positions 2-41 = tblPBankDet positions 3-42 (the forty
//   design values), tblBankSettings positions 2-12 = tblPBankSettings 2-12.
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

// A value of the older file as the current database stores it: currency as
// a number, dates as ISO text, booleans as 1 or 0, NULL as NULL.
QVariant storedValue(const QVariant &old);

} // namespace maintenance
