#pragma once
// The date box of every form: a date picker with a drop-down calendar whose
// day, month and year take typed digits however the box was entered. A click
// on a part of the date selects that part, as Tab selects the first, so the
// digits typed next replace it; Up and Down change the selected part.
//
// It shows and reads month names as the cheque prints them (English),
// whatever the desktop's language, so that the same keys give the same date
// everywhere and what the box shows is what prints; and it writes the date
// left to right, day, month and year in the order of its format, under a
// right-to-left desktop too.
#include <QDateEdit>

class DateBox : public QDateEdit {
public:
    explicit DateBox(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
};
