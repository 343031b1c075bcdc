#pragma once
// "Select Font Size": the font-size dialog of design mode. It always opens
// on 12; "Ok" leaves the chosen size in gFontSize, any other way of closing
// leaves gFontSize empty.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class frmSize : public QDialog, public FormInstance<frmSize> {
    Q_OBJECT
public:
    frmSize();

    QLabel *Label1;
    QComboBox *cmbSize;
    QPushButton *Command1;
    QLabel *Label2;

    // Fills the list with the sizes 6 to 24.
    void addSize();
    void Command1_Click();

    // Shows the dialog modally, owned by `owner`, and unloads it; returns
    // gFontSize (empty when closed without "Ok").
    static QString choose(QWidget *owner);
};
