#pragma once
// The date box of every form: a date picker with a drop-down calendar whose
// day, month and year take typed digits however the box was entered. A click
// on a part of the date selects that part, as Tab selects the first, so the
// digits typed next replace it; Up and Down change the selected part.
#include <QDateEdit>

class DateBox : public QDateEdit {
public:
    explicit DateBox(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
};
