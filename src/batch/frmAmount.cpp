#include "batch/frmAmount.h"

#include "batch/BatchUi.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/batch/BatchRows.h"
#include "core/batch/BatchStore.h"
#include "shell/DateBox.h"
#include "shell/ComboBoxes.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/modLang.h"
#include "platform/dialogs/Dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

using formutil::make;
using formutil::setTwips;

namespace batch::ui {

void ColumnCaptions::paintEvent(QPaintEvent *e)
{
    const QStringList titles = text().split(u'|');
    if (titles.size() < 2 || m_boxes.isEmpty()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    for (qsizetype i = 0; i < titles.size() && i < m_boxes.size(); ++i) {
        const int left = m_boxes.at(i)->x() - x();
        p.drawText(QRect(left, 0, width() - left, height()), Qt::AlignLeft | Qt::AlignVCenter, titles.at(i));
    }
}

} // namespace batch::ui

namespace {
constexpr int formWidth = 8175;
constexpr int formHeight = 1680;
} // namespace

frmAmount::frmAmount()
{
    setObjectName(QStringLiteral("frmAmount"));
    setWindowTitle(QStringLiteral("Enter Amount"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(formutil::fontOf("Tahoma", 8.25));
    formutil::resizeTwips(this, formWidth, formHeight);
    setFixedSize(size());
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Label1 = make<batch::ui::ColumnCaptions>(this, QStringLiteral("Label1"),
                                             QStringLiteral("Pay Against|Cheque No.|Cheque Date|Amount"));
    Label1->setTextFormat(Qt::PlainText);
    setTwips(Label1, 240, 120, 7815, 255);
    cmbComp = make<QComboBox>(this, QStringLiteral("cmbComp"));
    cmbComp->setEditable(true);
    cmbComp->setInsertPolicy(QComboBox::NoInsert);
    cmbComp->setFont(formutil::fontOf("MS Sans Serif", 8.25));
    setTwips(cmbComp, 240, 360, 3135, 315);
    txtCno = make<QLineEdit>(this, QStringLiteral("txtCno"));
    txtCno->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTwips(txtCno, 3480, 360, 1455, 315);
    dt = make<DateBox>(this, QStringLiteral("dt"));
    dt->setCalendarPopup(true);
    dt->setDisplayFormat(gFixedDateFormat);
    setTwips(dt, 5040, 360, 1575, 315);
    txtAmt = make<QLineEdit>(this, QStringLiteral("txtAmt"), QStringLiteral("0.00"));
    txtAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTwips(txtAmt, 6720, 360, 1335, 315);
    Label1->setColumns({cmbComp, txtCno, dt, txtAmt});

    Picture1 = batch::ui::bottomBar(this, formWidth, formHeight, 615);
    QPalette grey = Picture1->palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    Picture1->setPalette(grey);
    Command1 = make<QPushButton>(Picture1, QStringLiteral("Command1"), QStringLiteral("&Enter"));
    Command1->setFont(formutil::fontOf("Tahoma", 6.75, true));
    Command1->setAutoDefault(false);
    QPalette green = Command1->palette();
    green.setColor(QPalette::Button, QColor(0x85, 0xCD, 0x8E));
    Command1->setPalette(green);
    setTwips(Command1, 6480, 160, 1455, 375);

    connect(Command1, &QPushButton::clicked, this, &frmAmount::Command1_Click);
    txtAmt->installEventFilter(this);
    txtCno->installEventFilter(this);

    // Loading
    ApplyTheme(this, Picture1, gTheme, gLangName);
    ApplyLanguage(gLangIndex, this);
    Label1->setTextFormat(Qt::PlainText);
    addcomp();
}

void frmAmount::editRow(QWidget *owner, const batch::Row &row, const Enter &enter)
{
    unload();
    frmAmount *f = instance();
    if (owner)
        f->setParent(owner, f->windowFlags());
    f->m_row = row;
    f->m_enter = enter;
    f->cmbComp->setEditText(row.payee);
    f->dt->setDate(batch::readDate(row.chequeDate).value_or(QDate::currentDate()));
    f->txtAmt->setText(row.amount);
    f->txtCno->setText(row.chequeNo);
    f->setWindowModality(Qt::ApplicationModal);
    if (owner)
        f->move(owner->geometry().center() - QPoint(f->width() / 2, f->height() / 2));
    else
        formutil::centreOnScreen(f);
    f->exec();
    if (isLoaded() && instance() == f)
        unload();
}

void frmAmount::addcomp()
{
    QStringList names;
    batch::ui::tryDb([&] { names = batch::activeCompanyPayees(gCon, gCompAutokey); });
    setListNames(cmbComp, names);
    cmbComp->setCurrentIndex(-1);
}

void frmAmount::Command1_Click()
{
    const std::optional<QString> number = batch::typedChequeNo(txtCno->text());
    if (!number) {
        // The box keeps what was typed, to be put right.
        dialogs::msgBox(batch::chequeNoRefusal(txtCno->text()));
        txtCno->setFocus();
        txtCno->selectAll();
        return;
    }
    const batch::LeftAmount amount = batch::amountOnLeave(txtAmt->text(), batch::decimalsFor(gFractionBase), gSymbol);
    if (!amount.refusal.isEmpty()) {
        // The row keeps its amount; the editor stays open for another.
        dialogs::msgBox(amount.refusal);
        txtAmt->setFocus();
        txtAmt->selectAll();
        return;
    }
    batch::Row row = m_row;
    row.payee = cmbComp->currentText();
    row.amount = amount.text;
    row.chequeDate = batch::showDate(dt->date());
    row.chequeNo = *number;
    const Enter enter = m_enter;
    hide();
    unload();
    if (enter)
        enter(row);
}

bool frmAmount::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtAmt) {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, txtAmt, [this] { txtAmt->selectAll(); });
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Command1_Click();
                return true;
            }
        }
    }
    if (watched == txtCno && event->type() == QEvent::FocusOut) {
        if (const std::optional<QString> number = batch::typedChequeNo(txtCno->text()))
            txtCno->setText(*number);
    }
    return QDialog::eventFilter(watched, event);
}
