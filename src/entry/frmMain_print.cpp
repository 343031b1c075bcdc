// The entry screen's Print and its copy onto the preview: the screen serves
// cheque printing through a ChequeScreen over its controls.
#include "entry/frmMain.h"

#include "core/SharedState.h"
#include "core/entry/PrintMeasurer.h"
#include "designs/DesignMode.h"
#include "entry/MenuPopup.h"
#include "platform/twips/Twips.h"
#include "printing/EntryDriver.h"
#include "printing/PrintService.h"
#include "shell/ComboBoxes.h"
#include "shell/TypingLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The rectangle is relative to the widget's parent, not to the display. A twip is 1/1440 inch, so
// at 96 dots per inch a width of 100 pixels becomes 1500 twips. X and Y are converted separately
// because their resolutions can differ.
QRectF twipsRect(const QWidget *w)
{
    const QRect g = w->geometry();
    return QRectF(twips::fromPixelsX(g.x()), twips::fromPixelsY(g.y()), twips::fromPixelsX(g.width()),
                  twips::fromPixelsY(g.height()));
}

// Qt reports a point size of -1 for a font that was set in pixels; 8.25 points stands in for it
// then.
RenderFont renderFont(const QFont &f)
{
    return RenderFont{f.family(), f.pointSizeF() > 0 ? f.pointSizeF() : 8.25, f.bold(), f.italic()};
}

// Looks only at the horizontal flags, right before centre. Right combined with vertical centring
// gives Right; whatever is neither right nor centred, justified text included, counts as left.
TextAlign renderAlign(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return TextAlign::Right;
    if (a & Qt::AlignHCenter)
        return TextAlign::Center;
    return TextAlign::Left;
}

// The text comes in separately because the widget classes have no common way to read it. Alignment
// is left unless passed; cheque() passes it for the amount alone.
ScreenField fieldOf(const QWidget *w, const QString &text, Qt::Alignment align = Qt::AlignLeft)
{
    ScreenField f;
    f.rect = twipsRect(w);
    f.font = renderFont(w->font());
    f.text = text;
    f.align = renderAlign(align);
    return f;
}

// A picture as the screen shows it: one pixel of a 96 dots-per-inch screen
// is 15 twips.
QImage screenPicture(const QLabel *label)
{
    QImage img = label->pixmap().toImage();
    if (!img.isNull()) {
        // 96 dots per inch divided by 0.0254 metres is 3779.5, rounded to 3780 dots per metre. A
        // picture 96 pixels wide thus measures one inch, or 1440 twips. An empty label gives a
        // null image, which is returned as it is.
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
    }
    return img;
}

class FrmMainScreen : public printing::ChequeScreen {
public:
    // Looked up at each call and not stored, because reloadAfterRestore deletes the screen and a
    // new one takes its place while this object lives on.
    frmMain *m() const { return frmMain::instance(); }

    QWidget *window() override { return m(); }
    void changeAlign() override { m()->changeAlign(); }
    bool securityTicked() const override { return m()->chSec->isChecked(); }
    QString accountLabel() const override { return m()->Label6->text(); }
    QString payeeText() const override { return m()->Combo1->currentText(); }
    QString amountText() const override { return m()->Text1->text(); }
    printing::HandOffTexts messages() const override
    {
        return {m()->lbl1->text(), m()->lbl2->text(), m()->lbl3->text()};
    }
    std::optional<Money> wordedAmount() const override { return m()->wordedAmount(); }
    // Measures the payee in the box's own font against the full width of the box, both in twips.
    // An exact fit counts as fitting: a box 200 pixels wide at 96 dots per inch is 3000 twips, so
    // 3000 passes and 3001 does not.
    bool payeeFits() const override
    {
        const QComboBox *payee = m()->Combo1;
        return PrintTextMeasurer(payee->font()).widthTwips(payee->currentText())
               <= twips::fromPixelsX(payee->width());
    }
    void clearStamp() override { m()->Image3->clear(); }

    // Copies the screen's present state into a value of its own, so typing afterwards does not
    // change a cheque already taken from it.
    ScreenCheque cheque() const override
    {
        frmMain *f = m();
        ScreenCheque s;
        s.size = QSizeF(f->mWidth, f->mHight);
        s.reference = fieldOf(f->Text3, f->Text3->toPlainText());
        s.payee = fieldOf(f->Combo1, f->Combo1->currentText());
        s.payee2 = fieldOf(f->txtPay2, f->txtPay2->text());
        s.words1 = fieldOf(f->Text2, f->Text2->text());
        s.words2 = fieldOf(f->Text6, f->Text6->toPlainText());
        s.amount = fieldOf(f->Text1, f->Text1->text(), f->Text1->alignment());
        // The text is left empty because the date travels as a value together with its format;
        // this field supplies only place and font.
        s.date = fieldOf(f->dt, QString());
        s.dateValue = f->dt->date();
        s.dateFormat = gDateFormat;
        s.payeeCaption = fieldOf(f->Label2, f->Label2->text());
        s.wordsCaption = fieldOf(f->Label3, f->Label3->text());
        s.amountCaption = fieldOf(f->Label4, f->Label4->text());
        s.dateCaption = fieldOf(f->Label5, f->Label5->text());
        // The stamp carries its size in its pixels and resolution, so its top left corner is
        // enough. The logo has no resolution set and comes with a full rectangle instead.
        s.stamp = screenPicture(f->Image3);
        s.stampPos = twipsRect(f->Image3).topLeft();
        s.logo = f->Logo->pixmap().toImage();
        s.logoRect = twipsRect(f->Logo);
        s.recordedPayee = f->fullPayee();
        s.accAutokey = f->shownAccAutokey;
        s.accBank = f->Label6->text();
        s.chequeNo = f->txtCno->text();
        s.wordedAmount = f->wordedAmount();
        return s;
    }

