/*
 * Builds the modeless settings dialog, loads one account's values into it and writes them back on
 * Save. showFor is the way in: it reuses the single instance and runs loadFor, getData and
 * showState, which carry the values from the database through m_state into the controls; state()
 * makes the opposite trip for Command1_Click. Some options skip Save and are stored the moment the
 * user changes them, and the cheque picture is also handled at once. The lists must be filled
 * before values are shown, because a drop-down can select only an item it holds. Small preview and
 * guard slots react to the edits in between.
 */
#include "printing/frmSettings.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/twips/Twips.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/WindowReturn.h"
#include "shell/modLang.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

using formutil::make;
using formutil::setTwips;
using namespace settingsdlg;

namespace {

// Holds the one file chooser shared by both picture buttons. It is returned by reference so that
// setFilePicker can replace it; the default opens the system dialog, which gives an empty string
// on Cancel.
frmSettings::FilePicker &filePicker()
{
    static frmSettings::FilePicker picker = [](QWidget *parent, const QString &filter, const QString &start) {
        return QFileDialog::getOpenFileName(parent, QString(), start, filter);
    };
    return picker;
}

// Puts a value into a drop-down list: the item that holds it, or no item.
void setListText(QComboBox *box, const QString &value)
{
    // findText gives -1 for a value that is not in the list, which clears the selection. An empty
    // value is sent to -1 directly, so it cannot select a blank item.
    box->setCurrentIndex(value.isEmpty() ? -1 : box->findText(value, Qt::MatchExactly));
}

// Puts a text into an editable list.
void setEditText(QComboBox *box, const QString &value)
{
    // The order matters: choosing the index overwrites the edit text, so the text is written last.
    // A value missing from the list, such as a printer that has been removed, gets index -1 but
    // still shows as text.
    const int i = box->findText(value, Qt::MatchExactly);
    box->setCurrentIndex(i);
    box->setEditText(value);
}

// Adding items to an empty combo box selects the first one, so the selection is cleared
// afterwards. An untouched list then reads as no choice.
QComboBox *dropDown(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *box = make<QComboBox>(parent, name);
    box->addItems(items);
    box->setCurrentIndex(-1);
    return box;
}

// NoInsert keeps typed text out of the list; by default, pressing Enter in an editable box would
// add it as a new item.
QComboBox *editable(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *box = dropDown(parent, name, items);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setEditText(QString());
    return box;
}

// Every label made here is 255 twips high, which is 17 pixels at 96 dpi. Plain text keeps a
// caption from being read as markup.
QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width)
{
    auto *l = make<QLabel>(parent, name, text);
    l->setTextFormat(Qt::PlainText);
    setTwips(l, left, top, width, 255);
    return l;
}

// Starts hidden; orientHint decides which hint shows. Lines are not wrapped, so the text keeps the
// line breaks it comes with.
QPlainTextEdit *hintBox(QWidget *parent, const QString &name, FeedHint hint)
{
    auto *box = make<QPlainTextEdit>(parent, name);
    box->setPlainText(hintText(hint));
    box->setReadOnly(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(6.75);
    box->setFont(f);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->hide();
    return box;
}

} // namespace

// Returns the former picker so that a caller can put it back later.
frmSettings::FilePicker frmSettings::setFilePicker(FilePicker picker)
{
    FilePicker old = filePicker();
    filePicker() = std::move(picker);
    return old;
}

