#include "entry/frmMain.h"

#include "core/ChequeSize.h"
#include "core/DateFormat.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/entry/AccountSettings.h"
#include "core/entry/EntryData.h"
#include "core/entry/FixedControls.h"
#include "core/entry/ScreenLayout.h"
#include "core/entry/TitleStrip.h"
#include "core/masters/Payees.h"
#include "core/words/English.h"
#include "entry/ChangeLabel.h"
#include "entry/EntryLinks.h"
#include "entry/EntryPictures.h"
#include "entry/MenuPopup.h"
#include "entry/frmFoil.h"
#include "entry/frmMain_shared.h"
#include "masters/EntryHooks.h"
#include "platform/desktop/WindowHints.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "platform/twips/Twips.h"
#include "shell/ComboBoxes.h"
#include "shell/DateBox.h"
#include "shell/EntryScreenLink.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/MainWindows.h"
#include "shell/SizeBorder.h"
#include "shell/TypingLimit.h"
#include "shell/frmMdi.h"
#include "shell/modLang.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <algorithm>

using formutil::fontOf;
using formutil::make;
using formutil::setTwips;

namespace frmmain {

// Background of a control: the window colour of frames and labels, the base
// colour of edit boxes and the button colour of buttons and tick boxes.
void setBack(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

int pxX(int tw) { return twips::toPixelsX(tw); }
int pxY(int tw) { return twips::toPixelsY(tw); }
int twX(int px) { return int(std::lround(twips::fromPixelsX(px))); }
int twY(int px) { return int(std::lround(twips::fromPixelsY(px))); }

void setTwipsRect(QWidget *w, const QRect &tw) { setTwips(w, tw.x(), tw.y(), tw.width(), tw.height()); }

void setFamily(QWidget *w, const QString &family)
{
    QFont f = w->font();
    f.setFamily(family);
    w->setFont(f);
}

// "Show"/"img" of the script-host group as a flag: a stored number other
// than 0 shows the picture; anything else does not.
bool showImageSetting()
{
    bool ok = false;
    const double v = settings::ReadRegistryValue(settings::appName(), QStringLiteral("Show"),
                                                 QStringLiteral("img"), QStringLiteral("0"))
                         .trimmed()
                         .toDouble(&ok);
    return ok && v != 0;
}

} // namespace frmmain

using namespace frmmain;

namespace {

void setFore(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

const QColor fieldColour(220, 242, 219);

const QColor buttonColour(133, 205, 142);

QLabel *captionLabel(QWidget *parent, const char *name, const QString &text, const QFont &font)
{
    auto *l = make<QLabel>(parent, QString::fromLatin1(name), text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    l->adjustSize();
    return l;
}

QLabel *hiddenLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = make<QLabel>(parent, QString::fromLatin1(name), text);
    l->setTextFormat(Qt::PlainText);
    l->hide();
    return l;
}

// What the tool-bar window runs of the screen. Each handler touches the
// shared instance, which loads the screen when it is not loaded.
void installLink()
{
    entryscreen::Link &l = entryscreen::link();
    l.selectBankMenu = [] { entry::popupMenu(frmMain::instance()->sssss); };
    l.addParty = [] { frmMain::instance()->Command3_Click(); };
    l.settings = [] { frmMain::instance()->mnuSettings_Click(); };
    l.newDesign = [] { frmMain::instance()->newbank_Click(); };
    l.createAccounts = [] { frmMain::instance()->createacc_Click(); };
    l.batchPrintMenu = [] { entry::popupMenu(frmMain::instance()->bpr); };
    l.changeDateFormat = [] { frmMain::instance()->chDate_Click(); };
    l.reports = [] { frmMain::instance()->rpt_Click(); };
    l.addUser = [] { frmMain::instance()->addUser_Click(); };
    l.exit = [] { frmMain::instance()->ext_Click(); };
    l.load = []() -> QWidget * { return frmMain::instance(); };
    l.window = []() -> QWidget * { return frmMain::isLoaded() ? frmMain::instance() : nullptr; };
    l.currentAccount = [] { return frmMain::isLoaded() ? frmMain::instance()->MBankauto : qint64(0); };
    l.unload = [] { frmMain::unload(); };
    // The title strip's right click and exit label.
    frmFoil::screenMenu = [] { frmMain::instance()->popupBank(entry::PopupTrigger::TitleStrip); };
    frmFoil::screenExit = [] { frmMain::instance()->ext_Click(); };
    // The splash's post-dated-cheque reminder is the register's. It comes
    // before the screen and the tool-bar window show: what the screen showed
    // as it loaded (the title strip; at a first start, the settings dialog)
    // stands aside while it is open (a window manager may keep a window whose
    // owner is not on the screen yet above all the program's others, over
    // the reminder's rows).
    shell::reminderWindow() = [](int days, QWidget *owner) {
        QList<QPointer<QWidget>> aside;
        if (frmFoil::isLoaded() && frmFoil::instance()->isVisible())
            aside << frmFoil::instance();
        if (owner && !owner->isVisible())
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->parentWidget() && w->parentWidget()->window() == owner)
                    aside << w;
        for (const QPointer<QWidget> &w : aside)
            w->hide();
        entry::showReminder(days, owner);
        for (const QPointer<QWidget> &w : aside)
            if (w)
                w->show();
    };
    // The account and payee lists rebuild the screen's lists when they close.
    masters::entry::admenu = [] {
        if (frmMain::isLoaded())
            frmMain::instance()->admenu();
    };
    masters::entry::adcmb = [] {
        if (frmMain::isLoaded())
            frmMain::instance()->adcmb();
    };
}

} // namespace

// A dialog window of the tool-bar window, not a utility window: window
// managers hand the keys back to a dialog when a window over it closes, and
// some (openbox) never to a utility window. Without a title bar and out of
// the task bar all the same.
frmMain::frmMain()
    : QWidget(frmMdi::instance(), Qt::Dialog | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString());
    setBack(this, Qt::white);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    formutil::resizeTwips(this, 10305, 4530);
    buildControls();
    buildMenu();
    // The sizable border: the window manager gives a window without a title
    // bar none, and the screen's size is the cheque's. No resize, by the
    // border, the window manager or the program, makes it smaller than the
    // smallest cheque.
    setMinimumSize(chequesize::smallestPixels(twips::fromPixelsX(1), twips::fromPixelsY(1)));
    m_border = new SizeBorder(this);
    formFont = QFont(QStringLiteral("Tahoma"));
    formFont.setPointSizeF(8.25);