    void focusPayee() override { m()->Combo1->setFocus(); }
    void clr1() override { m()->clr1(); }
    void setDateToday() override { m()->dt->setDate(QDate::currentDate()); }
    void clearSecondPayeeLine() override { m()->txtPay2->clear(); }
    // The position is not used; popupBank is told only what set the menu off.
    void popupBankMenu(const QPoint &) override { m()->popupBank(entry::PopupTrigger::CtrlM); }
};

// One object, made at first use, serves the Print button, the driver and the preview. It can be
// shared because it keeps no data of its own.
FrmMainScreen &printScreen()
{
    static FrmMainScreen s;
    return s;
}

// What the register, batch printing and the vouchers drive of the screen.
class FrmMainDriver : public printing::EntryDriver {
public:
    frmMain *m() const { return frmMain::instance(); }

    // design() may be null, which counts as not designing.
    bool designing() const override { return m()->design() && m()->design()->isDesigning(); }
    // Kept apart from shownAccAutokey in the next method: cheque() and the settings dialog go by
    // the shown account, not by this one.
    qint64 currentAccount() const override { return m()->MBankauto; }
    qint64 shownAccount() const override { return m()->shownAccAutokey; }
    QString accountLabel() const override { return m()->Label6->text(); }
    QString noAccountText() const override { return m()->lbl2->text(); }
    QStringList payeeNames() const override { return listNames(m()->Combo1); }
    QList<printing::BankItem> bankItems() const override
    {
        QList<printing::BankItem> items;
        for (int i = 0; i < m()->banknameCount(); ++i) {
            // Entries with key 0 are left out. Keys 0, 7 and 9 give two items, so a position in
            // the result is not an index into the menu.
            if (const qint64 key = m()->banknameKey(i))
                items.push_back({m()->banknameCaption(i), key});
        }
        return items;
    }
    // Keep the order: the account's details come first, and the font data is fetched before
    // setFormFont applies it.
    void loadLayout(qint64 accAutokey) override
    {
        frmMain *f = m();
        f->getBankDet(accAutokey);
        f->getFontData();
        f->setFormFont();
        f->setpos();
    }
    // Without a cheque number in the entry, the one on the screen stays as it is. Command1_Click
    // is not run from here; that takes a separate call to words().
    void fill(const printing::ChequeEntry &e) override
    {
        frmMain *f = m();
        f->Combo1->setEditText(e.payee);
        f->dt->setDate(e.date);
        f->Text1->setText(e.amount);
        f->Text3->setPlainText(e.reference);
        if (e.chequeNo)
            shell::setProgramText(f->txtCno, *e.chequeNo);
    }
    void setSecurity(bool ticked) override { m()->chSec->setChecked(ticked); }
    QString chequeNoText() const override { return m()->txtCno->text(); }
    bool words() override { return m()->Command1_Click(); }
    // Goes straight to printing, without the question about a used cheque number that
    // Command2_Click asks first.
    printing::PrintOutcome print() override { return printing::printCheque(printScreen()); }
};

} // namespace

// A true answer from chequeNoCheckedFirst means the click is dealt with; going on after a Yes
// would print a second time. After a refusal the focus moves only if an account is shown and the
// payee is blank, and spaces alone count as blank.
void frmMain::Command2_Click()
{
    // A number in use is asked about before anything prints; the answer
    // has acted then (Yes printed, No proposed the next number).
    if (chequeNoCheckedFirst())
        return;
    // Refused for want of a payee: the keys go where the payee is typed, as
    // after Enter in the empty payee box.
    if (printing::printCheque(printScreen()) == printing::PrintOutcome::Refused && !Label6->text().isEmpty()
        && Combo1->currentText().trimmed().isEmpty())
        Combo1->setFocus();
}

// The driver is static because only its address is handed over, so it has to outlive this call.
// Its methods reach into frmMain::instance(), so pass false before the screen goes away.
void frmMain::installEntryDriver(bool on)
{
    static FrmMainDriver driver;
    printing::setEntryDriver(on ? &driver : nullptr);
}

// Uses the same screen object as Print, so both read the same controls.
void frmMain::fillPrevew() { printing::fillPrevew(printScreen()); }
