#pragma once
// The cheque entry screen: the chosen account's cheque leaf with the entry
// fields where they print, the bottom bar with the buttons, the number and
// the account, and the pop-up menu "Bank" that leads to the rest of the
// program. One shared instance, owned by the tool-bar window.
#include "core/Money.h"
#include "core/entry/MenuRules.h"
#include "core/words/WordsResult.h"
#include "platform/forms/AppTies.h"
#include "platform/forms/FormInstance.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

class ChangeLabel;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSystemTrayIcon;
class SizeBorder;
namespace designs {
class DesignMode;
}

class frmMain : public QWidget, public FormInstance<frmMain> {
    Q_OBJECT
public:
    // Runs once when the shared instance is created.
    void Form_Load();
    frmMain();
    ~frmMain() override;


    // Controls, in the form's order.
    QFrame *lineSep;
    QFrame *Line2;
    QPushButton *Command5;
    QPushButton *Cmmand5;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QLineEdit *txtCno;
    QFrame *label17;
    QCheckBox *chSec;
    QLabel *lblCap;
    ChangeLabel *Label8;
    QLabel *Image5;
    QLabel *Label9;
    QLabel *Label6;
    QFrame *Line1;
    QLabel *Picture2;
    QLineEdit *txtLogo;
    QLineEdit *aptxt;
    QPlainTextEdit *Text6;
    QLineEdit *Text5;
    QComboBox *Combo1;
    QLineEdit *Text4;
    QSystemTrayIcon *Tray;
    QPushButton *Command4;
    QLineEdit *Text2;
    QFrame *picHandle[8] = {};
    QPlainTextEdit *Text3;
    QFrame *Picture1;
    QDateEdit *dt;
    QLineEdit *Text1;
    QLabel *lblExit;
    QLabel *Image7;
    QLabel *Label1;
    QLabel *cap1;
    QLabel *cap;
    QLabel *lbl3;
    QLabel *lbl2;
    QLabel *lbl1;
    QLabel *lblSetMissing; // message: the account has no settings row
    QLabel *Image6;
    QLabel *txtPay2;
    QLabel *imgA;
    QLabel *imgP;
    QLabel *imgDt;
    QLabel *Image1;
    QLabel *Image2;
    QFrame *Shape1;
    QLabel *Image4;
    QLabel *Logo;
    QLabel *Image3;
    QLabel *Label3;
    QLabel *Label5;
    QLabel *Label4;
    QLabel *Label2;

    // The pop-up menu "Bank" and its items.
    QMenu *bank;
    QAction *newbank;
    QAction *ren;
    QAction *addParty;
    QAction *chpv;
    QAction *ln1;
    QMenu *sssss;
    std::vector<QAction *> bankname; // "Select Bank" items by index; item 1 never exists
    QAction *ln2;
    QAction *createacc;
    QAction *chkAutoformat;
    QAction *upData;
    QAction *mnuSettings;
    QAction *chDate;
    QAction *backup;
    QAction *CompDet;
    QMenu *ins;
    QAction *apay;
    QAction *noneg;
    QAction *rpt;
    QAction *ln5;
    QMenu *mnuUser;
    QAction *chgpass;
    QAction *lnuser;
    QAction *addUser;
    QMenu *bpr;
    QAction *cbatch;
    QAction *bprint;
    QAction *impExcel;
    QAction *mbatch;
    QAction *ln12;
    QAction *hideTool;
    QAction *max;
    QAction *min;
    QAction *abt;
    QAction *ln11;
    QAction *ext;

    // Public variables.
    int addPr = 0;
    int lnHight = 15;  // payee item height in pixels for two-line payees
    qint64 GCno = 0;   // the next cheque number last computed
    QString dollar;    // currency name before the amount in words
    QString block;     // "1": amount symbol on both sides of the figure
    int mWidth = 0;    // cheque width in twips
    int mHight = 0;    // cheque height in twips
    qint64 MBankauto = 0; // key of the current account; 0 while none

    // Key of the account whose design is shown (the account that Label6
    // names); 0 while none. After a pick from "Select Bank" it equals
    // MBankauto; a reprint's design load changes only this one. Settings,
    // saving, printing and recording go by this key, never by the label's text.
    qint64 shownAccAutokey = 0;
    // Shows an account on the label: its display key and its key (0 and an
    // empty label for none).
    void setShownAccount(qint64 accAutokey, const QString &accBank);

    // Design mode of the screen (made at load; null before).
    designs::DesignMode *design() const { return m_design; }

    // The screen's own font, which text measuring uses (the words lines' font).
    QFont formFont;

    // Captions and keys of the "Select Bank" items (empty text and 0 for an
    // index without an item).
    QString banknameCaption(int index) const;
    qint64 banknameKey(int index) const;
    int banknameCount() const { return int(bankname.size()); }

    // The whole payee as typed or set by a caller, apart from its split over
    // the payee box and the second payee line and from the padding before
    // printing: the register records this text.
    QString fullPayee() const { return m_fullPayee; }

    // The amount that Words last wrote the figure and the words for; none
    // since the words lines were emptied (a refused Words, a cleared cheque).
    std::optional<Money> wordedAmount() const { return m_wordedAmount; }