    // Creation: no security cheque, today's date.
    chSec->setChecked(false);
    dt->setDate(QDate::currentDate());

    // The screen's key handling sees every key press first.
    m_appTies.filterApplication();
}

frmMain::~frmMain()
{
    // The input filter goes first: the boxes still send focus events while
    // they are taken down, and the screen is no longer there to answer them.
    installEntryDriver(false);
    delete m_inputHook;
    m_inputHook = nullptr;
    // Unloading: the edit boxes get their own behaviour back, then both
    // connections close.
    makeEdit();
    gImgCon.close();
    gCon.close();
}

void frmMain::buildControls()
{
    lineSep = make<QFrame>(this, QStringLiteral("lineSep"));
    setTwips(lineSep, 7920, 2520, 15, 375);
    lineSep->hide();
    Line2 = make<QFrame>(lineSep, QStringLiteral("Line2"));
    Line2->setFrameShape(QFrame::VLine);
    setTwips(Line2, 0, 240, 30, 240);

    Command5 = make<QPushButton>(this, QStringLiteral("Command5"), QStringLiteral("&Save"));
    Command5->setToolTip(QStringLiteral("Save Cheque Entry"));
    setTwipsRect(Command5, entry::fixed::saveButton);
    Cmmand5 = make<QPushButton>(this, QStringLiteral("Cmmand5"), QStringLiteral("Menu"));
    Cmmand5->setFont(fontOf("Tahoma", 6.75));
    setTwipsRect(Cmmand5, entry::fixed::menuButton);
    Command1 = make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&Words"));
    Command1->setToolTip(QStringLiteral("Convert to Words"));
    setTwipsRect(Command1, entry::fixed::wordsButton);
    Command2 = make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("&Print"));
    Command2->setToolTip(QStringLiteral("Print Cheque"));
    setTwipsRect(Command2, entry::fixed::printButton);
    Command3 = make<QPushButton>(this, QStringLiteral("Command3"), QStringLiteral("&Add Party"));
    setTwipsRect(Command3, entry::fixed::addPartyButton);
    for (QPushButton *b : {Command5, Command1, Command2, Command3}) {
        b->setFont(fontOf("Tahoma", 6.75, true));
        setBack(b, buttonColour);
        // Enter on the focused button presses it, as Space does: the Enter
        // walk ends on Print, and Enter there prints.
        b->setAutoDefault(true);
    }
    Cmmand5->setAutoDefault(false);
    // A click on "Menu" leaves the keys where the clerk was typing, so that
    // they are there again when the window chosen from the menu closes.
    Cmmand5->setFocusPolicy(Qt::TabFocus);

    txtCno = make<QLineEdit>(this, QStringLiteral("txtCno"));
    txtCno->setFrame(false);
    txtCno->setAlignment(Qt::AlignCenter);
    shell::limitTyping(txtCno, 6);
    txtCno->setFont(fontOf("Arial", 9.75, true));
    setBack(txtCno, QColor(224, 224, 224));
    setFore(txtCno, QColor(0, 102, 204));
    txtCno->setToolTip(QStringLiteral("Enter the Last Cheque No:"));
    setTwipsRect(txtCno, entry::fixed::txtCno);

    // The bottom bar and what it holds.
    label17 = make<QFrame>(this, QStringLiteral("label17"));
    label17->setFont(fontOf("Tahoma", 8.25));
    setTwipsRect(label17, entry::fixed::bar);
    chSec = make<QCheckBox>(label17, QStringLiteral("chSec"), QStringLiteral("Security Cheque"));
    chSec->setToolTip(QStringLiteral("Prints with out Date"));
    chSec->setFont(fontOf("Tahoma", 6.75, true));
    setBack(chSec, QColor(84, 140, 9));
    setTwipsRect(chSec, entry::fixed::chSec);
    lblCap = make<QLabel>(label17, QStringLiteral("lblCap"), QStringLiteral("No:"));
    setFore(lblCap, Qt::white);
    setTwipsRect(lblCap, entry::fixed::lblCap);
    Label8 = make<ChangeLabel>(label17, QStringLiteral("Label8"));
    Label8->setFont(fontOf("Tahoma", 8.25));
    setFore(Label8, Qt::white);
    Label8->move(pxX(120), pxY(360));
    Label8->hide();
    Image5 = make<QLabel>(label17, QStringLiteral("Image5"));
    Image5->setScaledContents(true);
    setTwips(Image5, 0, 0, 11040, 105);
    Image5->setPixmap(entry::barStrip(Image5->size()));
    Label9 = make<QLabel>(label17, QStringLiteral("Label9"), QStringLiteral("Bank :"));
    Label9->setFont(fontOf("Arial", 9.75, true));
    setFore(Label9, Qt::white);
    Label9->move(pxX(120), pxY(120));
    Label9->adjustSize();
    Label6 = make<QLabel>(label17, QStringLiteral("Label6"));
    Label6->setFont(fontOf("Arial", 9.75, true));
    setFore(Label6, Qt::white);
    Label6->move(pxX(840), pxY(120));
    Line1 = make<QFrame>(label17, QStringLiteral("Line1"));
    setBack(Line1, QColor(192, 64, 0));
    setTwips(Line1, 0, 0, 10320, 60);

    Picture2 = make<QLabel>(this, QStringLiteral("Picture2"));
    setTwips(Picture2, 10320, 3960, 255, 135);
    Picture2->hide();

    txtLogo = make<QLineEdit>(this, QStringLiteral("txtLogo"));
    txtLogo->setText(QStringLiteral("Logo"));
    txtLogo->setToolTip(QStringLiteral("Adjust your Logo Location"));
    txtLogo->setFont(fontOf("Arial", 8.25, true));
    setTwips(txtLogo, 2160, 2880, 615, 405);
    txtLogo->hide();
    aptxt = make<QLineEdit>(this, QStringLiteral("aptxt"));
    aptxt->setText(QStringLiteral("AP Image"));
    aptxt->setAlignment(Qt::AlignCenter);
    aptxt->setToolTip(QStringLiteral("AP Image"));
    aptxt->setFont(fontOf("Arial", 8.25, true));
    setFore(aptxt, QColor(192, 0, 0));
    setTwips(aptxt, 120, 600, 1935, 375);
    aptxt->hide();

    Text6 = make<QPlainTextEdit>(this, QStringLiteral("Text6"));
    Text6->setToolTip(QStringLiteral("Amount In Figures Line 2"));
    Text6->setFont(fontOf("Tahoma", 8.25, true));
    Text6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text6->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text6->document()->setDocumentMargin(1);
    setBack(Text6, fieldColour);
    setTwips(Text6, 960, 2640, 5175, 315);

    Text5 = make<QLineEdit>(this, QStringLiteral("Text5"));
    Text5->setToolTip(QStringLiteral("Payee Name"));
    Text5->setFont(fontOf("Tahoma", 8.25, true));
    setBack(Text5, fieldColour);
    setTwips(Text5, 1560, 1560, 4215, 285);
    Text5->hide();

    Combo1 = make<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setToolTip(QStringLiteral("Enter Account Payee Here"));
    Combo1->setFont(fontOf("Tahoma", 8.25));
    setBack(Combo1, fieldColour);
    setTwips(Combo1, 1560, 1320, 4215, 315);
    installAutoComplete(Combo1);

    Text4 = make<QLineEdit>(this, QStringLiteral("Text4"));
    Text4->setToolTip(QStringLiteral("Date Feild"));
    Text4->setFont(fontOf("Tahoma", 9, true));
    setBack(Text4, fieldColour);
    setTwips(Text4, 7320, 720, 1815, 285);
    Text4->hide();

    Tray = new QSystemTrayIcon(entry::trayIcon(), this);
    Tray->setObjectName(QStringLiteral("Tray"));
    Tray->setToolTip(QStringLiteral("Quillex..."));
    connect(Tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        Tray_Activated(int(r));
    });

    Command4 = make<QPushButton>(this, QStringLiteral("Command4"), QStringLiteral("Command4"));
    Command4->setAutoDefault(false);
    setTwips(Command4, 9000, 8400, 195, 195);

    Text2 = make<QLineEdit>(this, QStringLiteral("Text2"));
    Text2->setToolTip(QStringLiteral("Amount In Figures Line 1"));
    Text2->setFont(fontOf("Tahoma", 8.25, true));
    setBack(Text2, fieldColour);
    setTwips(Text2, 960, 2160, 6135, 315);

    picHandle[0] = make<QFrame>(this, formutil::arrayName(QStringLiteral("picHandle"), 0));
    setBack(picHandle[0], QColor(64, 64, 64));
    setTwips(picHandle[0], 120, 2280, 375, 375);
    picHandle[0]->hide();

    Text3 = make<QPlainTextEdit>(this, QStringLiteral("Text3"));
    Text3->setToolTip(QStringLiteral("Reference Number"));
    Text3->setFont(fontOf("Tahoma", 8.25));
    Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text3->document()->setDocumentMargin(1);
    setBack(Text3, fieldColour);
    setFore(Text3, Qt::black);
    setTwips(Text3, 3480, 480, 2895, 285);

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    setTwips(Picture1, 9960, 3840, 255, 375);
    Picture1->hide();

    dt = make<DateBox>(this, QStringLiteral("dt"));
    dt->setCalendarPopup(true);
    dt->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    setTwips(dt, 7320, 840, 1815, 315);

    Text1 = make<QLineEdit>(this, QStringLiteral("Text1"));
    Text1->setToolTip(QStringLiteral("Amount Area"));
    Text1->setFont(fontOf("Tahoma", 9, true));
    setBack(Text1, fieldColour);
    setTwips(Text1, 7200, 2640, 1935, 435);

    lblExit = hiddenLabel(this, "lblExit", QStringLiteral("Do you want to exit?"));
    Image7 = make<QLabel>(this, QStringLiteral("Image7"));
    setTwips(Image7, 2400, 720, 255, 255);
    Image7->hide();
    Label1 = captionLabel(this, "Label1", QStringLiteral("Ref "), fontOf("Arial", 8.25, true));
    Label1->move(pxX(3000), pxY(480));
    cap1 = hiddenLabel(this, "cap1", QStringLiteral("Save Cheque Design"));
    cap = hiddenLabel(this, "cap", QStringLiteral("New Cheque Design"));
    lbl3 = hiddenLabel(this, "lbl3", QStringLiteral("Please insert the cheque leaf in the printer."));
    lbl2 = hiddenLabel(this, "lbl2", QStringLiteral("Please select a bank account first."));
    lbl1 = hiddenLabel(this, "lbl1", QStringLiteral("Please enter the payee's name."));
    lblSetMissing = hiddenLabel(this, "lblSetMissing",
                                QStringLiteral("The print settings of this account are missing. "
                                               "The default settings are used until they are saved."));
    Image6 = make<QLabel>(this, QStringLiteral("Image6"));
    setTwips(Image6, 4560, 2040, 1215, 495);

    txtPay2 = make<QLabel>(this, QStringLiteral("txtPay2"));
    txtPay2->setTextFormat(Qt::PlainText);
    setFore(txtPay2, Qt::black);
    setTwips(txtPay2, 1200, 1560, 4575, 255);

    imgA = make<QLabel>(this, QStringLiteral("imgA"));
    setTwips(imgA, 8760, 2520, 255, 255);
    imgP = make<QLabel>(this, QStringLiteral("imgP"));
    setTwips(imgP, 5880, 1440, 255, 255);
    imgDt = make<QLabel>(this, QStringLiteral("imgDt"));
    setTwips(imgDt, 9120, 720, 255, 255);
    for (QLabel *l : {imgA, imgP, imgDt}) {
        l->setScaledContents(true);
        l->hide();
    }

    Image1 = make<QLabel>(this, QStringLiteral("Image1"));
    setTwips(Image1, 2880, 6120, 1800, 615);
    Image1->setPixmap(entry::accountPayeeStamp(Image1->size()));
    Image2 = make<QLabel>(this, QStringLiteral("Image2"));
    setTwips(Image2, 600, 6000, 2175, 690);
    Image2->setPixmap(entry::nonNegotiableStamp(Image2->size()));
    for (QLabel *l : {Image1, Image2}) {
        l->setScaledContents(true);
        l->hide();
        l->installEventFilter(this);
    }

    Shape1 = make<QFrame>(this, QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setLineWidth(4);
    setTwips(Shape1, 0, 0, 735, 855);
    Shape1->hide();

    Image4 = make<QLabel>(this, QStringLiteral("Image4"));
    setTwipsRect(Image4, entry::fixed::image4);

    Logo = make<QLabel>(this, QStringLiteral("Logo"));
    Logo->setScaledContents(true);
    Logo->setToolTip(QStringLiteral("Company Logo"));
    setTwips(Logo, 120, 1800, 375, 375);

    Image3 = make<QLabel>(this, QStringLiteral("Image3"));
    setTwips(Image3, 1440, 0, 1935, 495);
    Image3->installEventFilter(this);

    Label3 = captionLabel(this, "Label3", QStringLiteral("Words  "), fontOf("Arial", 8.25, true));
    Label3->move(pxX(405), pxY(1560));
    Label5 = captionLabel(this, "Label5", QStringLiteral("Date "), fontOf("Tahoma", 6.75, true));
    Label5->move(pxX(6630), pxY(720));
    Label4 = captionLabel(this, "Label4", QStringLiteral("Amount  "), fontOf("Tahoma", 6.75, true));
    Label4->move(pxX(5730), pxY(2520));
    Label2 = captionLabel(this, "Label2", QStringLiteral("Pay Against  "), fontOf("Arial", 8.25, true));
    Label2->move(pxX(1500), pxY(960));
    for (QLabel *l : {Label1, Label2, Label3, Label4, Label5})
        setFore(l, Qt::black);

    for (QLabel *l : findChildren<QLabel *>())
        l->setTextFormat(Qt::PlainText);

    // The buttons and the number box stand over the bottom bar.
    for (QWidget *w : std::initializer_list<QWidget *>{Command5, Command1, Command2, Command3, txtCno, Cmmand5})
        w->raise();
    label17->installEventFilter(this);

    connect(Command5, &QPushButton::clicked, this, &frmMain::Command5_Click);
    connect(Cmmand5, &QPushButton::clicked, this, &frmMain::Cmmand5_Click);
    connect(Command1, &QPushButton::clicked, this, &frmMain::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmMain::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmMain::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmMain::Command4_Click);
    connect(Label8, &ChangeLabel::changed, this, &frmMain::Label8_Change);
    connectInput();
}

