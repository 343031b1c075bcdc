/*
 * Supplies what the voucher windows share: builders that make the controls, a last step that wires
 * them, and the handling of logo path, voucher number and activation. A derived window calls the
 * builders in its own order and finishControls at the end, since that connects buttons which must
 * exist by then. Grid changes travel through a signal to the derived getTot. The fraction base and
 * symbol are kept here for the derived window to set, and the drafts and print input read them.
 * The Close button and the title bar both end in the derived closeWindow.
 */
#include "vouchers/VoucherWindow.h"

#include "core/SharedState.h"
#include "platform/settings/Settings.h"
#include "shell/DateBox.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "vouchers/BillGrid.h"
#include "vouchers/VoucherPrinting.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using formutil::make;
using formutil::setTwips;

namespace vouchers {

VoucherWindow::VoucherWindow(Kind kind, const QString &name, const QString &caption, int widthTwips,
                             int heightTwips, bool white)
    : m_kind(kind), m_width(widthTwips), m_height(heightTwips)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Keeps the closing of this window from ending the application when it happens to be the last
    // one open.
    setAttribute(Qt::WA_QuitOnClose, false);
    if (white) {
        setFont(formutil::fontOf("Tahoma", 8.25));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
    formutil::resizeTwips(this, widthTwips, heightTwips);
    setFixedSize(size());
}

VoucherWindow::~VoucherWindow() = default;

// The index must lie between 0 and 8, the bounds of Label1, and is not checked. Using one twice
// replaces the pointer, while the first label stays a child of its parent.
QLabel *VoucherWindow::addLabel(QWidget *parent, int index, const char *text, int l, int t, int w, int h)
{
    QLabel *lbl = make<QLabel>(parent, formutil::arrayName(QStringLiteral("Label1"), index), QString::fromUtf8(text));
    setTwips(lbl, l, t, w, h);
    Label1[index] = lbl;
    return lbl;
}

QDateEdit *VoucherWindow::addDateBox(QWidget *parent, const QString &name)
{
    QDateEdit *box = make<DateBox>(parent, name);
    box->setDisplayFormat(gFixedDateFormat);
    box->setCalendarPopup(true);
    return box;
}

void VoucherWindow::addAmount(int captionLeft, int captionTop, int captionWidth, int boxLeft, int boxTop,
                              int boxWidth)
{
    // Index 7 is used here and 4 to 6 in addDetailsFrame, so a window that calls both has 0 to 3
    // and 8 left for its own labels.
    QLabel *caption = addLabel(this, 7, "Amount", captionLeft, captionTop, captionWidth);
    caption->setFont(formutil::fontOf("Tahoma", 8.25, true));
    caption->setStyleSheet(QStringLiteral("color: #800000;"));
    txtAmount = make<QLineEdit>(this, QStringLiteral("txtAmount"), QStringLiteral("0.00"));
    txtAmount->setAlignment(Qt::AlignRight);
    setTwips(txtAmount, boxLeft, boxTop, boxWidth, 285);
}

void VoucherWindow::addDetailsFrame(int l, int t, int w, int captionTop)
{
    Frame1 = make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Details"));
    setTwips(Frame1, l, t, w, 1335);
    // The captions stand 360 twips apart: a captionTop of 270 gives 270, 630 and 990, and the
    // last, 255 high, ends at 1245 inside the frame's 1335.
    addLabel(Frame1, 4, "Cheque# ", 120, captionTop, 1335);
    addLabel(Frame1, 5, "Cheque Date", 120, captionTop + 360, 1335);
    addLabel(Frame1, 6, "Bank", 120, captionTop + 720, 1335);
}

void VoucherWindow::addCashBox(int l, int t)
{
    // The box is a child of Frame1, so addDetailsFrame has to run first.
    CheckCash = make<QCheckBox>(Frame1, QStringLiteral("CheckCash"), QStringLiteral("Cash"));
    setTwips(CheckCash, l, t, 1695, 255);
}

void VoucherWindow::addDescriptionFrame(int l, int t, int w, int h)
{
    Frame2 = make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Description"));
    setTwips(Frame2, l, t, w, h);
}

void VoucherWindow::addGrid(QWidget *parent, const BillGridOptions &options)
{
    m_grid = new BillGrid(parent, options);
    // FG and Text1 are shortcuts to the grid's own table and edit box; both are null until this
    // builder has run.
    FG = m_grid->FG;
    Text1 = m_grid->Text1;
    // getTot is virtual, so the signal reaches the derived window's version.
    connect(m_grid, &BillGrid::changed, this, &VoucherWindow::getTot);
}

void VoucherWindow::addRowButtons(int addLeft, int removeLeft, int top, int width)
{
    Command6 = make<QPushButton>(this, QStringLiteral("Command6"), QStringLiteral("Add Row"));
    Command7 = make<QPushButton>(this, QStringLiteral("Command7"), QStringLiteral("Rem Row"));
    setTwips(Command6, addLeft, top, width, 285);
    setTwips(Command7, removeLeft, top, width, 285);
    const QFont small = formutil::fontOf("Tahoma", 6.75);
    for (QPushButton *b : {Command6, Command7})
        b->setFont(small);
}

void VoucherWindow::addBottomBar()
{
    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    // The bar fills the lowest 615 twips: in a window 7215 high its top is at 6600.
    setTwips(Picture1, 0, m_height - 615, m_width, 615);
}

void VoucherWindow::addLogoControls(const QString &buttonText)
{
    Label2 = make<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Logo Path"));
    txtPath = make<QLineEdit>(this, QStringLiteral("txtPath"));
    txtPath->setReadOnly(true);
    txtPath->setToolTip(QStringLiteral("Click Delete button to Clear"));
    // The box is read-only, so the Delete key is caught in eventFilter instead of being left to
    // the box.
    txtPath->installEventFilter(this);
    Command4 = make<QPushButton>(this, QStringLiteral("Command4"), buttonText);
    Check1 = make<QCheckBox>(this, QStringLiteral("Check1"), QStringLiteral("Hide Company Name and Address"));
}

void VoucherWindow::addKeyLabels()
{
    lblRef = make<QLabel>(this, QStringLiteral("lblRef"));
    lblNew = make<QLabel>(this, QStringLiteral("lblNew"));
}

void VoucherWindow::finishControls()
{
    // The search goes through nested frames as well. Plain text keeps a name that contains tags
    // from being shown as formatted text; a label made after this call would miss the setting.
    for (QLabel *l : findChildren<QLabel *>())
        l->setTextFormat(Qt::PlainText);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    connect(cmd, &QPushButton::clicked, this, &VoucherWindow::cmd_Click);
    connect(Command2, &QPushButton::clicked, this, &VoucherWindow::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &VoucherWindow::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &VoucherWindow::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &VoucherWindow::Command7_Click);
}

int VoucherWindow::decimals() const { return Money::decimalsForBase(m_fractionBase); }

void VoucherWindow::getVno()
{
    try {
        // The namespace has to be written out, because the member of the same name hides the
        // function. If the query fails, 1 is proposed and the window still opens.
        m_proposed = vouchers::getVno(gCon, m_kind, gCompAutokey);
    } catch (const db::DbError &) {
        m_proposed = 1;
    }
    txtNo->setText(formatNumber(m_proposed));
}

// Fills only the common part: the caller adds payee, cheque details and the amount in words, as
// frmPVCh::printPV1 does.
void VoucherWindow::fillPrintInput(VoucherPrintInput &in) const
{
    in.kind = m_kind;
    // A failed company lookup is not reported. Name and address then keep what the caller's struct
    // held, and the remaining fields are still filled.
    try {
        const CompanyLines company = companyLines(gCon, gCompAutokey);
        in.companyName = company.name;
        in.companyAddress = company.address;
    } catch (const db::DbError &) {
    }
    in.logo = logoPicture(txtPath->text());
    in.hideCompany = Check1->isChecked();
    in.cash = CheckCash->isChecked();
    in.number = txtNo->text();
    in.voucherDate = dt->date();
    in.being = txtBeing->text();
    in.amountText = txtAmount->text();
    in.symbol = m_symbol;
    in.fractionBase = m_fractionBase;
    in.langName = gLangName;
}

// Leaves the cheque key, party, bank, cheque number and date, amount and bills to the caller. The
// number goes along both as the box shows it and as it was proposed.
VoucherDraft VoucherWindow::draftOfVoucher() const
{
    VoucherDraft d;
    d.kind = m_kind;
    d.company = gCompAutokey;
    d.numberText = txtNo->text();
    d.proposed = m_proposed;
    d.descr = txtDesc->toPlainText();
    d.decimals = decimals();
    d.ref = txtBeing->text();
    d.vdate = dt->date();
    return d;
}

void VoucherWindow::Command2_Click() { closeWindow(); }

void VoucherWindow::Command4_Click()
{
    const QString file =
        QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp)"));
    if (file.isEmpty())
        return;
    txtPath->setText(file);
    // Saved at once, without waiting for Save: formActivate reads the setting back at the next
    // activation and would otherwise overwrite the new path with the old one.
    settings::save(logoSection(), QStringLiteral("Logo"), file);
}

void VoucherWindow::Command6_Click() { m_grid->addRow(); }

void VoucherWindow::Command7_Click() { m_grid->removeCurrentRow(); }

void VoucherWindow::formActivate()
{
    // Colours are taken from the palettes as they are now, so a theme applied after the controls
    // were made is followed.
    const QColor window = palette().color(QPalette::Window);
    paintControl(Command4, window);
    if (m_activationColours) {
        paintControl(Command6, window);
        paintControl(Command7, window);
        paintControl(cmd, Picture1->palette().color(QPalette::Window));
    }
    txtPath->setText(settings::read(logoSection(), QStringLiteral("Logo")));
}

bool VoucherWindow::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        formActivate();
    return QWidget::event(e);
}

bool VoucherWindow::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == txtPath && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Delete) {
        txtPath->setText(m_logoCleared);
        settings::save(logoSection(), QStringLiteral("Logo"), m_logoCleared);
        // True ends the key press here; the read-only box never sees it.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void VoucherWindow::closeEvent(QCloseEvent *e)
{
    // Accepted in every case: closeWindow gets no event, so it has no way to refuse the close
    // through it.
    e->accept();
    closeWindow();
}

} // namespace vouchers
