#include "batch/frmManual.h"

#include "batch/BatchUi.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/batch/BatchStore.h"
#include "core/batch/RowImport.h"
#include "core/entry/ChequeNumber.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/twips/Twips.h"
#include "shell/DateBox.h"
#include "shell/ComboBoxes.h"
#include "shell/FormUtil.h"
#include "shell/GridWidths.h"
#include "shell/MODThm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>

using formutil::make;
using formutil::setTwips;

namespace {

constexpr int formWidth = 11130;
constexpr int formHeight = 6780;
constexpr int barHeight = 735;

// The editors inside the grid's cells: dates, the payee list, and numbers
// (a cheque number of up to six digits, an amount up to 9999999).
class ManualCells : public QStyledItemDelegate {
public:
    ManualCells(const QStringList *payees, QObject *parent) : QStyledItemDelegate(parent), m_payees(payees) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        switch (index.column()) {
        case batch::ColEntryDate:
        case batch::ColChequeDate: {
            auto *e = new DateBox(parent);
            e->setDisplayFormat(batch::shownDateFormat);
            e->setCalendarPopup(true);
            return e;
        }
        case batch::ColPayee: {
            auto *e = new QComboBox(parent);
            e->setEditable(true);
            e->setInsertPolicy(QComboBox::NoInsert);
            setListNames(e, *m_payees);
            return e;
        }
        case batch::ColChequeNo: {
            auto *e = new QLineEdit(parent);
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), e));
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return e;
        }
        case batch::ColAmount: {
            auto *e = new QLineEdit(parent);
            e->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("\\d{0,7}(\\.\\d{0,3})?")), e));
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return e;
        }
        default:
            return QStyledItemDelegate::createEditor(parent, option, index);
        }
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto *d = qobject_cast<QDateEdit *>(editor)) {
            d->setDate(batch::readDate(text).value_or(QDate::currentDate()));
            return;
        }
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            c->setCurrentIndex(c->findText(text));
            c->setEditText(text);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *d = qobject_cast<QDateEdit *>(editor)) {
            model->setData(index, batch::showDate(d->date()));
            return;
        }
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            model->setData(index, c->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    const QStringList *m_payees;
};

QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width)
{
    QLabel *l = make<QLabel>(parent, name, text);
    l->setTextFormat(Qt::PlainText);
    setTwips(l, left, top, width, 255);
    return l;
}

} // namespace

