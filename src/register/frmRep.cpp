/*
 * Runs the cheque register window: tabs of filters above one shared grid, with a bar of actions
 * below. Each tab's refresh passes a query to adfg1, which fills the model, keeps the column
 * widths and fits the columns again. The row actions take the current cell's row, or the marked
 * rows for printing, and hand its key or data to the edit dialogs, voucher forms, reprint or
 * delete. m_loading is set while code changes the filters, so that their signals start no queries.
 * Every way of closing goes through Command4_Click, because an open voucher may hold the window
 * open.
 */
#include "register/frmRep.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/masters/Payees.h"
#include "core/SortedNames.h"
#include "core/register/RegisterModel.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/memory/Heap.h"
#include "platform/twips/Twips.h"
#include "printing/EntryDriver.h"
#include "printing/PrinterHost.h"
#include "register/Reprint.h"
#include "register/VoucherLinks.h"
#include "register/eXportGrid.h"
#include "register/frmAdj.h"
#include "register/frmRecieve.h"
#include "register/Owners.h"
#include "shell/ComboBoxes.h"
#include "shell/DateBox.h"
#include "shell/FormUtil.h"
#include "shell/GridPrint.h"
#include "shell/GridWidths.h"
#include "shell/MODThm.h"
#include "shell/modLang.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using formutil::arrayName;
using formutil::fontOf;
using formutil::make;
using formutil::setTwips;
using reg::RegisterModel;

namespace {

const QString formName = QStringLiteral("frmRep");
const QString defaultHeader = QStringLiteral(
    "Key|^No.|^Entry Date|<Pay Against|^Cheque Date|<Bank|^Cheque No.|>Received|>Issued|>Balance|<Reference|"
    "User|<Status");
const QString defaultDeleteQuestion = QStringLiteral("Do you want to delete the selected cheque?");
const QString iso = QStringLiteral("yyyy-MM-dd");
const QString reportOnlyText = QStringLiteral("Cannot Continue Please try it in Report");

// Places on a tab page: the tab strip's places less the height of its tabs.
constexpr int tabsHeight = 360;

// Widths of the grid's columns (twips); 0: from the header text, -1: the
// status column, which takes the rest on resizing.
constexpr int columnWidths[reg::ColumnCount] = {1, 500, 1200, 2500, 1200, 0, 0, 1500, 1500, 1500, 0, 2, -1};

QString textOf(const QComboBox *box) { return box->currentText(); }

// Shows the text in the box: its item when it has one, else as typed.
void setBoxText(QComboBox *box, const QString &text)
{
    const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        box->setCurrentIndex(i);
    else
        box->setEditText(text);
}

// The top is given as measured from the tab strip, so a box with top 840 lands at 840 - 360 = 480
// twips on its page. NoInsert keeps typed text out of the list when Enter is pressed; otherwise a
// typed account would become an item without a key.
QComboBox *filterBox(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *box = make<QComboBox>(parent, name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFont(fontOf("Arial", 8.25));
    setTwips(box, left, top - tabsHeight, width, height);
    return box;
}

QDateEdit *datePicker(QWidget *parent, const QString &name, int left, int top)
{
    auto *d = make<DateBox>(parent, name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(gFixedDateFormat);
    setTwips(d, left, top - tabsHeight, 1815, 315);
    return d;
}

QPushButton *tabButton(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
                       int height, bool bold)
{
    auto *b = make<QPushButton>(parent, name, caption);
    b->setFont(fontOf("Tahoma", 6.75, bold));
    b->setAutoDefault(false);
    setTwips(b, left, top - tabsHeight, width, height);
    return b;
}

int px(int tw) { return twips::toPixelsX(tw); }
int tw(int pixels) { return qRound(twips::fromPixelsX(pixels)); }

} // namespace

frmRep::frmRep()
    : m_model(new RegisterModel(this))
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("PDC Details.."));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setFont(fontOf("Tahoma", 8.25));
    formutil::resizeTwips(this, 12495, 6750);

    buildTabs();
    buildGrid();
    buildPanel();

    // These hidden labels are stores of text: lbl1 holds the grid's header line, cap the tab
    // captions and lblMsg the delete question. Form_Load runs ApplyLanguage before it reads lbl1
    // and cap, so a text changed there reaches the grid and the tabs.
    lbl1 = make<QLabel>(this, QStringLiteral("lbl1"), defaultHeader);
    setTwips(lbl1, 12000, 840, 135, 15);
    lbl1->hide();
    const QStringList tabs{QStringLiteral("Day Wise"), QStringLiteral("Interval"), QStringLiteral("Prepared"),
                           QStringLiteral("Find"), QStringLiteral("Security Cheque"), QString()};
    for (int i = 0; i < int(cap.size()); ++i) {
        cap[size_t(i)] = make<QLabel>(this, arrayName(QStringLiteral("cap"), i), tabs[i]);
        cap[size_t(i)]->hide();
    }
    lblMsg = make<QLabel>(this, QStringLiteral("lblMsg"), defaultDeleteQuestion);
    lblMsg->hide();
    // By default QLabel guesses whether its text is rich text, and lblRef shows references and
    // user names from the rows, which could look like markup. The loop must follow the build
    // methods, since it finds just the labels that exist by then.
    for (QLabel *l : findChildren<QLabel *>())
        l->setTextFormat(Qt::PlainText);
    connectHandlers();
}

frmRep::~frmRep()
{
    // Unloading keeps the widths of every column for the next opening.
    SaveColumnWidths(FG, formName);
}

