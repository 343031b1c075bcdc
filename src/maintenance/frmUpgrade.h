#pragma once
// "Upgrade.": brings data of the program's previous version into the current
// database. An older database file is chosen and connected with its
// password; its cheques of one design are copied into the register of a
// chosen account, its design and settings into the account's design, and
// its payees into the current company. It also lends its connection to the
// design library's copy form (core/maintenance/UpgradeLink.h).
#include "core/maintenance/OldDatabase.h"
#include "core/maintenance/UpgradeCopy.h"
#include "platform/forms/FormInstance.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmUpgrade : public QDialog, public FormInstance<frmUpgrade> {
    Q_OBJECT
public:
    frmUpgrade();
    ~frmUpgrade() override;

    // Shows the form modeless, without an owner. Only an "Admin" may: for
    // anyone else it says so and stays closed.
    static void showForm();

    // The connection to the older database (null until a connect succeeds).
    std::shared_ptr<maintenance::OldDatabase> cco;

    bool con1();    // connects cco from txtPath and txtPass and fills cmbBank
    void addBank(); // cmbBank: the older design names
    void setfg();   // FG: header row only
    void setfg1();  // FG1: header row only
    void addFG();   // FG: the older design's cheques
    void copyData(); // the cheques of FG into the register, one transaction
    void addFG1();  // FG1: the chosen account's register rows
    void doFormat(); // the older design into the account's design and settings
    // The older program's column-count test of `details` (nothing calls it):
    // shows the count and gives true for the later layout.
    bool chkNoFields(const QVariant &unused = QVariant());
    void doCopy();   // the older payees into the current company
    void addBank1(); // cmbBank1: the current company's accounts

    QGroupBox *Frame1;
    QLabel *Label1;
    QLineEdit *txtPath;
    QPushButton *Command1; // >>
    QLabel *Label2[3];
    QLineEdit *txtPass;
    QPushButton *Command2; // Connect
    QComboBox *cmbBank;
    QTableWidget *FG;
    QGroupBox *Frame2;
    QComboBox *cmbBank1;
    QTableWidget *FG1;
    QFrame *Picture1;
    QFrame *Image1;
    QPushButton *Command6; // Copy Company
    QPushButton *Command5; // Copy Design
    QPushButton *Command4; // Copy Data
    QPushButton *Command3; // &Close
    QLabel *Label3;        // the hidden way into the design library

    qint64 accAutokey() const { return m_accAutokey; }

public Q_SLOTS:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void cmbBank_Click();
    void cmbBank1_Click();
    void Label3_Click();

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override; // Esc: "&Close"
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void formActivate();
    bool banksChosen();
    maintenance::CopyTarget copyTarget() const;
    // FG: the older cheques read, as Copy Data will store them for the
    // chosen account.
    void showOldCheques();
    // Runs one copy; a failure, or no older database connected (none yet,
    // or the last connect failed), says that nothing was copied and why.
    void runCopy(const std::function<void()> &copy);

    qint64 m_accAutokey = 0;
    maintenance::OldCheques m_oldCheques; // the older design's cheques as read, in order
    std::optional<maintenance::OldDbError> m_chequesFailure; // why they could not be read
};
