// The cheque input fields of the entry screen, the Words command, the payee
// and words layout, and saving a cheque to the register. The rules live in
// core/entry; this file reads the controls, calls them and writes the
// controls back.
#include "entry/frmMain.h"

#include "core/MainMod.h"
#include "core/Schema.h"
#include "core/SharedState.h"
#include "core/entry/AmountText.h"
#include "core/entry/ChequeInput.h"
#include "core/entry/ChequeLayout.h"
#include "core/entry/ChequeSave.h"
#include "core/entry/PrintMeasurer.h"
#include "core/entry/WordsCommand.h"
#include "entry/ChangeLabel.h"
#include "entry/frmFoil.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/twips/Twips.h"
#include "shell/ComboBoxes.h"
#include "shell/TypingLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <utility>

namespace {

const QString arabicFont = QStringLiteral("Arabic Transparent");

// Runs a function for the events of the controls it watches; the function
// says whether the event is used up.
class EventHook : public QObject {
public:
    EventHook(QObject *parent, std::function<bool(QObject *, QEvent *)> f) : QObject(parent), m_f(std::move(f)) {}
    bool eventFilter(QObject *watched, QEvent *e) override { return m_f(watched, e); }

private:
    std::function<bool(QObject *, QEvent *)> m_f;
};

bool isEnter(const QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Leaving a control for another control of the screen: not the screen losing
// the keyboard to another window or to a pop-up.
bool leavesForAnotherControl(const QEvent *e)
{
    if (e->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(e)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

double widthTwips(const QWidget *w) { return twips::fromPixelsX(w->width()); }

void setFamily(QWidget *w, const QString &family, bool bold)
{
    QFont f = w->font();
    f.setFamily(family);
    if (bold)
        f.setBold(true);
    w->setFont(f);
}

} // namespace

// ---------------------------------------------------------------- the fields

void frmMain::connectInput()
{
    // Enter in the payee box, after the completion has had the key.
    installAutoComplete(Combo1, [this](int result) {
        if (result == 13)
            Combo1_Enter();
    });
    connect(Combo1, &QComboBox::editTextChanged, this, [this](const QString &text) {
        if (!m_settingPayee)
            m_fullPayee = text;
    });
    connect(Text1, &QLineEdit::textChanged, this, &frmMain::Text1_Change);
    connect(Text1, &QLineEdit::returnPressed, this, [this] {
        if (designMode)
            return;
        Command1_Click();
        Command2->setFocus();
    });
    connect(chSec, &QCheckBox::toggled, this, &frmMain::chSec_Click);
    connect(txtCno, &QLineEdit::textChanged, this, &frmMain::txtCno_Change);

    auto *hook = new EventHook(this, [this](QObject *watched, QEvent *e) {
        if (watched == Text3 && isEnter(e)) {
            if (designMode)
                return false;
            Combo1->setFocus();
            return true;
        }
        if (watched == dt && isEnter(e)) {
            Text1->setFocus();
            return true;
        }
        if (watched == dt && leavesForAnotherControl(e)) {
            QTimer::singleShot(0, this, [this] { dt_LostFocus(); });
            return false;
        }
        if (watched == txtCno && leavesForAnotherControl(e)) {
            // The check waits for the focus change to finish; Save and Print
            // run it first when their click comes before it (a press and
            // release that arrive together).
            m_chequeNoCheckDue = true;
            QTimer::singleShot(0, this, [this] {
                if (std::exchange(m_chequeNoCheckDue, false))
                    cngChno();
            });
            return false;
        }
        if (watched == Combo1 && e->type() == QEvent::FocusOut) {
            addPr = 0;
            return false;
        }
        if (watched == Text1 && e->type() == QEvent::FocusIn && !designMode) {
            // The amount is selected from the caret to its end.
            QTimer::singleShot(0, this, [this] {
                const int from = Text1->cursorPosition();
                Text1->setSelection(from, int(Text1->text().size()) - from);
            });
            return false;
        }
        return false;
    });
    for (QObject *o : std::initializer_list<QObject *>{Text3, dt, txtCno, Combo1, Text1})
        o->installEventFilter(hook);
    m_inputHook = hook;
}

// Shows the payee's lines; the whole payee stays as it is.
void frmMain::setPayeeLines(const QString &first, const QString &second)
{
    m_settingPayee = true;
    Combo1->setEditText(first);
    m_settingPayee = false;
    txtPay2->setText(second);
}

void frmMain::Combo1_Enter()
{
    if (designMode)
        return;
    if (!m_fullPayee.trimmed().isEmpty())
        dt->setFocus();
    else
        dialogs::msgBox(lbl1->text());
}

void frmMain::dt_LostFocus()
{
    if (const auto w = entry::dateWarning(QDate::currentDate(), dt->date())) {
        dialogs::msgBox(w->text, dialogs::Buttons::Ok, w->icon, w->title);
        Text1->setFocus();
    }
}

void frmMain::chSec_Click()
{
    // The picker's warnings wait for the user to leave it.
    dt->setDate(chSec->isChecked() ? entry::securityChequeDate : QDate::currentDate());
}

// ---------------------------------------------------------------- the totals

void frmMain::Text1_Change()
{
    if (gBalance == QLatin1String("1"))
        getgross();
    else
        getgrossTotal();
}

namespace {

void writeTotals(frmMain *f, bool balance)
{
    if (!gCon.isOpen())
        return;
    const entry::TotalsInput in{f->shownAccAutokey, f->dt->date(), f->dt->displayFormat(),
                                entry::leadingAmount(f->Text1->text(), gSymbol), balance};
    try {
        f->Label8->setText(entry::totalsLine(gCon, in));
    } catch (const db::DbError &) {
        // The line stays as it was; the next change of the amount tries again.
    }
}

} // namespace

void frmMain::getgrossTotal() { writeTotals(this, false); }

void frmMain::getgross() { writeTotals(this, true); }

// ---------------------------------------------------------- the cheque number

namespace {

// The account's next cheque number; the last proposal when the register
// cannot be read.
qint64 proposedNumber(qint64 accAutokey, qint64 lastProposal)
{
    try {
        return entry::nextChequeNo(gCon, accAutokey);
    } catch (const db::DbError &e) {
        dialogs::msgBox(e.message(), dialogs::Buttons::Ok, dialogs::Icon::Critical);
        return lastProposal;
    }
}

} // namespace

void frmMain::GetNewNo()
{
    if (gAddToReport)
        return;
    GCno = proposedNumber(shownAccAutokey, GCno);
    shell::setProgramText(txtCno, entry::formatChequeNo(GCno));
}

void frmMain::txtCno_Change()
{
    const QString text = entry::chequeNoAfterEdit(txtCno->text(), GCno);
    if (text != txtCno->text())
        shell::setProgramText(txtCno, text);
}

QString frmMain::cngChno()
{
    checkChequeNo();
    return QString();
}

bool frmMain::chequeNoCheckedFirst()
{
    return std::exchange(m_chequeNoCheckDue, false) && checkChequeNo();
}

std::optional<qint64> frmMain::formatChequeNoBox()
{
    // A box left empty gets the proposed number back (the account's next
    // number while none was proposed yet).
    if (txtCno->text().isEmpty()) {
        if (GCno <= 0)
            GCno = proposedNumber(shownAccAutokey, GCno);
        shell::setProgramText(txtCno, QString::number(GCno));
    }
    bool ok = false;
    const qint64 number = txtCno->text().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    shell::setProgramText(txtCno, entry::formatChequeNo(number));
    return number;
}

bool frmMain::checkChequeNo()
{
    const std::optional<qint64> number = formatChequeNoBox();
    if (!number)
        return false;
    // While designing, the box holds the design's starting number, not a
    // cheque's: there is nothing to print or to ask about.
    if (designMode)
        return false;
    bool exists = false;
    try {
        exists = entry::chequeNoExists(gCon, shownAccAutokey, *number);
    } catch (const db::DbError &e) {
        dialogs::errorBox(dialogs::databaseErrorText, e.message(), dialogs::Icon::Critical);
        return false;
    }
    if (!exists)
        return false;
    if (dialogs::msgBox(entry::duplicateChequeQuestion, dialogs::Buttons::YesNo) == dialogs::Answer::Yes)
        Command2_Click();
    else
        GetNewNo();
    return true;
}

// ------------------------------------------------------------------ clearing

void frmMain::clearWords()
{
    m_wordedAmount.reset();
    Text2->clear();
    Text6->clear();
}

void frmMain::ren_Click()
{
    m_fullPayee.clear();
    setPayeeLines(QString(), QString());
    Text1->clear();
    clearWords();
    dt->setDate(QDate::currentDate());
    chSec->setChecked(false);
}

void frmMain::clr1()
{
    Text1->clear();
    clearWords();
    Text3->clear();
    m_fullPayee.clear();
    setPayeeLines(QString(), QString());
    dt->setDate(QDate::currentDate());
    chSec->setChecked(false);
}

// ------------------------------------------------------- the amount in words

void frmMain::chFont()
{
    if (gAmtLang != entry::langArabic) {
        getFontData();
        return;
    }
    for (QWidget *w : std::initializer_list<QWidget *>{Combo1, Text2, Text6, Text1, dt})
        setFamily(w, arabicFont, true);
    setFamily(Text3, arabicFont, false);
    formFont.setFamily(arabicFont);
    setFamily(txtPay2, arabicFont, true);
    formFont.setBold(true);
}

void frmMain::splitpayee()
{
    if (Label6->text().isEmpty())
        dialogs::msgBox(lbl2->text(), dialogs::Buttons::Ok, dialogs::Icon::Information);
    const PrintTextMeasurer measurer(Combo1->font());
    const entry::TwoLines lines = entry::splitPayee(m_fullPayee, gLine2, measurer, widthTwips(Combo1));
    setPayeeLines(lines.first, lines.second);
}

void frmMain::getPpos(const QString &text)
{
    const PrintTextMeasurer measurer(Text1->font());
    const entry::SpreadFigure s = entry::spreadFigure(text, measurer, widthTwips(Text1));
    Text1->setText(s.text);
    if (s.separatorVisible) {
        lineSep->move(Text1->x() + twips::toPixelsX(s.separatorLeft), lineSep->y());
        lineSep->show();
    } else {
        lineSep->hide();
    }
    setFormFont();
}

bool frmMain::Command1_Click()
{
    // The words lines are emptied first, so that no words of an earlier
    // amount stay beside a figure that Words refuses.
    clearWords();
    chFont();

    entry::WordsInput in;
    in.amount = Text1->text();
    in.language = gAmtLang;
    in.symbol = gSymbol;
    in.fractionBase = gFractionBase;
    in.fractionName = gFractionName;
    in.currencyName = dollar;
    in.block = block;
    in.style = gLng;
    in.caps = gCaps;
    in.russianStem = frmFoil::instance()->cmbRuss->currentText();
    in.arabicCurrency = gAr1;
    in.arabicFraction = gAr2;
    const PrintTextMeasurer wordsMeasurer(Text2->font());
    in.wordsMeasurer = &wordsMeasurer;
    in.wordsWidth = widthTwips(Text2);
    const PrintTextMeasurer words2Measurer(Text6->font());
    in.words2Measurer = &words2Measurer;
    in.words2Width = widthTwips(Text6);
    // The figure is spread by getPpos below; here it is only checked
    // against its box.
    const PrintTextMeasurer amountMeasurer(Text1->font());
    in.amountMeasurer = &amountMeasurer;
    in.amountWidth = widthTwips(Text1);
    in.addToReport = gAddToReport;
    if (!gAddToReport)
        in.nextChequeNo = proposedNumber(shownAccAutokey, GCno);
    const entry::WordsOutput out = entry::wordsCommand(in);

    if (Label6->text().isEmpty())
        dialogs::msgBox(lbl2->text(), dialogs::Buttons::Ok, dialogs::Icon::Information);
    if (!out.ok()) {
        dialogs::msgBox(out.refusal, dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
        return false;
    }

    const PrintTextMeasurer payeeMeasurer(Combo1->font());
    const entry::TwoLines payee = entry::splitPayee(m_fullPayee, gLine2, payeeMeasurer, widthTwips(Combo1));
    setPayeeLines(payee.first, payee.second);

    gFractionName = out.fractionName;
    Text1->setText(out.figure);
    setFormFont();
    Text2->setText(out.words1);
    Text6->setPlainText(out.words2);
    m_wordedAmount = out.amount;
    if (out.chequeNo) {
        GCno = *out.chequeNo;
        shell::setProgramText(txtCno, out.chequeNoText);
    }
    if (gAmtRight)
        getPpos(Text1->text());
    return true;
}

void frmMain::changeAlign()
{
    const PrintTextMeasurer payeeMeasurer(Combo1->font());
    const entry::TwoLines payee = entry::splitPayee(m_fullPayee, gLine2, payeeMeasurer, widthTwips(Combo1));
    const PrintTextMeasurer wordsMeasurer(Text2->font());
    const entry::AlignBoxes boxes{&payeeMeasurer, widthTwips(Combo1), widthTwips(txtPay2),
                                  &wordsMeasurer, widthTwips(Text2), widthTwips(Text6)};
    const entry::AlignFields out = entry::alignFields({payee.first, payee.second, Text2->text(), Text6->toPlainText()},
                                                      boxes, gPayeeRight == 1, gAmtLang == entry::langArabic);
    setPayeeLines(out.payee, out.payee2);
    Text2->setText(out.words1);
    Text6->setPlainText(out.words2);
}

// -------------------------------------------------------------------- saving

void frmMain::Command5_Click()
{
    // Save asks about a number in use itself: a check still due from
    // leaving the number box only formats the number first.
    if (std::exchange(m_chequeNoCheckDue, false))
        formatChequeNoBox();
    if (Text1->text().isEmpty())
        Text1->setText(QStringLiteral("0"));
    entry::ChequeEntry e;
    e.accAutokey = Label6->text().isEmpty() ? 0 : shownAccAutokey;
    e.accBank = Label6->text();
    e.compAutokey = gCompAutokey;
    e.userAutokey = gUserAutokey;
    e.payee = m_fullPayee;
    e.chequeDate = dt->date();
    e.security = chSec->isChecked();
    e.amount = Text1->text();
    e.symbol = gSymbol;
    e.fractionBase = gFractionBase;
    e.ref = Text3->toPlainText();
    e.chequeNo = txtCno->text();
    e.today = QDate::currentDate();
    if (const auto refusal = entry::checkSave(e, lbl2->text())) {
        dialogs::msgBox(*refusal, dialogs::Buttons::Ok,
                        e.accAutokey == 0 ? dialogs::Icon::Critical : dialogs::Icon::None);
        return;
    }
    try {
        // A number the account's register holds already is stored only when
        // the user says so.
        bool numbered = false;
        const qint64 number = e.chequeNo.trimmed().toLongLong(&numbered);
        if (numbered && entry::chequeNoExists(gCon, e.accAutokey, number)
            && dialogs::msgBox(entry::duplicateChequeQuestion, dialogs::Buttons::YesNo) != dialogs::Answer::Yes) {
            GetNewNo();
            return;
        }
        entry::savePreparedCheque(gCon, e);
    } catch (const db::DbError &err) {
        dialogs::errorBox(schema::keyGuardRefusal(err).value_or(QStringLiteral("The cheque was not saved.")),
                          err.message(), dialogs::Icon::Critical);
        return;
    }
    dialogs::msgBox(entry::recordSavedMessage);
    // The reference, the second payee line and the cheque number stay.
    m_fullPayee.clear();
    setPayeeLines(QString(), txtPay2->text());
    Text1->clear();
    clearWords();
    dt->setDate(QDate::currentDate());
    chSec->setChecked(false);
    // The next cheque starts at its payee.
    Combo1->setFocus();
}