void frmRep::buildTabs()
{
    FrameTab1 = make<QTabWidget>(this, QStringLiteral("FrameTab1"));
    setTwips(FrameTab1, 120, 240, 12255, 1335);
    const QString names[] = {QStringLiteral("Day Wise"), QStringLiteral("Interval"), QStringLiteral("Prepared"),
                             QStringLiteral("Find"), QStringLiteral("Security Cheque")};
    QWidget *page[5];
    for (int i = 0; i < 5; ++i) {
        page[i] = new QWidget(FrameTab1);
        page[i]->setObjectName(QStringLiteral("FrameTab1_%1").arg(i));
        FrameTab1->addTab(page[i], names[i]);
    }
    struct Caption {
        int index;
        const char *text;
        int page, left, top, width;
        bool right;
    };
    const Caption captions[] = {
        {0, "Date", 0, 360, 480, 855, true},
        {1, "Pay Aqainst", 0, 240, 840, 1095, false},
        {2, "Bank", 0, 4680, 840, 855, true},
        {3, "From", 1, 360, 480, 855, true},
        {4, "To", 1, 5160, 480, 615, true},
        {5, "Pay Against", 1, 120, 840, 1095, true},
        {6, "Bank", 1, 5160, 840, 615, true},
        {7, "Pay Aqainst", 2, 240, 910, 1095, false},
        {8, "Printed Date", 2, 240, 480, 1455, false},
        {9, "Bank", 2, 4920, 960, 855, true},
        {10, "Enter Cheque Number", 3, 240, 720, 2055, false},
        {11, "Pay Against", 4, 120, 840, 1095, true},
        {13, "Bank", 4, 5160, 840, 615, true},
    };
    // The index is the label's place in Label1, not its place in this table: 12 is skipped, so
    // Label1[12] is not set here.
    for (const Caption &c : captions) {
        QLabel *l = make<QLabel>(page[c.page], arrayName(QStringLiteral("Label1"), c.index), QString::fromLatin1(c.text));
        l->setFont(fontOf("Arial", 8.25, true));
        l->setAlignment((c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        setTwips(l, c.left, c.top - tabsHeight, c.width, 255);
        Label1[size_t(c.index)] = l;
    }

    // Day Wise
    dt = datePicker(page[0], QStringLiteral("dt"), 1320, 480);
    Combo1 = filterBox(page[0], QStringLiteral("Combo1"), 1320, 840, 3495, 330);
    Combo2 = filterBox(page[0], QStringLiteral("Combo2"), 5640, 840, 3700, 330);
    cmd1 = tabButton(page[0], QStringLiteral("cmd1"), QStringLiteral("&Refresh"), 9600, 840, 1575, 375, false);
    Cmd7 = tabButton(page[0], QStringLiteral("Cmd7"), QStringLiteral("&Print"), 9600, 400, 1575, 375, false);
    Cmd7->hide();
    // Interval
    dt1 = datePicker(page[1], QStringLiteral("dt1"), 1440, 480);
    dt2 = datePicker(page[1], QStringLiteral("dt2"), 5880, 480);
    Combo3 = filterBox(page[1], QStringLiteral("Combo3"), 1440, 840, 3615, 330);
    Combo4 = filterBox(page[1], QStringLiteral("Combo4"), 5880, 840, 3700, 330);
    cmd2 = tabButton(page[1], QStringLiteral("cmd2"), QStringLiteral("&Refresh"), 9720, 840, 1575, 375, false);
    cmd6 = tabButton(page[1], QStringLiteral("cmd6"), QStringLiteral("&Print"), 9720, 400, 1575, 375, false);
    cmd6->hide();
    // Prepared
    PDt = datePicker(page[2], QStringLiteral("PDt"), 2040, 480);
    PcmbParty = filterBox(page[2], QStringLiteral("PcmbParty"), 2040, 840, 3015, 330);
    cmbStat = filterBox(page[2], QStringLiteral("cmbStat"), 6000, 480, 1815, 315);
    cmbStat->addItems({reg::allText, QStringLiteral("Printed"), QStringLiteral("Prepared"), QStringLiteral("Cancelled"),
                       QStringLiteral("Issued")});
    // Index 2 is "Prepared", counting from "All" at 0. No handler is connected to this box, so a
    // new choice takes effect at the next refresh of the tab.
    cmbStat->setCurrentIndex(2);
    pcmbBank = filterBox(page[2], QStringLiteral("pcmbBank"), 6000, 840, 1815, 330);
    Command11 = tabButton(page[2], QStringLiteral("Command11"), QStringLiteral("Select All"), 8760, 480, 1455, 375, true);
    cmd11 = tabButton(page[2], QStringLiteral("cmd11"), QStringLiteral("Refresh"), 8760, 840, 1455, 375, true);
    Command13 = tabButton(page[2], QStringLiteral("Command13"), QStringLiteral("Deselect All"), 10200, 480, 1455, 375, true);
    Command10 = tabButton(page[2], QStringLiteral("Command10"), QStringLiteral("Print Selected"), 10200, 840, 1455, 375, true);
    // Find
    txtCno = make<QLineEdit>(page[3], QStringLiteral("txtCno"));
    txtCno->setFont(fontOf("Arial", 8.25));
    txtCno->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTwips(txtCno, 2520, 720 - tabsHeight, 1335, 315);
    cmbFind = tabButton(page[3], QStringLiteral("cmbFind"), QStringLiteral("Find"), 3960, 720, 1455, 315, false);
    // Security Cheque
    cmbSComp = filterBox(page[4], QStringLiteral("cmbSComp"), 1440, 840, 3615, 330);
    cmbSbank = filterBox(page[4], QStringLiteral("cmbSbank"), 5880, 840, 1815, 330);
    DTS1 = datePicker(page[4], QStringLiteral("DTS1"), 1440, 480);
    DTS2 = datePicker(page[4], QStringLiteral("DTS2"), 5880, 480);
    // These two pickers stay hidden. Form_Load sets both to one fixed date, and Command7_Click
    // passes them on as its range.
    for (QDateEdit *d : {DTS1, DTS2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->hide();
    }
    Command7 = tabButton(page[4], QStringLiteral("Command7"), QStringLiteral("&Refresh"), 7800, 840, 1575, 375, false);
    Command7->hide();
}

void frmRep::buildGrid()
{
    FG = make<QTableView>(this, QStringLiteral("FG"));
    FG->setModel(m_model);
    FG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The current cell is framed, not filled: a fill would hide the mark of
    // the row just clicked.
    FG->setSelectionMode(QAbstractItemView::NoSelection);
    FG->setWordWrap(false);
    FG->verticalHeader()->hide();
    FG->verticalHeader()->setDefaultSectionSize(px(300));
    FG->horizontalHeader()->setFixedHeight(twips::toPixelsY(350));
    FG->horizontalHeader()->setHighlightSections(false);
    // The Key and User columns are set to 1 and 2 twips, which setfg turns into one pixel. The
    // header's usual minimum would make them wide enough to see.
    FG->horizontalHeader()->setMinimumSectionSize(1);
    setTwips(FG, 120, 1680, 12255, 4335);

    lblRef = make<QLabel>(this, QStringLiteral("lblRef"));
    lblRef->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTwips(lblRef, 120, 5400, 7455, 615);
}

void frmRep::buildPanel()
{
    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette grey = Picture1->palette();
    grey.setColor(QPalette::Window, QColor(224, 224, 224));
    Picture1->setPalette(grey);
    setTwips(Picture1, 0, 6750 - 615, 12495, 615);
    Image1 = make<QFrame>(Picture1, QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::HLine);
    setTwips(Image1, 0, 0, 11640, 105);

    struct Button {
        QPushButton **slot;
        const char *name;
        const char *caption;
        const char *tip;
    };
    const Button buttons[] = {
        {&Command1, "Command1", "Dep./Rec Chq", nullptr},
        {&Command2, "Command2", "Create RV", nullptr},
        {&command12, "command12", "Create PV", nullptr},
        {&Command9, "Command9", "To Excel", nullptr},
        {&Command8, "Command8", "Edit", "Edit Details"},
        {&Command5, "Command5", "Cheque Entry", "Enter Witten Cheques "},
        {&Command3, "Command3", "&Delete", "Delete Cheques"},
        {&Command4, "Command4", "&Close", "Close This"},
    };
    // These places hold until Form_Resize moves the buttons sideways. With steps of 1395 twips the
    // eighth starts at 240 + 7 * 1395 = 10005.
    int left = 240;
    for (const Button &b : buttons) {
        QPushButton *button = make<QPushButton>(Picture1, QString::fromLatin1(b.name), QString::fromLatin1(b.caption));
        button->setFont(fontOf("Tahoma", 6.75, true));
        button->setAutoDefault(false);
        if (b.tip)
            button->setToolTip(QString::fromLatin1(b.tip));
        setTwips(button, left, 180, 1400, 375);
        left += 1395;
        *b.slot = button;
    }
    Command6 = make<QPushButton>(this, QStringLiteral("Command6"), QString());
    Command6->setAutoDefault(false);
    setTwips(Command6, 0, 6360, 15, 195);
}

void frmRep::connectHandlers()
{
    // dateChanged fires for setDate in code just as for a choice by the user. Without the
    // m_loading test, Form_Load and showReminder would run a query for each date they set, with
    // the other filters still half prepared.
    auto onDate = [this](QDateEdit *d, void (frmRep::*refresh)()) {
        connect(d, &QDateEdit::dateChanged, this, [this, refresh] {
            if (!m_loading)
                (this->*refresh)();
        });
    };
    onDate(dt, &frmRep::cmd1_Click);
    onDate(dt1, &frmRep::cmd2_Click);
    onDate(dt2, &frmRep::cmd2_Click);
    onDate(PDt, &frmRep::cmd11_Click);
    onDate(DTS1, &frmRep::Command7_Click);
    onDate(DTS2, &frmRep::Command7_Click);

    auto onClick = [this](QComboBox *box, std::function<void()> action) {
        connect(box, &QComboBox::activated, this, [this, action] {
            if (!m_loading)
                action();
        });
    };
    onClick(Combo1, [this] { cmd1_Click(); });
    // The fraction base must be taken before the refresh, because adfg1 formats the amounts with
    // gRepFractionBase. The bank boxes of the Prepared and Security Cheque tabs do not take it, so
    // those tabs show amounts with the base set last.
    onClick(Combo2, [this] {
        takeFractionBase(Combo2);
        cmd1_Click();
    });
    onClick(Combo3, [this] { cmd2_Click(); });
    onClick(Combo4, [this] {
        takeFractionBase(Combo4);
        cmd2_Click();
    });
    onClick(PcmbParty, [this] { cmd11_Click(); });
    onClick(pcmbBank, [this] { cmd11_Click(); });
    onClick(cmbSComp, [this] { Command7_Click(); });
    onClick(cmbSbank, [this] { Command7_Click(); });
    // These two boxes have no completion and query again at each change of their text. Picking a
    // different item from the list changes the text as well, so it can refresh twice.
    for (QComboBox *box : {cmbSComp, cmbSbank}) {
        connect(box, &QComboBox::editTextChanged, this, [this] {
            if (!m_loading)
                Command7_Click();
        });
    }
    // Typing completes the text from the list; only the Prepared tab's
    // payee box refreshes at each key.
    for (QComboBox *box : {Combo1, Combo2, Combo3, Combo4, pcmbBank})
        installAutoComplete(box);
    installAutoComplete(PcmbParty, [this](int) { cmd11_Click(); });

    connect(cmd1, &QPushButton::clicked, this, &frmRep::cmd1_Click);
    connect(cmd2, &QPushButton::clicked, this, &frmRep::cmd2_Click);
    connect(cmd11, &QPushButton::clicked, this, &frmRep::cmd11_Click);
    connect(cmbFind, &QPushButton::clicked, this, &frmRep::cmbFind_Click);
    connect(Command7, &QPushButton::clicked, this, &frmRep::Command7_Click);
    connect(txtCno, &QLineEdit::returnPressed, this, &frmRep::cmbFind_Click);
    connect(cmd6, &QPushButton::clicked, this, &frmRep::printGrid);
    connect(Cmd7, &QPushButton::clicked, this, &frmRep::printGrid);

    connect(FG, &QTableView::clicked, this, &frmRep::FG_Click);
    connect(FG, &QTableView::doubleClicked, this, &frmRep::FG_DblClick);
    connect(Command11, &QPushButton::clicked, this, &frmRep::Command11_Click);
    connect(Command13, &QPushButton::clicked, this, &frmRep::Command13_Click);
    connect(Command10, &QPushButton::clicked, this, &frmRep::Command10_Click);
    connect(command12, &QPushButton::clicked, this, &frmRep::command12_Click);
    connect(Command2, &QPushButton::clicked, this, &frmRep::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &frmRep::Command5_Click);
    connect(Command1, &QPushButton::clicked, this, &frmRep::Command1_Click);
    connect(Command8, &QPushButton::clicked, this, &frmRep::Command8_Click);
    connect(Command3, &QPushButton::clicked, this, &frmRep::Command3_Click);
    connect(Command9, &QPushButton::clicked, this, &frmRep::Command9_Click);
    connect(Command4, &QPushButton::clicked, this, &frmRep::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &frmRep::Command4_Click);
    connect(FrameTab1, &QTabWidget::currentChanged, this, [this] {
        if (!m_loading)
            FrameTab1_Click();
    });
}

// ---------------------------------------------------------------- life cycle

void frmRep::Form_Load()
{
    // From here until the flag is cleared, setting boxes, dates and the tab starts no query. The
    // single cmd2_Click at the end then fills the grid once, with every filter in place.
    m_loading = true;
    ApplyLanguage(gLangIndex, this);
    OpenCon();
    setfg();
    // A list that cannot be read stays as far as it was filled.
    try {
        adbank();
    } catch (const db::DbError &) {
    }
    // A try of its own, so that a failure to read the accounts does not cost the payee lists as
    // well.
    try {
        adparty();
    } catch (const db::DbError &) {
    }
    // "All" in every filter box (the sorted boxes hold it where it sorts).
    for (QComboBox *box : {Combo1, Combo2, Combo3, Combo4, PcmbParty, pcmbBank, cmbSComp, cmbSbank})
        setBoxText(box, reg::allText);
    FrameTab1->setCurrentIndex(1);
    // FrameTab1_Click and refreshCurrentTab find the tab by comparing its text with these labels.
    // The two must stay equal, or a change of tab would no longer refresh the grid.
    for (int i = 0; i < 5; ++i)
        FrameTab1->setTabText(i, cap[size_t(i)]->text());
    const QDate today = QDate::currentDate();
    dt->setDate(today);
    dt1->setDate(today.addDays(-30));
    dt2->setDate(today.addDays(30));
    PDt->setDate(today);
    // This is the date that the security box in frmAdj gives a cheque. With both ends equal,
    // securityRows is asked for that one day.
    DTS1->setDate(QDate(2000, 1, 1));
    DTS2->setDate(QDate(2000, 1, 1));
    ApplyTheme(this, Picture1, gTheme, gLangName);
    m_loading = false;
    cmd2_Click();
}

void frmRep::showRegister(QWidget *owner)
{
    // This must be asked before instance(), which creates the form when there is none. Just a new
    // window is widened and centred; one already open keeps the size and place the user gave it.
    const bool opening = !isLoaded();
    if (opening)
        instance()->widenForColumns();
    reg::showOwnedBy(instance(), owner);
    if (opening)
        formutil::centreOnScreen(instance());
}

// Widens the window, and never narrows it, so that the bank and amount columns show whole texts as
// far as the screen allows. The bank column is served first and the amounts share what is left.
// With room 1904, chrome 40 and columns of 1200, spare is 664 pixels; if the bank column takes
// 200, the amounts can have 464. columnsWidth is a function because it has to be summed again
// after the widening.
void frmRep::widenForColumns()
{
    // The status column takes what the others leave, at least its own minimum.
    const auto columnsWidth = [this] { return px(1200) + leadingColumnsWidth(); };
    // What the window needs beside the columns: the scroll bar, both edges of the grid's frame,
    // and the 300 twips by which Form_Resize keeps the grid narrower than the window.
    const int chrome = FG->verticalScrollBar()->sizeHint().width() + 2 * FG->frameWidth() + px(300);
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // A desktop's frame takes a few pixels on either side.
    const int room = screen ? screen->availableGeometry().width() - 16 : columnsWidth() + chrome;
    // The bank column holds each account of the company whole (the rows are
    // drawn in bold), as far as the screen leaves room.
    FG->ensurePolished();
    QFont bold = FG->font();
    bold.setBold(true);
    int bank = 0;
    for (int i = 0; i < cmbSbank->count(); ++i)
        if (cmbSbank->itemText(i) != reg::allText)
            bank = std::max(bank, cellWidthFor(FG, cmbSbank->itemText(i), bold));
    // So do the amount columns their figures.
    int spare = room - chrome - columnsWidth();
    widenColumn(reg::ColBank, bank, spare);
    widenAmountColumns(spare);
    const int width = std::min(columnsWidth() + chrome, room);
    if (width > this->width())
        resize(width, height());
}

// Command10_Click recognises the reminder by the word "Reminder" in this title and refuses to
// print from it, so the word has to stay. For 7 days it reads "Reminder Report for Comming 7 Days.
// Press 'esc' to Close".
QString frmRep::reminderCaption(int days)
{
    return QStringLiteral("Reminder Report for Comming ") + QString::number(days)
        + QStringLiteral(" Days. Press 'esc' to Close");
}

void frmRep::showReminder(int days, QWidget *owner)
{
    const bool opening = !isLoaded();
    frmRep *f = instance();
    if (opening)
        f->widenForColumns();
    reg::setOwner(f, owner);
    const QDate today = QDate::currentDate();
    // Both dates, both boxes and the tab change under the flag, so the reminder costs one query,
    // for today up to today plus days, instead of one for each change.
    f->m_loading = true;
    f->dt1->setDate(today);
    f->dt2->setDate(today.addDays(days));
    setBoxText(f->Combo3, reg::allText);
    setBoxText(f->Combo4, reg::allText);
    f->FrameTab1->setCurrentIndex(1);
    f->m_loading = false;
    f->cmd2_Click();
    f->setWindowTitle(reminderCaption(days));
    // Qt takes up a new modality when a window is shown, not while it is visible, so this has to
    // come before show.
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
    formutil::centreOnScreen(f);
    f->exec();
}

bool frmRep::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(e);
}

// Runs at each activation of the window, so a change of gLangName made while another window was in
// front turns the grid's direction when this one comes back.
void frmRep::Form_Activate()
{
    QPalette p = command12->palette();
    p.setColor(QPalette::Button, Picture1->palette().color(QPalette::Window));
    command12->setPalette(p);
    FG->setLayoutDirection(gLangName == QLatin1String("Arabic") ? Qt::RightToLeft : Qt::LeftToRight);
}

void frmRep::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
}

// Lays the form out again for its present size, in twips. At a height of 6750 the grid gets 3250
// and ends at 1680 + 3250 = 4930, the reference label starts at 5050 and ends at 5665, and the
// button bar starts at 6135, so none of them overlap. A size that would come out at zero or below
// is skipped, and that part stays as it was.
void frmRep::Form_Resize()
{
    const int w = tw(width());
    const int h = qRound(twips::fromPixelsY(height()));
    auto fit = [](int value) { return value > 0; };
    if (fit(w - 300)) {
        FrameTab1->resize(px(w - 300), FrameTab1->height());
        FG->resize(px(w - 300), FG->height());
    }
    if (fit(h - 3500))
        FG->resize(FG->width(), twips::toPixelsY(h - 3500));
    // This reads the viewport's width, so it must follow the resizing of the grid; a new height
    // can also bring or remove the scroll bar that narrows the viewport.
    fitColumns();
    if (fit(h - 1700))
        lblRef->move(lblRef->x(), twips::toPixelsY(h - 1700));
    Picture1->setGeometry(0, height() - twips::toPixelsY(615), width(), twips::toPixelsY(615));
    Image1->resize(width(), Image1->height());
    // The buttons are placed from the right edge leftwards, 1400 twips apart. At a width of 12495,
    // Command4 starts at 10845, Command3 at 9445 and Command1, the last, at 1045.
    int left = w - 1400 - 250;
    for (QPushButton *b : {Command4, Command3, Command5, Command8, Command9, command12, Command2, Command1}) {
        b->move(px(left), b->y());
        left -= 1400;
    }
}

// The status column is left out, because callers use this sum to work out how much is left for it.
int frmRep::leadingColumnsWidth() const
{
    int width = 0;
    for (int c = 0; c < reg::ColStatus; ++c)
        if (!FG->isColumnHidden(c))
            width += FG->columnWidth(c);
    return width;
}

// Widens a column towards need by no more than spare, and takes what it used off spare. A column
// of 100 pixels that needs 160 with 40 to spare becomes 140 and leaves 0. When the column is wide
// enough already, or spare is zero or negative, nothing changes, so it never narrows a column.
void frmRep::widenColumn(int column, int need, int &spare)
{
    if (FG->isColumnHidden(column))
        return;
    if (const int more = std::min(need - FG->columnWidth(column), spare); more > 0) {
        FG->setColumnWidth(column, FG->columnWidth(column) + more);
        spare -= more;
    }
}

// The columns are served from ColReceived to ColBalance, so when room is short the later ones go
// without. m_amountNeed holds their needs in the same order, starting at index 0, as
// measureAmounts filled it.
void frmRep::widenAmountColumns(int &spare)
{
    for (int c = reg::ColReceived; c <= reg::ColBalance; ++c)
        widenColumn(c, m_amountNeed[size_t(c - reg::ColReceived)], spare);
}

// Shares out the viewport's width. With a viewport of 800, leading columns of 650 and a minimum of
// 80 for the status column, the amounts may take up to 70. If they need 30, the status column gets
// 800 - 680 = 120. If the leading columns come to 900, room is negative, no amount column grows,
// the status column gets its minimum and the grid scrolls sideways.
void frmRep::fitColumns()
{
    const int statusMinimum = px(1200);
    // A width the user gave an amount column stays while the grid has no
    // room to spare; room beyond the status column's minimum goes first to
    // the amount columns whose figures it cuts.
    int room = FG->viewport()->width() - leadingColumnsWidth() - statusMinimum;
    widenAmountColumns(room);
    FG->setColumnWidth(reg::ColStatus, std::max(statusMinimum, FG->viewport()->width() - leadingColumnsWidth()));
}

// Works out the width each amount column needs. The sample text of 18 characters, a minus sign, 13
// digits and three decimals, sets the least; the model's own widest texts can only raise it. It
// must run after the model has its new rows and before fitColumns, which spends room by these
// figures.
void frmRep::measureAmounts()
{
    // Whatever the decimals of the fill: a register of two decimals switched
    // to an account of three needs no more room.
    const QString widest = QStringLiteral("-") + QString(13, u'0') + QStringLiteral(".000");
    const QFont font = FG->font();
    for (int c = reg::ColReceived; c <= reg::ColBalance; ++c) {
        int need = cellWidthFor(FG, widest, font);
        for (const QString &text : m_model->widestAmountTexts(c))
            need = std::max(need, cellWidthFor(FG, text, font));
        m_amountNeed[size_t(c - reg::ColReceived)] = need;
    }
}

// The event is ignored so that Qt does not close the window by itself. Command4_Click decides: it
// ends the dialog, or leaves it open when a voucher form stays open.
void frmRep::closeEvent(QCloseEvent *e)
{
    e->ignore();
    Command4_Click();
}

// QDialog calls this for Esc. Without the override the dialog would be hidden with its vouchers
// unasked and the form still loaded.
void frmRep::reject() { Command4_Click(); }

void frmRep::Command4_Click()
{
    // A voucher opened from the register goes with it, but not with its
    // unsaved lines unless the clerk says so.
    if (!voucherlinks::closeVouchers(this))
        return;
    done(QDialog::Rejected); // ends the reminder's modal run
    memory::giveBackWhenGone(this); // the rows it kept for its refills, and what an export took
    unload();
}

// ---------------------------------------------------------------- grid

void frmRep::setfg()
{
    // The header line comes first, because the columns of width 0 below are measured from its
    // titles.
    m_model->setHeaderLine(lbl1->text().isEmpty() ? defaultHeader : lbl1->text());
    const QFontMetrics header(FG->horizontalHeader()->font());
    for (int c = 0; c < reg::ColumnCount; ++c) {
        const int width = columnWidths[c];
        // At 15 twips a pixel, 500 becomes 33 pixels and the Key column's 1 comes to less than one
        // pixel. The lower bound of 1 keeps such a column from being given no width at all.
        if (width > 0)
            FG->setColumnWidth(c, std::max(1, px(width)));
        else if (width == 0) // from the header text, wide enough for an account or a reference
            FG->setColumnWidth(c, std::max(px(1200), header.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString())
                                                         + px(240)));
        else
            FG->setColumnWidth(c, px(1500));
    }
    fitColumnTitles(FG);
    // Loaded last, so that widths kept from an earlier run replace the ones worked out above.
    LoadColumnWidths(FG, formName);
}