// ---------------------------------------------------------------- life cycle

void entry::linkShell() { installLink(); }

void frmMain::Form_Load()
{
    installLink();
    if (settings::read(QStringLiteral("Settings"), QStringLiteral("Printer")).isEmpty()
        && entry::hasSettingsDialog())
        entry::showSettingsDialog(this, QStringLiteral("Default"), 0);
    gDesignMode = false;
    ApplyTheme(this, Picture1, gTheme, gLangName);
    ApplyLanguage(gLangIndex, this);
    for (QLabel *l : {Label1, Label2, Label3, Label4, Label5, Label9, lblCap})
        l->adjustSize();
    // Also before the screen is first activated: the window manager may hand
    // the keyboard to another window when it shows.
    showReference();
    newbank->setText(cap->text());
    gAddToReport = false;
    gBatchMode = false;
    for (QAction *a : {addUser, newbank, upData, mnuSettings, chkAutoformat})
        a->setEnabled(entry::itemEnabledAtLoad(a->objectName(), gUserType));
    Image1->hide();
    Image2->hide();
    if (!OpenCon())
        return;
    Text1->clear();
    Text2->clear();
    if (QSystemTrayIcon::isSystemTrayAvailable())
        Tray->show();
    adcmb();
    makeHandles();
    admenu();
    getBank();
    // The clerk starts at the payee, where the walk of Enter through the
    // fields begins.
    Combo1->setFocus();
    m_loaded = true;
    installEntryDriver(true);
}

