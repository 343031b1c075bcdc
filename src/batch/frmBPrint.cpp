#include "batch/frmBPrint.h"

#include "batch/BatchUi.h"
#include "batch/frmAmount.h"
#include "batch/frmExtra.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/batch/BatchStore.h"
#include "core/batch/RowImport.h"
#include "core/entry/AmountText.h"
#include "masters/MasterUtil.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "platform/workbook/Workbook.h"
#include "shell/DateBox.h"
#include "shell/ComboBoxes.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/modLang.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

using formutil::make;
using formutil::setTwips;

namespace {

constexpr int formWidth = 10200;
constexpr int formHeight = 7350;

QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width)
{
    QLabel *l = make<QLabel>(parent, name, text);
    setTwips(l, left, top, width, 255);
    return l;
}

QLabel *hiddenLabel(QWidget *parent, const QString &name, const QString &text)
{
    QLabel *l = make<QLabel>(parent, name, text);
    l->hide();
    return l;
}

QLineEdit *textBox(QWidget *parent, const QString &name, const QString &text, Qt::Alignment align)
{
    QLineEdit *e = make<QLineEdit>(parent, name, text);
    e->setAlignment(align | Qt::AlignVCenter);
    return e;
}

const QString settingsApp = QStringLiteral("Vellumo");
const QString excelSection = QStringLiteral("Excel");

} // namespace