// The one way rows get into the grid. The query finishes before the model is touched, so a
// database error is reported, the rows on show stay, and false tells the caller to skip what it
// does after a refill.
template <class Query>
bool frmRep::adfg1(Query query)
{
    reg::GridFill fill;
    try {
        fill = query();
    } catch (const db::DbError &e) {
        dialogs::msgBox(e.message(), dialogs::Buttons::Ok, dialogs::Icon::Critical);
        return false;
    }
    // The widths are carried across setFill, so that a refill does not undo what the user set.
    // After that fitColumns may widen the amount columns and sets the status column.
    std::vector<int> widths;
    for (int c = 0; c < reg::ColumnCount; ++c)
        widths.push_back(FG->columnWidth(c));
    m_model->setFill(std::move(fill), Money::decimalsForBase(gRepFractionBase));
    for (int c = 0; c < reg::ColumnCount; ++c)
        FG->setColumnWidth(c, widths[size_t(c)]);
    measureAmounts();
    fitColumns();
    return true;
}

// Each account item carries its key as item data, which lets accountFilter skip the look-up by
// name. "All" carries an invalid QVariant, so it cannot be taken for an account. cmbSbank keeps
// the order in which the accounts were read.
void frmRep::adbank()
{
    // "All" and the accounts in the order read; the sorted boxes hold them
    // sorted once, "All" ahead of its equals.
    std::vector<std::pair<QString, QVariant>> items{{reg::allText, QVariant()}};
    for (const reg::AccountItem &a : reg::activeAccounts(gCon, gCompAutokey))
        items.emplace_back(a.accBank, a.accAutokey);
    for (const auto &[text, key] : items)
        cmbSbank->addItem(text, key);
    // The sort has to be stable: accounts whose names differ only in case stay in the order read,
    // and "All", added first, stays ahead of any account with the same name.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto &a, const auto &b) { return names::lessIgnoringCase(a.first, b.first); });
    for (QComboBox *box : {Combo2, Combo4, pcmbBank}) {
        box->clear();
        for (const auto &[text, key] : items)
            box->addItem(text, key);
    }
}

