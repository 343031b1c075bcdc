#pragma once
// Other charges that may go with a batch of cheques: five amount boxes.
// Nothing reads them; "Add" closes the box.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frmExtra : public QDialog, public FormInstance<frmExtra> {
    Q_OBJECT
public:
    frmExtra();

    // Loads the box afresh (every amount "0.00"), shows it modally over
    // `owner` and unloads it when it closes.
    static void showModal(QWidget *owner);

    QLabel *Label1[5] = {}; // Deposit, Ejari, DEWA, Other Charges, Commission
    QLineEdit *Text3;       // Deposit
    QLineEdit *Text1;       // Ejari
    QLineEdit *Text2[1] = {}; // DEWA
    QLineEdit *Text4;       // Other Charges
    QLineEdit *Text5;       // Commission
    QFrame *Picture1;
    QPushButton *Command1; // Add

public Q_SLOTS:
    void Command1_Click();
};
