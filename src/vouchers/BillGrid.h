#pragma once
// The bill grid of the voucher forms (`FG`) with its edit box (`Text1`), laid
// over the cell being edited. A key typed on a cell starts an edit with that
// character; a double click, Enter, Backspace or the space bar starts it with
// the cell's text. Every end of an edit (leaving the cell, the box losing the
// focus, Enter or an arrow key where the form has them) applies the same
// checks: a date cell keeps a date, an amount cell a number in the account's
// decimals. Esc drops the edit where the form has the edit keys.
#include "core/vouchers/BillLines.h"

#include <QList>
#include <QObject>
#include <QStringList>

class QLineEdit;
class QTableWidget;
class QWidget;

namespace vouchers {

struct BillGridOptions {
    int columns = 6;       // the grid's columns (bill columns 0 to 4 and unused ones)
    bool editKeys = true;  // Enter, Esc, Up and Down end or drop an edit
    QString editFont = QStringLiteral("MS Sans Serif");
};

class BillGrid : public QObject {
    Q_OBJECT
public:
    // FG is made a child of gridParent; Text1 lies over FG's cells.
    BillGrid(QWidget *gridParent, const BillGridOptions &options);

    QTableWidget *FG = nullptr;
    QLineEdit *Text1 = nullptr;

    // The grid's header texts from a format text: titles separated by "|"
    // (alignment marks "<", ">", "^" in front of a title are dropped).
    void setHeaderFormat(const QString &format);
    QStringList headers() const;
    void setWidthsTwips(const QList<int> &widths);
    QList<double> widthsTwips() const;

    // How the amount cells read: the account's decimals and its symbol.
    void setAmountFormat(int decimals, const QString &symbol)
    {
        m_decimals = decimals;
        m_symbol = symbol;
    }

    int billCount() const;
    QList<BillCells> rows() const;
    // Replaces the bill rows; each row is numbered in column 0.
    void setRows(const QList<BillCells> &rows);
    // The rows as the print-out shows them: the number, then the bill cells.
    QList<QStringList> printRows() const;
    // "Add Row": one empty row at the end.
    void addRow();
    // "Rem Row": removes the current row when it is not the only one.
    bool removeCurrentRow();

    bool editing() const;
    // Starts editing the current cell: with `typed` in place of the cell's
    // text, or with the cell's text when typed is empty.
    void startCellEdit(const QString &typed = QString());
    // Ends an edit in progress: the checked text goes into the cell
    // (accept), or the edit is dropped.
    void endEdit(bool accept);

Q_SIGNALS:
    // A cell edit ended or rows were added or removed: the total is due.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void renumber();
    void moveRow(int by);

    BillGridOptions m_options;
    int m_decimals = 2;
    QString m_symbol;
    int m_editRow = -1;
    int m_editColumn = -1;
    bool m_ending = false;
};

} // namespace vouchers
