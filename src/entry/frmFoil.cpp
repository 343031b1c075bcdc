#include "entry/frmFoil.h"

#include "core/SharedState.h"
#include "core/entry/MenuRules.h"
#include "core/entry/TitleStrip.h"
#include "entry/EntryPictures.h"
#include "platform/settings/Settings.h"
#include "platform/twips/Twips.h"
#include "shell/EntryScreenLink.h"
#include "shell/FormUtil.h"
#include "shell/frmMdi.h"
#include "shell/modLang.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>

using formutil::fontOf;
using formutil::make;
using formutil::setTwips;

namespace {

void setColours(QWidget *w, const QColor &text, const QColor &back = QColor())
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    if (back.isValid()) {
        p.setColor(QPalette::Window, back);
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

int pxX(int tw) { return twips::toPixelsX(tw); }
int pxY(int tw) { return twips::toPixelsY(tw); }

// Left edge of "Amount Lang" and its boxes (twips).
constexpr int languageLeft = 4440;

// The strip's values live under the program's own name.
QString programName() { return settings::appName(); }

} // namespace

frmFoil::frmFoil()
    : QWidget(frmMdi::instance(), Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmFoil"));
    setWindowTitle(QString());
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    // The face of a form that names none of its own.
    setFont(fontOf("MS Sans Serif", 8.25));
    formutil::resizeTwips(this, 10285, 1200);

    const QColor darkGrey(0x40, 0x40, 0x40);
    Label1 = make<QLabel>(this, QStringLiteral("Label1"));
    Label1->setFont(fontOf("Times New Roman", 15.75, true));
    setColours(Label1, darkGrey, Qt::white);
    setTwips(Label1, 0, 0, 10285, 360);
    Label3 = make<QLabel>(this, QStringLiteral("Label3"));
    Label3->setFont(fontOf("Times New Roman", 15.75, true));
    setColours(Label3, Qt::white);
    Label3->move(pxX(45), pxY(-15));
    Label4 = make<QLabel>(this, QStringLiteral("Label4"));
    setColours(Label4, darkGrey, darkGrey);
    setTwips(Label4, 0, 340, 10285, 50);
    lblTot = make<QLabel>(this, QStringLiteral("lblTot"));
    lblTot->setFont(fontOf("Arial", 8.25, true));
    // The totals line has the band's left part to itself, up to the words
    // language, so that a long total never runs into "Amount Lang".
    setTwips(lblTot, 0, 360, languageLeft - 120, 255);
    Label7 = make<QLabel>(this, QStringLiteral("Label7"), QStringLiteral("Amount Lang"));
    setTwips(Label7, languageLeft, 480, 1080, 255);

    cmbALang = make<QComboBox>(this, QStringLiteral("cmbALang"));
    cmbALang->setEditable(true);
    cmbALang->setInsertPolicy(QComboBox::NoInsert);
    cmbALang->addItems(entry::wordsLanguages());
    cmbALang->setEditText(QStringLiteral("English"));
    setTwips(cmbALang, languageLeft + 1080, 480, 1215, 315);
    cmbRuss = make<QComboBox>(this, QStringLiteral("cmbRuss"));
    cmbRuss->setEditable(true);
    cmbRuss->setInsertPolicy(QComboBox::NoInsert);
    cmbRuss->addItems(entry::russianStems());
    setTwips(cmbRuss, languageLeft + 2280, 480, 975, 315);
    cmbRuss->hide(); // shown for Russian words only

    Image1 = make<QLabel>(this, QStringLiteral("Image1"));
    Image1->setPixmap(entry::stripPicture());
    Image1->setScaledContents(true);
    setTwips(Image1, 10285 - 2000, 360, 1845, 660);

    chkArab = make<QCheckBox>(this, QStringLiteral("chkArab"), QStringLiteral("Move Payee Right "));
    chkArab->setFont(fontOf("Tahoma", 6.75, true));
    chkArab->setEnabled(false);
    chkArab->move(pxX(120), pxY(600));
    chkArab1 = make<QCheckBox>(this, QStringLiteral("chkArab1"), QStringLiteral("Arabic Words"));
    chkArab1->setFont(fontOf("Tahoma", 6.75, true));
    chkArab1->move(pxX(1920), pxY(480));
    txtNo = make<QLineEdit>(this, QStringLiteral("txtNo"), QStringLiteral("1"));
    txtNo->setAlignment(Qt::AlignCenter);
    setTwips(txtNo, 6120, 720, 375, 285);
    Label6 = make<QLabel>(this, QStringLiteral("Label6"), QStringLiteral("No. Prints"));
    Label6->move(pxX(5400), pxY(720));
    cmbCivil = make<QComboBox>(this, QStringLiteral("cmbCivil"));
    cmbCivil->setEditable(true);
    cmbCivil->setInsertPolicy(QComboBox::NoInsert);
    cmbCivil->addItems(entry::civilTitles());
    setTwips(cmbCivil, 4200, 780, 1215, 315);
    Label5 = make<QLabel>(this, QStringLiteral("Label5"), QStringLiteral("Prefix"));
    Label5->move(pxX(3120), pxY(840));
    Label2 = make<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("X"));
    Label2->setFont(fontOf("Arial", 11.25));
    setColours(Label2, QColor(0xE0, 0xE0, 0xE0));
    Label2->adjustSize();
    Label2->move(width() - Label2->width() - pxX(50), pxY(45));
    for (QWidget *w : std::initializer_list<QWidget *>{chkArab, chkArab1, txtNo, Label6, cmbCivil, Label5, Label2})
        w->hide();
    for (QLabel *l : findChildren<QLabel *>())
        l->setTextFormat(Qt::PlainText);

    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Label3, lblTot, Image1, Label2})
        w->installEventFilter(this);
    Label1->setMouseTracking(true);
    Label2->setMouseTracking(true);

    connect(cmbALang, &QComboBox::editTextChanged, this, &frmFoil::cmbALang_Change);
    connect(cmbALang, qOverload<int>(&QComboBox::activated), this, &frmFoil::cmbALang_Click);
    connect(chkArab, &QCheckBox::toggled, this, &frmFoil::chkArab_Click);
    connect(chkArab1, &QCheckBox::toggled, this, &frmFoil::chkArab1_Click);
    connect(cmbRuss, qOverload<int>(&QComboBox::activated), this, &frmFoil::cmbRuss_Click);
    connect(cmbCivil, qOverload<int>(&QComboBox::activated), this, &frmFoil::cmbCivil_Click);
    connect(txtNo, &QLineEdit::textChanged, this, &frmFoil::txtNo_Change);
    parentWidget()->installEventFilter(this);
}