frmBPrint::frmBPrint()
{
    setObjectName(QStringLiteral("frmBPrint"));
    setWindowTitle(QStringLiteral("Batch Printing"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(formutil::fontOf("Tahoma", 8.25));
    formutil::resizeTwips(this, formWidth, formHeight);
    setFixedSize(size());
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    const QFont buttonFont = formutil::fontOf("Tahoma", 6.75, true);

    Label4[0] = label(this, formutil::arrayName(QStringLiteral("Label4"), 0), QStringLiteral("Select"), 360, 0, 1900);
    optBatch = make<QRadioButton>(this, QStringLiteral("optBatch"), QStringLiteral("Batch"));
    setTwips(optBatch, 2400, 0, 1695, 255);
    OptCompany = make<QRadioButton>(this, QStringLiteral("OptCompany"), QStringLiteral("Company"));
    setTwips(OptCompany, 4320, 0, 1695, 255);
    Label4[1] = label(this, formutil::arrayName(QStringLiteral("Label4"), 1), QStringLiteral("Period"), 6960, 240, 700);
    cmbMode = make<QComboBox>(this, QStringLiteral("cmbMode"));
    cmbMode->setEditable(true);
    cmbMode->setInsertPolicy(QComboBox::NoInsert);
    cmbMode->addItems({QStringLiteral("Custom"), QStringLiteral("Monthly"), QStringLiteral("Quarterly"),
                       QStringLiteral("Half Yearly")});
    setTwips(cmbMode, 7680, 240, 2415, 315);

    const QString l1 = QStringLiteral("Label1");
    Label1[0] = label(this, formutil::arrayName(l1, 0), QStringLiteral("Select Batch Name"), 480, 390, 1900);
    Label1[0]->setFont(formutil::fontOf("Tahoma", 8.25, true));
    cmbBatch = make<QComboBox>(this, QStringLiteral("cmbBatch"));
    setTwips(cmbBatch, 2400, 360, 4335, 315);
    Label1[1] = label(this, formutil::arrayName(l1, 1), QStringLiteral("Amount"), 480, 735, 1900);
    txtAmt = textBox(this, QStringLiteral("txtAmt"), QStringLiteral("0.00"), Qt::AlignRight);
    setTwips(txtAmt, 2400, 720, 1935, 285);
    Label5 = label(this, QStringLiteral("Label5"), QStringLiteral("No. of Chqs"), 4560, 735, 1050);
    txtNo = textBox(this, QStringLiteral("txtNo"), QStringLiteral("10"), Qt::AlignHCenter);
    setTwips(txtNo, 5640, 720, 735, 285);
    Label1[2] = label(this, formutil::arrayName(l1, 2), QStringLiteral("Date"), 480, 1110, 1900);
    dt = make<DateBox>(this, QStringLiteral("dt"));
    dt->setCalendarPopup(true);
    dt->setDisplayFormat(gFixedDateFormat);
    setTwips(dt, 2400, 1080, 1935, 315);

    Frame1 = make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Period"));
    Frame1->setFont(buttonFont);
    setTwips(Frame1, 4560, 1080, 3015, 1335);
    Option1 = make<QRadioButton>(Frame1, QStringLiteral("Option1"), QStringLiteral("Days"));
    setTwips(Option1, 120, 240, 1500, 255);
    Option2 = make<QRadioButton>(Frame1, QStringLiteral("Option2"), QStringLiteral("Month"));
    setTwips(Option2, 120, 600, 1500, 255);
    Label1[5] = label(Frame1, formutil::arrayName(l1, 5), QStringLiteral("Interval"), 120, 975, 1150);
    txtInt = textBox(Frame1, QStringLiteral("txtInt"), QStringLiteral("1"), Qt::AlignRight);
    setTwips(txtInt, 1320, 960, 735, 285);
    for (QWidget *w : {static_cast<QWidget *>(Option1), static_cast<QWidget *>(Option2),
                       static_cast<QWidget *>(Label1[5]), static_cast<QWidget *>(txtInt)})
        w->setFont(formutil::fontOf("Tahoma", 8.25));
    Option2->setChecked(true);

    Label1[3] = label(this, formutil::arrayName(l1, 3), QStringLiteral("Ref"), 480, 1455, 1900);
    txtRef = make<QLineEdit>(this, QStringLiteral("txtRef"));
    setTwips(txtRef, 2400, 1440, 1935, 285);
    Label1[4] = label(this, formutil::arrayName(l1, 4), QStringLiteral("Starting CNo."), 480, 1815, 1900);
    txtCno = textBox(this, QStringLiteral("txtCno"), QString(), Qt::AlignRight);
    setTwips(txtCno, 2400, 1800, 1215, 285);
    Check1 = make<QCheckBox>(this, QStringLiteral("Check1"), QStringLiteral("Add to Report"));
    Check1->setFont(formutil::fontOf("Tahoma", 8.25, true));
    Check1->setChecked(true);
    setTwips(Check1, 2400, 2160, 2175, 255);

    Command3 = make<QPushButton>(this, QStringLiteral("Command3"), QStringLiteral("Set Data"));
    Command2 = make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("Clear Data"));
    Command1 = make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("Start Printing"));
    Command6 = make<QPushButton>(this, QStringLiteral("Command6"), QStringLiteral("Just Add To PDC"));
    Command10 = make<QPushButton>(this, QStringLiteral("Command10"), QStringLiteral("Other Charges"));
    int top = 600;
    for (QPushButton *b : {Command3, Command2, Command1, Command6, Command10}) {
        setTwips(b, 7680, top, 2415, 375);
        top += 480;
    }
    Command10->hide();

    // Under the import frame; nothing uses it.
    Label3 = make<QLabel>(this, QStringLiteral("Label3"), QStringLiteral("Label3"));
    setTwips(Label3, 4560, 3240, 1215, 495);

    Frame2 = make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Import From Excel"));
    Frame2->setFont(buttonFont);
    setTwips(Frame2, 120, 2520, 9975, 1215);
    Label1[6] = label(Frame2, formutil::arrayName(l1, 6), QStringLiteral("Excel File"), 120, 300, 1000);
    Text1 = make<QLineEdit>(Frame2, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    setTwips(Text1, 1200, 240, 5160, 315);
    Command8 = make<QPushButton>(Frame2, QStringLiteral("Command8"), QStringLiteral("Open"));
    setTwips(Command8, 6480, 240, 735, 315);
    Label2 = label(Frame2, QStringLiteral("Label2"), QStringLiteral("Worksheet"), 120, 660, 1000);
    Combo1 = make<QComboBox>(Frame2, QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    setTwips(Combo1, 1200, 600, 3360, 315);
    Command7 = make<QPushButton>(Frame2, QStringLiteral("Command7"), QStringLiteral("Import Data"));
    setTwips(Command7, 4680, 600, 2295, 315);
    Label1[7] = label(Frame2, formutil::arrayName(l1, 7),
                      QStringLiteral("Note: Excelt Contain 5 Column (Party Name,Chque Date,Bank Name,"
                                     "Cheque Number,Ref,Amount)"),
                      120, 950, 9735);
    QPalette red = Label1[7]->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label1[7]->setPalette(red);
    for (QWidget *w : {static_cast<QWidget *>(Label1[6]), static_cast<QWidget *>(Text1),
                       static_cast<QWidget *>(Label2), static_cast<QWidget *>(Combo1),
                       static_cast<QWidget *>(Label1[7])})
        w->setFont(formutil::fontOf("Tahoma", 8.25));
    Label3->lower();

    FG = make<QTableWidget>(this, QStringLiteral("FG"));
    setTwips(FG, 120, 3840, 9975, 2775);
    FG->installEventFilter(this);

    Picture1 = batch::ui::bottomBar(this, formWidth, formHeight, 615);
    Command9 = make<QPushButton>(Picture1, QStringLiteral("Command9"), QStringLiteral("Paste"));
    setTwips(Command9, 120, 190, 1935, 315);
    Command5 = make<QPushButton>(Picture1, QStringLiteral("Command5"), QStringLiteral("&Close"));
    setTwips(Command5, 8400, 190, 1575, 315);
    Command4 = make<QPushButton>(this, QStringLiteral("Command4"), QStringLiteral("Command4"));
    setTwips(Command4, -120, 3240, 15, 15);
    Command4->hide();
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setFont(buttonFont);
        b->setAutoDefault(false);
    }
    Text2 = make<QPlainTextEdit>(this, QStringLiteral("Text2"));
    Text2->hide();

    const QString messages[8] = {
        QStringLiteral("Cannot continue. Check the cheque dates and the amounts."),
        QStringLiteral("There are no cheques to print."),
        QStringLiteral("Please check the amount: the rows are made with it as it is."),
        QStringLiteral("Please check the rows."),
        QStringLiteral("Do you want to add these cheques to the register?"),
        QStringLiteral("The cheques have been added to the register."),
        QStringLiteral("Select the worksheet!"),
        QStringLiteral("Do you want to renumber the rows?"),
    };
    for (int i = 0; i < 8; ++i)
        lbl[i] = hiddenLabel(this, formutil::arrayName(QStringLiteral("lbl"), i), messages[i]);
    lbl8 = hiddenLabel(this, QStringLiteral("lbl8"),
                       QStringLiteral("S N|Entered Date|Pay Against|Cheque Date|Bank Name|Cheque#|Ref|Amount"));
    lblPaste = hiddenLabel(this, QStringLiteral("lblPaste"),
                           QStringLiteral("Nothing was pasted: these lines cannot be cheque rows."));
    lblPasteEmpty = hiddenLabel(this, QStringLiteral("lblPasteEmpty"),
                                QStringLiteral("The clipboard holds no rows to paste."));
    lblAddFailed = hiddenLabel(this, QStringLiteral("lblAddFailed"),
                               QStringLiteral("Nothing was added to the register:"));
    lblTooMany = hiddenLabel(this, QStringLiteral("lblTooMany"),
                             QStringLiteral("At most %1 cheques can be made at once.").arg(batch::maxSeriesCount));
    for (QLabel *l : findChildren<QLabel *>())
        l->setTextFormat(Qt::PlainText);
    setGrid(FG);

    connectControls();
    connect(Command10, &QPushButton::clicked, this, &frmBPrint::Command10_Click);
    connect(OptCompany, &QRadioButton::clicked, this, &frmBPrint::applyMode);
    connect(optBatch, &QRadioButton::clicked, this, &frmBPrint::applyMode);
    connect(cmbMode, &QComboBox::textActivated, this, &frmBPrint::cmbMode_Change);
    connect(cmbMode, &QComboBox::editTextChanged, this, &frmBPrint::cmbMode_Change);
    connect(FG, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { editRow(row); });
    txtAmt->installEventFilter(this);
    txtNo->installEventFilter(this);

    // Loading
    Text1->setText(settings::ReadRegistryValue(settingsApp, excelSection, QStringLiteral("name"), Text1->text()));
    Combo1->setEditText(settings::ReadRegistryValue(settingsApp, excelSection, QStringLiteral("sheet"),
                                                    Combo1->currentText()));
    ApplyLanguage(gLangIndex, this);
    ApplyTheme(this, Picture1, gTheme, gLangName);
    OpenCon();
    dt->setDate(QDate::currentDate());
    setfg();
    GetNewNos();
    OptCompany->setChecked(true);
    applyMode();
}

frmBPrint::~frmBPrint() = default;

void frmBPrint::showForm(QWidget *owner)
{
    frmBPrint *f = instance();
    masters::ui::setOwner(f, owner);
    f->bringUp();
}

// ------------------------------------------------------------ the grid

void frmBPrint::setfg()
{
    masters::ui::setupGrid(FG, lbl8->text(), {500, 1200, 2500, 1200, 1000, 1000, 800, 1000, 2000}, 300);
}

void frmBPrint::addcomp()
{
    setListNames(cmbBatch, batch::ui::screenPayees());
    cmbBatch->setCurrentIndex(-1);
}

void frmBPrint::applyMode()
{
    const bool company = OptCompany->isChecked();
    if (company)
        addcomp();
    else
        AddBatch();
    txtNo->setVisible(company);
    Label5->setVisible(company);
}

void frmBPrint::cmbMode_Change(const QString &text)
{
    const std::optional<batch::Preset> preset = batch::periodPreset(text);
    if (!preset)
        return;
    txtNo->setText(QString::number(preset->count));
    Option2->setChecked(true);
    txtInt->setText(QString::number(preset->interval));
}

void frmBPrint::SetData()
{
    QStringList payees;
    const QString name = cmbBatch->currentText();
    if (!name.isEmpty() && !batch::ui::tryDb([&] { payees = batch::batchPayees(gCon, gCompAutokey, name); }))
        return;
    setRows(batch::batchRows(series(), payees));
}

void frmBPrint::SetData1()
{
    const qint64 count = batch::wholeNumber(txtNo->text()).value_or(0);
    if (count > batch::maxSeriesCount) {
        dialogs::msgBox(lblTooMany->text());
        return;
    }
    setRows(batch::companyRows(series(), cmbBatch->currentText(), count));
}

// ------------------------------------------------------------ buttons

void frmBPrint::Command3_Click()
{
    if (printing())
        return;
    const MoneyParse amount = entry::readAmount(txtAmt->text(), gSymbol, 3);
    setfg();
    if (optBatch->isChecked())
        SetData();
    else
        SetData1();
    // Said once the rows are made: the form's activation afterwards resets
    // the boxes they are made from.
    if (!amount.ok() || amount.value->isZero())
        dialogs::msgBox(lbl[2]->text());
}

batch::BatchForm::Texts frmBPrint::texts() const
{
    Texts t;
    t.invalid = lbl[0]->text();
    t.noRows = lbl[1]->text();
    t.printAsk = QStringLiteral("Do you want to Print these cheques");
    t.addAsk = lbl[4]->text();
    t.added = lbl[5]->text();
    t.addFailed = lblAddFailed->text();
    return t;
}

void frmBPrint::unloadForm() { unload(); }

void frmBPrint::Command10_Click() { frmExtra::showModal(this); }

// ------------------------------------------------------------ import and paste

batch::ImportContext frmBPrint::importContext() const
{
    return {QDate::currentDate(), batch::ui::screenAccountText(), batch::decimalsFor(gFractionBase), gSymbol};
}

void frmBPrint::Command8_Click()
{
    if (printing())
        return;
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open XLS File"), QDir::homePath(),
        QStringLiteral("Excel Files (*.xls *.xlsx);;Text Files (*.xls);;Excel 2007 (*.xlsx)"));
    if (path.isEmpty()) {
        dialogs::msgBox(QStringLiteral("Cancelled"));
        return;
    }
    openWorkbook(path);
}