    // The painted cheque picture (null when none is shown).
    const QPixmap &chequePicture() const { return m_picture; }
    // The menu states after the last pop-up.
    entry::MenuEnables menuEnables() const;

public Q_SLOTS:
    void addUser_Click();
    void SetComboBoxHeight(QComboBox *combo, int height);
    void bankname_Click(int index);
    void showFoil();
    void getBankDet(qint64 accAutokey);
    void chDate_Click();
    void changeAlign();
    void getPpos(const QString &text);
    void splitpayee();
    // Words: false when the amount was refused (already reported).
    bool Command1_Click();
    // The English words of a whole number given as digits.
    words::WordsResult GetFigures(const QString &digits);
    void Command2_Click();
    void Command3_Click();
    void createacc_Click();
    void deleteSet(const QString &bankName);
    bool checkTrans(const QString &bankName);
    void ext_Click();
    void chFont();
    void disbCap(bool hide);
    void cmbRefresh();
    void getBank();
    void copyUpdate(const QString &name);
    void getFontData();
    void setFormFont();
    void setArbicT();
    void max_Click();
    void mnuSettings_Click();
    void newbank_Click();
    void rpt_Click();
    void adcmb();
    void upDate(const QString &column, const QString &fontSize);
    void setpos();
    void admenu();
    void rdyrpt();
    void getgrossTotal();
    void getgross();
    void clr1();
    QString cngChno();
    void makereadOnly();
    void makeEdit();
    void GetNewNo();

    // Menu items and buttons.
    void Command5_Click();
    void Cmmand5_Click();
    void Command4_Click();
    void ren_Click();
    void addParty_Click();
    void chpv_Click();
    void chkAutoformat_Click();
    void upData_Click();
    void backup_Click(); // after a restore: reloadAfterRestore
    // Every window shows the data that a restore replaced: closes the other
    // windows and loads the screen afresh, from the event loop soon after
    // the call.
    static void reloadAfterRestore();
    void CompDet_Click();
    void apay_Click();
    void noneg_Click();
    void chgpass_Click();
    void cbatch_Click();
    void bprint_Click();
    void impExcel_Click();
    void mbatch_Click();
    void hideTool_Click();
    void min_Click();
    void abt_Click();

    // Pops the menu up for one of its triggers, with the enable steps
    // before and after.
    void popupBank(entry::PopupTrigger trigger);

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // Offers the screen to other forms as their print path (on while loaded).
    static void installEntryDriver(bool on);
    void fillPrevew(); // copies the cheque onto the print preview and shows it
    void buildControls();
    void buildMenu();
    void Form_Activate();
    void showReference();
    void Form_Resize();
    // True when the screen used the key up.
    bool Form_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void paintChequePicture();
    void makeHandles();
    void applyStampChoice();
    void Label8_Change(const QString &text);
    void Tray_Activated(int reason);
    bool isMinimizedState() const;
    bool hasTray() const;
    void minimiseWithoutTray();

    // Cheque input, words and saving (frmMain_input.cpp).
    void connectInput();
    void setPayeeLines(const QString &first, const QString &second);
    void Text1_Change();
    void Combo1_Enter();
    void dt_LostFocus();
    void chSec_Click();
    void txtCno_Change();
    QString m_fullPayee;
    std::optional<Money> m_wordedAmount;
    void clearWords(); // empties both words lines; they hold no words of Words then
    QObject *m_inputHook = nullptr; // the input fields' key and focus filter
    // Formats the number box and asks about a number the account's register
    // holds; true when it asked.
    bool checkChequeNo();
    // The number box as it is left: six digits, or the proposed number when
    // empty; nothing when it holds no number.
    std::optional<qint64> formatChequeNoBox();
    // Runs the number check that leaving the number box left due; true when
    // it asked.
    bool chequeNoCheckedFirst();
    bool m_chequeNoCheckDue = false;
    bool m_settingPayee = false;

    // On while the screen is designing; design mode alone changes it
    // (frmMain_design.cpp).
    class DesignModeFlag {
    public:
        explicit DesignModeFlag(const frmMain *screen) : m_screen(screen) {}
        operator bool() const;

    private:
        const frmMain *m_screen;
    };
    DesignModeFlag designMode{this};
    designs::DesignMode *m_design = nullptr;
    SizeBorder *m_border = nullptr;
    bool m_loaded = false;
    qint64 m_warnedNoSettings = -1;
    const QEvent *m_lastKey = nullptr;
    QPointer<QWidget> m_lastKeyReceiver;
    QByteArray m_imageBytes; // the stored picture last decoded
    QImage m_image;          // and its decoded image
    QPixmap m_picture;       // painted behind the fields
    // The screen as the application's key filter; last, so it goes first.
    AppTies m_appTies{this};
};

namespace entry {

// Joins the screen to the parts below it that reach it through links of
// their own: the tool-bar window and start-up (shell/EntryScreenLink.h and
// the reminder of shell/MainWindows.h) and the master-data lists
// (masters/EntryHooks.h). The program calls it before start-up; the screen
// calls it again when it loads, so a link cleared meanwhile is whole again.
void linkShell();

} // namespace entry
