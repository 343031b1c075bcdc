#pragma once
// What the issued-cheque dialog (frmAdj) and the received-cheque dialog
// (frmRecieve) share: the same boxes in the same places, Save and Close, the
// account and payee lists taken from the register, and loading a row for
// an edit. Their differences are the parameters below.
#include "core/register/ChequeDialogs.h"
#include "platform/forms/AppTies.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class ChequeDialog : public QDialog {
    Q_OBJECT
public:
    struct Params {
        reg::ChequeSide side = reg::ChequeSide::Issued;
        QString formName;
        QString caption;
        int width = 0, height = 0; // twips
        QString bankCaption;       // Label1(2)
        QString payeeCaption;      // Label1(1)
        int printLeft = 0, saveLeft = 0, closeLeft = 0; // the buttons in the bar
        bool printVisible = false;
        bool security = false;     // the "Security Cheque" box
        bool bankCompletes = false; // the account box completes what is typed
    };

    // The key of the row being edited (Label4); 0 for a new entry.
    qint64 key() const;
    // Makes the dialog an edit of the row and loads it.
    void setKey(qint64 key);
    // An edit of the row, modeless, owned by `owner`.
    void showEdit(qint64 key, QWidget *owner);

    void adcmb1(); // payee list: the register's payee filter list less "All"
    void adcmb2(); // account list: the register's account filter list less "All"
    void clr();    // number "0", amount empty
    void getData(); // loads the row of Label4
    // Writes the boxes into the row of Label4 for the account and the
    // amount as stored; false when the row is no longer there.
    bool updateDet(qint64 accAutokey, const Money &amount);

    QComboBox *Combo2;  // account
    QDateEdit *dts;     // cheque date
    QComboBox *Combo1;  // payee / drawer
    QLineEdit *txtCno;
    QPlainTextEdit *txtRef;
    QLineEdit *Text1;   // amount
    QComboBox *cmbStatus;
    QLabel *Label3;     // "Last Added : ..."
    QCheckBox *chkSec = nullptr; // issued cheques only
    QFrame *Picture1;
    QFrame *Image1;
    QPushButton *Command4; // Print Cheque
    QPushButton *Command1; // &Save
    QPushButton *Command2; // Close
    QLabel *Label4;        // key of the row being edited
    std::array<QLabel *, 7> Label1{};

public Q_SLOTS:
    void Command1_Click(); // Save
    void Command2_Click(); // Close
    void Combo2_Click();

protected:
    explicit ChequeDialog(const Params &params);
    ~ChequeDialog() override;
    void loadDialog(); // what loading runs, after the derived form's own controls exist

    // The derived form's own parts.
    virtual void unloadDialog() = 0;
    virtual QString unknownAccountText() const = 0;
    virtual QString noStatusText() const = 0;
    // The new entry's duplicate test; false when Save must stop (the
    // question was answered No, or the row was stored with number 0).
    virtual bool passesDuplicateTest(qint64 accAutokey, const Money &amount) { Q_UNUSED(accAutokey); Q_UNUSED(amount); return true; }
    // The fraction base the amount box writes with.
    virtual QString amountBase() const = 0;
    // The account's fraction base, when the account box names an account.
    void takeFractionBase();

    reg::DialogEntry entry() const;
    qint64 accountKey() const; // of the account box's text; 0 when none
    // The currency symbol of the account box's account, which the amount
    // may carry as on the cheque screen; empty when none.
    QString amountSymbol() const;
    reg::Writer writer() const;

    bool eventFilter(QObject *watched, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

    const Params m_params;

private:
    void accountLeft();
    void amountLeft();
    void numberLeft();
    bool m_closing = false;
    // The focus watch over the whole application; last, so it goes first.
    AppTies m_appTies{this};
};