// A window that goes on the screen before the window that owns it (the strip
// shown by the entry screen's load, before start-up shows the tool-bar
// window) is stacked by some window managers (xfwm4) in front of every window
// of the program for as long as it stays there, Reports and the lists
// included. So the strip goes on the screen again once its owner is on it,
// and stands in front of the entry screen only, as when shown after it.
// With the tool-bar window hidden ("Hide Toolbar") the strip, shown again
// (design mode left), is not put in front of the hidden window but of the
// entry screen it heads: else it would be such a window too. Its owner stays.
void frmFoil::standOverShownWindow()
{
    QWindow *own = windowHandle();
    const QWidget *screen = entryscreen::window();
    if (!own || !m_ownerWindow)
        return;
    const bool ownerHidden = !parentWidget()->isVisible() && screen && screen->isVisible() && screen->windowHandle();
    own->setTransientParent(ownerHidden ? screen->windowHandle() : m_ownerWindow.data());
}

void frmFoil::watchOwnerWindow()
{
    QWindow *owner = parentWidget()->windowHandle();
    if (!owner || owner == m_ownerWindow)
        return;
    if (m_ownerWindow)
        m_ownerWindow->removeEventFilter(this);
    m_ownerWindow = owner;
    owner->installEventFilter(this);
}

void frmFoil::Form_Load()
{
    ApplyLanguage(gLangIndex, this);
    // Level with the entry screen, which places it beside itself when it shows.
    if (const QWidget *screen = entryscreen::window())
        move(x(), screen->y());
    cmbALang->setEditText(settings::read(programName(), QStringLiteral("lang"), QStringLiteral("amtLang")));
    cmbRuss->setEditText(settings::read(QStringLiteral("Lang"), QStringLiteral("Russ")));
    gAmtLang = cmbALang->currentText();
}