void frmRep::adparty()
{
    // The entry screen's payee list; the same list from the database while
    // the screen is not loaded.
    const printing::EntryDriver *entry = printing::entryDriver();
    const QStringList payees = entry ? entry->payeeNames() : masters::payeeBoxNames(gCon, gCompAutokey);
    // The three sorted boxes share one list, "All" where it sorts (ahead of
    // its equals, as the first added); the unsorted one has it first.
    QStringList sorted = names::sortedIgnoringCase(payees);
    names::insertFirstAmongEquals(sorted, reg::allText);
    for (QComboBox *box : {Combo1, Combo3, PcmbParty})
        setListNames(box, sorted);
    setListNames(cmbSComp, QStringList{reg::allText} + payees);
}

// Turns a bank box's text into a filter. "All" gives any account, a text equal to a listed item
// gives the key stored with that item, and other text is looked up in the database. That look-up
// can throw DbError, so callers run this inside a try or inside a query given to adfg1.
reg::AccountFilter frmRep::accountFilter(const QComboBox *box) const
{
    const QString text = textOf(box);
    if (text == reg::allText)
        return reg::AccountFilter::any();
    // The item's own key; a typed text names the company's account of that text.
    const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0 && box->itemData(i).isValid())
        return reg::AccountFilter::account(box->itemData(i).toLongLong());
    return reg::AccountFilter::account(GetAccAutokey(text));
}

