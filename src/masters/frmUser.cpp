/*
 * Lists the current company's users and adds, changes or removes them through gCon. The same boxes
 * serve adding and editing: Command4_Click loads the selected user, keeps the key in lblRef and
 * sets m_editing, which makes Command1_Click update instead of add. Both ways check the boxes and
 * the name before saving, and reached() turns the outcome into a message or a go-ahead. A save
 * that went through refills the list and empties the boxes, while a removal only refills the list.
 */
#include "masters/frmUser.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/masters/Users.h"
#include "masters/MasterUtil.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/WindowReturn.h"
#include "shell/modLang.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using formutil::make;
using formutil::setTwips;

frmUser::frmUser()
{
    setObjectName(QStringLiteral("frmUser"));
    setWindowTitle(QStringLiteral("User List"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    formutil::resizeTwips(this, 6240, 3600);
    setFixedSize(size());

    Label1 = make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("User Name"));
    setTwips(Label1, 120, 240, 1100, 255);
    Text1 = make<QLineEdit>(this, QStringLiteral("Text1"));
    Text1->setToolTip(QStringLiteral("User Name"));
    setTwips(Text1, 1260, 180, 2000, 315);
    Label2 = make<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Password"));
    setTwips(Label2, 120, 660, 1100, 255);
    Text2 = make<QLineEdit>(this, QStringLiteral("Text2"));
    Text2->setEchoMode(QLineEdit::Password);
    Text2->setToolTip(QStringLiteral("Password"));
    setTwips(Text2, 1260, 600, 2000, 315);
    Label3 = make<QLabel>(this, QStringLiteral("Label3"), QStringLiteral("User Type"));
    setTwips(Label3, 120, 1080, 1100, 255);
    Combo1 = make<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->addItems({QStringLiteral("Admin"), QStringLiteral("User")});
    // No type is chosen at the start, so Command1_Click refuses to save until the user picks one.
    Combo1->setCurrentIndex(-1);
    Combo1->setToolTip(QStringLiteral("User Type"));
    setTwips(Combo1, 1260, 1020, 2000, 315);
    lstUser = make<QListWidget>(this, QStringLiteral("lstUser"));
    lstUser->setToolTip(QStringLiteral("User List"));
    setTwips(lstUser, 3480, 180, 2640, 2580);
    // Carries the key of the user being edited as text, from Command4_Click to checkUser1 and
    // updateUser.
    lblRef = make<QLabel>(this, QStringLiteral("lblRef"));
    setTwips(lblRef, 3480, 180, 100, 100);
    lblRef->lower(); // behind the list
    lbl1 = make<QLabel>(this, QStringLiteral("lbl1"),
                        QStringLiteral("Cheques are recorded for this user: the user cannot be removed."));
    lbl2 = make<QLabel>(this, QStringLiteral("lbl2"), QStringLiteral("The last user cannot be removed."));
    lbl3 = make<QLabel>(this, QStringLiteral("lbl3"), QStringLiteral("This user name is taken."));
    lbl4 = make<QLabel>(this, QStringLiteral("lbl4"), QStringLiteral("The user who is logged in cannot be removed."));
    lbl5 = make<QLabel>(this, QStringLiteral("lbl5"),
                        QStringLiteral("The last user of type Admin cannot be removed."));
    // These labels only store message texts: the message boxes read them when needed, after
    // ApplyLanguage has gone over the form.
    for (QLabel *l : {lbl1, lbl2, lbl3, lbl4, lbl5})
        l->hide();

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    setTwips(Picture1, 0, 2940, 6240, 660);
    Command4 = make<QPushButton>(Picture1, QStringLiteral("Command4"), QStringLiteral("&Edit"));
    Command1 = make<QPushButton>(Picture1, QStringLiteral("Command1"), QStringLiteral("&Add"));
    Command3 = make<QPushButton>(Picture1, QStringLiteral("Command3"), QStringLiteral("&Delete"));
    Command2 = make<QPushButton>(Picture1, QStringLiteral("Command2"), QStringLiteral("&Close"));
    // Buttons 1335 wide at steps of 1440 start at 360, 1800, 3240 and 4680; the last ends at 6015,
    // inside the frame's 6240.
    int left = 360;
    for (QPushButton *b : {Command4, Command1, Command3, Command2}) {
        setTwips(b, left, 120, 1335, 400);
        b->setAutoDefault(false);
        left += 1440;
    }
    // Created before plainLabels and ApplyLanguage run, so that both cover this label too.
    lblLong = masters::ui::addTooLongLabel(this);
    masters::ui::plainLabels(this);

    connect(Command1, &QPushButton::clicked, this, &frmUser::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmUser::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmUser::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmUser::Command4_Click);

    ApplyTheme(this, Picture1, gTheme, gLangName);
    ApplyLanguage(gLangIndex, this);
    OpenCon();
    getusers();
}

void frmUser::showForm()
{
    frmUser *form = instance();
    form->show();
    shell::activate(form);
}

void frmUser::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    formutil::centreOnScreen(this);
}

// Clearing first means a failed read leaves an empty list, not outdated names. It also drops the
// current item, so Edit does nothing until a user is picked again.
void frmUser::getusers()
{
    lstUser->clear();
    try {
        lstUser->addItems(masters::userNames(gCon, gCompAutokey));
    } catch (const db::DbError &) {
    }
}

// Combo1 keeps its type for the next entry. lblRef keeps its old key, which does no harm because
// it is read only while m_editing is set.
void frmUser::clear()
{
    Text1->clear();
    Text2->clear();
}

