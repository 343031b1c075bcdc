/*
 * Shows the bills of a voucher in a table and lets the clerk edit them in place through one line
 * edit shared by the editable cells. startCellEdit lays that box over a cell and records the cell
 * in m_editRow and m_editColumn, which are -1 while nothing is edited. endEdit takes the box away,
 * puts the checked text in the cell and emits changed. Code that adds, removes or replaces rows
 * ends the edit first, because the recorded row would otherwise point at the wrong bill. rows() is
 * how the form reads the bills back, with an open edit included.
 */
#include "vouchers/BillGrid.h"

#include "platform/twips/Twips.h"
#include "shell/GridWidths.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

namespace vouchers {

namespace {

// The grid takes ownership of the item once it is passed to setItem. An item that is not editable
// keeps only the enabled flag, so it cannot be selected either.
QTableWidgetItem *textItem(const QString &text, bool editable)
{
    auto *item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(Qt::ItemIsEnabled);
    return item;
}

// A cell without an item reads as empty text. That is the normal state of the bill cells in a row
// fresh from addRow, until an edit gives them an item.
QString cellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

BillGrid::BillGrid(QWidget *gridParent, const BillGridOptions &options) : QObject(gridParent), m_options(options)
{
    FG = new QTableWidget(0, options.columns, gridParent);
    FG->setObjectName(QStringLiteral("FG"));
    FG->verticalHeader()->hide();
    // Qt's own cell editors stay off, so text can enter a cell only through Text1 and the check in
    // endEdit.
    FG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FG->setTabKeyNavigation(false);
    FG->setSelectionMode(QAbstractItemView::SingleSelection);
    FG->setSelectionBehavior(QAbstractItemView::SelectItems);
    FG->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    FG->horizontalHeader()->setHighlightSections(false);
    // The columns after the amount hold nothing and are not shown.
    for (int c = AmountColumn + 1; c < options.columns; ++c)
        FG->setColumnHidden(c, true);
    FG->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: white; color: black; border: 1px solid #c0c0c0; }"));
    FG->verticalHeader()->setDefaultSectionSize(twips::toPixelsY(255));
    FG->horizontalHeader()->setFixedHeight(twips::toPixelsY(350));
    FG->setFont(QFont(options.editFont));
    FG->installEventFilter(this);
    FG->viewport()->installEventFilter(this);

    // The edit box lies over the cell being edited, inside the grid's viewport.
    Text1 = new QLineEdit(FG->viewport());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFrame(false);
    Text1->setFont(FG->font());
    Text1->hide();
    Text1->installEventFilter(this);

    // The fixed column is never the current cell.
    connect(FG, &QTableWidget::currentCellChanged, this, [this](int row, int column, int oldRow, int oldColumn) {
        // The current cell has already moved when this runs; endEdit still writes to the right
        // place because it uses the recorded cell and not the current one.
        if (editing() && (row != oldRow || column != oldColumn))
            endEdit(true);
        // This emits currentCellChanged a second time, now with the bill number column, so the
        // test fails there and the recursion stops after one step.
        if (row >= 0 && column == SerialColumn)
            FG->setCurrentCell(row, BillNoColumn);
    });
    connect(FG, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column != SerialColumn)
            startCellEdit();
    });
}

void BillGrid::setHeaderFormat(const QString &format)
{
    QStringList titles = format.split(u'|');
    for (QString &t : titles) {
        while (!t.isEmpty() && (t[0] == u'<' || t[0] == u'>' || t[0] == u'^'))
            t.remove(0, 1);
    }
    // Qt shows a column's number where it has no header item, so a short format is filled up with
    // empty titles. With six columns, "SN|Bill No|Date|Description|Amount" gives five titles and
    // one empty one; surplus titles are cut off below.
    while (titles.size() < FG->columnCount())
        titles << QString();
    FG->setHorizontalHeaderLabels(titles.mid(0, FG->columnCount()));
}

