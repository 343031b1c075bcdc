/*
 * Applies a cheque design from the library to one of the company's accounts. The choices run from
 * printer series to template: picking a series fills cmbChk and the description, and picking a
 * template shows its picture. The account is chosen independently and its key is held in
 * m_accAutokey, which Command1_Click requires before doFormat writes the design through gCon. The
 * Close button and Esc also run the caller's menu rebuild, while the title bar's close does not.
 */
#include "designs/frmPSeries.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/ToolbarLayout.h"
#include "core/designs/DesignLibrary.h"
#include "core/designs/LibraryPicture.h"
#include "core/entry/MenuRules.h"
#include "core/masters/Accounts.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/Pictures.h"
#include "shell/WindowReturn.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using formutil::fontOf;
using formutil::make;
using formutil::setTwips;

namespace {

const QString chooseBothText = QStringLiteral("Select Bank name and a cheque matching format");
const QString updatedText = QStringLiteral("Updated Successfully");
const QString failedText = QStringLiteral("The cheque design could not be applied:");

// Twips. The bar sits at the bottom, at 6180 - 615 = 5565, which leaves 150 below the picture
// frame ending at 3120 + 2295 = 5415. Changing a height means checking that gap.
constexpr int formWidth = 7050;
constexpr int formHeight = 6180;
constexpr int barHeight = 615;

QComboBox *dropDownList(QWidget *parent, const QString &name)
{
    auto *box = make<QComboBox>(parent, name);
    box->setEditable(false);
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    return box;
}

QLabel *caption(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = make<QLabel>(parent, name, text);
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

frmPSeries::frmPSeries()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmPSeries"));
    setWindowTitle(QStringLiteral("Cheque Auto Format "));
    setFont(fontOf("Tahoma", 8.25));
    formutil::resizeTwips(this, formWidth, formHeight);
    setFixedSize(size());

    Label1 = caption(this, QStringLiteral("Label1"), QStringLiteral("Select your Printer Series"));
    // The label ends where the list begins: the list would hide the rest.
    setTwips(Label1, 240, 360, 2250, 255);
    lstP = dropDownList(this, QStringLiteral("lstP"));
    setTwips(lstP, 2520, 360, 4215, 315);

    lblDesc = make<QLabel>(this, QStringLiteral("lblDesc"));
    lblDesc->setTextFormat(Qt::PlainText);
    lblDesc->setWordWrap(true);
    lblDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDesc->setFrameShape(QFrame::Box);
    lblDesc->setAutoFillBackground(true);
    lblDesc->setBackgroundRole(QPalette::Base);
    lblDesc->setForegroundRole(QPalette::Text);
    setTwips(lblDesc, 240, 840, 6495, 1095);

    Label2 = caption(this, QStringLiteral("Label2"), QStringLiteral("Select your Bank"));
    setTwips(Label2, 240, 2160, 2895, 255);
    cmbBank = dropDownList(this, QStringLiteral("cmbBank"));
    setTwips(cmbBank, 2520, 2160, 2415, 315);

    Label3 = caption(this, QStringLiteral("Label3"), QStringLiteral("Select Cheque Template"));
    setTwips(Label3, 240, 2640, 2055, 255);
    cmbChk = dropDownList(this, QStringLiteral("cmbChk"));
    setTwips(cmbChk, 2520, 2640, 4215, 315);

    Frame1 = make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Cheque Image"));
    setTwips(Frame1, 240, 3120, 6495, 2295);
    imgChk = make<QLabel>(Frame1, QStringLiteral("imgChk"));
    imgChk->setFrameShape(QFrame::Box);
    imgChk->setScaledContents(true);
    setTwips(imgChk, 120, 240, 6255, 1935);

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    setTwips(Picture1, 0, formHeight - barHeight, formWidth, barHeight);
    Image1 = make<QLabel>(Picture1, QStringLiteral("Image1"));
    // Wider than the 7050 twips of the bar; Qt clips a child to its parent, so the excess is not
    // seen.
    setTwips(Image1, 0, 0, 11040, 105);
    Image1->setPixmap(pictures::stripLine(Image1->width(), Image1->height()));
    Command1 = make<QPushButton>(Picture1, QStringLiteral("Command1"), QStringLiteral("&Continue"));
    setTwips(Command1, 3360, 160, 1695, 375);
    Command2 = make<QPushButton>(Picture1, QStringLiteral("Command2"), QStringLiteral("&Close"));
    setTwips(Command2, 5160, 160, 1695, 375);
    for (QPushButton *b : {Command1, Command2}) {
        b->setFont(fontOf("Tahoma", 6.75, true));
        b->setAutoDefault(false);
    }

    // activated is sent for a choice made by the user, not for changes made in code. The fill
    // methods can therefore clear, add and reset to -1 without running these handlers.
    connect(lstP, qOverload<int>(&QComboBox::activated), this, &frmPSeries::lstP_Click);
    connect(cmbChk, qOverload<int>(&QComboBox::activated), this, &frmPSeries::cmbChk_Click);
    connect(cmbBank, qOverload<int>(&QComboBox::activated), this, &frmPSeries::cmbBank_Click);
    connect(Command1, &QPushButton::clicked, this, &frmPSeries::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmPSeries::Command2_Click);
}

// Each call that passes the administrator check replaces the stored callback, so closing runs the
// one given last. It may be empty; Command2_Click tests for that.
frmPSeries *frmPSeries::showForm(std::function<void()> rebuildMenu)
{
    // The menu item is hidden and enabled for administrators only; the form
    // checks the user itself all the same.
    if (!entry::isAdmin(gUserType)) {
        dialogs::msgBox(toolbar::accessDenied);
        return nullptr;
    }
    frmPSeries *form = instance();
    form->m_rebuildMenu = std::move(rebuildMenu);
    form->show();
    shell::activate(form);
    return form;
}

void frmPSeries::Form_Load()
{
    ApplyTheme(this, Picture1, gTheme, gLangName);
    formutil::fitCaptions(this);
    OpenCon();
    // Reads gLibCon, and addAcc reads gCon, so both follow OpenCon. cmbChk is not filled here,
    // because its content depends on the series picked later.
    addList();
    addAcc();
}

void frmPSeries::addList()
{
    lstP->clear();
    try {
        lstP->addItems(designs::seriesNames(gLibCon));
    } catch (const db::DbError &e) {
        dialogs::msgBox(e.message(), dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
    }
    // Undoes Qt's automatic selection of the first item added, so no series appears chosen whose
    // designs and description have not been loaded.
    lstP->setCurrentIndex(-1);
}

void frmPSeries::addAcc()
{
    cmbBank->clear();
    // The key goes together with the list it came from. Otherwise a refill could leave the key of
    // an earlier choice behind an empty box.
    m_accAutokey = 0;
    try {
        // Every account of the company, inactive ones too; each item carries its key.
        for (const auto &[accBank, key] : masters::accountChoices(gCon, gCompAutokey))
            cmbBank->addItem(accBank, key);
    } catch (const db::DbError &e) {
        dialogs::msgBox(e.message(), dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
    }
    cmbBank->setCurrentIndex(-1);
}

void frmPSeries::addFormat()
{
    cmbChk->clear();
    try {
        // Lists the designs of the series now shown in lstP. On a database error the message is
        // shown and the list is left without a selection.
        cmbChk->addItems(designs::seriesDesigns(gLibCon, lstP->currentText()));
    } catch (const db::DbError &e) {
        dialogs::msgBox(e.message(), dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
    }
    cmbChk->setCurrentIndex(-1);
}

void frmPSeries::lstP_Click()
{
    addFormat();
    lblDesc->clear();
    try {
        // A series without a description gives an empty text. A database error is passed over here
        // because the description is only informative and does not affect what can be applied.
        lblDesc->setText(designs::seriesDescription(gLibCon, lstP->currentText()).value_or(QString()));
    } catch (const db::DbError &) {
        // The description stays empty.
    }
}

void frmPSeries::cmbChk_Click()
{
    // Cleared first, so that a template without a picture does not keep showing the previous one.
    imgChk->clear();
    const QImage picture = designs::libraryPicture(gDataFolder, cmbChk->currentText());
    if (!picture.isNull())
        imgChk->setPixmap(QPixmap::fromImage(picture));
}

void frmPSeries::cmbBank_Click()
{
    // No selection maps to 0, the value that Command1_Click takes as no account chosen.
    m_accAutokey = cmbBank->currentIndex() < 0 ? 0 : cmbBank->currentData().toLongLong();
}

void frmPSeries::doFormat()
{
    // Lets DbError through on purpose of the split: Command1_Click catches it and words the
    // failure.
    designs::applyLibraryDesign(gCon, m_accAutokey, cmbChk->currentText());
}

void frmPSeries::Command1_Click()
{
    // The key is tested as well as the text, since the design is written by key and a shown name
    // alone does not identify the account.
    if (cmbBank->currentText().isEmpty() || cmbChk->currentText().isEmpty() || m_accAutokey == 0) {
        dialogs::msgBox(chooseBothText);
        return;
    }
    try {
        doFormat();
    } catch (const db::DbError &e) {
        dialogs::msgBox(failedText + QStringLiteral("\r\n") + e.message(), dialogs::Buttons::Ok,
                        dialogs::Icon::Exclamation);
        // Leaves the form open with its choices intact, so the user can try again; success leaves
        // it open too, ready for another account.
        return;
    }
    dialogs::msgBox(updatedText);
}

void frmPSeries::Command2_Click()
{
    // Copied to a local first, because the member belongs to the form that unload() is about to
    // take down. The rebuild runs after the form has been unloaded.
    const std::function<void()> rebuildMenu = m_rebuildMenu;
    unload();
    if (rebuildMenu)
        rebuildMenu();
}

void frmPSeries::keyPressEvent(QKeyEvent *e)
{
    // Only a plain Esc closes. With a modifier held, the key goes to QDialog like any other.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Command2_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Sends Qt's own ways of rejecting a dialog down the same path as the Close button, menu rebuild
// included.
void frmPSeries::reject() { Command2_Click(); }

void frmPSeries::closeEvent(QCloseEvent *e)
{
    // The title bar's close leaves the entry screen's menu as it is.
    e->accept();
    // Unloads directly instead of calling QDialog::closeEvent, which would go through reject() and
    // so rebuild the menu.
    unload();
}