void frmUser::Command4_Click()
{
    const QListWidgetItem *item = lstUser->currentItem();
    if (!item)
        return;
    std::optional<masters::User> user;
    try {
        user = masters::findUser(gCon, gCompAutokey, item->text());
    } catch (const db::DbError &) {
    }
    // A failed read and a user who is no longer there both end here, before any box or the editing
    // state has changed.
    if (!user)
        return;
    lblRef->setText(QString::number(user->key));
    Text1->setText(user->name);
    Text2->clear(); // a password is never read back
    // findText gives -1 for a stored type that is not in the box, even if only the letter case
    // differs ("admin" for "Admin"). The box then shows nothing, and Update asks for a type.
    Combo1->setCurrentIndex(Combo1->findText(user->type, Qt::MatchExactly));
    // The caption and m_editing change together, here and in updateUser; apart, the button would
    // announce one action and perform the other.
    Command1->setText(QStringLiteral("&Update"));
    m_editing = true;
}

bool frmUser::checkUser() { return masters::userNameFree(gCon, gCompAutokey, Text1->text()); }

// The key leaves the edited user out of the comparison. If user 7, "clerk", only gets another
// type, checkUser would find "clerk" taken, while this finds it free.
bool frmUser::checkUser1()
{
    return masters::userNameFree(gCon, gCompAutokey, Text1->text(), lblRef->text().toLongLong());
}

bool frmUser::checkUser2(const QString &userName) { return masters::userHasCheques(gCon, userName); }

// Key 0 stands for a user not stored yet, as addUser passes it. The password is not part of the
// record; it goes to saveUser separately.
masters::User frmUser::fields(qint64 key) const
{
    masters::User user;
    user.key = key;
    user.name = Text1->text();
    user.type = Combo1->currentText();
    return user;
}

bool frmUser::reached(const masters::SaveOutcome &out)
{
    switch (out.result) {
    case masters::SaveResult::Duplicate: // taken since the check
        dialogs::msgBox(lbl3->text());
        return false;
    case masters::SaveResult::Failed:
        dialogs::errorBox(dialogs::databaseErrorText, out.error);
        return false;
    case masters::SaveResult::TooLong: // said before the save
        return false;
    // Results not named above, Saved among them, count as reached, which is why updateUser tests
    // for Saved itself before it ends editing.
    default:
        return true;
    }
}

void frmUser::addUser()
{
    // After a refusal the boxes keep their content, so the user can correct it and try again.
    if (!reached(masters::saveUser(gCon, gCompAutokey, fields(0), Text2->text())))
        return;
    getusers();
    clear();
}

void frmUser::updateUser()
{
    const masters::SaveOutcome out =
        masters::saveUser(gCon, gCompAutokey, fields(lblRef->text().toLongLong()), Text2->text());
    if (!reached(out))
        return;
    // Only a real save ends editing; until then lblRef and m_editing still point at the same user.
    if (out.result == masters::SaveResult::Saved) {
        m_editing = false;
        Command1->setText(QStringLiteral("&Add"));
    }
    getusers();
    clear();
}

void frmUser::Command1_Click()
{
    if (Combo1->currentText().isEmpty() || Text1->text().isEmpty()) {
        dialogs::msgBox(QStringLiteral("Enter all Details                "));
        return;
    }
    // Checked before anything goes to the database, which is why reached() has no message of its
    // own for TooLong.
    if (masters::ui::refuseTooLong(lblLong, {{Label1, Text1}}))
        return;
    bool nameFree = false;
    try {
        // This only spares the user a failed save: another program can take the name between the
        // check and the save, and reached() then reports the duplicate. Both checks can throw, and
        // an error ends the click with nothing saved.
        nameFree = m_editing ? checkUser1() : checkUser();
    } catch (const db::DbError &e) {
        dialogs::errorBox(dialogs::databaseErrorText, e.message());
        return;
    }
    if (!nameFree) {
        dialogs::msgBox(lbl3->text());
        return;
    }
    if (m_editing)
        updateUser();
    else
        addUser();
}

void frmUser::Command3_Click()
{
    const QListWidgetItem *item = lstUser->currentItem();
    // A list can have a current item that is not selected, so both are tested; otherwise the name
    // stays empty.
    const QString name = item && item->isSelected() ? item->text() : QString();
    try {
        // Asked before the question, so that nobody confirms a removal that is then refused for
        // one of these reasons. Each refusal leaves at once, with the list untouched.
        switch (masters::checkRemoveBeforeAsking(gCon, gCompAutokey, name, gUserAutokey)) {
        case masters::RemoveCheck::LastUser:
            dialogs::msgBox(lbl2->text());
            return;
        case masters::RemoveCheck::LoggedIn:
            dialogs::msgBox(lbl4->text());
            return;
        case masters::RemoveCheck::LastAdmin:
            dialogs::msgBox(lbl5->text());
            return;
        default:
            break;
        }
        if (dialogs::msgBox(QStringLiteral("Do you want to Remove the Selected User"), dialogs::Buttons::YesNo)
            != dialogs::Answer::Yes)
            return;
        // Looked up only after a Yes and right before the removal. It goes by name alone, so
        // cheques recorded in another company also keep the user.
        if (checkUser2(name)) {
            dialogs::msgBox(lbl1->text());
            return;
        }
        masters::removeUser(gCon, gCompAutokey, name);
    } catch (const db::DbError &e) {
        dialogs::errorBox(dialogs::databaseErrorText, e.message());
    }
    // Reached after a removal and after a database error alike, so the list shows what is stored
    // now.
    getusers();
}

void frmUser::Command2_Click() { unload(); }

// Escape would otherwise only hide the dialog, keeping the typed texts and the editing state for
// the next showing.
void frmUser::reject() { Command2_Click(); }

void frmUser::closeEvent(QCloseEvent *e)
{
    e->accept();
    // The title bar's close ends in the same unload() as the button and Escape.
    unload();
}