// Creates all controls first, then connects them, then fills the lists, and finally brings the
// previews in line. No account is loaded here: that is showFor's task.
frmSettings::frmSettings()
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Settings"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    formutil::resizeTwips(this, 6765, 8040);
    // Has to follow the resize, because it freezes whatever size the form has at that moment. The
    // 6765 by 8040 twips come to 451 by 536 pixels at 96 dpi.
    setFixedSize(size());
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // ---- Font Settings
    Frame1 = make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Font Settings"));
    setTwips(Frame1, 120, 60, 6525, 4320);
    Label1 = label(Frame1, QStringLiteral("Label1"), QStringLiteral("Font Name"), 120, 330, 1260);
    // Created empty; addFonts fills it at the end of the constructor.
    cmbFont = editable(Frame1, QStringLiteral("cmbFont"), {});
    setTwips(cmbFont, 1380, 270, 2340, 315);
    Label2 = label(Frame1, QStringLiteral("Label2"), QStringLiteral("Size"), 3840, 330, 480);
    cmbSize = dropDown(Frame1, QStringLiteral("cmbSize"), {});
    setTwips(cmbSize, 4320, 270, 2055, 315);

    lblTest = make<QLabel>(Frame1, QStringLiteral("lblTest"));
    lblTest->setTextFormat(Qt::PlainText);
    lblTest->setFrameShape(QFrame::Box);
    lblTest->setAlignment(Qt::AlignCenter);
    QFont testFont(QStringLiteral("Arial"));
    testFont.setPointSize(24);
    lblTest->setFont(testFont);
    setTwips(lblTest, 120, 690, 6255, 600);

    Label3 = label(Frame1, QStringLiteral("Label3"), QStringLiteral("Theme"), 120, 1440, 1260);
    cmbTheme = dropDown(Frame1, QStringLiteral("cmbTheme"), themes());
    setTwips(cmbTheme, 1380, 1380, 1335, 315);
    Label4 = label(Frame1, QStringLiteral("Label4"), QStringLiteral("Tool Bar"), 2820, 1440, 780);
    cmbBar = dropDown(Frame1, QStringLiteral("cmbBar"), toolBarLayouts());
    setTwips(cmbBar, 3600, 1380, 1335, 315);

    Label5 = label(Frame1, QStringLiteral("Label5"), QStringLiteral("Amount Align"), 120, 1860, 1260);
    cmbAlign = dropDown(Frame1, QStringLiteral("cmbAlign"), amountAlignments());
    setTwips(cmbAlign, 1380, 1800, 1335, 315);
    Shape1 = make<QFrame>(Frame1, QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    setTwips(Shape1, 2820, 1785, 1260, 345);
    // The sample amount and its separator line are children of Shape1, so their positions count
    // from the frame's corner. alignPreview relies on this when it places the line.
    Label13 = make<QLabel>(Shape1, QStringLiteral("Label13"));
    Label13->setTextFormat(Qt::PlainText);
    QFont alignFont(QStringLiteral("Arial"));
    alignFont.setBold(true);
    Label13->setFont(alignFont);
    setTwips(Label13, 30, 30, 1200, 285);
    Line1 = make<QFrame>(Shape1, QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::VLine);
    Line1->hide();
    Check1 = make<QCheckBox>(Frame1, QStringLiteral("Check1"), QStringLiteral("Block Both Sides"));
    setTwips(Check1, 4200, 1800, 2175, 315);

    Label6 = label(Frame1, QStringLiteral("Label6"), QStringLiteral("Logo"), 120, 2280, 1260);
    txtLogo = make<QLineEdit>(Frame1, QStringLiteral("txtLogo"));
    // The path cannot be typed: it comes from the picker button, and the Delete key is handled by
    // eventFilter.
    txtLogo->setReadOnly(true);
    txtLogo->setToolTip(QStringLiteral("Click \"Del\" to Clear"));
    setTwips(txtLogo, 1380, 2220, 2340, 315);
    FrameCommand3 = make<QPushButton>(Frame1, QStringLiteral("FrameCommand3"), QStringLiteral(">>"));
    setTwips(FrameCommand3, 3750, 2220, 375, 315);
    Check2 = make<QCheckBox>(Frame1, QStringLiteral("Check2"), QStringLiteral("Enable Ref"));
    setTwips(Check2, 4200, 2220, 2175, 315);

    Label7 = label(Frame1, QStringLiteral("Label7"), QStringLiteral("Cheque Image"), 120, 2700, 1260);
    txtImg = make<QLineEdit>(Frame1, QStringLiteral("txtImg"));
    txtImg->setReadOnly(true);
    txtImg->setToolTip(QStringLiteral("Click \"Del\" to Clear"));
    setTwips(txtImg, 1380, 2640, 2340, 315);
    FrameCommand4 = make<QPushButton>(Frame1, QStringLiteral("FrameCommand4"), QStringLiteral(">>"));
    setTwips(FrameCommand4, 3750, 2640, 375, 315);
    Check3 = make<QCheckBox>(Frame1, QStringLiteral("Check3"), QStringLiteral("Show Google"));
    setTwips(Check3, 4200, 2640, 2175, 315);

    Check4 = make<QCheckBox>(Frame1, QStringLiteral("Check4"), QStringLiteral("Show Reminder"));
    setTwips(Check4, 120, 3060, 1680, 315);
    Label8 = label(Frame1, QStringLiteral("Label8"), QStringLiteral("ShowBefore"), 1800, 3120, 1050);
    cmbDays = dropDown(Frame1, QStringLiteral("cmbDays"), reminderDays());
    setTwips(cmbDays, 2850, 3060, 735, 315);
    Label9 = label(Frame1, QStringLiteral("Label9"), QStringLiteral("Days"), 3645, 3120, 540);
    Check6 = make<QCheckBox>(Frame1, QStringLiteral("Check6"), QStringLiteral("Show Image"));
    setTwips(Check6, 4200, 3060, 2175, 315);

    imglogo = make<QLabel>(Frame1, QStringLiteral("imglogo"));
    imglogo->setScaledContents(true);
    setTwips(imglogo, 5400, 3480, 900, 375);
    imglogo->hide();

    Label10 = label(Frame1, QStringLiteral("Label10"), QStringLiteral("Amount Block/$"), 120, 3540, 1260);
    txtSymb = make<QLineEdit>(Frame1, QStringLiteral("txtSymb"));
    txtSymb->setToolTip(QStringLiteral("Amount Block Symbol"));
    setTwips(txtSymb, 1380, 3480, 735, 315);
    chkBalance = make<QCheckBox>(Frame1, QStringLiteral("chkBalance"), QStringLiteral("Show Balance"));
    setTwips(chkBalance, 2220, 3480, 1800, 315);
    chk2Line = make<QCheckBox>(Frame1, QStringLiteral("chk2Line"), QStringLiteral("Payee 2 Line"));
    setTwips(chk2Line, 4200, 3480, 2175, 315);

    Label11 = label(Frame1, QStringLiteral("Label11"), QStringLiteral("Line Height "), 120, 3960, 1260);
    txtHeight = make<QLineEdit>(Frame1, QStringLiteral("txtHeight"));
    setTwips(txtHeight, 1380, 3900, 735, 315);
    chkCap = make<QCheckBox>(Frame1, QStringLiteral("chkCap"), QStringLiteral("Words Capital"));
    setTwips(chkCap, 2220, 3900, 1800, 315);

    // ---- Currency Word Format
    Frame2 = make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Currency Word Format"));
    setTwips(Frame2, 120, 4440, 6525, 1380);
    // The two options share a parent, so Qt lets just one of them be checked. Option2 is hidden
    // but still needed: it is how a loaded account that is not international gets Option1
    // unchecked.
    Option1 = make<QRadioButton>(Frame2, QStringLiteral("Option1"), QStringLiteral("Internationa(Million)"));
    setTwips(Option1, 120, 270, 2400, 285);
    Option1->setChecked(true);
    Option2 = make<QRadioButton>(Frame2, QStringLiteral("Option2"), QStringLiteral("Indian std.(Million)"));
    setTwips(Option2, 2640, 270, 2400, 285);
    Option2->hide();
    Label14 = label(Frame2, QStringLiteral("Label14"), QStringLiteral("Decimal"), 120, 660, 780);
    cmbD = dropDown(Frame2, QStringLiteral("cmbD"), fractionBases());
    setTwips(cmbD, 900, 600, 900, 315);
    Label15 = label(Frame2, QStringLiteral("Label15"), QStringLiteral("Curr Decimal "), 1920, 660, 1260);
    cmbDec = editable(Frame2, QStringLiteral("cmbDec"), fractionNames());
    setTwips(cmbDec, 3180, 600, 1455, 315);
    Label16 = label(Frame2, QStringLiteral("Label16"), QStringLiteral("Curr Name"), 4620, 660, 840);
    Label16->hide();
    txtCurr = make<QLineEdit>(Frame2, QStringLiteral("txtCurr"));
    setTwips(txtCurr, 5460, 600, 900, 315);
    // Hidden, yet showState fills it and state() reads it, so the stored currency name survives a
    // Save.
    txtCurr->hide();
    Label18 = label(Frame2, QStringLiteral("Label18"), QStringLiteral("Arabic Name"), 120, 1020, 1080);
    txtACurr = editable(Frame2, QStringLiteral("txtACurr"), arabicCurrencyNames());
    setTwips(txtACurr, 1200, 960, 1800, 315);
    Label19 = label(Frame2, QStringLiteral("Label19"), QStringLiteral("Arabic Name"), 3120, 1020, 1080);
    txtADec = editable(Frame2, QStringLiteral("txtADec"), arabicFractionNames());
    setTwips(txtADec, 4200, 960, 1800, 315);

    Frame3 = make<QGroupBox>(this, QStringLiteral("Frame3"), QStringLiteral("Arabic Settings"));
    setTwips(Frame3, 120, 4440, 3000, 735);
    txtAr1 = make<QLineEdit>(Frame3, QStringLiteral("txtAr1"));
    txtAr1->setToolTip(QStringLiteral("Currency Name"));
    setTwips(txtAr1, 120, 270, 1335, 315);
    txtAr2 = make<QLineEdit>(Frame3, QStringLiteral("txtAr2"));
    txtAr2->setToolTip(QStringLiteral("Currency Decimal"));
    setTwips(txtAr2, 1560, 270, 1335, 315);
    // The group stays hidden, but txtAr2 inside it still carries a stored value from showState to
    // state(). Removing the box would lose that value on Save.
    Frame3->hide();

    // ---- Printer Settings
    Frame4 = make<QGroupBox>(this, QStringLiteral("Frame4"), QStringLiteral("Printer Settings"));
    setTwips(Frame4, 120, 5880, 6525, 1530);
    Label20 = label(Frame4, QStringLiteral("Label20"), QStringLiteral("Printer Name"), 120, 330, 1260);
    cmbPrinter = editable(Frame4, QStringLiteral("cmbPrinter"), {});
    setTwips(cmbPrinter, 1380, 270, 2340, 315);
    Check5 = make<QCheckBox>(Frame4, QStringLiteral("Check5"), QStringLiteral("Ask Always"));
    setTwips(Check5, 1380, 270, 1455, 315);
    // Hidden as well, and also part of the round trip: it keeps the account's ask value between
    // loading and saving.
    Check5->hide();
    Label21 = label(Frame4, QStringLiteral("Label21"), QStringLiteral("Orientation"), 120, 690, 1260);
    cmbOrient = editable(Frame4, QStringLiteral("cmbOrient"), orientations());
    setTwips(cmbOrient, 1380, 630, 2340, 315);
    Label22 = label(Frame4, QStringLiteral("Label22"), QStringLiteral("Type of Cheque Feeding for printing."),
                    1380, 945, 2340);
    QFont small = Label22->font();
    small.setPointSizeF(6.75);
    Label22->setFont(small);
    Label23 = label(Frame4, QStringLiteral("Label23"), QStringLiteral("Voucher Printer"), 120, 1230, 1260);
    cmbPrinter1 = editable(Frame4, QStringLiteral("cmbPrinter1"), {});
    setTwips(cmbPrinter1, 1380, 1170, 2340, 315);
    Label24 = label(Frame4, QStringLiteral("Label24"), QStringLiteral(" Supporting Printers"), 3840, 270, 2535);
    Label24->setAutoFillBackground(true);
    QPalette highlight = Label24->palette();
    highlight.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    Label24->setPalette(highlight);
    txtLand = hintBox(Frame4, QStringLiteral("txtLand"), FeedHint::Landscape);
    Text1 = hintBox(Frame4, QStringLiteral("Text1"), FeedHint::Other);
    txtCenter = hintBox(Frame4, QStringLiteral("txtCenter"), FeedHint::LandscapeCenter);
    // The three hints share one rectangle, so no more than one may be visible at a time.
    for (QPlainTextEdit *hint : {txtLand, Text1, txtCenter})
        setTwips(hint, 3840, 540, 2535, 900);

    // ---- Bottom strip
    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    setTwips(Picture1, 0, 7440, 6765, 600);
    Command1 = make<QPushButton>(Picture1, QStringLiteral("Command1"), QStringLiteral("Save"));
    setTwips(Command1, 3960, 120, 1215, 375);
    Command2 = make<QPushButton>(Picture1, QStringLiteral("Command2"), QStringLiteral("Close"));
    setTwips(Command2, 5340, 120, 1215, 375);
    // Buttons in a QDialog are auto-default, so Enter in an edit box could otherwise press Save or
    // Close.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    lblRef = make<QLabel>(this, QStringLiteral("lblRef"));
    lblRef->setTextFormat(Qt::PlainText);
    lblRef->hide();
    // Never shown; it stores the message that both picture buttons display when no account is
    // loaded.
    lblSelect = make<QLabel>(this, QStringLiteral("lblSelect"), QStringLiteral("Select a cheque first"));
    lblSelect->setTextFormat(Qt::PlainText);
    lblSelect->hide();

    // ---- Handlers
    connect(Command1, &QPushButton::clicked, this, &frmSettings::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmSettings::Command2_Click);
    connect(FrameCommand3, &QPushButton::clicked, this, &frmSettings::FrameCommand3_Click);
    connect(FrameCommand4, &QPushButton::clicked, this, &frmSettings::FrameCommand4_Click);
    // The editable font box reports typing as well as picks through editTextChanged; the style
    // list cannot be typed in, so currentTextChanged is enough.
    connect(cmbFont, &QComboBox::editTextChanged, this, &frmSettings::fontPreview);
    connect(cmbSize, &QComboBox::currentTextChanged, this, &frmSettings::fontPreview);
    connect(cmbAlign, &QComboBox::currentTextChanged, this, &frmSettings::alignPreview);
    connect(cmbOrient, &QComboBox::editTextChanged, this, &frmSettings::orientHint);
    connect(txtSymb, &QLineEdit::textChanged, this, &frmSettings::symbolGuard);
    // These three boxes need key or focus events for which QLineEdit offers no fitting signal, so
    // eventFilter watches them.
    txtHeight->installEventFilter(this);
    txtLogo->installEventFilter(this);
    txtImg->installEventFilter(this);

    // The options stored the moment the user changes them.
    const auto atOnce = [this](QCheckBox *box, AtOnce option) {
        // clicked comes from the user's click and not from setChecked. By the time it arrives the
        // box already holds its new state, so isChecked gives the value to store. The box and
        // option are captured by value because the lambda outlives this helper.
        connect(box, &QCheckBox::clicked, this, [box, option] { storeAtOnce(option, boxValue(box->isChecked())); });
    };
    atOnce(Check2, AtOnce::Ref);
    atOnce(Check3, AtOnce::Google);
    atOnce(Check4, AtOnce::Days);
    atOnce(chkBalance, AtOnce::Balance);
    atOnce(Check6, AtOnce::ShowImage);
    // activated is sent for a user's pick, not for setCurrentIndex, so showState can set the list
    // without storing anything.
    connect(cmbDays, qOverload<int>(&QComboBox::activated), this,
            [this] { storeAtOnce(AtOnce::NoDays, cmbDays->currentText()); });
    connect(cmbTheme, qOverload<int>(&QComboBox::activated), this,
            [this] { storeAtOnce(AtOnce::Theme, cmbTheme->currentText()); });

    // Loading: the connection, the language texts, the theme and the lists.
    OpenCon();
    ApplyLanguage(gLangIndex, this);
    ApplyTheme(this, Picture1, gTheme, gLangName);
    // The three fillers must run before the first showState, which would otherwise find no
    // matching style and leave that list without a selection.
    addSize();
    addFonts();
    addPrinter();
    // Called directly, since filling the lists need not emit a change for these two controls.
    alignPreview();
    orientHint();
}