QStringList BillGrid::headers() const
{
    QStringList out;
    for (int c = 0; c < FG->columnCount(); ++c) {
        const QTableWidgetItem *h = FG->horizontalHeaderItem(c);
        out << (h ? h->text() : QString());
    }
    return out;
}

// Surplus widths are ignored, and a column without an entry keeps the width it has.
void BillGrid::setWidthsTwips(const QList<int> &widths)
{
    for (int c = 0; c < widths.size() && c < FG->columnCount(); ++c)
        FG->setColumnWidth(c, twips::toPixelsX(widths[c]));
    fitColumnTitles(FG);
}

// Gives one entry for each column, in step with headers(). A hidden column counts as 0.
QList<double> BillGrid::widthsTwips() const
{
    QList<double> out;
    for (int c = 0; c < FG->columnCount(); ++c)
        out << (FG->isColumnHidden(c) ? 0.0 : twips::fromPixelsX(FG->columnWidth(c)));
    return out;
}

int BillGrid::billCount() const { return FG->rowCount(); }

// Reads the grid without changing it: an open edit passes through the same check as in endEdit,
// but stays open and the cell keeps its old text. Empty rows are returned too, so callers have to
// skip them where they do not count.
QList<BillCells> BillGrid::rows() const
{
    QList<BillCells> out;
    for (int r = 0; r < FG->rowCount(); ++r) {
        // A cell being edited counts with its checked text.
        const auto text = [&](int column) {
            if (editing() && r == m_editRow && column == m_editColumn)
                return checkedCell(column, Text1->text(), m_decimals, m_symbol, QDate::currentDate());
            return cellText(FG, r, column);
        };
        out.push_back({text(BillNoColumn), text(DateColumn), text(DescrColumn), text(AmountColumn)});
    }
    return out;
}

// Does not emit changed itself, and the open edit is dropped without a signal, so the caller must
// refresh the total afterwards.
void BillGrid::setRows(const QList<BillCells> &rows)
{
    endEdit(false);
    FG->setRowCount(0);
    FG->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        FG->setItem(r, BillNoColumn, textItem(rows[r].billNo, true));
        FG->setItem(r, DateColumn, textItem(rows[r].date, true));
        FG->setItem(r, DescrColumn, textItem(rows[r].descr, true));
        FG->setItem(r, AmountColumn, textItem(rows[r].amount, true));
        auto *amount = FG->item(r, AmountColumn);
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    renumber();
}

// The bill cells come from rows() and not from the grid, so that an open edit is printed with its
// checked text.
QList<QStringList> BillGrid::printRows() const
{
    QList<QStringList> out;
    const QList<BillCells> cells = rows();
    for (int r = 0; r < cells.size(); ++r)
        out.push_back({cellText(FG, r, SerialColumn), cells[r].billNo, cells[r].date, cells[r].descr, cells[r].amount});
    return out;
}

// Only the number cell of the new row gets an item; cellText reads the others as empty. With an
// edit open, changed is emitted twice, once by endEdit and once here.
void BillGrid::addRow()
{
    endEdit(true);
    FG->setRowCount(FG->rowCount() + 1);
    renumber();
    emit changed();
}

// Returns false when there is no current row or just one row is left, so the grid keeps a row to
// type in. An open edit has been accepted by then even if nothing is removed.
bool BillGrid::removeCurrentRow()
{
    endEdit(true);
    const int row = FG->currentRow();
    if (row < 0 || FG->rowCount() <= 1)
        return false;
    FG->removeRow(row);
    renumber();
    emit changed();
    return true;
}

// Numbers follow the row position: after the second of three rows is removed, 1 and 3 become 1 and
// 2. setItem deletes the item it replaces.
void BillGrid::renumber()
{
    for (int r = 0; r < FG->rowCount(); ++r) {
        auto *item = textItem(QString::number(r + 1), false);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FG->setItem(r, SerialColumn, item);
    }
}

