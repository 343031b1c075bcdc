/*
 * Lets the user pick or type a date format and stores it in the settings and, when an account is
 * current, in that account's bank settings. showModal is the way in: it makes a new instance,
 * fills it through formLoad, runs it and unloads it. Command1_Click checks the text, saves it and
 * closes the dialog; an incomplete format or a database error shows a message and leaves it open.
 * The hidden labels lbl1 and lbl2 hold those message texts. The database is reached through the
 * shared gCon.
 */
#include "shell/frmDate.h"

#include "core/DateFormat.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/Theme.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "shell/EntryScreenLink.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/modLang.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using formutil::make;
using formutil::setTwips;

frmDate::frmDate()
{
    setObjectName(QStringLiteral("frmDate"));
    setWindowTitle(QStringLiteral("Change Date Format"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    formutil::resizeTwips(this, 5310, 960);
    setFixedSize(size());

    Label10 = make<QLabel>(this, QStringLiteral("Label10"), QStringLiteral("Date Format"));
    QFont bold = Label10->font();
    bold.setBold(true);
    Label10->setFont(bold);
    setTwips(Label10, 120, 255, 1215, 255);

    Combo1 = make<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->addItems(dateformat::offered());
    // This stays in the box unless formLoad finds a stored format for the account.
    Combo1->setEditText(dateformat::standard);
    setTwips(Combo1, 1335, 210, 2415, 315);

    Command1 = make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("Change"));
    setTwips(Command1, 3900, 180, 1215, 375);
    // Enter in the box already reaches Command1_Click through returnPressed; an auto-default
    // button could be clicked by the same key press.
    Command1->setAutoDefault(false);

    Command2 = make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("Cancel"));
    setTwips(Command2, 6000, 2000, 1215, 375); // outside: only its Esc key counts
    Command2->setAutoDefault(false);

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    setTwips(Picture1, 0, 840, 5310, 120);

    lbl1 = make<QLabel>(this, QStringLiteral("lbl1"), QStringLiteral("Label1"));
    lbl1->hide();
    lbl2 = make<QLabel>(this, QStringLiteral("lbl2"),
                        QStringLiteral("The date format must show the day, the month and the year."));
    lbl2->hide();
    for (QLabel *l : findChildren<QLabel *>())
        l->setTextFormat(Qt::PlainText);

    connect(Command1, &QPushButton::clicked, this, &frmDate::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Combo1->lineEdit(), &QLineEdit::returnPressed, this, &frmDate::Command1_Click);
    formutil::fitCaptions(this);
}

void frmDate::showModal(QWidget *owner)
{
    unload(); // a fresh load every time
    frmDate *f = instance();
    // The flags are passed along because setParent with a parent alone clears them, and the dialog
    // would become a plain child inside owner.
    if (owner)
        f->setParent(owner, f->windowFlags());
    f->setWindowModality(Qt::ApplicationModal);
    f->formLoad();
    formutil::centreOnScreen(f);
    f->exec();
    // exec runs its own event loop, so the instance may have been unloaded or replaced meanwhile.
    // The pointer f is only compared, and only the instance opened here is unloaded.
    if (isLoaded() && instance() == f)
        unload();
}

// Language and theme come first, so they are applied even when no account is chosen. In that case
// the method returns after its message and showModal still opens the dialog with the standard
// format.
void frmDate::formLoad()
{
    ApplyLanguage(gLangIndex, this);
    ApplyTheme(this, Picture1, gTheme, gLangName);
    const qint64 account = entryscreen::currentAccount();
    if (account == 0) {
        dialogs::msgBox(QStringLiteral("First Select a bank and try again"), dialogs::Buttons::Ok);
        return;
    }
    try {
        if (!gCon.isOpen())
            OpenCon();
        // An account may have several rows; the one with the lowest BSAutokey counts.
        // Command1_Click picks its row by the same order, so the format is read from the row it is
        // written to.
        auto st = gCon.query(QStringLiteral("select orient from tblbanksettings where accautokey=? "
                                            "order by BSAutokey"),
                             account);
        if (st.next()) {
            const QString stored = st.text(0);
            if (!stored.isEmpty()) // an empty column keeps the standard format
                Combo1->setEditText(stored);
        }
    } catch (const db::DbError &) {
        // loading goes on with the standard format
    }
}

void frmDate::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Activation: the button takes the dialog's own colour.
    const QColor light = theme::coloursFor(gTheme).light;
    // This runs when exec shows the dialog, after ApplyTheme in formLoad, so these button colours
    // are the ones that remain.
    QPalette p = Command1->palette();
    p.setColor(QPalette::Button, light);
    p.setColor(QPalette::Window, light);
    p.setColor(QPalette::ButtonText, theme::readableTextOn(light));
    Command1->setPalette(p);
}

void frmDate::Command1_Click()
{
    const QString format = Combo1->currentText();
    if (!dateformat::isComplete(format)) {
        dialogs::msgBox(lbl2->text(), dialogs::Buttons::Ok);
        return;
    }
    try {
        settings::save(QStringLiteral("Settings"), QStringLiteral("dFormat"), format);
        const qint64 account = entryscreen::currentAccount();
        if (account != 0) {
            // A closed connection is not reopened here. Throwing DbError takes it to the same
            // handler as a failed update, so the user gets one message and the dialog stays open.
            if (!gCon.isOpen())
                throw db::DbError(QStringLiteral("The database is not open."));
            // Only the account's first row changes: with rows 4 and 9, row 4 gets the new format
            // and row 9 keeps its own.
            gCon.exec(QStringLiteral("update tblBankSettings set orient=? where BSAutokey="
                                     "(select BSAutokey from tblBankSettings where AccAutokey=? "
                                     "order by BSAutokey limit 1)"),
                      format, account);
        }
    } catch (const db::DbError &) {
        dialogs::msgBox(lbl1->text(), dialogs::Buttons::Ok);
        return;
    }
    accept();
}