// gRepFractionBase is shared: adfg1 takes the grid's decimals from it, and frmAdj writes its
// amount box with it. "All" gives "100". When the look-up fails, the message is shown and the
// earlier base stays in force.
void frmRep::takeFractionBase(const QComboBox *box)
{
    try {
        const reg::AccountFilter f = accountFilter(box);
        gRepFractionBase = f.all ? QStringLiteral("100") : reg::fractionBaseOf(gCon, f.key);
    } catch (const db::DbError &e) {
        dialogs::msgBox(e.message(), dialogs::Buttons::Ok, dialogs::Icon::Critical);
    }
}

// ---------------------------------------------------------------- refreshes

void frmRep::cmd1_Click()
{
    // The filters are read inside the function, so a DbError from accountFilter is caught by adfg1
    // along with the query's own errors.
    adfg1([this] {
        return reg::dayRows(gCon, gCompAutokey, dt->date(), reg::PayeeFilter::fromBox(textOf(Combo1)),
                            accountFilter(Combo2));
    });
}

void frmRep::cmd2_Click()
{
    if (adfg1([this] {
            return reg::intervalRows(gCon, gCompAutokey, dt1->date(), dt2->date(),
                                     reg::PayeeFilter::fromBox(textOf(Combo3)), accountFilter(Combo4));
        }))
        Form_Resize();
}

