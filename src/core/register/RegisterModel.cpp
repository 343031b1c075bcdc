/*
 * Serves one register fill to table views. setFill stores the rows and has doCal work out the
 * balances once; data and cellText then answer from that stored state. Data row r sits at index r
 * - 1 of the fill's rows, but balances, marks and colours are indexed by the model row itself. Row
 * colours and marks are kept apart, and a mark wins in the serial column. Changes are announced by
 * a model reset or a change signal, which attached views need to stay in step.
 */
#include "core/register/RegisterModel.h"

#include <algorithm>

namespace reg {

namespace {

// Sums are taken in whole thousandths, so repeated adding brings in no rounding error.
Money plus(Money a, Money b) { return Money::fromThousandths(a.thousandths() + b.thousandths()); }
Money minus(Money a, Money b) { return Money::fromThousandths(a.thousandths() - b.thousandths()); }

} // namespace

// Strips at most one leading marker per part: "<Payee|>Amount" gives a left-aligned "Payee" and a
// right-aligned "Amount". A part without a marker keeps the default left alignment, and an empty
// line still gives one untitled column.
QList<HeaderColumn> parseHeaderLine(const QString &line)
{
    QList<HeaderColumn> out;
    for (QString part : line.split(u'|')) {
        HeaderColumn c;
        if (part.startsWith(u'<')) {
            part.remove(0, 1);
        } else if (part.startsWith(u'^')) {
            c.align = Qt::AlignHCenter | Qt::AlignVCenter;
            part.remove(0, 1);
        } else if (part.startsWith(u'>')) {
            c.align = Qt::AlignRight | Qt::AlignVCenter;
            part.remove(0, 1);
        }
        c.title = part;
        out << c;
    }
    return out;
}

Totals doCal(const GridFill &fill)
{
    Totals t;
    t.balances.reserve(fill.rows.size() + 1);
    Money balance;
    if (fill.broughtForward) {
        t.received = fill.broughtForward->received;
        t.issued = fill.broughtForward->issued;
        balance = minus(t.received, t.issued);
    }
    // Pushed even without a brought-forward sum, as zero, so that balances[row] fits the model
    // row. With 500 received and 200 issued before, entry 0 is 300; a first row issuing 50 makes
    // entry 1 250.
    t.balances.push_back(balance);
    for (const RegisterRow &r : fill.rows) {
        balance = minus(plus(balance, r.amtRec), r.amt);
        t.received = plus(t.received, r.amtRec);
        t.issued = plus(t.issued, r.amt);
        t.balances.push_back(balance);
    }
    return t;
}

RegisterModel::RegisterModel(QObject *parent) : QAbstractTableModel(parent) {}

void RegisterModel::setHeaderLine(const QString &line)
{
    m_header = parseHeaderLine(line);
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void RegisterModel::setFill(GridFill fill, int decimals)
{
    beginResetModel();
    m_fill = std::move(fill);
    // Must read m_fill, since the argument has just been moved from.
    m_totals = doCal(m_fill);
    // One flag per model row: the N data rows plus the brought-forward, total and empty last rows.
    m_marks.assign(m_fill.rows.size() + 3, 0);
    m_decimals = decimals;
    m_filled = true;
    m_colours.clear();
    endResetModel();
    // The tints come after the reset has ended: setCol checks rowCount, which needs m_filled, and
    // emits dataChanged, which must not fall inside a reset.
    setCol(0, tintColour);
    setCol(totalRow(), tintColour);
}

// The header line and the decimals survive; only the fill and what derives from it go.
void RegisterModel::clear()
{
    beginResetModel();
    m_fill = GridFill();
    m_totals = Totals();
    m_marks.clear();
    m_colours.clear();
    m_filled = false;
    endResetModel();
}

int RegisterModel::rowCount(const QModelIndex &parent) const
{
    // A fill without register rows still shows three rows; only an unfilled model has none. A
    // valid parent gives 0 because table cells have no children.
    return parent.isValid() || !m_filled ? 0 : dataRowCount() + 3;
}

int RegisterModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

// The pointer leads into m_fill, so it must not be kept across setFill or clear.
const RegisterRow *RegisterModel::rowAt(int row) const
{
    return isDataRow(row) ? &m_fill.rows[size_t(row - 1)] : nullptr;
}

QString RegisterModel::cellText(int row, int column) const
{
    if (!m_filled || row < 0 || row >= rowCount() || column < 0 || column >= ColumnCount)
        return QString();
    if (row == 0) {
        if (!m_fill.broughtForward)
            return QString();
        switch (column) {
        case ColPayee: return broughtForwardText;
        case ColReceived: return amountText(m_fill.broughtForward->received);
        case ColIssued: return amountText(m_fill.broughtForward->issued);
        case ColBalance: return amountText(m_totals.balances[0]);
        default: return QString();
        }
    }
    if (row == totalRow()) {
        switch (column) {
        case ColPayee: return totalText;
        case ColReceived: return amountText(m_totals.received);
        case ColIssued: return amountText(m_totals.issued);
        case ColBalance: return amountText(m_totals.balance());
        default: return QString();
        }
    }
    // The empty last row also gets here: it is neither row 0 nor the total row, and rowAt gives
    // null for it.
    const RegisterRow *r = rowAt(row);
    if (!r)
        return QString();
    switch (column) {
    case ColKey: return QString::number(r->CAutokey);
    case ColSerial: return QString::number(row);
    case ColEntryDate: return gridDate(r->odate);
    case ColPayee: return r->party;
    case ColChequeDate: return gridDate(r->cdate);
    case ColBank: return r->bank;
    case ColChequeNo: return storedChequeNoText(r->cno);
    case ColReceived: return amountText(r->amtRec);
    case ColIssued: return amountText(r->amt);
    // Indexed by row, not row - 1, because entry 0 belongs to the brought-forward row.
    case ColBalance: return amountText(m_totals.balances[size_t(row)]);
    case ColRef: return r->ref;
    case ColUser: return r->username1;
    case ColStatus: return r->status;
    default: return QString();
    }
}

QStringList RegisterModel::widestAmountTexts(int column) const
{
    if (!m_filled || (column != ColReceived && column != ColIssued && column != ColBalance))
        return {};
    // Both ends are kept because a minus sign takes width too: balances of 12 and -1500 at 2
    // decimals give "-1500.00" and "12.00". Starting from 0 means a column of positive amounts
    // returns the zero text as its smallest.
    qint64 low = 0, high = 0;
    const auto take = [&](const Money &m) {
        low = std::min(low, m.thousandths());
        high = std::max(high, m.thousandths());
    };
    if (column == ColBalance) {
        for (const Money &m : m_totals.balances) // the total row's balance is the last of them
            take(m);
    } else {
        const bool received = column == ColReceived;
        if (m_fill.broughtForward)
            take(received ? m_fill.broughtForward->received : m_fill.broughtForward->issued);
        for (const RegisterRow &r : m_fill.rows)
            take(received ? r.amtRec : r.amt);
        take(received ? m_totals.received : m_totals.issued);
    }
    return {amountText(Money::fromThousandths(low)), amountText(Money::fromThousandths(high))};
}

QVariant RegisterModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, column);
    case Qt::BackgroundRole: {
        // Tested before the row's own colours, which would otherwise hide the mark on a row
        // coloured earlier.
        if (column == ColSerial && isMarked(row))
            return markColour;
        const auto own = m_colours.constFind(row);
        if (own != m_colours.constEnd() && column >= 0 && column < ColumnCount)
            return (*own)[size_t(column)];
        return cellColour;
    }
    case Qt::TextAlignmentRole:
        return column < m_header.size() ? QVariant(int(m_header[column].align)) : QVariant();
    default:
        return {};
    }
}