bool frmFoil::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    if (e->type() == QEvent::Show && !e->spontaneous()) {
        watchOwnerWindow();
        // Only a window manager stacks (the tests' offscreen platform
        // activates every window shown, so it is left as it is there).
        m_shownBeforeOwner = false;
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            standOverShownWindow();
            m_shownBeforeOwner = windowHandle()->transientParent() != m_ownerWindow
                || !m_ownerWindow || !m_ownerWindow->isExposed();
        }
    }
    return QWidget::event(e);
}

void frmFoil::Form_Activate()
{
    const QColor back = palette().color(QPalette::Window);
    for (QCheckBox *c : {chkArab, chkArab1}) {
        QPalette p = c->palette();
        p.setColor(QPalette::Window, back);
        p.setColor(QPalette::Button, back);
        c->setPalette(p);
    }
    chkArab->setChecked(entry::tickFromText(settings::read(programName(), QStringLiteral("sec"), QStringLiteral("Arab"))));
    chkArab1->setChecked(entry::tickFromText(settings::read(programName(), QStringLiteral("sec"), QStringLiteral("Arab1"))));
    cmbCivil->setEditText(QString());
    setWindowTitle(QString());
    cmbALang->setEditText(gAmtLang);
}

void frmFoil::followLanguage(const QString &language)
{
    if (entry::isArabicWords(language)) {
        chkArab1->setChecked(true);
        chkArab->setChecked(true);
    } else {
        chkArab->setChecked(false);
        chkArab1->setChecked(false);
    }
    cmbRuss->setVisible(entry::showsRussianStem(language));
}

void frmFoil::cmbALang_Change() { followLanguage(cmbALang->currentText()); }

void frmFoil::cmbALang_Click()
{
    const QString language = cmbALang->currentText();
    settings::save(programName(), QStringLiteral("lang"), QStringLiteral("amtLang"), language);
    gAmtLang = language;
    followLanguage(language);
}

void frmFoil::chkArab_Click()
{
    gPayeeRight = chkArab->isChecked() ? 1 : 0;
    settings::save(programName(), QStringLiteral("sec"), QStringLiteral("Arab"), QString::number(gPayeeRight));
}

void frmFoil::chkArab1_Click()
{
    settings::save(programName(), QStringLiteral("sec"), QStringLiteral("Arab1"),
                   chkArab1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmFoil::cmbRuss_Click()
{
    settings::save(QStringLiteral("Lang"), QStringLiteral("Russ"), cmbRuss->currentText());
}

void frmFoil::cmbCivil_Click()
{
    settings::save(programName(), QStringLiteral("sec"), QStringLiteral("Civil"), cmbCivil->currentText());
}

void frmFoil::txtNo_Change()
{
    if (!entry::copiesFromText(txtNo->text()))
        txtNo->setText(QStringLiteral("1")); // runs this handler again
    settings::save(QStringLiteral("Print"), Label1->text(), txtNo->text());
    gPrintCopies = entry::copiesFromText(txtNo->text()).value_or(1);
}

void frmFoil::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Label1->resize(width(), Label1->height());
    Label4->resize(width(), Label4->height());
    Image1->move(width() - pxX(2000), Image1->y());
    Label2->move(width() - Label2->width() - pxX(50), Label2->y());
}

void frmFoil::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::RightButton) {
        if (screenMenu)
            screenMenu();
        return;
    }
    QWidget::mousePressEvent(e);
}

bool frmFoil::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == parentWidget() && e->type() == QEvent::Show)
        watchOwnerWindow();
    if (watched == m_ownerWindow && e->type() == QEvent::Expose) {
        if (m_shownBeforeOwner && m_ownerWindow->isExposed() && isVisible()) {
            hide();
            show(); // in the same place, now after its owner and in front of it
        }
        return false;
    }
    if (e->type() == QEvent::MouseButtonPress) {
        const auto *m = static_cast<QMouseEvent *>(e);
        if (m->button() == Qt::RightButton && watched != Label2) {
            if (screenMenu)
                screenMenu();
            return true;
        }
        if (m->button() == Qt::LeftButton && watched == Label2) {
            if (screenExit)
                screenExit();
            return true;
        }
    }
    if (e->type() == QEvent::MouseMove && (watched == Label1 || watched == Label2)) {
        QFont f = Label2->font();
        f.setBold(watched == Label2);
        Label2->setFont(f);
    }
    return QWidget::eventFilter(watched, e);
}