// The screen closes only with the tool-bar window (its unload): a close
// from the window manager (Alt+F4, its menu) is refused, and the screen
// stays as it was, with the keys where they were.
void frmMain::closeEvent(QCloseEvent *e) { e->ignore(); }

bool frmMain::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    if (e->type() == QEvent::Show && !e->spontaneous())
        desktop::keepOutOfTaskbar(windowHandle());
    return QWidget::event(e);
}

// The reference box and its caption show when "Enable Ref" is ticked.
void frmMain::showReference()
{
    bool ok = false;
    const double ref = settings::read(QStringLiteral("Settings"), QStringLiteral("Ref")).trimmed().toDouble(&ok);
    Text3->setVisible(ok && ref == 1);
    Label1->setVisible(ok && ref == 1);
}

void frmMain::Form_Activate()
{
    if (gAmtLang == QLatin1String("Arabic"))
        setFamily(Combo1, QStringLiteral("Arabic Transparent"));
    bool ok = false;
    const int caps = settings::readInt(QStringLiteral("Settings"), QStringLiteral("caps"), &ok);
    if (ok)
        gCaps = caps;
    setBack(frmFoil::instance(), palette().color(QPalette::Window));
    gBalance = settings::read(QStringLiteral("Settings"), QStringLiteral("balance"));
    showReference();
    if (!gDateFormat.isEmpty())
        dt->setDisplayFormat(dateformat::chequeFormat(gDateFormat));
    if (Label6->text().isEmpty())
        return;
    try {
        if (const auto row = entry::readBankSettings(gCon, shownAccAutokey); row && row->ar)
            gFractionBase = *row->ar;
    } catch (const db::DbError &) {
    }
    SetComboHeight(Combo1, 5);
    setBack(chSec, label17->palette().color(QPalette::Window));
    setFore(chSec, palette().color(QPalette::WindowText));
    chSec->update();
    paintChequePicture();
}