frmManual::frmManual()
{
    setObjectName(QStringLiteral("frmManual"));
    setWindowTitle(QStringLiteral("Print from Manual Batch."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(formutil::fontOf("Tahoma", 8.25));
    formutil::resizeTwips(this, formWidth, formHeight);
    setFixedSize(size());
    const QFont buttonFont = formutil::fontOf("Tahoma", 6.75, true);

    // The controls for generated rows and the import lie under the grid.
    const QString l1 = QStringLiteral("Label1");
    const char *captions[5] = {"Select Batch Name", "Amount", "Date", "Ref", "Starting CNo."};
    for (int i = 0; i < 5; ++i)
        Label1[i] = label(this, formutil::arrayName(l1, i), QString::fromLatin1(captions[i]), 480, 480 + i * 360, 1900);
    cmbBatch = make<QComboBox>(this, QStringLiteral("cmbBatch"));
    cmbBatch->hide();
    txtAmt = make<QLineEdit>(this, QStringLiteral("txtAmt"), QStringLiteral("0.00"));
    txtAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTwips(txtAmt, 10560, 720, 615, 285);
    dt = make<DateBox>(this, QStringLiteral("dt"));
    dt->setCalendarPopup(true);
    dt->setDisplayFormat(batch::shownDateFormat);
    setTwips(dt, 2400, 840, 1935, 315);
    txtRef = make<QLineEdit>(this, QStringLiteral("txtRef"));
    setTwips(txtRef, 2400, 1200, 1935, 285);
    txtCno = make<QLineEdit>(this, QStringLiteral("txtCno"));
    txtCno->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTwips(txtCno, 2400, 1560, 1215, 285);
    Command3 = make<QPushButton>(this, QStringLiteral("Command3"), QStringLiteral("Set Data"));
    setTwips(Command3, 10560, 480, 135, 375);
    Command2 = make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("Clear Data"));
    setTwips(Command2, 10560, 1440, 375, 375);
    Option1 = make<QRadioButton>(this, QStringLiteral("Option1"), QStringLiteral("Days"));
    setTwips(Option1, 9240, 6000, 1095, 255);
    Option2 = make<QRadioButton>(this, QStringLiteral("Option2"), QStringLiteral("Month"));
    setTwips(Option2, 9240, 6360, 1095, 255);
    Option1->setChecked(true);

    Frame1 = make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Period"));
    Frame1->hide();
    Label9 = label(Frame1, QStringLiteral("Label9"), QStringLiteral("Interval"), 120, 240, 1000);
    txtInt = make<QLineEdit>(Frame1, QStringLiteral("txtInt"), QStringLiteral("30"));
    txtInt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Frame2 = make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Import From Excel"));
    Frame2->setFont(buttonFont);
    setTwips(Frame2, 120, 2280, 9135, 1215);
    Label6 = label(Frame2, QStringLiteral("Label6"), QStringLiteral("Excel File"), 120, 300, 1000);
    Text1 = make<QLineEdit>(Frame2, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    setTwips(Text1, 1200, 240, 5160, 315);
    Label7 = label(Frame2, QStringLiteral("Label7"), QStringLiteral("Worksheet"), 120, 660, 1000);
    Combo1 = make<QComboBox>(Frame2, QStringLiteral("Combo1"));
    setTwips(Combo1, 1200, 600, 3360, 315);
    Label8 = label(Frame2, QStringLiteral("Label8"),
                   QStringLiteral("Note: Excel File must Contain 5 Column (Party Name,Chque Date,Bank Name,"
                                  "Cheque Number,Ref,Amount)"),
                   120, 950, 8900);
    QPalette red = Label8->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label8->setPalette(red);
    for (QWidget *w : {static_cast<QWidget *>(Label6), static_cast<QWidget *>(Text1),
                       static_cast<QWidget *>(Label7), static_cast<QWidget *>(Combo1),
                       static_cast<QWidget *>(Label8)})
        w->setFont(formutil::fontOf("Tahoma", 8.25));
    Command8 = make<QPushButton>(this, QStringLiteral("Command8"), QStringLiteral("Open"));
    Command8->hide();
    Command7 = make<QPushButton>(this, QStringLiteral("Command7"), QStringLiteral("Import Data"));
    Command7->hide();
    Command4 = make<QPushButton>(this, QStringLiteral("Command4"), QStringLiteral("Command4"));
    Command4->hide();

    // The grid covers them: nobody reaches them.
    for (QWidget *w : QList<QWidget *>{Label1[0], Label1[1], Label1[2], Label1[3], Label1[4], txtAmt, dt, txtRef,
                                       txtCno, Command3, Command2, Option1, Option2, Frame2})
        w->hide();

    fg = make<QTableWidget>(this, QStringLiteral("fg"));
    setTwips(fg, 0, 120, 11055, 5895);
    fg->setItemDelegate(new ManualCells(&m_payees, fg));
    fg->setFont(formutil::fontOf("Tahoma", 8));
    // Columns widened for what they hold stay reachable.
    fg->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fg->setWordWrap(false);
    fg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fg->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fg->verticalHeader()->hide();
    fg->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                        | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    fg->installEventFilter(this);

    Picture1 = batch::ui::bottomBar(this, formWidth, formHeight, barHeight);
    Check1 = make<QCheckBox>(Picture1, QStringLiteral("Check1"), QStringLiteral("Add to Report"));
    Check1->setFont(formutil::fontOf("Tahoma", 8.25, true));
    Check1->setChecked(true);
    setTwips(Check1, 1200, 315, 2175, 255);
    Command9 = make<QPushButton>(Picture1, QStringLiteral("Command9"), QStringLiteral("&Add Row"));
    Command1 = make<QPushButton>(Picture1, QStringLiteral("Command1"), QStringLiteral("Start Printing"));
    Command6 = make<QPushButton>(Picture1, QStringLiteral("Command6"), QStringLiteral("Just Add To PDC"));
    Command5 = make<QPushButton>(Picture1, QStringLiteral("Command5"), QStringLiteral("&Close"));
    int left = 3480;
    for (QPushButton *b : {Command9, Command1, Command6, Command5}) {
        setTwips(b, left, 240, 1815, 375);
        left += 1920;
    }
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setFont(buttonFont);
        b->setAutoDefault(false);
    }
    setGrid(fg);

    connectControls();
    connect(fg, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) { cellEdited(item->row()); });
    txtAmt->installEventFilter(this);

    // Loading
    ApplyTheme(this, Picture1, gTheme, gLangName);
    OpenCon();
    dt->setDate(QDate::currentDate());
    setfg();
    GetNewNos();
    AddBatch();
}

