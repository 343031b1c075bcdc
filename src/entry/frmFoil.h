#pragma once
// The title strip above the cheque screen: the account's title, the totals
// line, the words language with the Russian currency stem, and the number of
// copies per account title. One shared instance, owned by the tool-bar window.
#include "platform/forms/FormInstance.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWindow;

class frmFoil : public QWidget, public FormInstance<frmFoil> {
    Q_OBJECT
public:
    // Runs once when the shared instance is created.
    void Form_Load();
    frmFoil();

    // What the strip runs of the entry screen, which sets these when it links
    // itself: its menu for a right click on the strip, and its Exit for the
    // exit label. Unset, the clicks do nothing.
    static inline std::function<void()> screenMenu;
    static inline std::function<void()> screenExit;

    QLabel *Label1;  // title
    QLabel *Label3;  // second copy of the title
    QLabel *Label4;  // rule under the title band
    QLabel *lblTot;  // the screen's totals line
    QLabel *Label7;  // "Amount Lang"
    QComboBox *cmbALang;
    QComboBox *cmbRuss;
    QLabel *Image1;
    QCheckBox *chkArab;  // "Move Payee Right "
    QCheckBox *chkArab1; // "Arabic Words"
    QLineEdit *txtNo;    // copies for the account shown
    QLabel *Label6;      // "No. Prints"
    QComboBox *cmbCivil;
    QLabel *Label5;      // "Prefix"
    QLabel *Label2;      // close mark "X"

public Q_SLOTS:
    void cmbALang_Change();
    void cmbALang_Click();
    void chkArab_Click();
    void chkArab1_Click();
    void cmbRuss_Click();
    void cmbCivil_Click();
    void txtNo_Change();

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    void Form_Activate();
    void followLanguage(const QString &language);
    void watchOwnerWindow();
    void standOverShownWindow();

    // The tool-bar window's window, watched for its coming on the screen.
    QPointer<QWindow> m_ownerWindow;
    // The strip went on the screen while the tool-bar window was not on it,
    // or in front of another window.
    bool m_shownBeforeOwner = false;
};