void frmMain::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

// The title strip stands on the screen's top edge wherever the screen goes,
// also when it comes back with the tool-bar window.
void frmMain::moveEvent(QMoveEvent *e)
{
    QWidget::moveEvent(e);
    if (!designMode && frmFoil::isLoaded() && frmFoil::instance()->isVisible())
        setTwipsRect(frmFoil::instance(), entry::foilGeometry(twX(x()), twY(y()), twX(width())));
}

void frmMain::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // Coming back from the minimised state lays the screen out again.
    if (e->type() == QEvent::WindowStateChange) {
        const auto *change = static_cast<QWindowStateChangeEvent *>(e);
        if ((change->oldState() & Qt::WindowMinimized) && !isMinimizedState() && m_loaded)
            Form_Resize();
    }
}

void frmMain::Form_Resize()
{
    if (isMinimizedState())
        return;
    gShowImg = showImageSetting();
    const int w = twX(width());
    const int h = twY(height());
    const entry::BottomBarLayout l = entry::bottomBarLayout(w, h);
    Image5->resize(pxX(l.image5Width), Image5->height());
    // While designing, the ruler windows follow the screen by themselves
    // (design mode watches its size).
    label17->move(label17->x(), pxY(l.label17Top));
    Image4->move(Image4->x(), pxY(l.image4Top));
    for (QPushButton *b : {Command1, Command2, Command3, Command5})
        b->move(b->x(), pxY(l.buttonsTop));
    label17->resize(pxX(l.label17Width), label17->height());
    Line1->resize(pxX(l.line1Right), Line1->height());
    txtCno->move(txtCno->x(), pxY(l.txtCnoTop));
    lblCap->move(lblCap->x(), pxY(l.lblCapTop));
    Shape1->resize(pxX(l.shape1Width), pxY(l.shape1Height));
    if (!designMode)
        showFoil();
    cmbRefresh();
    paintChequePicture();
}

