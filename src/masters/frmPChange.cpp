/*
 * Changes the password of the signed-in user, whose key is in gUserAutokey. Command1_Click first
 * checks the old password against the stored one, and only if that succeeds does changep pass all
 * three entries to changePassword and show a message for its result. The window stays open after
 * each outcome, a successful change included, until the user closes it.
 */
#include "masters/frmPChange.h"

#include "core/MainMod.h"
#include "core/Passwords.h"
#include "core/SharedState.h"
#include "core/masters/Users.h"
#include "masters/MasterUtil.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/WindowReturn.h"
#include "shell/modLang.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using formutil::make;
using formutil::setTwips;

frmPChange::frmPChange()
{
    setObjectName(QStringLiteral("frmPChange"));
    setWindowTitle(QStringLiteral("Change Password"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    formutil::resizeTwips(this, 4560, 2520);
    setFixedSize(size());

    Label1 = make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Old Password"));
    setTwips(Label1, 120, 240, 1700, 255);
    Text1 = make<QLineEdit>(this, QStringLiteral("Text1"));
    Text1->setToolTip(QStringLiteral("Enter Old Password"));
    setTwips(Text1, 1920, 180, 2400, 315);
    Label2[0] = make<QLabel>(this, formutil::arrayName(QStringLiteral("Label2"), 0), QStringLiteral("New Password"));
    setTwips(Label2[0], 120, 660, 1700, 255);
    Text2 = make<QLineEdit>(this, QStringLiteral("Text2"));
    Text2->setToolTip(QStringLiteral("New Password"));
    setTwips(Text2, 1920, 600, 2400, 315);
    Label2[1] = make<QLabel>(this, formutil::arrayName(QStringLiteral("Label2"), 1), QStringLiteral("Confirm Password"));
    setTwips(Label2[1], 120, 1080, 1700, 255);
    Text3 = make<QLineEdit>(this, QStringLiteral("Text3"));
    Text3->setToolTip(QStringLiteral("Confirm Password"));
    setTwips(Text3, 1920, 1020, 2400, 315);
    for (QLineEdit *t : {Text1, Text2, Text3})
        t->setEchoMode(QLineEdit::Password);
    // These three hidden labels hold the texts that changep shows; they are read when the message
    // is due.
    lbl1 = make<QLabel>(this, QStringLiteral("lbl1"), QStringLiteral("The password has been changed."));
    lbl2 = make<QLabel>(this, QStringLiteral("lbl2"), QStringLiteral("The new password and its confirmation differ."));
    lbl3 = make<QLabel>(this, QStringLiteral("lbl3"), QStringLiteral("The password could not be changed."));
    for (QLabel *l : {lbl1, lbl2, lbl3})
        l->hide();

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    setTwips(Picture1, 0, 1860, 4560, 660);
    Command1 = make<QPushButton>(Picture1, QStringLiteral("Command1"), QStringLiteral("&Change"));
    setTwips(Command1, 1560, 120, 1335, 400);
    Command2 = make<QPushButton>(Picture1, QStringLiteral("Command2"), QStringLiteral("&Close"));
    setTwips(Command2, 3060, 120, 1335, 400);
    for (QPushButton *b : {Command1, Command2})
        b->setAutoDefault(false);
    masters::ui::plainLabels(this);

    connect(Command1, &QPushButton::clicked, this, &frmPChange::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmPChange::Command2_Click);
    // With autoDefault off, Enter presses no button, so the last entry is connected by itself.
    // Enter in the first two entries does not start the change.
    connect(Text3, &QLineEdit::returnPressed, this, &frmPChange::Command1_Click);

    ApplyLanguage(gLangIndex, this);
    ApplyTheme(this, Picture1, gTheme, gLangName);
    OpenCon();
}

void frmPChange::showForm()
{
    frmPChange *form = instance();
    form->show();
    shell::activate(form);
}

void frmPChange::Command1_Click()
{
    // Starts as false and becomes true only through a successful check, so a query that throws
    // ends in the same refusal as a wrong password.
    bool accepted = false;
    try {
        const QVariant stored =
            gCon.scalar(QStringLiteral("select password1 from tblLogin where UserAutokey=?"), gUserAutokey);
        // The validity test comes first, so that a query without a value is refused and never
        // compared as an empty text.
        accepted = stored.isValid() && verifyPassword(Text1->text(), stored.toString());
    } catch (const db::DbError &) {
    }
    if (!accepted) {
        dialogs::msgBox(QStringLiteral("Wrong Old Password                   "));
        return;
    }
    changep();
}

void frmPChange::changep()
{
    // Nothing in this window compares the new password with its confirmation; that answer comes
    // back as Mismatch. The old password goes along as well, so WrongOld can still come up here
    // although Command1_Click has already checked it.
    switch (masters::changePassword(gCon, gUserAutokey, Text1->text(), Text2->text(), Text3->text())) {
    case masters::PasswordChange::Changed:
        dialogs::msgBox(lbl1->text());
        break;
    case masters::PasswordChange::Mismatch:
        dialogs::msgBox(lbl2->text());
        break;
    case masters::PasswordChange::WrongOld:
        dialogs::msgBox(QStringLiteral("Wrong Old Password                   "));
        break;
    case masters::PasswordChange::Failed:
        dialogs::msgBox(lbl3->text());
        break;
    }
}

void frmPChange::Command2_Click() { unload(); }

// QDialog calls reject on Esc; sending it through Command2_Click makes Esc and the Close button
// end the window the same way.
void frmPChange::reject() { Command2_Click(); }

void frmPChange::closeEvent(QCloseEvent *e)
{
    // QDialog's own handler is not called, since it would call reject on a visible dialog and so
    // reach unload by a second route.
    e->accept();
    unload();
}
