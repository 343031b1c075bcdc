#pragma once
// Designs of the design library for tests: a sample design and settings
// whose every value differs from the standard account design, and rows of
// the library tables added one line each.
#include "core/designs/DesignLibrary.h"

#include <QVariantMap>
#include <optional>

namespace libraryfixture {

// A cheque of 9360 x 3960 twips whose every other place is 100 + its
// position in the values, so each one differs from the standard design;
// picture "No", cno "000500", bname "Library Bank", font sizes 10.5.
designs::DesignValues sampleDesign();
// "Courier New", "Bold", ... each value named after its column.
designs::SettingValues sampleSettings();

// Adds a design (and its settings row, when given) to the series of that name.
qint64 addDesign(db::Connection &con, const QString &series, const QString &name,
                 const designs::DesignValues &design = sampleDesign(),
                 const std::optional<designs::SettingValues> &settings = sampleSettings());

// The row of a table by its key column's value, column name (lower case) to value.
QVariantMap row(db::Connection &con, const QString &table, const QString &keyColumn, qint64 key);

} // namespace libraryfixture