// Brings up the single dialog for an account. Showing it again for the same account does not
// reload it, so edits that are not yet saved stay; a new form or another account is loaded afresh.
frmSettings *frmSettings::showFor(QWidget *owner, qint64 account)
{
    const bool fresh = !isLoaded();
    frmSettings *f = instance();
    // The window flags are passed on so that the dialog stays a window of its own under the new
    // owner.
    if (owner && f->parentWidget() != owner)
        f->setParent(owner, f->windowFlags());
    if (fresh || f->account() != account)
        f->loadFor(account);
    f->show();
    shell::activate(f);
    return f;
}

// The state is replaced as a whole before loading, so a logo or picture picked for the previous
// account cannot pass to this one. Account 0 stands for none: the reference stays empty and the
// picture buttons refuse to work.
void frmSettings::loadFor(qint64 account)
{
    m_state = DialogState();
    m_state.account = account;
    lblRef->setText(account ? QString::number(account) : QString());
    getData();
}

void frmSettings::getData()
{
    // If loading throws, s still has its default values; it gets just the account number, and the
    // dialog opens with defaults after the message.
    DialogState s;
    try {
        s = load(gCon, m_state.account);
    } catch (const db::DbError &e) {
        dialogs::errorBox(dialogs::databaseErrorText, e.message(), dialogs::Icon::Exclamation);
        s.account = m_state.account;
    }
    // m_state is set before the controls are, because state() later starts from it.
    m_state = s;
    showState(s);
}