void frmRep::cmd11_Click()
{
    if (adfg1([this] {
            return reg::preparedRows(gCon, gCompAutokey, PDt->date(), reg::PayeeFilter::fromBox(textOf(PcmbParty)),
                                     accountFilter(pcmbBank), textOf(cmbStat));
        })) {
        Form_Resize();
        // Every refill ends with no marks, so that Print Selected prints just the cheques marked
        // since.
        Command13_Click();
    }
}

void frmRep::cmbFind_Click()
{
    // The old rows go before the number is checked, so a text that is no number leaves an empty
    // grid and an empty box, not the result of an earlier search. A valid number is written back
    // in the form findNumber gives it.
    m_model->clear();
    const auto number = reg::findNumber(txtCno->text());
    if (!number) {
        txtCno->clear();
        return;
    }
    txtCno->setText(number->text);
    adfg1([this, n = number->number] { return reg::findRows(gCon, gCompAutokey, n); });
    FG->show();
}

void frmRep::Command7_Click()
{
    adfg1([this] {
        return reg::securityRows(gCon, gCompAutokey, DTS1->date(), DTS2->date(),
                                 reg::PayeeFilter::fromBox(textOf(cmbSComp)), accountFilter(cmbSbank));
    });
}

// Refreshes the tab that has just come forward. Prepared first takes over the account shown on the
// cheque entry screen, if that screen is loaded and names one. The flag around setBoxText holds
// back the box's handlers, and cmd11_Click then runs the query.
void frmRep::FrameTab1_Click()
{
    const QString caption = FrameTab1->tabText(FrameTab1->currentIndex());
    for (int i = 0; i < 5; ++i) {
        if (caption != cap[size_t(i)]->text())
            continue;
        switch (i) {
        case 0: cmd1_Click(); break;
        case 1: cmd2_Click(); break;
        case 2:
            if (const printing::EntryDriver *entry = printing::entryDriver(); entry && !entry->accountLabel().isEmpty()) {
                m_loading = true;
                setBoxText(pcmbBank, entry->accountLabel());
                m_loading = false;
            }
            cmd11_Click();
            break;
        case 3: cmbFind_Click(); break;
        case 4: Command7_Click(); break;
        }
        return;
    }
}