bool frmBPrint::openWorkbook(const QString &path)
{
    if (!BatchForm::openWorkbook(path))
        return false;
    settings::SaveRegValue(settingsApp, excelSection, QStringLiteral("name"), path);
    return true;
}

void frmBPrint::Command7_Click()
{
    if (printing())
        return;
    const QString sheet = Combo1->currentText();
    if (sheet.isEmpty()) {
        dialogs::msgBox(lbl[6]->text(), dialogs::Buttons::Ok, dialogs::Icon::Critical);
        Combo1->setFocus();
        return;
    }
    const std::optional<workbook::Range> range = batch::ui::readSheet(Text1->text(), sheet);
    if (!range)
        return;
    settings::SaveRegValue(settingsApp, excelSection, QStringLiteral("sheet"), sheet);
    setfg();
    setRows(batch::sheetRows(*range, importContext()));
}

void frmBPrint::Command9_Click()
{
    if (printing())
        return;
    const QString text = QGuiApplication::clipboard()->text();
    Text2->setPlainText(text);
    const batch::PasteResult pasted = batch::parsePaste(text, importContext());
    if (!pasted.ok()) {
        dialogs::msgBox(batch::ui::withDetails(lblPaste->text(), batch::faultLines(pasted.faults)),
                        dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
        return;
    }
    if (pasted.rows.isEmpty()) {
        dialogs::msgBox(lblPasteEmpty->text(), dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
        return;
    }
    setfg();
    setRows(pasted.rows);
}

// ------------------------------------------------------------ rows

void frmBPrint::deleteRow()
{
    const int row = masters::ui::selectedRow(FG) - 1;
    if (row >= 0)
        FG->removeRow(row);
    if (dialogs::msgBox(lbl[7]->text(), dialogs::Buttons::YesNo) != dialogs::Answer::Yes)
        return;
    QList<batch::Row> all = rows();
    batch::renumber(all, batch::startNumber(txtCno->text()).value_or(1));
    setRows(all);
}

void frmBPrint::editRow(int row)
{
    if (printing() || row < 0 || row >= FG->rowCount())
        return;
    frmAmount::editRow(this, batch::ui::gridRow(FG, row), [this, row](const batch::Row &changed) {
        if (row < FG->rowCount())
            batch::ui::setGridRow(FG, row, changed);
    });
}

// ------------------------------------------------------------ events

void frmBPrint::formActivate()
{
    batch::ui::formColoured(this, {Command1, Command2, Command3, Command7, Command8, Command6, Frame1, Option1,
                                   Option2, optBatch, OptCompany});
    txtAmt->setText(Money().format(batch::decimalsFor(gFractionBase)));
    applyMode();
}

bool frmBPrint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FG && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Delete) {
            if (!printing())
                deleteRow();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            editRow(masters::ui::selectedRow(FG) - 1);
            return true;
        }
    }
    if (watched == txtAmt) {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, txtAmt, [this] { txtAmt->selectAll(); });
        if (event->type() == QEvent::FocusOut) {
            const batch::LeftAmount left = batch::amountOnLeave(txtAmt->text(), batch::decimalsFor(gFractionBase), gSymbol);
            txtAmt->setText(left.text);
            if (!left.refusal.isEmpty())
                dialogs::msgBox(left.refusal);
        }
    }
    if (watched == txtNo && event->type() == QEvent::FocusOut && !batch::wholeNumber(txtNo->text()))
        txtNo->setText(QStringLiteral("10"));
    return QDialog::eventFilter(watched, event);
}