void frmSettings::showState(const DialogState &s)
{
    // The options stored at once react to the user's clicks and picks only,
    // so loading stores nothing.
    setEditText(cmbFont, s.fontName);
    setListText(cmbSize, s.fontStyle);
    setEditText(cmbPrinter, s.printer);
    setEditText(cmbDec, s.decName);
    txtLogo->setText(s.logo);
    // The thumbnail shows a logo picked in this session, not the stored one, so loading an account
    // empties it.
    imglogo->clear();
    setListText(cmbAlign, s.amtAlign);
    // Qt refuses to uncheck the checked button of an exclusive pair, so for false this line alone
    // may change nothing. The next line then checks Option2, which releases Option1.
    Option1->setChecked(s.international);
    Option2->setChecked(!s.international);
    setListText(cmbD, s.fractionBase);
    txtAr2->setText(s.arr);
    txtCurr->setText(s.curname);
    txtSymb->setText(s.symbol);
    Check1->setChecked(s.block);
    setEditText(txtACurr, s.ar1);
    setEditText(txtADec, s.ar2);
    chk2Line->setChecked(s.line2);
    txtHeight->setText(s.height);
    txtImg->setText(s.picture);

    Check6->setChecked(s.showImage);
    Check5->setChecked(s.ask);
    chkBalance->setChecked(s.balance);
    setEditText(cmbPrinter1, s.printer1);
    setListText(cmbBar, s.bar);
    setEditText(cmbOrient, s.orientation);
    Check2->setChecked(s.ref);
    Check3->setChecked(s.google);
    Check4->setChecked(s.days);
    setListText(cmbDays, s.noDays);
    setListText(cmbTheme, s.theme);
    chkCap->setChecked(s.caps);
    // The previews are refreshed by hand because a control set to the value it already had emits
    // no signal.
    alignPreview();
    fontPreview();
    orientHint();
}

