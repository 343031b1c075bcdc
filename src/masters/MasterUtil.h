#pragma once
// Small pieces the master-data forms share: grids set up from a column-format
// text, rows counted from 1 as the lists count them, plain-text labels.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>

class QLabel;
class QTableView;
class QTableWidget;
class QWidget;

namespace masters::ui {

// The column titles of a grid format text "Key|No.|Name" (titles separated
// by "|"; a leading "<", "^" or ">" only aligns and is dropped).
QStringList headerTexts(const QString &format);

// Empties the grid and sets its columns: titles from `format`, widths and the
// header height in twips, white below the rows, whole rows selected.
void setupGrid(QTableWidget *grid, const QString &format, const QList<int> &widthsTwips, int headerTwips);
// The same look for a grid whose model already has its columns and titles.
void styleGrid(QTableView *grid, const QList<int> &widthsTwips, int headerTwips);
// Appends a row of texts (shown as plain text, never edited in place).
void appendRow(QTableWidget *grid, const QStringList &cells);
// Fills a grid's rows at once with the texts `cellsOf(row)` gives for rows
// 0 to count - 1 (for long lists: the rows are made in one step, not one
// insertion each).
void fillRows(QTableWidget *grid, qsizetype count, const std::function<QStringList(qsizetype)> &cellsOf);

// The list's row number of the selection's end row: 1 for the first data
// row, 0 when no data row is selected.
int selectedRow(QTableView *grid);
// The text of a cell by list row (from 1) and column; empty outside the grid.
QString cellText(QTableView *grid, int row, int column);
// Makes list row `row` current and selected across all columns and scrolls it
// to the top; a row the grid does not have leaves the grid unchanged.
void highlightRow(QTableView *grid, int row);
// No row current or selected.
void clearSelection(QTableView *grid);

// Every label of the form shows its text as plain text.
void plainLabels(QWidget *form);
// The hidden label "lblLong" of an editor: the message for a text beyond
// masters::maxTextLength ("%1": the box's caption, "%2": the limit).
QLabel *addTooLongLabel(QWidget *form);
// Says which box (a caption and its line or text box) holds a text beyond
// masters::maxTextLength, with the message of `message`, and puts the focus
// there. False when no box does.
bool refuseTooLong(QLabel *message, std::initializer_list<std::pair<QLabel *, QWidget *>> fields);

// Makes `owner` the owner of a top-level form (kept in front of it);
// without an owner the form stands alone.
void setOwner(QWidget *form, QWidget *owner);

// Shows a list's editor in front. Whenever the editor hides afterwards, the
// list, while it is on screen, shows what was stored (`refresh`), whether or
// not the window manager hands the activation back to it.
void showEditor(QWidget *editor, QWidget *list, std::function<void()> refresh);

} // namespace masters::ui
