#pragma once
// The settings dialog: how the cheques of one bank account look and print
// (its row of tblBankSettings, its cheque picture and logo, its two-line
// payee) and the program's options. The account is fixed when the dialog
// opens; everything the dialog loads and saves belongs to that account.
//
// The logic lives in core/settingsdlg/AccountSettings.h; this form shows a
// DialogState in its controls and hands the controls' state to Save.
#include "core/settingsdlg/AccountSettings.h"
#include "platform/forms/FormInstance.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmSettings : public QDialog, public FormInstance<frmSettings> {
    Q_OBJECT
public:
    frmSettings();

    // Opens the dialog for an account (0: none) modeless, owned by `owner`.
    // When it is already open for that account it comes to the front with
    // its edits; open for another account, it is loaded afresh for this one,
    // so one account's values are never saved under another's key.
    static frmSettings *showFor(QWidget *owner, qint64 account);

    // The account the dialog was opened for (0: none).
    qint64 account() const { return m_state.account; }
    // What the controls hold, as Save stores it.
    settingsdlg::DialogState state() const;

    // Loads the dialog's account and the options into the controls.
    void getData();
    // Gives the font preview the bold and italic of a style text.
    void Setfont(const QString &style);
    // The style list, the font list and the two printer lists.
    void addSize();
    void addFonts();
    void addPrinter();
    // Deletes the account's stored cheque picture at once.
    void deleteImg();

    // The open-file dialog: returns the chosen file, or empty text when the
    // user cancels. Tests put their own in its place.
    using FilePicker = std::function<QString(QWidget *parent, const QString &filter, const QString &start)>;
    static FilePicker setFilePicker(FilePicker picker);

    // Font Settings
    QGroupBox *Frame1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10,
        *Label11;
    QComboBox *cmbFont;
    QComboBox *cmbSize;
    QComboBox *cmbTheme;
    QLabel *lblTest;
    QComboBox *cmbBar;
    QComboBox *cmbAlign;
    QFrame *Shape1;
    QLabel *Label13;
    QFrame *Line1;
    QCheckBox *Check1;
    QLineEdit *txtLogo;
    QPushButton *FrameCommand3;
    QCheckBox *Check2;
    QLineEdit *txtImg;
    QPushButton *FrameCommand4;
    QCheckBox *Check3;
    QCheckBox *Check4;
    QComboBox *cmbDays;
    QCheckBox *Check6;
    QLabel *imglogo;
    QLineEdit *txtSymb;
    QCheckBox *chkBalance;
    QCheckBox *chk2Line;
    QLineEdit *txtHeight;
    QCheckBox *chkCap;
    // Currency Word Format
    QGroupBox *Frame2;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QLabel *Label14, *Label15, *Label16, *Label18, *Label19;
    QComboBox *cmbD;
    QComboBox *cmbDec;
    QComboBox *txtACurr;
    QComboBox *txtADec;
    QLineEdit *txtCurr;
    QGroupBox *Frame3; // "Arabic Settings", hidden
    QLineEdit *txtAr1;
    QLineEdit *txtAr2;
    // Printer Settings
    QGroupBox *Frame4;
    QLabel *Label20, *Label21, *Label22, *Label23, *Label24;
    QComboBox *cmbPrinter;
    QCheckBox *Check5;
    QComboBox *cmbOrient;
    QPlainTextEdit *txtLand;
    QPlainTextEdit *Text1;
    QPlainTextEdit *txtCenter;
    QComboBox *cmbPrinter1;
    // bottom strip
    QFrame *Picture1;
    QPushButton *Command1;
    QPushButton *Command2;
    QLabel *lblRef;
    QLabel *lblSelect; // message: a picture needs an account

public Q_SLOTS:
    void Command1_Click();      // Save
    void Command2_Click();      // Close
    void FrameCommand3_Click(); // pick the logo
    void FrameCommand4_Click(); // pick the cheque picture

protected:
    void reject() override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadFor(qint64 account);
    void showState(const settingsdlg::DialogState &s);
    void fontPreview();
    void alignPreview();
    void orientHint();
    void symbolGuard();

    settingsdlg::DialogState m_state; // the account and what loading found
};