// Collects what Save writes. It starts from m_state so that fields without a control, such as the
// account and the picked files, are kept, and then overwrites the rest from the controls.
DialogState frmSettings::state() const
{
    DialogState s = m_state; // the account, what loading found and what was picked
    s.fontName = cmbFont->currentText();
    s.fontStyle = cmbSize->currentText();
    s.decName = cmbDec->currentText();
    s.logo = txtLogo->text();
    s.amtAlign = cmbAlign->currentText();
    s.international = Option1->isChecked();
    // With nothing selected in the list, the base falls back to 100 and is never passed on empty.
    s.fractionBase = cmbD->currentIndex() < 0 ? QStringLiteral("100") : cmbD->currentText();
    s.arr = txtAr2->text();
    s.curname = txtCurr->text();
    s.symbol = txtSymb->text();
    s.block = Check1->isChecked();
    s.ar1 = txtACurr->currentText();
    s.ar2 = txtADec->currentText();
    s.line2 = chk2Line->isChecked();
    s.height = txtHeight->text();
    s.picture = txtImg->text();
    s.printer = cmbPrinter->currentText();
    s.printer1 = cmbPrinter1->currentText();
    s.orientation = cmbOrient->currentText();
    s.bar = cmbBar->currentText();
    s.caps = chkCap->isChecked();
    s.ask = Check5->isChecked();
    s.ref = Check2->isChecked();
    s.google = Check3->isChecked();
    s.days = Check4->isChecked();
    s.noDays = cmbDays->currentText();
    s.balance = chkBalance->isChecked();
    s.theme = cmbTheme->currentText();
    s.showImage = Check6->isChecked();
    return s;
}