frmManual::~frmManual() = default;

void frmManual::showForm()
{
    frmManual *f = instance();
    f->bringUp();
}

// ------------------------------------------------------------ the grid

void frmManual::setfg()
{
    const QSignalBlocker quiet(fg);
    fg->clear();
    fg->setColumnCount(batch::columnCount);
    fg->setRowCount(0);
    fg->setHorizontalHeaderLabels({QStringLiteral("S N"), QStringLiteral("Entered Date"), QStringLiteral("Pay Against"),
                                   QStringLiteral("Cheque Date"), QStringLiteral("Bank Name"),
                                   QStringLiteral("Cheque#"), QStringLiteral("Ref"), QStringLiteral("Amount"),
                                   QString()});
    const int widths[batch::columnCount] = {500, 1200, 2500, 1200, 1000, 1000, 1800, 1500, 2000};
    for (int c = 0; c < batch::columnCount; ++c)
        fg->setColumnWidth(c, twips::toPixelsX(widths[c]));
    fitColumnTitles(fg);
    fg->horizontalHeader()->setFixedHeight(twips::toPixelsY(350));
    m_payees = batch::ui::screenPayees();
    addRow();
}

void frmManual::addRow()
{
    const int row = fg->rowCount();
    fg->insertRow(row);
    newRow(row);
}

void frmManual::newRow(int row)
{
    const QSignalBlocker quiet(fg);
    batch::Row r;
    r.serial = QString::number(row + 1);
    r.entryDate = batch::showDate(QDate::currentDate());
    r.account = batch::ui::screenAccountText();
    batch::ui::setGridRow(fg, row, r);
    fixCells(row);
}

void frmManual::fixCells(int row)
{
    for (const int fixed : {batch::ColSerial, batch::ColAccount, batch::ColSpare}) {
        if (QTableWidgetItem *item = fg->item(row, fixed))
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    }
}

void frmManual::showRows(const QList<batch::Row> &rows)
{
    const QSignalBlocker quiet(fg);
    setRows(rows);
    for (int r = 0; r < fg->rowCount(); ++r)
        fixCells(r);
}

void frmManual::cellEdited(int row)
{
    if (m_formatting || row < 0 || row >= fg->rowCount())
        return;
    m_formatting = true;
    const int decimals = batch::decimalsFor(gFractionBase);
    if (QTableWidgetItem *amount = fg->item(row, batch::ColAmount))
        amount->setText(batch::amountCell(amount->text(), decimals, gSymbol));
    if (QTableWidgetItem *number = fg->item(row, batch::ColChequeNo)) {
        if (const std::optional<qint64> n = batch::startNumber(number->text().trimmed()))
            number->setText(entry::formatChequeNo(*n));
    }
    fitColumnsToContents(fg, row, 1);
    m_formatting = false;
}

void frmManual::getSerial()
{
    QList<batch::Row> all = rows();
    batch::renumber(all, batch::startNumber(txtCno->text()).value_or(1));
    const QSignalBlocker quiet(fg);
    for (int r = 0; r < all.size(); ++r)
        batch::ui::setGridRow(fg, r, all.at(r));
}

void frmManual::SetData()
{
    QStringList payees;
    if (!batch::ui::tryDb([&] { payees = batch::batchPayees(gCon, gCompAutokey, cmbBatch->currentText()); }))
        return;
    // Each cheque date steps on from the one before.
    const batch::Series s = series();
    QList<batch::Row> made = batch::batchRows(s, payees);
    batch::chainDates(made, s.firstDate, s.interval, s.months);
    showRows(made);
}

// ------------------------------------------------------------ buttons

