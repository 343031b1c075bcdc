#pragma once
// What the voucher windows have alike: the register's payment and receipt
// vouchers (VoucherForm.h) and "Create Cheque+PV" (frmPVCh.h). The controls
// both have under the same names, the bill grid and its fraction base, the
// proposed voucher number, the logo path (chosen by its button, cleared by
// the Delete key, read again at every activation) and the buttons that act
// alike. Each window makes and places its own controls through the builders
// below, in its own order (which is its tab order).
#include "core/vouchers/VoucherPage.h"
#include "core/vouchers/VoucherStore.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace vouchers {

class BillGrid;
struct BillGridOptions;

class VoucherWindow : public QWidget {
    Q_OBJECT
public:
    ~VoucherWindow() override;

    // The controls under their names.
    QLabel *Label1[9] = {};
    QDateEdit *dt = nullptr;         // voucher date
    QLineEdit *txtNo = nullptr;      // voucher number
    QLineEdit *txtBeing = nullptr;
    QLineEdit *txtAmount = nullptr;
    QGroupBox *Frame1 = nullptr;     // "Details"
    QCheckBox *CheckCash = nullptr;
    QGroupBox *Frame2 = nullptr;     // "Description"
    QTableWidget *FG = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *lblTotal = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QLabel *Label2 = nullptr;        // "Logo Path"
    QLineEdit *txtPath = nullptr;
    QPushButton *Command4 = nullptr; // the logo file
    QCheckBox *Check1 = nullptr;     // "Hide Company Name and Address"
    QPushButton *Command6 = nullptr; // "Add Row"
    QPushButton *Command7 = nullptr; // "Rem Row"
    QFrame *Picture1 = nullptr;      // the bottom bar
    QPushButton *Command5 = nullptr; // "Delete"
    QPushButton *cmd = nullptr;      // "Save"
    QPushButton *Command2 = nullptr; // "Close"
    QPushButton *Command1 = nullptr; // out of sight
    QLabel *lblRef = nullptr;
    QLabel *lblNew = nullptr;

    QString fractionBase() const { return m_fractionBase; }
    int decimals() const;
    BillGrid *grid() const { return m_grid; }

    // The next voucher number of the window's kind for the current company,
    // proposed in txtNo.
    void getVno();
    virtual void getTot() = 0;

public Q_SLOTS:
    virtual void cmd_Click() = 0; // Save
    void Command2_Click();        // Close
    void Command4_Click();        // the logo file
    void Command6_Click();        // Add Row
    void Command7_Click();        // Rem Row

protected:
    // A fixed-size window of `widthTwips` x `heightTwips`; `white`: Tahoma
    // 8.25 on white.
    VoucherWindow(Kind kind, const QString &name, const QString &caption, int widthTwips, int heightTwips,
                  bool white);

    // The builders: each makes its controls as children of `parent` (or of
    // the window), placed where a position is given.
    QLabel *addLabel(QWidget *parent, int index, const char *text, int l, int t, int w, int h = 255);
    QDateEdit *addDateBox(QWidget *parent, const QString &name);
    // The caption "Amount" (Label1(7)) and txtAmount, "0.00" on the right.
    void addAmount(int captionLeft, int captionTop, int captionWidth, int boxLeft, int boxTop, int boxWidth);
    // Frame1 "Details" with the captions of the cheque's number, date and
    // bank one below the other from `captionTop`.
    void addDetailsFrame(int l, int t, int w, int captionTop);
    void addCashBox(int l, int t);
    void addDescriptionFrame(int l, int t, int w, int h);
    void addGrid(QWidget *parent, const BillGridOptions &options);
    void addRowButtons(int addLeft, int removeLeft, int top, int width);
    void addBottomBar();
    // Label2, txtPath, Command4 (`buttonText`) and Check1, not placed.
    void addLogoControls(const QString &buttonText);
    void addKeyLabels(); // lblRef, lblNew
    // Plain-text labels, no default buttons, and the buttons' connections.
    void finishControls();

    // The common part of a print-out: the company, the logo, the ticks and
    // the voucher's own boxes.
    void fillPrintInput(VoucherPrintInput &in) const;
    // The common part of what Save stores: the kind, the company, the
    // voucher's number (and the one proposed), date, reference and
    // description, and the grid's decimals.
    VoucherDraft draftOfVoucher() const;

    // Where the logo path is kept, and what Delete leaves in it.
    virtual QString logoSection() const = 0;
    QString m_logoCleared = QStringLiteral("None");

    // At every activation: the logo button in the window's colour (where
    // m_activationColours is set, "Add Row" and "Rem Row" too and "Save" the
    // bottom bar's), and the logo path read again.
    virtual void formActivate();
    bool m_activationColours = true;
    virtual void closeWindow() = 0;

    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

    Kind m_kind;
    int m_width, m_height; // twips
    BillGrid *m_grid = nullptr;
    QString m_fractionBase = QStringLiteral("100");
    QString m_symbol; // the account's, left out of the amounts typed or pasted
    qint64 m_proposed = 0;
};

} // namespace vouchers