bool frmMain::isMinimizedState() const { return windowState() & Qt::WindowMinimized; }

void frmMain::paintChequePicture()
{
    if (!gShowImg) {
        m_picture = QPixmap();
        disbCap(false);
        update();
        return;
    }
    m_picture = QPixmap();
    disbCap(true);
    update();
    if (MBankauto == 0)
        return;
    QImage image;
    try {
        if (gImgCon.isOpen()) {
            if (const auto bytes = entry::bankImageBytes(gImgCon, MBankauto)) {
                if (*bytes != m_imageBytes || m_image.isNull()) {
                    m_imageBytes = *bytes;
                    m_image = QImage::fromData(*bytes);
                }
                image = m_image;
            }
        }
    } catch (const db::DbError &) {
    }
    if (image.isNull() || isMinimizedState())
        return;
    m_picture = QPixmap::fromImage(image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    update();
}

void frmMain::paintEvent(QPaintEvent *e)
{
    QWidget::paintEvent(e);
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(rect(), m_picture);
}

void frmMain::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::RightButton) {
        popupBank(entry::PopupTrigger::Background);
        return;
    }
    QWidget::mousePressEvent(e);
}

void frmMain::mouseDoubleClickEvent(QMouseEvent *) {}

bool frmMain::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::Show && !designMode && frmFoil::isLoaded() && watched == frmFoil::instance())
        setTwipsRect(frmFoil::instance(), entry::foilGeometry(twX(x()), twY(y()), twX(width())));
    if (e->type() == QEvent::KeyPress) {
        // A key press not taken by its control goes on to the parents: the
        // screen acts on its first delivery only.
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->window() == this) {
            QWidget *focus = QApplication::focusWidget();
            const bool first = focus && focus->window() == this
                ? w == focus
                : !(e == m_lastKey && m_lastKeyReceiver && w == m_lastKeyReceiver->parentWidget());
            m_lastKey = e;
            m_lastKeyReceiver = w;
            if (first) {
                const auto *key = static_cast<QKeyEvent *>(e);
                if (Form_KeyDown(key->key(), key->modifiers()))
                    return true;
            }
        }
        return false;
    }
    // A press on the date picker gives it its default pointer back.
    if (e->type() == QEvent::MouseButtonPress && watched->isWidgetType()
        && (watched == dt || dt->isAncestorOf(static_cast<QWidget *>(watched))))
        dt->unsetCursor();
    if (e->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
        if (watched == label17) {
            popupBank(entry::PopupTrigger::BottomBar);
            return true;
        }
        if (watched == Image3) {
            popupBank(entry::PopupTrigger::Stamp);
            return true;
        }
        if (watched == Image1) {
            popupBank(entry::PopupTrigger::HiddenStamp);
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

bool frmMain::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    switch (key) {
    case Qt::Key_A:
        apay_Click();
        break;
    case Qt::Key_N:
        noneg_Click();
        break;
    case Qt::Key_M:
        popupBank(entry::PopupTrigger::CtrlM);
        // Ctrl+M is a carriage return to the boxes: it opens the menu and
        // goes no further, or the payee box would take it as its Enter.
        return true;
    default:
        break;
    }
    return false;
}

entry::MenuEnables frmMain::menuEnables() const
{
    return {ext->isEnabled(), sssss->menuAction()->isEnabled(), mnuSettings->isEnabled()};
}

void frmMain::popupBank(entry::PopupTrigger trigger)
{
    auto apply = [this](const entry::MenuEnables &m) {
        ext->setEnabled(m.ext);
        sssss->menuAction()->setEnabled(m.sssss);
        mnuSettings->setEnabled(m.mnuSettings);
    };
    apply(entry::beforePopup(trigger, menuEnables()));
    entry::popupMenu(bank);
    const bool designing = newbank->text() == cap1->text();
    apply(entry::afterPopup(trigger, menuEnables(), designing));
}

void frmMain::Cmmand5_Click() { popupBank(entry::PopupTrigger::MenuButton); }

void frmMain::Tray_Activated(int reason)
{
    switch (QSystemTrayIcon::ActivationReason(reason)) {
    case QSystemTrayIcon::Context:
        popupBank(entry::PopupTrigger::Tray);
        break;
    case QSystemTrayIcon::Trigger:
    case QSystemTrayIcon::DoubleClick:
        max_Click();
        break;
    default:
        break;
    }
}

void frmMain::Label8_Change(const QString &text) { frmFoil::instance()->lblTot->setText(text); }

// The cheque input fields, the amount in words, saving, printing and design
// mode fill these in with their own parts of the screen.
void frmMain::copyUpdate(const QString &) {}
void frmMain::setArbicT() {}
void frmMain::rdyrpt() {}