void frmManual::Command3_Click()
{
    if (printing())
        return;
    const bool zero = txtAmt->text() == QLatin1String("0.00");
    setfg();
    SetData();
    if (zero)
        dialogs::msgBox(QStringLiteral("Please check the amount "));
}

void frmManual::Command9_Click()
{
    if (!printing())
        addRow();
}

batch::BatchForm::Texts frmManual::texts() const
{
    Texts t;
    t.invalid = QStringLiteral("Cannot Continue\nCheck Date and the Amount Column");
    t.noRows = QStringLiteral("No Cheques to Print") + QString(11, QLatin1Char(' '));
    t.printAsk = QStringLiteral("Do you want to Print these cheques");
    t.addAsk = QStringLiteral("Do you want to Add these cheques");
    t.added = QStringLiteral("Successfully copied ");
    t.addFailed = QStringLiteral("Nothing was added to the register:");
    return t;
}

void frmManual::lockForRun(bool locked)
{
    BatchForm::lockForRun(locked);
    fg->setEditTriggers(locked ? QAbstractItemView::NoEditTriggers
                               : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                     | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    if (locked)
        fg->setCurrentItem(nullptr); // a cell being typed in is taken as it stands
}

void frmManual::unloadForm() { unload(); }

// ------------------------------------------------------------ import

void frmManual::Command8_Click()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open XLS File"), QDir::homePath(),
                                                      QStringLiteral("Excel Files (*.xls);;All Files (*.*)"));
    if (path.isEmpty()) {
        dialogs::msgBox(QStringLiteral("Cancel was pressed"));
        return;
    }
    openWorkbook(path.trimmed());
}

void frmManual::Command7_Click()
{
    if (printing())
        return;
    if (Combo1->currentIndex() < 0) {
        dialogs::msgBox(QStringLiteral("Select the worksheet!"), dialogs::Buttons::Ok, dialogs::Icon::Critical);
        Combo1->setFocus();
        return;
    }
    const std::optional<workbook::Range> range = batch::ui::readSheet(Text1->text(), Combo1->currentText());
    if (!range)
        return;
    const batch::ImportContext context{QDate::currentDate(), batch::ui::screenAccountText(),
                                       batch::decimalsFor(gFractionBase), gSymbol};
    setfg();
    showRows(batch::sheetRows(*range, context));
}

// ------------------------------------------------------------ events

void frmManual::formActivate()
{
    const QColor bar = Picture1->palette().color(QPalette::Window);
    for (QWidget *w : {static_cast<QWidget *>(Command1), static_cast<QWidget *>(Command2),
                       static_cast<QWidget *>(Command3), static_cast<QWidget *>(Command8),
                       static_cast<QWidget *>(Command7), static_cast<QWidget *>(Command6),
                       static_cast<QWidget *>(Frame1), static_cast<QWidget *>(Option1),
                       static_cast<QWidget *>(Option2), static_cast<QWidget *>(Check1)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Button, bar);
        p.setColor(QPalette::Window, bar);
        w->setPalette(p);
    }
}

bool frmManual::eventFilter(QObject *watched, QEvent *event)
{
    // Keys of the grid itself, not of a cell being typed in.
    if (watched == fg && event->type() == QEvent::KeyPress && !printing() && QApplication::focusWidget() == fg) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete) {
            const int row = fg->currentRow();
            if (row >= 0) {
                fg->removeRow(row);
                getSerial();
            }
            return true;
        }
        // Moving down from the last row makes a new one.
        const bool last = fg->currentRow() == fg->rowCount() - 1;
        if (last && key->key() == Qt::Key_Down) {
            addRow();
            fg->setCurrentCell(fg->rowCount() - 1, qMax(fg->currentColumn(), int(batch::ColPayee)));
            return true;
        }
    }
    if (watched == txtAmt) {
        if (event->type() == QEvent::FocusIn)
            txtAmt->selectAll();
        if (event->type() == QEvent::FocusOut) {
            const batch::LeftAmount left = batch::amountOnLeave(txtAmt->text(), 2, gSymbol);
            txtAmt->setText(left.text);
            if (!left.refusal.isEmpty())
                dialogs::msgBox(left.refusal);
        }
    }
    return QDialog::eventFilter(watched, event);
}