// ---- Lists

void frmSettings::addSize()
{
    // Cleared first so that a second call would not double the items.
    cmbSize->clear();
    cmbSize->addItems(fontStyles());
    cmbSize->setCurrentIndex(-1);
}

void frmSettings::addFonts()
{
    // Clearing and refilling would otherwise run fontPreview through editTextChanged for each
    // intermediate text. The block ends with the function.
    const QSignalBlocker block(cmbFont);
    cmbFont->clear();
    cmbFont->addItems(fontList(QFontDatabase::families()));
    // Has to come after the items are added, since it works from them.
    formutil::widenListToItems(cmbFont);
    cmbFont->setCurrentIndex(-1);
    cmbFont->setEditText(QString());
}

void frmSettings::addPrinter()
{
    // The installed printers are queried once and the same list serves both the cheque and the
    // voucher printer. Both boxes end up blank until showState enters the stored names.
    const QStringList names = printerList(QPrinterInfo::availablePrinterNames());
    for (QComboBox *box : {cmbPrinter, cmbPrinter1}) {
        box->clear();
        box->addItems(names);
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
}

// ---- Previews and guards

void frmSettings::Setfont(const QString &style)
{
    const PreviewStyle p = previewStyle(style);
    QFont f = lblTest->font();
    f.setBold(p.bold);
    f.setItalic(p.italic);
    lblTest->setFont(f);
}

void frmSettings::fontPreview()
{
    const QString name = cmbFont->currentText();
    lblTest->setText(name);
    // A font built from the name alone has neither bold nor italic, so Setfont must run after it
    // to bring the chosen style back.
    QFont f(name);
    f.setPointSize(previewPointSize);
    lblTest->setFont(f);
    Setfont(cmbSize->currentText());
}

void frmSettings::alignPreview()
{
    // The free function is named with its namespace because this method has the same name.
    const AlignPreview p = settingsdlg::alignPreview(cmbAlign->currentText());
    Label13->setText(p.text);
    if (p.separatorVisible) {
        // The line stands where the decimal point would be.
        const int x = Label13->x() + Label13->fontMetrics().horizontalAdvance(QStringLiteral("    123 "));
        // One pixel is left free at the top and bottom: in a frame 23 pixels high the line is 21
        // high.
        Line1->setGeometry(x, 1, 2, Shape1->height() - 2);
        QPalette pal = Line1->palette();
        pal.setColor(QPalette::WindowText, Shape1->palette().color(QPalette::WindowText));
        Line1->setPalette(pal);
    }
    Line1->setVisible(p.separatorVisible);
}

// Runs on each change of the orientation text, typed or picked. Each box is compared with the same
// hint value, so showing one hides the others.
void frmSettings::orientHint()
{
    const FeedHint hint = feedHint(cmbOrient->currentText());
    txtLand->setVisible(hint == FeedHint::Landscape);
    txtCenter->setVisible(hint == FeedHint::LandscapeCenter);
    Text1->setVisible(hint == FeedHint::Other);
}

// setText emits textChanged and so calls this slot again. Writing only when the guarded text
// differs ends that repetition once guardSymbol leaves the text as it is.
void frmSettings::symbolGuard()
{
    const QString guarded = guardSymbol(txtSymb->text());
    if (guarded != txtSymb->text())
        txtSymb->setText(guarded);
}

bool frmSettings::eventFilter(QObject *watched, QEvent *event)
{
    // The event is not consumed here: it goes on to the base class, and the edit box still handles
    // its loss of focus.
    if (watched == txtHeight && event->type() == QEvent::FocusOut) {
        const QString guarded = guardHeight(txtHeight->text());
        if (guarded != txtHeight->text())
            txtHeight->setText(guarded);
    } else if (watched == txtLogo && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Nothing is stored until Save; the older logo file stays.
        txtLogo->setText(QStringLiteral("None"));
        // The preview goes with the path; returning true then keeps the key press from the
        // read-only box.
        imglogo->clear();
        return true;
    } else if (watched == txtImg && event->type() == QEvent::KeyRelease
               && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Unlike the logo, the picture is removed at once and not at Save, so closing the dialog
        // does not bring it back. The text changes even when deleteImg finds no account and does
        // nothing.
        txtImg->setText(QStringLiteral("None"));
        deleteImg();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Logo and cheque picture

void frmSettings::FrameCommand3_Click()
{
    // A logo belongs to an account, so without one the user gets the message and no file dialog.
    if (m_state.account == 0) {
        dialogs::msgBox(lblSelect->text());
        return;
    }
    const QString file = filePicker()(this, QStringLiteral("(*.jpg)"), QString());
    if (file.isEmpty())
        return;
    // The path goes into the box and into m_state.pickedLogo; state() carries both to Save, and
    // nothing is stored before that.
    txtLogo->setText(file);
    m_state.pickedLogo = file;
    QImage logo;
    // A file that cannot be read as an image still stays selected; only the thumbnail is cleared.
    if (logo.load(file))
        imglogo->setPixmap(QPixmap::fromImage(logo));
    else
        imglogo->clear();
}

void frmSettings::FrameCommand4_Click()
{
    if (m_state.account == 0) {
        dialogs::msgBox(lblSelect->text());
        return;
    }
    // The dialog opens at the picture picked last for this account; after a fresh load that path
    // is empty.
    const QString file = filePicker()(this, QStringLiteral("(*.bmp;*.jpg;*.gif) (*.bmp *.jpg *.gif);;"
                                                           "(*.All files) (*)"),
                                      m_state.pickedPicture);
    if (file.isEmpty())
        return;
    // The image connection is opened on first need and then reused. If it cannot be opened, the
    // pick is dropped and the box keeps its old text.
    if (!gImgCon.isOpen() && !OpenImageCon())
        return;
    // pickPicture runs right away and does not wait for Save. A filled result means failure, and
    // the box and m_state are updated only after success, so they keep naming the previous picture
    // when it fails.
    if (const auto failure = pickPicture(gCon, gImgCon, m_state.account, file)) {
        dialogs::errorBox(failure->text, failure->detail, dialogs::Icon::Exclamation);
        return;
    }
    txtImg->setText(file);
    m_state.pickedPicture = file;
}

void frmSettings::deleteImg()
{
    // There is no account whose picture could be deleted.
    if (m_state.account == 0)
        return;
    if (!gImgCon.isOpen() && !OpenImageCon())
        return;
    try {
        // A database error is reported here and goes no further, so the key handler that called
        // this finishes normally.
        deletePicture(gImgCon, m_state.account);
    } catch (const db::DbError &e) {
        dialogs::errorBox(dialogs::databaseErrorText, e.message(), dialogs::Icon::Exclamation);
    }
}

// ---- Save and Close

void frmSettings::Command1_Click()
{
    // A box that still has the focus has its guard run first.
    txtHeight->setText(guardHeight(txtHeight->text()));
    // An empty result means success. On failure the dialog stays open with its edits, so the user
    // can correct them and press Save again.
    if (const auto failure = save(state(), gCon, gDbFolder)) {
        dialogs::errorBox(failure->text, failure->detail, dialogs::Icon::Critical);
        return;
    }
    unload();
}

// Drops the edits that wait for Save. The options stored at once keep their new values.
void frmSettings::Command2_Click() { unload(); }

// QDialog calls this for Esc, and its own version would just hide the dialog. Going through
// Command2_Click unloads the form, so the next showFor loads the stored values again.
void frmSettings::reject() { Command2_Click(); }

// The window's close button ends in the same unload as Close. The base handler is left out because
// it would go through reject and unload from there as well.
void frmSettings::closeEvent(QCloseEvent *e)
{
    e->accept();
    unload();
}
