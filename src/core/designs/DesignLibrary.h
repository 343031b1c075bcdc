#pragma once
// The design library: ready cheque designs grouped by printer series, each
// with the print settings that go with it, kept in the main database
// (tblPrinter, tblPBankDet, tblPBankSettings; every company of the file
// shares them), and the account side that a library design, or a design read
// from an older database, is written to (tblBankDetails, tblBankSettings).
//
// A design travels as its forty values in the order of tblBankDetails
// positions 2-41 (the library keeps them at positions 3-42), and its settings
// as their eleven values in the order of tblBankSettings positions 2-12 (the
// library keeps them at the same positions). Names of library designs and
// series compare without regard to letter case.
#include "core/designs/PrinterSeries.h"
#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

namespace designs {

// ---- Printer series ---------------------------------------------------------

// The standard series and their start-up fill: core/designs/PrinterSeries.h.

// Series names in the order of their keys.
QStringList seriesNames(db::Connection &con);
// The series' description, or nothing when no series has that name.
std::optional<QString> seriesDescription(db::Connection &con, const QString &series);
// The series' key, or nothing when no series has that name.
std::optional<qint64> seriesKey(db::Connection &con, const QString &series);
// Names of the series' library designs, in the order of their keys.
QStringList seriesDesigns(db::Connection &con, const QString &series);
// Names of every library design, in the order of their keys.
QStringList libraryDesignNames(db::Connection &con);
// The key of the first library design of that name, or nothing.
std::optional<qint64> libraryDesignKey(db::Connection &con, const QString &name);

// ---- Values of one design ---------------------------------------------------

constexpr int designValueCount = 40;
constexpr int settingValueCount = 11;
// tblBankDetails positions 2-41: chqWidth ... bname.
using DesignValues = std::array<QVariant, designValueCount>;
// tblBankSettings positions 2-12: fontName ... arr.
using SettingValues = std::array<QVariant, settingValueCount>;

// Column names of those positions, from the tables' fixed layout.
const QStringList &designValueColumns();
const QStringList &settingValueColumns();

// One library design with its settings (the first settings row of the design).
struct LibraryDesign {
    qint64 key = 0;       // PDAutokey
    qint64 seriesKey = 0; // PSAutokey
    QString name;         // bankname
    DesignValues design;
    std::optional<SettingValues> settings; // nothing when the design has no settings row
};

// The first library design of that name, or nothing. Throws db::DbError.
std::optional<LibraryDesign> readLibraryDesign(db::Connection &con, const QString &name);

// ---- Writing rows by position ----------------------------------------------
// A value for each position of a run of columns: a position without one is
// left as it is when a row is updated, and unset when a row is added.
using PositionValues = QList<std::optional<QVariant>>;

template <size_t N>
PositionValues positionValues(const std::array<QVariant, N> &values)
{
    return PositionValues(values.begin(), values.end());
}

// The first two of a design's forty values (chqWidth, chqHeight) raised to
// the smallest cheque (core/ChequeSize.h).
void raiseToSmallestCheque(PositionValues &design);

// Sets `values` in row `key` of `table` (found by its key column, position
// 0), values[i] at position first + i. `table` is one of ours, by its name.
void updateAt(db::Connection &con, const char *table, qint64 key, int first, const PositionValues &values);
// Adds a row to `table` with values[i] at position first + i; returns the
// key the table gave it.
qint64 insertAt(db::Connection &con, const char *table, int first, const PositionValues &values);

// ---- Writing a design to an account -----------------------------------------
// The caller holds the transaction of the four functions below. Designs come
// as the values of tblBankDetails positions 2-41, settings as those of
// tblBankSettings positions 2-12 (DesignValues, SettingValues, or the values
// mapped from an older database).

// Overwrites the account's design row (its first one) with the values, all
// but `picture`, which stays as the settings dialog set it. The row keeps its
// key and AccAutokey. False when the account has no design row.
bool updateFormat(db::Connection &con, qint64 accAutokey, const PositionValues &design);
// Adds a design row for the account with the values.
void addchkFormat(db::Connection &con, qint64 accAutokey, const PositionValues &design);
// Overwrites the settings of the account's settings row (its first one); its
// key, its account and the later named columns (logo, symbol, curname,
// block, ar1, ar2) keep their values. False when the account has no settings row.
bool updateSettings(db::Connection &con, qint64 accAutokey, const PositionValues &settings);
// Adds a settings row for the account; the named columns stay empty.
void addSettings(db::Connection &con, qint64 accAutokey, const PositionValues &settings);

enum class ApplyResult { Updated, Added };

// Writes a design and its settings to the account: over its design row when
// it has one, else as a new row; the settings go over the account's settings
// row, or into a new one when it has none. Without settings the account's
// settings row is left alone, and an account without one gets the settings
// a new design gets (copyrow), never a row of empty values. A cheque smaller
// than the smallest one is raised to it. The caller holds the transaction.
ApplyResult doFormat(db::Connection &con, qint64 accAutokey, const PositionValues &design,
                     const std::optional<PositionValues> &settings);

// Applies the library design of that name to the account in one transaction.
// Throws db::DbError, having written nothing, when the design is not in the
// library or the database refuses a write.
ApplyResult applyLibraryDesign(db::Connection &con, qint64 accAutokey, const QString &designName);

} // namespace designs
