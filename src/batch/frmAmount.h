#pragma once
// The row editor of the batch-print grid: the payee, cheque number, cheque
// date and amount of one row. "&Enter" (or Enter in the amount box) hands
// the row back; closing the window otherwise changes nothing.
#include "core/batch/BatchRows.h"
#include "platform/forms/FormInstance.h"

#include <QDialog>
#include <QLabel>
#include <functional>

class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPushButton;

namespace batch::ui {
// A caption over a row of boxes: its text holds one title per box,
// separated by "|", each drawn at the left edge of its box.
class ColumnCaptions : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    void setColumns(const QList<QWidget *> &boxes) { m_boxes = boxes; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QList<QWidget *> m_boxes;
};
} // namespace batch::ui

class frmAmount : public QDialog, public FormInstance<frmAmount> {
    Q_OBJECT
public:
    frmAmount();

    using Enter = std::function<void(const batch::Row &row)>;
    // Loads the editor afresh with the row's values, shows it modally over
    // `owner` (centred on it) and unloads it when it closes; "&Enter" hands
    // the changed row to `enter`.
    static void editRow(QWidget *owner, const batch::Row &row, const Enter &enter);

    void addcomp(); // cmbComp's list: the company's active payees

    batch::ui::ColumnCaptions *Label1;
    QComboBox *cmbComp;
    QLineEdit *txtCno;
    QDateEdit *dt;
    QLineEdit *txtAmt;
    QFrame *Picture1;
    QPushButton *Command1; // &Enter

public Q_SLOTS:
    void Command1_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    batch::Row m_row;
    Enter m_enter;
};
