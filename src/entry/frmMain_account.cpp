// The account the entry screen shows: the Select Bank menu, loading the
// account's design and settings onto the screen, the stamps and the payee list.
#include "entry/frmMain.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/entry/AccountSettings.h"
#include "core/entry/EntryData.h"
#include "core/entry/ScreenLayout.h"
#include "core/entry/TitleStrip.h"
#include "core/masters/Payees.h"
#include "entry/frmFoil.h"
#include "entry/frmMain_shared.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "shell/ComboBoxes.h"
#include "shell/FormUtil.h"
#include "shell/TypingLimit.h"
#include "shell/frmMdi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>

using formutil::setTwips;
using namespace frmmain;

namespace {

// A control's place in twips.
QRect twipsRect(const QWidget *w)
{
    const QRect g = w->geometry();
    return QRect(twX(g.x()), twY(g.y()), twX(g.width()), twY(g.height()));
}

// Applies the parts of a place that a design gives; the others stay.
void applyPlace(QWidget *w, const entry::FieldPlace &p)
{
    // The move calls keep the size and setWidth and setHeight keep the top left corner, so each
    // given part changes alone. A design with only a left value shifts the control sideways and
    // leaves its top, width and height.
    QRect g = w->geometry();
    if (p.left)
        g.moveLeft(pxX(*p.left));
    if (p.top)
        g.moveTop(pxY(*p.top));
    if (p.width)
        g.setWidth(pxX(*p.width));
    if (p.height)
        g.setHeight(pxY(*p.height));
    w->setGeometry(g);
}

// Starts from the control's own font, so family, bold and italic survive a change of size.
void setPointSize(QWidget *w, const std::optional<double> &points)
{
    if (!points)
        return;
    QFont f = w->font();
    f.setPointSizeF(*points);
    w->setFont(f);
}

// Qt reads a single & in an action's text as the shortcut mark, so "A & B" has to be given as "A
// && B" to show as typed. The text comes by value and the caller's string stays unchanged.
QString escapeMnemonic(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

} // namespace

void frmMain::setShownAccount(qint64 accAutokey, const QString &accBank)
{
    Label6->setText(accBank);
    Label6->adjustSize();
    // An empty name forces the key to 0, so an empty label never goes with a live account key.
    shownAccAutokey = accBank.isEmpty() ? 0 : accAutokey;
}

// Account items answer from their accBank property, not from their text, in which admenu has
// doubled each &. The remembered name must match the plain form.
QString frmMain::banknameCaption(int index) const
{
    if (index < 0 || index >= int(bankname.size()) || !bankname[index])
        return QString();
    if (index == 0)
        return bankname[0]->text();
    return bankname[index]->property("accBank").toString();
}

qint64 frmMain::banknameKey(int index) const
{
    // Accounts start at index 2. The 0 returned for other indexes is what bankname_Click takes as
    // "no such item".
    if (index < 2 || index >= int(bankname.size()) || !bankname[index])
        return 0;
    return bankname[index]->data().toLongLong();
}

void frmMain::admenu()
{
    // The first two slots stay and everything behind them is rebuilt. The vector is cut before the
    // accounts are read, so a failed read leaves a menu without accounts but no pointers to
    // deleted actions.
    for (size_t i = 2; i < bankname.size(); ++i)
        delete bankname[i];
    bankname.resize(2);
    QList<entry::AccountItem> items;
    try {
        items = entry::designedAccounts(gCon, gCompAutokey);
    } catch (const db::DbError &e) {
        dialogs::errorBox(dialogs::databaseErrorText, e.message());
        return;
    }
    for (const entry::AccountItem &item : items) {
        // The size before the push is the new item's index: 2 for the first account, 3 for the
        // next. The click handler captures that number, so items must not be reordered or removed
        // singly.
        const int index = int(bankname.size());
        auto *a = new QAction(escapeMnemonic(item.accBank), sssss);
        a->setObjectName(formutil::arrayName(QStringLiteral("bankname"), index));
        a->setData(item.accAutokey);
        a->setProperty("accBank", item.accBank);
        sssss->addAction(a);
        connect(a, &QAction::triggered, this, [this, index] { bankname_Click(index); });
        bankname.push_back(a);
    }
}

void frmMain::bankname_Click(int index)
{
    if (designMode)
        return; // the screen shows the design of the account being designed
    // The fields are emptied for every index. Index 0 then only repaints the picture, and the
    // current account and its layout stay.
    gShowImg = showImageSetting();
    Text2->clear();
    Text6->clear();
    Text1->clear();
    Text3->clear();
    if (index != 0) {
        const qint64 key = banknameKey(index);
        if (key == 0)
            return; // no such item
        MBankauto = key;
        // This must come first: it sets shownAccAutokey, by which GetNewNo and getFontData find
        // the account. It also places the fields and sets their sizes, which setFormFont and
        // setpos then read.
        getBankDet(MBankauto);
        // The account's next number, as Words would propose it (the design's
        // starting number only while the account has no cheques).
        GetNewNo();
        // The plain caption is stored, and getBank reads it back to pick the same account again.
        settings::save(QStringLiteral("Settings"), QStringLiteral("bankname"), banknameCaption(index));
        getFontData();
        setFormFont();
        setpos();
        setArbicT();
    }
    paintChequePicture();
}

void frmMain::getBank()
{
    // The map's keys are menu indexes, so each index chosen from it can go straight to
    // bankname_Click.
    QMap<int, QString> items;
    for (int i = 2; i < int(bankname.size()); ++i)
        items.insert(i, banknameCaption(i));
    const QString remembered = settings::read(QStringLiteral("Settings"), QStringLiteral("bankname"));
    for (int index : entry::getBankChoice(remembered, items)) {
        try {
            // A pick that throws is passed over and the remaining ones still run. With several
            // picks, the last one that loads decides what the screen shows.
            bankname_Click(index);
        } catch (const std::exception &) {
        }
    }
}

void frmMain::getBankDet(qint64 accAutokey)
{
    // A failed read counts as no design: the layout and the shown account stay as they are, while
    // the windows are still placed and the foil refreshed.
    std::optional<entry::DesignLayout> d;
    try {
        d = entry::readDesign(gCon, accAutokey);
    } catch (const db::DbError &) {
    }
    if (d) {
        try {
            setShownAccount(d->accAutokey, GetAccBank(d->accAutokey));
        } catch (const db::DbError &) {
        }
        if (d->chqWidth || d->chqHeight)
            resize(d->chqWidth ? pxX(*d->chqWidth) : width(), d->chqHeight ? pxY(*d->chqHeight) : height());
        // The twips are kept as the design gives them, not worked back from the resized window, so
        // no pixel rounding enters mWidth and mHight.
        if (d->chqWidth)
            mWidth = *d->chqWidth;
        if (d->chqHeight)
            mHight = *d->chqHeight;
        applyPlace(Text3, d->ref);
        setPointSize(Text3, d->fontRef);
        applyPlace(dt, d->date);
        setPointSize(dt, d->fontDate);
        applyPlace(Combo1, d->pay);
        const QString key = QString::number(d->accAutokey);
        bool ok = false;
        const int line2 = settings::readInt(QStringLiteral("line2"), key, &ok);
        if (ok)
            gLine2 = line2;
        const int height = settings::readInt(QStringLiteral("height"), key, &ok);
        if (ok)
            lnHight = height;
        // The new font can need another height than the design's, so the box takes its size hint.
        // With a second payee line, setpos later sets the height from lnHight instead.
        if (d->fontPay) {
            setPointSize(Combo1, d->fontPay);
            Combo1->resize(Combo1->width(), Combo1->sizeHint().height());
        }
        applyPlace(Text2, d->words);
        setPointSize(Text2, d->fontFigurs);
        // When an account is picked, setFormFont runs later and replaces this size with that of
        // Text2.
        if (d->formFontSize)
            formFont.setPointSizeF(*d->formFontSize);
        setPointSize(Text6, d->fontFigurs);
        applyPlace(Text1, d->amount);
        setPointSize(Text1, d->fontAmount);
        applyPlace(Text6, d->words2);
        // On a pick, GetNewNo overwrites this starting number, except while gAddToReport is set,
        // when it returns at once.
        if (d->cno)
            shell::setProgramText(txtCno, *d->cno);
        if (d->apl || d->apt)
            Image3->move(d->apl ? pxX(*d->apl) : Image3->x(), d->apt ? pxY(*d->apt) : Image3->y());
        applyPlace(Logo, d->logo);
        applyPlace(txtLogo, d->logo);
    }
    // Centred on the screen where that leaves the tool-bar window clear.
    shell::placeMainWindows();
    // Comes after the placing, because the foil's position is worked out from this screen's
    // position and width.
    showFoil();
    setBack(chSec, label17->palette().color(QPalette::Window));
}

void frmMain::showFoil()
{
    gPrintCopies = 1;
    frmFoil *f = frmFoil::instance();
    // Only the minimized bit is taken off, so a maximized foil stays maximized.
    if (f->windowState() & Qt::WindowMinimized)
        f->setWindowState(f->windowState() & ~Qt::WindowMinimized);
    f->show();
    setTwipsRect(f, entry::foilGeometry(twX(x()), twY(y()), twX(width())));
    QString bankText = QStringLiteral("Not Found");
    try {
        if (shownAccAutokey != 0)
            bankText = entry::bankAccNoOf(gCon, shownAccAutokey);
    } catch (const db::DbError &) {
    }
    const QString title = entry::foilTitle(bankText);
    f->Label1->setText(title);
    f->Label3->setText(title);
    f->Label3->adjustSize();
    setBack(f->Label1, label17->palette().color(QPalette::Window));
    // The copies are stored under the foil's title, so each title has its own number. Text that
    // gives no number counts as one copy.
    f->txtNo->setText(settings::read(QStringLiteral("Print"), title));
    gPrintCopies = entry::copiesFromText(f->txtNo->text()).value_or(1);
}

void frmMain::setpos()
{
    struct Caption {
        QLabel *label;
        QWidget *field;
        bool payee;
    };
    for (const Caption &c : {Caption{Label1, Text3, false}, Caption{Label2, Combo1, true},
                             Caption{Label3, Text2, false}, Caption{Label4, Text1, false},
                             Caption{Label5, dt, false}}) {
        // The label must have its final width first, since captionPlace works with it.
        c.label->adjustSize();
        setTwipsRect(c.label, entry::captionPlace(twipsRect(c.field), twX(c.label->width()), c.payee));
    }
    if (gLine2 != 1) {
        txtPay2->hide();
        return;
    }
    // The default lnHight of 15 makes the box 15 + 6 = 21 pixels high. Zero or a negative value
    // counts as 1 and gives 7.
    txtPay2->show();
    // The selection field lnHight pixels high, with the box's frame round it.
    Combo1->resize(Combo1->width(), std::max(1, lnHight) + 6);
    // Reads the box after its resize; placed earlier, the second line would follow the old height.
    setTwipsRect(txtPay2, entry::payeeLine2Place(twipsRect(Combo1)));
    QFont f = txtPay2->font();
    f.setFamily(Combo1->font().family());
    f.setPointSizeF(Combo1->font().pointSizeF());
    f.setBold(Combo1->font().bold());
    f.setItalic(Combo1->font().italic());
    txtPay2->setFont(f);
}

void frmMain::disbCap(bool hide)
{
    // Label1, the caption of Text3, is left out and keeps its state.
    for (QLabel *l : {Label2, Label3, Label5, Label4})
        l->setVisible(!hide);
}

// ---------------------------------------------------------- account settings

void frmMain::getFontData()
{
    const qint64 key = Label6->text().isEmpty() ? 0 : shownAccAutokey;
    std::optional<entry::BankSettingsRow> row;
    try {
        row = entry::readBankSettings(gCon, key);
    } catch (const db::DbError &) {
    }
    // The values come from the account's row, else the template row, else the built-in template,
    // so row is filled when it is used below.
    if (!row) {
        // An account without its own row takes the template's values.
        if (key != 0 && m_warnedNoSettings != key) {
            // Words reaches this method through chFont, so without the remembered key the message
            // would return at every Words. Only the last key is held: going from one such account
            // to another and back warns again.
            m_warnedNoSettings = key;
            dialogs::msgBox(lblSetMissing->text(), dialogs::Buttons::Ok, dialogs::Icon::Information);
        }
        try {
            row = entry::readTemplateSettings(gCon);
        } catch (const db::DbError &) {
        }
        if (!row)
            row = entry::builtInTemplate();
    }
    const entry::ScreenSettings s = entry::applyBankSettings(*row);
    if (s.fontName) {
        formFont.setFamily(*s.fontName);
        for (QWidget *w : std::initializer_list<QWidget *>{Combo1, txtPay2, Text3, Text1, Text2, Text6, dt})
            setFamily(w, *s.fontName);
    }
    dollar = s.dollar;
    block = s.block;
    if (s.amountRight) {
        const QRect amount = twipsRect(Text1);
        // The line stands 800 twips inside the box's right edge. A box at 6000 that is 2400 wide
        // puts it at 6000 + 2400 - 800 = 7600.
        setTwips(lineSep, amount.x() + amount.width() - 800, amount.y(), 40, amount.height());
        lineSep->show();
    } else {
        lineSep->hide();
    }
    applyStampChoice();
    if (s.showLogo) {
        // A file that cannot be loaded gives a null image, and the empty pixmap then removes the
        // previous account's logo.
        const QImage logo(entry::logoFile(gDbFolder, key));
        Logo->setPixmap(logo.isNull() ? QPixmap() : QPixmap::fromImage(logo));
    } else {
        Logo->clear();
    }
    // txtPay2 is not in this list; it takes bold and italic from Combo1 in setpos, which therefore
    // has to run afterwards.
    for (QWidget *w : std::initializer_list<QWidget *>{Text2, Text6, Combo1, dt}) {
        QFont f = w->font();
        f.setBold(s.style.bold);
        f.setItalic(s.style.italic);
        w->setFont(f);
    }
    if (s.style.screenBold)
        formFont.setBold(*s.style.screenBold);
}

void frmMain::applyStampChoice()
{
    // Reads the letter the two click methods save: B for the Image1 stamp, C for the Image2 stamp,
    // A once a stamp is switched off.
    const entry::StampChoice c = entry::stampChoiceFor(settings::read(QStringLiteral("Settings"), QStringLiteral("apy")));
    if (c.stamp == entry::Stamp::AccountPayee)
        Image3->setPixmap(Image1->pixmap());
    else if (c.stamp == entry::Stamp::NonNegotiable)
        Image3->setPixmap(Image2->pixmap());
    Image3->adjustSize();
    if (c.apay)
        apay->setChecked(*c.apay);
    if (c.noneg)
        noneg->setChecked(*c.noneg);
}

// Copies Text2's font, so it belongs after any change to that font.
void frmMain::setFormFont()
{
    const QFont f = Text2->font();
    formFont.setFamily(f.family());
    formFont.setPointSizeF(f.pointSizeF());
    formFont.setBold(f.bold());
    formFont.setItalic(f.italic());
}

void frmMain::apay_Click()
{
    if (apay->isChecked()) {
        Image3->clear();
        apay->setChecked(false);
        settings::save(QStringLiteral("Settings"), QStringLiteral("apy"), QStringLiteral("A"));
    } else {
        Image3->setPixmap(Image1->pixmap());
        Image3->adjustSize();
        apay->setChecked(true);
        // One letter holds the choice, so switching one stamp on must untick the other.
        noneg->setChecked(false);
        settings::save(QStringLiteral("Settings"), QStringLiteral("apy"), QStringLiteral("B"));
    }
}

void frmMain::noneg_Click()
{
    Image3->clear();
    if (noneg->isChecked()) {
        noneg->setChecked(false);
        settings::save(QStringLiteral("Settings"), QStringLiteral("apy"), QStringLiteral("A"));
    } else {
        noneg->setChecked(true);
        Image3->setPixmap(Image2->pixmap());
        Image3->adjustSize();
        apay->setChecked(false);
        settings::save(QStringLiteral("Settings"), QStringLiteral("apy"), QStringLiteral("C"));
    }
}

// ------------------------------------------------------------------ payees

void frmMain::adcmb()
{
    QStringList names;
    try {
        names = masters::payeeBoxNames(gCon, gCompAutokey); // sorted, letter case aside
    } catch (const db::DbError &e) {
        dialogs::errorBox(dialogs::databaseErrorText, e.message());
        return;
    }
    setListNames(Combo1, names); // in the order they come
    // m_settingPayee is off here, so clearing a typed name also empties m_fullPayee through the
    // box's editTextChanged handler.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
}
