#pragma once
// Pieces the batch forms share: the bottom bar, buttons in the form's own
// colour, grids of batch rows, and reading the database with its failures
// reported.
#include "core/batch/BatchRows.h"

#include "platform/workbook/Workbook.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QTableWidget;
class QWidget;

namespace batch::ui {

// The bar along a form's bottom edge (object name "Picture1"), `height`
// twips high, with a thin picture strip along its top edge.
QFrame *bottomBar(QWidget *form, int formWidthTwips, int formHeightTwips, int heightTwips);

// Gives the controls the form's background colour (after the theme has
// painted buttons in its accent colour).
void formColoured(QWidget *form, const QList<QWidget *> &controls);

// Runs a database step; a failure is reported and gives false.
bool tryDb(const std::function<void()> &step);

// The workbook at `path`, or null when it cannot be read (the reader's
// reason is reported).
std::unique_ptr<workbook::Workbook> readWorkbook(const QString &path);
// The used range of the workbook's worksheet `sheet`; nothing when either
// cannot be read (reported).
std::optional<workbook::Range> readSheet(const QString &path, const QString &sheet);

// The grid's data rows (the table's rows, the header being the table's own).
QList<Row> gridRows(const QTableWidget *grid);
Row gridRow(const QTableWidget *grid, int index);
// Replaces the data rows, or one row; every cell shows its text as plain
// text, and the columns widen to show each whole.
void setGridRows(QTableWidget *grid, const QList<Row> &rows);
void setGridRow(QTableWidget *grid, int index, const Row &row);

// The entry screen's account as the batch forms see it: its key (0 when
// none is chosen or the screen is not loaded) and its display text.
qint64 screenAccount();
QString screenAccountText();
// The text of the screen's message for a missing account (lbl2).
QString noAccountText();
// The screen's payee list, in its order.
QStringList screenPayees();
// The next cheque number of the screen's account, "000124".
QString nextChequeNo();

// The text of a message with the details after it on lines of their own.
QString withDetails(const QString &message, const QString &details);

} // namespace batch::ui
