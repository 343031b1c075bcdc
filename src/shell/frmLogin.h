#pragma once
// The login window: company, user name and password, language.
#include "platform/forms/FormInstance.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

class frmLogin : public QDialog, public FormInstance<frmLogin> {
    Q_OBJECT
public:
    frmLogin();

    // Adds the display names of the active companies to the company box.
    void addcomp();
    // Opens a web address (http, https and file only).
    static void getURL(const QString &address);

    // Runs what the form's first showing runs (initialise, load); false when
    // the program is ending because the database cannot be opened.
    bool initialise();

    QGroupBox *Frame1;
    QLabel *Label1[3];
    QComboBox *cmbLst;
    QGroupBox *Frame2;
    QLineEdit *Text1;
    QLabel *Label2;
    QLineEdit *Text2;
    QCheckBox *Check1;
    QComboBox *cboLanguage;
    QFrame *Picture1;
    QPushButton *Command1;
    QPushButton *Command2;
    QLabel *Label3;
    QLabel *Image1;
    QLabel *Image2;
    QLabel *lbl1;
    QLabel *lbl2;

public Q_SLOTS:
    void Command1_Click(); // log in
    void Command2_Click(); // exit

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void formLoad();
    void formActivate();
    void cboLanguage_Click();
    void cmbLst_Change(bool fromList);

    bool m_loaded = false;
};
