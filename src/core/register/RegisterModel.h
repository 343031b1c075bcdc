#pragma once
// The register's grid FG as a table model. Its header row holds the column
// titles; below it, in model rows from 0:
//   0          the brought-forward row (tinted): on the day and period tabs
//              "Brought Forward" with the received and issued sums before
//              the period; on the other tabs it holds no text
//   1 .. N     one row per register row, in the order of the query
//   N + 1      the total row (tinted), "Total" in the payee column
//   N + 2      an empty last row
// An emptied grid (the find without a number) has no rows at all.
//
// Column 9 holds the running balance: received minus issued, the brought
// forward sums included, summed in Money; the total row's balance equals the
// last data row's. Amounts are written with the decimals of the register's
// fraction base ("0.00", or "0.000" for "1000"), without separators.
//
// A data row of an issued cheque (no received amount) can be marked: its
// serial cell (column 1) turns blue. Marks go with the next fill.
#include "core/register/RegisterQueries.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QStringList>
#include <array>
#include <vector>

namespace reg {

enum Column {
    ColKey = 0,       // CAutokey
    ColSerial = 1,    // position in the result, from 1; carries the mark
    ColEntryDate = 2, // odate, dd-MM-yyyy
    ColPayee = 3,
    ColChequeDate = 4,
    ColBank = 5,
    ColChequeNo = 6,  // 000000
    ColReceived = 7,
    ColIssued = 8,
    ColBalance = 9,
    ColRef = 10,
    ColUser = 11,
    ColStatus = 12,
    ColumnCount = 13,
};

inline const QString broughtForwardText = QStringLiteral("Brought Forward");
inline const QString totalText = QStringLiteral("Total");
// Tint of the brought-forward and total rows, the mark, and other cells.
inline const QColor tintColour(255, 224, 192);
inline const QColor markColour(0, 0, 255);
inline const QColor cellColour(255, 255, 255);

// The grid's header line: titles separated by "|", each optionally led by
// "<", "^" or ">" (left, centred, right) which also aligns the column.
struct HeaderColumn {
    QString title;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};
QList<HeaderColumn> parseHeaderLine(const QString &line);

// The running balance and totals of a fill (doCal).
struct Totals {
    std::vector<Money> balances; // per model row from 0 to N (brought forward and data rows)
    Money received;              // brought forward included
    Money issued;
    Money balance() const { return Money::fromThousandths(received.thousandths() - issued.thousandths()); }
};
Totals doCal(const GridFill &fill);

class RegisterModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RegisterModel(QObject *parent = nullptr);

    void setHeaderLine(const QString &line);
    // Replaces the rows: the fill with its totals, amounts in `decimals`.
    void setFill(GridFill fill, int decimals);
    // No rows at all (the grid cut to its header).
    void clear();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of a cell (empty outside the grid).
    QString cellText(int row, int column) const;

    bool isFilled() const { return m_filled; }
    int dataRowCount() const { return int(m_fill.rows.size()); }
    int totalRow() const { return m_filled ? dataRowCount() + 1 : -1; }
    bool isDataRow(int row) const { return m_filled && row >= 1 && row <= dataRowCount(); }
    // The register row behind a data row, or null.
    const RegisterRow *rowAt(int row) const;
    const Totals &totals() const { return m_totals; }
    int decimals() const { return m_decimals; }
    // The texts of the smallest and the largest amount that an amount
    // column (received, issued or balance) shows, its brought-forward and
    // total rows included: in a font whose digits share one width, as those
    // of the grid's fonts do, its widest texts. Empty for another column or
    // an empty grid.
    QStringList widestAmountTexts(int column) const;

    // Back colours. setCol gives every cell of a row the colour (a marked
    // row loses its mark: its serial cell takes the colour too); a fill tints
    // its brought-forward and total rows so. resetCol whitens columns 0 to 6
    // of every row: the marks go, and a tinted row keeps its tint from the
    // received column on. A fill starts with white cells again.
    void setCol(int row, const QColor &colour);
    void resetCol();

    // Marks.
    bool isMarkable(int row) const;
    bool isMarked(int row) const;
    void toggleMark(int row);
    void selectAll();
    void deselectAll();
    void setMarked(int row, bool marked);
    // Data rows that are marked, in grid order.
    QList<int> markedRows() const;

private:
    QString amountText(const Money &m) const { return m.format(m_decimals); }

    QList<HeaderColumn> m_header;
    GridFill m_fill;
    Totals m_totals;
    std::vector<char> m_marks;
    QHash<int, std::array<QColor, ColumnCount>> m_colours; // rows given a colour of their own
    int m_decimals = 2;
    bool m_filled = false;
};

} // namespace reg