bool BillGrid::editing() const { return m_editRow >= 0; }

void BillGrid::startCellEdit(const QString &typed)
{
    const int row = FG->currentRow();
    const int column = FG->currentColumn();
    if (row < 0 || column <= SerialColumn || column > AmountColumn)
        return;
    // The previous edit must be finished before the recorded cell is overwritten, or its text
    // would land in the new cell.
    endEdit(true);
    m_editRow = row;
    m_editColumn = column;
    // visualRect gives viewport coordinates, which fit because Text1 is a child of the viewport.
    Text1->setGeometry(FG->visualRect(FG->model()->index(row, column)));
    Text1->setText(typed.isEmpty() ? cellText(FG, row, column) : typed);
    Text1->setAlignment(column == AmountColumn ? Qt::AlignRight : Qt::AlignLeft);
    Text1->show();
    Text1->raise();
    Text1->setFocus(Qt::OtherFocusReason);
    // Puts the cursor behind the text without selecting it, so that the next key adds to the typed
    // character.
    Text1->end(false);
}

// Does nothing when no edit is open. m_ending stops a second run from inside the first, as the
// focus change and the hiding below can send events back here.
void BillGrid::endEdit(bool accept)
{
    if (m_editRow < 0 || m_ending)
        return;
    m_ending = true;
    const int row = m_editRow, column = m_editColumn;
    // Cleared before the focus moves: the FocusOut handler and the currentCellChanged handler then
    // see no edit and leave this one alone. The copies above serve the rest of the method.
    m_editRow = m_editColumn = -1;
    // The grid takes the focus before the box hides, so that hiding it does
    // not pass the focus on as Tab would (which moves to the next cell).
    if (Text1->hasFocus())
        FG->setFocus(Qt::OtherFocusReason);
    Text1->hide();
    if (accept && row < FG->rowCount()) {
        const QString text = checkedCell(column, Text1->text(), m_decimals, m_symbol, QDate::currentDate());
        // A new item replaces the old one, so the right alignment of an amount has to be set
        // again.
        auto *item = textItem(text, true);
        if (column == AmountColumn)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FG->setItem(row, column, item);
    }
    m_ending = false;
    if (accept)
        emit changed();
}

// Stops at the first and last row without wrapping. The column is raised to at least the bill
// number column, which also covers a grid with no current column (-1).
void BillGrid::moveRow(int by)
{
    const int row = FG->currentRow() + by;
    if (row >= 0 && row < FG->rowCount())
        FG->setCurrentCell(row, std::max(int(BillNoColumn), FG->currentColumn()));
}

bool BillGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1) {
        // Returning false lets the box handle its loss of focus as usual.
        if (event->type() == QEvent::FocusOut && m_editRow >= 0) {
            endEdit(true);
            return false;
        }
        if (event->type() == QEvent::KeyPress && m_options.editKeys) {
            const auto *key = static_cast<QKeyEvent *>(event);
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                endEdit(true);
                return true;
            case Qt::Key_Escape:
                endEdit(false);
                FG->setFocus(Qt::OtherFocusReason);
                return true;
            case Qt::Key_Down:
                endEdit(true);
                moveRow(1);
                return true;
            case Qt::Key_Up:
                endEdit(true);
                moveRow(-1);
                return true;
            default:
                break;
            }
        }
        return false;
    }
    if (watched == FG && event->type() == QEvent::KeyPress && !editing()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space
            || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_F2) {
            startCellEdit();
            return true;
        }
        // Codes up to 32 are control characters and the space, which is handled above. Keys with
        // Ctrl or Alt are left to shortcuts. Typing "7" on a cell holding "125" thus opens the box
        // with "7", while Enter opens it with "125".
        if (!text.isEmpty() && text[0].unicode() > 32 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            startCellEdit(text);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vouchers
