#pragma once
// The register window "PDC Details..": the company's cheques by cheque date
// (Day Wise), by a period (Interval), by entry date and status (Prepared),
// by cheque number (Find) and the security cheques, in one grid with a
// brought-forward row, running balances and a total row; the row actions
// below the grid. Shown modeless from "Reports", and modal at start-up as
// the post-dated-cheque reminder, which its caption marks.
#include "platform/forms/FormInstance.h"

#include <QDialog>
#include <QString>
#include <array>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace reg {
class RegisterModel;
struct GridFill;
struct AccountFilter;
} // namespace reg

class frmRep : public QDialog, public FormInstance<frmRep> {
    Q_OBJECT
public:
    frmRep();
    ~frmRep() override;
    void Form_Load();

    // "Reports": modeless, owned by `owner` (the tool-bar window).
    static void showRegister(QWidget *owner);
    // The start-up reminder of the cheques due within `days`: the period tab
    // from today to today + days, every payee and account, modal, owned by
    // `owner` (the entry screen). Returns when the user has closed it.
    static void showReminder(int days, QWidget *owner);
    static QString reminderCaption(int days);

    // Refreshes of the tabs.
    void cmd1_Click();     // Day Wise
    void cmd2_Click();     // Interval
    void cmd11_Click();    // Prepared
    void cmbFind_Click();  // Find
    void Command7_Click(); // Security Cheque

    // Grid set-up, the lists of the filter boxes. The back colours of the
    // rows are the model's (RegisterModel::setCol, resetCol); a fill needs
    // no closing step (getTot) and the security cheques none of their own
    // (getSec): the model computes the totals with the rows.
    void setfg();
    void adbank();
    void adparty();

    reg::RegisterModel *model() const { return m_model; }

    QTabWidget *FrameTab1;
    QTableView *FG;
    QLabel *lblRef;
    QFrame *Picture1;
    QFrame *Image1;
    QPushButton *Command1;  // Dep./Rec Chq
    QPushButton *Command2;  // Create RV
    QPushButton *command12; // Create PV
    QPushButton *Command9;  // To Excel
    QPushButton *Command8;  // Edit
    QPushButton *Command5;  // Cheque Entry
    QPushButton *Command3;  // &Delete
    QPushButton *Command4;  // &Close
    QPushButton *Command6;  // closes, 15 x 195 twips
    QLabel *lbl1;           // the grid's header line
    std::array<QLabel *, 6> cap{};   // tab captions
    QLabel *lblMsg;                  // the delete question
    std::array<QLabel *, 14> Label1{}; // captions of the tabs' boxes (no 12)

    // Day Wise
    QDateEdit *dt;
    QComboBox *Combo1; // payee
    QComboBox *Combo2; // account
    QPushButton *cmd1;
    QPushButton *Cmd7; // hidden: prints the grid
    // Interval
    QDateEdit *dt1;
    QDateEdit *dt2;
    QComboBox *Combo3;
    QComboBox *Combo4;
    QPushButton *cmd2;
    QPushButton *cmd6; // hidden: prints the grid
    // Prepared
    QDateEdit *PDt;
    QComboBox *PcmbParty;
    QComboBox *cmbStat;
    QComboBox *pcmbBank;
    QPushButton *Command11; // Select All
    QPushButton *cmd11;     // Refresh
    QPushButton *Command13; // Deselect All
    QPushButton *Command10; // Print Selected
    // Find
    QLineEdit *txtCno;
    QPushButton *cmbFind;
    // Security Cheque
    QComboBox *cmbSComp;
    QComboBox *cmbSbank;
    QDateEdit *DTS1;
    QDateEdit *DTS2;
    QPushButton *Command7; // hidden Refresh

public Q_SLOTS:
    void FG_Click();
    void FG_DblClick();
    void Command11_Click(); // Select All
    void Command13_Click(); // Deselect All
    void Command10_Click(); // Print Selected
    void command12_Click(); // Create PV
    void Command2_Click();  // Create RV
    void Command5_Click();  // Cheque Entry
    void Command1_Click();  // Dep./Rec Chq
    void Command8_Click();  // Edit
    void Command3_Click();  // Delete
    void Command9_Click();  // To Excel
    void printGrid();       // cmd6, Cmd7
    void Command4_Click();  // Close
    void FrameTab1_Click();

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    void buildTabs();
    void buildGrid();
    void buildPanel();
    void connectHandlers();
    void Form_Activate();
    void Form_Resize();
    // The status column takes what the other columns leave, above its own
    // minimum; the amount columns first take from it what they need to show
    // their figures whole (m_amountNeed).
    void fitColumns();
    // The widths of the shown columns before the status column.
    int leadingColumnsWidth() const;
    // Widens a shown column toward `need` pixels, out of `spare`, which it
    // lessens by what it takes.
    void widenColumn(int column, int need, int &spare);
    // The amount columns, each toward what it needs (m_amountNeed).
    void widenAmountColumns(int &spare);
    // What each amount column needs after a fill: its widest figure, and at
    // least a figure of thirteen digits before the point, a sign and three
    // decimals (ten times the largest amount), whatever the fill holds.
    void measureAmounts();
    // At the first opening: as wide as the grid's columns need (the bank
    // column as wide as the company's accounts), within the screen's free area.
    void widenForColumns();
    // Hands a fill to the grid; a query the database refuses is reported and
    // the grid stays as it was. False then.
    template <class Query>
    bool adfg1(Query query);
    reg::AccountFilter accountFilter(const QComboBox *box) const;
    void takeFractionBase(const QComboBox *box);
    void refreshCurrentTab();
    void openVoucher(bool payment); // Create PV (payment) or Create RV
    int selectedRow() const; // the model row of the current cell, -1 without one
    bool inReminder() const { return windowTitle().startsWith(QStringLiteral("Reminder")); }
    // Blocks the refreshes that changing the filter boxes runs.
    bool m_loading = false;
    // Pixels the received, issued and balance columns need (measureAmounts).
    std::array<int, 3> m_amountNeed{};

    reg::RegisterModel *m_model;
};
