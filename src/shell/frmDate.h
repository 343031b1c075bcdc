#pragma once
// The date-format dialog: the display format of cheque dates, stored as the
// start-up format and as the current account's format.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

class frmDate : public QDialog, public FormInstance<frmDate> {
    Q_OBJECT
public:
    frmDate();

    // Loads the dialog, shows it modally over owner and unloads it when it
    // has closed ("Change Date Format" of the entry screen).
    static void showModal(QWidget *owner);

    // What loading does: language texts, theme, and the current account's
    // stored format (or the message when no account is chosen).
    void formLoad();

    QLabel *Label10;
    QComboBox *Combo1;
    QPushButton *Command1; // "Change"
    QPushButton *Command2; // Esc, outside the visible area
    QFrame *Picture1;
    QLabel *lbl1; // message: the change failed
    QLabel *lbl2; // message: the format lacks a day, a month or a year

public Q_SLOTS:
    void Command1_Click();

protected:
    void showEvent(QShowEvent *e) override;
};