// Repeats the query of the tab on show with its filters as they are. Unlike FrameTab1_Click it
// leaves the Prepared tab's bank box alone, so a delete does not change the account the clerk is
// looking at.
void frmRep::refreshCurrentTab()
{
    const QString caption = FrameTab1->tabText(FrameTab1->currentIndex());
    if (caption == cap[0]->text())
        cmd1_Click();
    else if (caption == cap[1]->text())
        cmd2_Click();
    else if (caption == cap[2]->text())
        cmd11_Click();
    else if (caption == cap[3]->text())
        cmbFind_Click();
    else
        Command7_Click();
}

// ---------------------------------------------------------------- row actions

int frmRep::selectedRow() const
{
    // With no current cell the result is -1, so the callers either test the row's range or test
    // the pointer that rowAt returns for it.
    const QModelIndex current = FG->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// One click shows the row's reference and user and turns its mark over, so a second click takes
// the mark off again. Row 0 is left out, as it is for a double click. Moving the current cell to
// the serial column keeps the same row, so selectedRow still names the row clicked.
void frmRep::FG_Click()
{
    const int row = selectedRow();
    if (row < 1)
        return;
    lblRef->setText(QStringLiteral("Ref: ") + m_model->cellText(row, reg::ColRef) + QStringLiteral("\r\nUser : ")
                    + m_model->cellText(row, reg::ColUser));
    FG->setCurrentIndex(m_model->index(row, reg::ColSerial));
    m_model->toggleMark(row);
}

void frmRep::FG_DblClick()
{
    if (selectedRow() >= 1)
        Command8_Click();
}

void frmRep::Command11_Click() { m_model->selectAll(); }
void frmRep::Command13_Click() { m_model->deselectAll(); }

// Prints the marked cheques one after another. A printed cheque is recorded and loses its mark; a
// refused one keeps its mark and the loop goes on to the next; a failed print ends the run. The
// rows are not read again in between, so the row numbers taken at the start still fit.
void frmRep::Command10_Click()
{
    if (windowTitle().contains(QStringLiteral("Reminder"))) {
        dialogs::msgBox(QStringLiteral("Sorry... Cannot Print from Reminder Window"));
        return;
    }
    if (dialogs::msgBox(QStringLiteral("Do you want to print the selected "), dialogs::Buttons::YesNo)
        != dialogs::Answer::Yes)
        return;
    for (int row : m_model->markedRows()) {
        // The list of rows was taken before the first print. Messages shown in the loop let other
        // events run, so each row is tested again for being there and still marked.
        const reg::RegisterRow *r = m_model->rowAt(row);
        if (!r || !m_model->isMarked(row))
            continue;
        reg::Reprint cheque;
        cheque.accBank = r->bank;
        cheque.payee = r->party;
        // Just the first ten characters are parsed, because fromString rejects a text with
        // anything after the date, such as a time.
        cheque.date = QDate::fromString(r->cdate.left(10), iso);
        cheque.amount = r->amt;
        cheque.reference = r->ref;
        // The key is copied before printing, since r points into the model's rows and should not
        // be relied on after a call that can show messages.
        const qint64 key = r->CAutokey;
        const printing::PrintOutcome outcome = reg::reprintCheque(cheque);
        if (outcome == printing::PrintOutcome::Failed) {
            // The print's own message said why.
            dialogs::msgBox(
                (printing::lastFailure() == printing::FailedPrint::MayPrint
                     ? QStringLiteral("The cheque to %1 may still print: it keeps its mark, and so do the marked "
                                      "cheques after it. Look at the printer's queue before you print it again.")
                     : QStringLiteral("The cheque to %1 was not printed: it keeps its mark, and so do the marked "
                                      "cheques after it."))
                    .arg(cheque.payee));
            return;
        }
        if (outcome != printing::PrintOutcome::Printed)
            continue;
        try {
            reg::markPrinted(gCon, key);
        } catch (const db::DbError &e) {
            dialogs::msgBox(e.message(), dialogs::Buttons::Ok, dialogs::Icon::Critical);
        }
        // The mark goes even when markPrinted failed: the cheque is on paper by then, and a mark
        // left on it would print it a second time at the next Print Selected.
        m_model->setMarked(row, false);
    }
}

void frmRep::command12_Click() { openVoucher(true); }
void frmRep::Command2_Click() { openVoucher(false); }

// Opens the voucher that fits the row. An issued cheque has a zero amtRec, so with payment true
// the two sides are equal and the form opens. A cheque received for 250 gives false against true,
// which brings the message instead; for a receipt voucher it is the other way round.
void frmRep::openVoucher(bool payment)
{
    if (inReminder()) {
        dialogs::msgBox(reportOnlyText);
        return;
    }
    const reg::RegisterRow *r = m_model->rowAt(selectedRow());
    if (!r)
        return;
    // A payment voucher is for an issued cheque, a receipt voucher for a received one.
    if (r->amtRec.isZero() != payment) {
        dialogs::msgBox(QStringLiteral("Amount is Zero,Select a valid entry"));
        return;
    }
    if (payment)
        voucherlinks::openPaymentVoucher(r->CAutokey, this);
    else
        voucherlinks::openReceiptVoucher(r->CAutokey, this);
}

void frmRep::Command5_Click()
{
    if (inReminder()) {
        dialogs::msgBox(reportOnlyText);
        return;
    }
    // The new entry takes the Day Wise tab's date, whichever tab is in front.
    frmAdj::openNew(dt->date());
}

// No reminder test is needed here: openNew itself does nothing while a modal window is active, and
// the reminder is one.
void frmRep::Command1_Click() { frmRecieve::openNew(); }

// Refuses user type "User" and lets other types edit. A zero amtRec marks an issued cheque and
// opens frmAdj; any other amount opens frmRecieve.
void frmRep::Command8_Click()
{
    if (gUserType == QLatin1String("User")) {
        dialogs::msgBox(QStringLiteral("Access Denied") + QString(27, u' '));
        return;
    }
    if (inReminder()) {
        dialogs::msgBox(QStringLiteral("Cannot Continue.. Please try it in Report"));
        return;
    }
    const reg::RegisterRow *r = m_model->rowAt(selectedRow());
    if (!r)
        return;
    if (r->amtRec.isZero())
        frmAdj::openEdit(r->CAutokey, this);
    else
        frmRecieve::openEdit(r->CAutokey, this);
}

// Deleting asks for user type "Admin", which is stricter than editing: a type that is neither
// "Admin" nor "User" can edit a row but not delete it. The refresh at the end runs also when no
// row was chosen, the answer was No or the delete failed, so the grid shows what the database
// holds.
void frmRep::Command3_Click()
{
    if (gUserType != QLatin1String("Admin")) {
        dialogs::msgBox(QStringLiteral("Access denied") + QString(25, u' '));
        return;
    }
    if (const reg::RegisterRow *r = m_model->rowAt(selectedRow())) {
        // Copied before the question, because events run while the message is open and r points
        // into the model's rows.
        const qint64 key = r->CAutokey;
        if (dialogs::msgBox(lblMsg->text(), dialogs::Buttons::YesNo) == dialogs::Answer::Yes) {
            try {
                reg::deleteCheque(gCon, key);
            } catch (const db::DbError &e) {
                dialogs::msgBox(e.message(), dialogs::Buttons::Ok, dialogs::Icon::Critical);
            }
        }
    }
    refreshCurrentTab();
}

// The path returned is not needed here, as GridToExcel shows its own messages when writing or
// opening fails.
void frmRep::Command9_Click() { exportgrid::GridToExcel(FG, QStringLiteral("Cheque List"), true, true); }

void frmRep::printGrid()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!printing::printerHost().chooseInDialog(printer, this))
        return;
    PrintFlexGrid(FG, 2, 40, 1000, 200, 0, printer);
}
