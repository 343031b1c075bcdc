/*
 * Edits one company, with lblref as the switch between the two modes: text in it means an existing
 * company, no text a new one. A caller sets lblref, then calls loadData to fill the entries; Save
 * gathers them again in store, which checks the lengths, writes through saveCompany and decides
 * from the outcome whether the window closes. When a text is too long, the name is taken or the
 * save fails, the window stays open with the entries as typed. Esc and the hidden Command2 both
 * end in unload without saving.
 */
#include "masters/frmCompany.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/masters/Companies.h"
#include "masters/MasterUtil.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/modLang.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using formutil::arrayName;
using formutil::make;
using formutil::setTwips;

frmCompany::frmCompany()
{
    setObjectName(QStringLiteral("frmCompany"));
    setWindowTitle(QStringLiteral("Company Details"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    formutil::resizeTwips(this, 5040, 4335);
    setFixedSize(size());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // The index ties caption, position and label together, and store uses the same numbers to pair
    // each label with its entry, so a new order here must be followed there.
    const char *captions[6] = {"Company Name", "Address", "Company Phone", "Email", "Contact Name", "Contact Phone"};
    const int tops[6] = {180, 600, 1500, 1920, 2340, 2760};
    for (int i = 0; i < 6; ++i) {
        Label1[i] = make<QLabel>(this, arrayName(QStringLiteral("Label1"), i), QString::fromLatin1(captions[i]));
        // Labels sit 30 twips below the top of their entry to line up with its text: Label1[0] is
        // placed at 210, TxtName at 180.
        setTwips(Label1[i], 120, tops[i] + 30, 1500, 255);
    }
    QFont bold = Label1[0]->font();
    bold.setBold(true);
    Label1[0]->setFont(bold);
    TxtName = make<QLineEdit>(this, QStringLiteral("TxtName"));
    setTwips(TxtName, 1680, 180, 3135, 315);
    txtAddress = make<QPlainTextEdit>(this, QStringLiteral("txtAddress"));
    setTwips(txtAddress, 1680, 600, 3135, 795);
    txtPhone = make<QLineEdit>(this, QStringLiteral("txtPhone"));
    setTwips(txtPhone, 1680, 1500, 3135, 315);
    txtemail = make<QLineEdit>(this, QStringLiteral("txtemail"));
    setTwips(txtemail, 1680, 1920, 3135, 315);
    txtCName = make<QLineEdit>(this, QStringLiteral("txtCName"));
    setTwips(txtCName, 1680, 2340, 3135, 315);
    txtCPhone = make<QLineEdit>(this, QStringLiteral("txtCPhone"));
    setTwips(txtCPhone, 1680, 2760, 3135, 315);
    Check1 = make<QCheckBox>(this, QStringLiteral("Check1"), QStringLiteral("Active"));
    Check1->setLayoutDirection(Qt::RightToLeft); // its box to the right of the caption
    setTwips(Check1, 120, 3180, 1500, 255);
    Check1->setChecked(false);

    lblref = make<QLabel>(this, QStringLiteral("lblref"));
    lblref->hide();
    lbl1 = make<QLabel>(this, QStringLiteral("lbl1"), QStringLiteral("Another company has this name already."));
    lbl1->hide();
    lbl2 = make<QLabel>(this, QStringLiteral("lbl2"), QStringLiteral("The company could not be saved."));
    lbl2->hide();

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    setTwips(Picture1, 0, 3660, 5040, 675);
    Command1 = make<QPushButton>(Picture1, QStringLiteral("Command1"), QStringLiteral("&Save"));
    setTwips(Command1, 3540, 135, 1335, 400);
    Command2 = make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("Command2"));
    setTwips(Command2, 6000, 6000, 100, 100); // outside the visible area
    // Without this QDialog could make one of the buttons its default, and Enter in a line entry
    // would press it.
    for (QPushButton *b : {Command1, Command2})
        b->setAutoDefault(false);
    lblLong = masters::ui::addTooLongLabel(this);
    masters::ui::plainLabels(this);

    connect(Command1, &QPushButton::clicked, this, &frmCompany::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmCompany::Command2_Click);

    ApplyTheme(this, Picture1, gTheme, gLangName);
    ApplyLanguage(gLangIndex, this);
    OpenCon();
}

void frmCompany::loadData()
{
    bool ok = false;
    // An empty label fails to parse and leaves ok false, so for a new company the entries stay as
    // they are.
    const qint64 key = lblref->text().toLongLong(&ok);
    if (!ok)
        return;
    try {
        // The record is read completely before the first entry is touched, so a missing company or
        // a database error leaves no half-filled form.
        const auto c = masters::loadCompany(gCon, key);
        if (!c)
            return;
        TxtName->setText(c->name);
        txtAddress->setPlainText(c->address);
        txtPhone->setText(c->phone);
        txtemail->setText(c->email);
        txtCName->setText(c->contactName);
        txtCPhone->setText(c->contactPhone);
        Check1->setChecked(c->active);
    } catch (const db::DbError &) {
    }
}

void frmCompany::store()
{
    masters::Company c;
    // An empty lblref converts to 0, so a new company goes to saveCompany with key 0 and an
    // existing one with its own key.
    c.key = lblref->text().toLongLong();
    c.name = TxtName->text();
    c.address = txtAddress->toPlainText();
    c.phone = txtPhone->text();
    c.email = txtemail->text();
    c.contactName = txtCName->text();
    c.contactPhone = txtCPhone->text();
    c.active = Check1->isChecked();
    // This runs before the database is touched; a refusal returns with the window open, so the
    // user can shorten the text.
    if (masters::ui::refuseTooLong(lblLong, {{Label1[0], TxtName},
                                             {Label1[1], txtAddress},
                                             {Label1[2], txtPhone},
                                             {Label1[3], txtemail},
                                             {Label1[4], txtCName},
                                             {Label1[5], txtCPhone}}))
        return;
    // The outcome decides whether the window goes: only the default branch unloads it, the other
    // three return and keep the entries.
    const masters::SaveOutcome out = masters::saveCompany(gCon, c);
    switch (out.result) {
    case masters::SaveResult::Duplicate:
        dialogs::msgBox(lbl1->text());
        // The name is what has to change, so the cursor goes back to it.
        TxtName->setFocus();
        return;
    case masters::SaveResult::Failed:
        dialogs::errorBox(lbl2->text(), out.error);
        return;
    case masters::SaveResult::TooLong: // said by the check above
        return;
    default: // stored, or nothing to store, or the company is gone
        unload();
        return;
    }
}

// Both modes share one path; the difference lies only in the key that store reads from lblref.
void frmCompany::saveData() { store(); }
void frmCompany::updateData() { store(); }

void frmCompany::Command1_Click()
{
    if (lblref->text().isEmpty())
        saveData();
    else
        updateData();
}

void frmCompany::Command2_Click() { unload(); }

void frmCompany::reject() { Command2_Click(); }

void frmCompany::closeEvent(QCloseEvent *e)
{
    // The base handler is left out on purpose of the flow here: QDialog's own would call reject on
    // a visible dialog, which leads to unload through Command2_Click.
    e->accept();
    unload();
}