QVariant RegisterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Columns beyond the titles in the header line, and vertical headers, fall back to Qt's
    // default numbering.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_header.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_header[section].title;
    if (role == Qt::TextAlignmentRole)
        return int(m_header[section].align);
    return {};
}

void RegisterModel::setCol(int row, const QColor &colour)
{
    if (row < 0 || row >= rowCount())
        return;
    // The lookup adds an entry of invalid colours for a new row; fill then sets every column, so
    // none of them reaches a view.
    m_colours[row].fill(colour);
    if (size_t(row) < m_marks.size())
        m_marks[size_t(row)] = 0;
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1), {Qt::BackgroundRole});
}

void RegisterModel::resetCol()
{
    if (rowCount() == 0)
        return;
    std::fill(m_marks.begin(), m_marks.end(), 0);
    // Rows without an entry are white already. The end is exclusive, so columns from ColReceived
    // on keep their colour.
    for (auto &cells : m_colours)
        std::fill(cells.begin(), cells.begin() + ColReceived, cellColour);
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColReceived - 1), {Qt::BackgroundRole});
}

bool RegisterModel::isMarkable(int row) const
{
    // rowAt is null for the brought-forward, total and last rows, so these can never be marked.
    const RegisterRow *r = rowAt(row);
    return r && r->amtRec.isZero();
}

bool RegisterModel::isMarked(int row) const
{
    return row >= 0 && size_t(row) < m_marks.size() && m_marks[size_t(row)];
}

void RegisterModel::setMarked(int row, bool marked)
{
    // Passing isMarkable proves this is a data row, which keeps the index into m_marks in range.
    // An unchanged mark emits no signal.
    if (!isMarkable(row) || isMarked(row) == marked)
        return;
    m_marks[size_t(row)] = marked;
    const QModelIndex cell = index(row, ColSerial);
    Q_EMIT dataChanged(cell, cell, {Qt::BackgroundRole});
}

void RegisterModel::toggleMark(int row) { setMarked(row, !isMarked(row)); }

void RegisterModel::selectAll()
{
    // Goes through setMarked, so rows with a received amount are skipped.
    for (int row = 1; row <= dataRowCount(); ++row)
        setMarked(row, true);
}

void RegisterModel::deselectAll()
{
    // Clears marks only; unlike resetCol it leaves row colours alone.
    for (int row = 1; row <= dataRowCount(); ++row)
        setMarked(row, false);
}

// Gives model rows counted from 1, not cheque keys; rowAt leads from each to its record.
QList<int> RegisterModel::markedRows() const
{
    QList<int> out;
    for (int row = 1; row <= dataRowCount(); ++row)
        if (isMarked(row))
            out << row;
    return out;
}

} // namespace reg
