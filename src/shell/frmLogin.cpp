/*
 * Signs a user in to one company and then hands over to frmSplash. The first showing runs
 * initialise, which opens the database and calls formLoad to restore language, user name, company
 * and theme from the settings; later showings only centre and activate the window. cmbLst_Change
 * turns the text of the company box into gCompAutokey, and Command1_Click looks for the user
 * within that company alone. A successful login leaves its result in gUserType and gUserAutokey.
 * The Exit button and Esc ask before ending the program, while the close box ends it at once.
 */
#include "shell/frmLogin.h"

#include "core/AppInfo.h"
#include "core/MainMod.h"
#include "core/Passwords.h"
#include "core/SharedState.h"
#include "core/Upgrades.h"
#include "core/designs/DesignLibrary.h"
#include "platform/desktop/OpenUrl.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "platform/twips/Twips.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/frmSplash.h"
#include "shell/modLang.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using formutil::make;
using formutil::setTwips;

frmLogin::frmLogin()
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral(" Login Here."));
    // A fixed tool window: a title with its close box only, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    formutil::resizeTwips(this, 6795, 3420);
    setFixedSize(size());

    Image2 = make<QLabel>(this, QStringLiteral("Image2"));
    setTwips(Image2, 120, 240, 1200, 1200);

    Frame1 = make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Enter Company Code"));
    setTwips(Frame1, 1440, 60, 5220, 735);
    Label1[0] = make<QLabel>(Frame1, formutil::arrayName(QStringLiteral("Label1"), 0), QStringLiteral("Company Code"));
    setTwips(Label1[0], 120, 330, 1300, 255);
    cmbLst = make<QComboBox>(Frame1, QStringLiteral("cmbLst"));
    cmbLst->setEditable(true);
    cmbLst->setInsertPolicy(QComboBox::NoInsert);
    setTwips(cmbLst, 1560, 270, 3480, 315);

    Frame2 = make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Username && Password"));
    setTwips(Frame2, 1440, 840, 5220, 1260);
    Label1[1] = make<QLabel>(Frame2, formutil::arrayName(QStringLiteral("Label1"), 1), QStringLiteral("Username"));
    setTwips(Label1[1], 120, 300, 1300, 255);
    Text1 = make<QLineEdit>(Frame2, QStringLiteral("Text1"));
    setTwips(Text1, 1560, 270, 1800, 315);
    // Both entry fields stay disabled until cmbLst_Change has found the company.
    Text1->setEnabled(false);
    Label2 = make<QLabel>(Frame2, QStringLiteral("Label2"), QStringLiteral("Password"));
    setTwips(Label2, 120, 720, 1300, 255);
    Text2 = make<QLineEdit>(Frame2, QStringLiteral("Text2"));
    Text2->setEchoMode(QLineEdit::Password);
    setTwips(Text2, 1560, 690, 1800, 315);
    Text2->setEnabled(false);
    Check1 = make<QCheckBox>(Frame2, QStringLiteral("Check1"), QStringLiteral("Remember Login"));
    setTwips(Check1, 3500, 690, 1680, 315);

    Label1[2] = make<QLabel>(this, formutil::arrayName(QStringLiteral("Label1"), 2), QStringLiteral("Select Language"));
    setTwips(Label1[2], 1560, 2235, 1560, 255);
    cboLanguage = make<QComboBox>(this, QStringLiteral("cboLanguage"));
    cboLanguage->setFont(QFont(QStringLiteral("Arial Narrow")));
    setTwips(cboLanguage, 3180, 2190, 2160, 315);

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    // The strip stands on the bottom edge: 3420 - 615 = 2805 twips from the top.
    setTwips(Picture1, 0, 3420 - 615, 6795, 615);
    Image1 = make<QLabel>(Picture1, QStringLiteral("Image1"));
    setTwips(Image1, 0, 0, 6795, 45);
    Command1 = make<QPushButton>(Picture1, QStringLiteral("Command1"), QStringLiteral("&Login"));
    setTwips(Command1, 3960, 120, 1215, 375);
    Command2 = make<QPushButton>(Picture1, QStringLiteral("Command2"), QStringLiteral("&Exit"));
    setTwips(Command2, 5340, 120, 1215, 375);
    Label3 = make<QLabel>(Picture1, QStringLiteral("Label3"), appinfo::productUrl);
    Label3->setTextFormat(Qt::PlainText);
    QFont linkFont = Label3->font();
    linkFont.setUnderline(true);
    Label3->setFont(linkFont);
    Label3->setCursor(Qt::PointingHandCursor);
    // The size depends on the caption and the font, so both are set before this.
    Label3->adjustSize();
    // The link is lined up with the button by its y, so Command1 must already have its place.
    Label3->move(twips::toPixelsX(120), Command1->y() + twips::toPixelsY(60));
    Label3->installEventFilter(this);
    // Without tracking, moves arrive only while a mouse button is held, and eventFilter needs
    // plain moves over the strip to take the bold off the link.
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);

    // lbl1 and lbl2 are never shown; they hold the texts for the message boxes of Command1_Click
    // and Command2_Click.
    lbl1 = make<QLabel>(this, QStringLiteral("lbl1"), QStringLiteral("Invalid Username or Password."));
    lbl1->hide();
    lbl2 = make<QLabel>(this, QStringLiteral("lbl2"), QStringLiteral("Do you want to exit?"));
    lbl2->hide();

    for (QLabel *l : findChildren<QLabel *>())
        l->setTextFormat(Qt::PlainText);

    connect(Command1, &QPushButton::clicked, this, &frmLogin::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmLogin::Command2_Click);
    // activated comes only from the user's own choice, not from setCurrentIndex, which is why
    // formLoad calls cboLanguage_Click itself.
    connect(cboLanguage, qOverload<int>(&QComboBox::activated), this, [this] { cboLanguage_Click(); });
    // This signal comes for typing and also for setEditText, which formLoad relies on to look up
    // the last company. Picking another entry from the list raises both signals; only the second
    // call, with true, may move the focus.
    connect(cmbLst, &QComboBox::editTextChanged, this, [this] { cmbLst_Change(false); });
    connect(cmbLst, qOverload<int>(&QComboBox::activated), this, [this] { cmbLst_Change(true); });
    connect(Text1, &QLineEdit::returnPressed, this, [this] { Text2->setFocus(); });
    connect(Text2, &QLineEdit::returnPressed, this, &frmLogin::Command1_Click);
    // Enter in the password field already logs in through returnPressed; an auto-default button
    // could react to the same key press.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
}

// Does its work once; later calls return true straight away. If the database cannot be opened,
// m_loaded stays false and nothing of the form is loaded.
bool frmLogin::initialise()
{
    if (m_loaded)
        return true;
    // Opening the database: a failure ends the program with its message.
    if (!OpenCon())
        return false;
    GetDBPath();
    upgrades::checkStatus();
    try {
        // A file made before the design library had its series gets them now.
        designs::fillEmptySeries(gCon);
    } catch (const db::DbError &) {
        // The library then offers no series; nothing else depends on them.
    }
    // Set before formLoad, which may show a message box and runs processEvents: a show event
    // arriving during either must not start a second load.
    m_loaded = true;
    formLoad();
    return true;
}

void frmLogin::formLoad()
{
    gLangName = settings::read(QStringLiteral("Lng"), QStringLiteral("langName"));
    if (!LoadLanguageList(this, cboLanguage)) {
        dialogs::msgBox(QStringLiteral("Couldn't find any language file. Using English."),
                        dialogs::Buttons::Ok, dialogs::Icon::Information, windowTitle());
        cboLanguage->hide();
    }
    QCoreApplication::processEvents();
    bool ok = false;
    const int index = settings::readInt(QStringLiteral("Lng"), QStringLiteral("index"), &ok);
    // The list may have become shorter since the index was saved. With three languages 0 to 2 are
    // accepted; a stored 3, or a value that is no number, leaves the selection alone.
    if (ok && index >= 0 && index < cboLanguage->count()) {
        cboLanguage->setCurrentIndex(index);
        cboLanguage_Click();
    }
    Check1->setChecked(settings::read(QStringLiteral("Login"), QStringLiteral("rem")) == QLatin1String("1"));
    if (Check1->isChecked()) {
        Text1->setText(settings::read(QStringLiteral("Login"), QStringLiteral("user")));
        Text2->clear(); // passwords are never remembered
    }
    const QString lastCompany = settings::read(QStringLiteral("Settings"), QStringLiteral("loginBank"));
    {
        // Adding the first item to an empty editable box makes it current. Unblocked, that would
        // run cmbLst_Change, which would choose that company and save it as the last one used.
        const QSignalBlocker block(cmbLst);
        addcomp();
        cmbLst->setCurrentIndex(-1);
        cmbLst->setEditText(QString());
    }
    // Done after the blocker has gone, so that the change reaches cmbLst_Change, which finds the
    // company, enables the fields and sets gCompAutokey. The box was emptied above, so a stored
    // name counts as a change; an empty one sends no signal.
    cmbLst->setEditText(lastCompany);
    gTheme = settings::read(QStringLiteral("Settings"), QStringLiteral("theme"));
    ApplyTheme(this, Picture1, gTheme, gLangName);
}

void frmLogin::formActivate()
{
    ApplyLanguage(cboLanguage->currentIndex(), this);
    OpenImageCon();
}

void frmLogin::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // When initialise fails the program is ending, so the window is neither centred nor activated.
    if (!m_loaded && !initialise())
        return;
    formutil::centreOnScreen(this);
    formActivate();
}

// Appends without clearing, so the box is expected to be empty. A database error is swallowed: the
// list is then short or empty, but a name can still be typed.
void frmLogin::addcomp()
{
    try {
        auto st = gCon.query(QStringLiteral("select displayname from tblCompMain where active='1'"));
        while (st.next())
            cmbLst->addItem(st.text(0));
        cmbLst->model()->sort(0);
    } catch (const db::DbError &) {
    }
}

void frmLogin::getURL(const QString &address)
{
    desktop::openUrl(address);
}

// Both values are needed at the next start: formLoad restores the selection from the index and
// gLangName from the name.
void frmLogin::cboLanguage_Click()
{
    gLangIndex = cboLanguage->currentIndex();
    gLangName = cboLanguage->currentText();
    settings::save(QStringLiteral("Lng"), QStringLiteral("index"), QString::number(gLangIndex));
    settings::save(QStringLiteral("Lng"), QStringLiteral("langName"), gLangName);
    ApplyLanguage(gLangIndex, this);
}

// Runs for every edit of the text, so each keystroke makes one lookup. A database error counts as
// a name that was not found.
void frmLogin::cmbLst_Change(bool fromList)
{
    const QString name = cmbLst->currentText();
    if (name.isEmpty())
        return;
    Text1->setEnabled(true);
    Text2->setEnabled(true);
    qint64 key = 0;
    bool found = false;
    try {
        auto st = gCon.query(QStringLiteral("select compAutokey from tblCompMain "
                                            "where displayname=? collate NOCASE_U"),
                             name);
        if (st.next()) {
            found = true;
            key = st.value(0).toLongLong();
        }
    } catch (const db::DbError &) {
    }
    if (!found) {
        Text1->setEnabled(false);
        Text2->setEnabled(false);
        // A text that names no company leaves no company chosen, so a login
        // cannot land in the one matched before.
        gCompAutokey = 0;
        return;
    }
    settings::save(QStringLiteral("Settings"), QStringLiteral("loginBank"), name);
    // A name chosen in the box leads on to the user name. The box also says
    // its typed name is chosen when the focus leaves it (a click into the
    // password box): the focus then stays where the clerk put it.
    QWidget *focus = QApplication::focusWidget();
    // The focus may be on the box itself or on a widget inside it, such as its line edit; both
    // count as the box.
    if (fromList && (focus == cmbLst || cmbLst->isAncestorOf(focus)))
        Text1->setFocus();
    gCompAutokey = key;
}

// The user name and the tick are stored before the password is checked, so they are kept after a
// failed attempt too. Without the tick an empty name is stored. After a wrong name or password the
// window stays open for another try.
void frmLogin::Command1_Click()
{
    settings::save(QStringLiteral("Login"), QStringLiteral("user"),
                   Check1->isChecked() ? Text1->text() : QString());
    settings::save(QStringLiteral("Login"), QStringLiteral("rem"), Check1->isChecked() ? "1" : "0");

    qint64 userKey = 0;
    QString userType;
    bool found = false;
    if (!gCon.isOpen() && !OpenCon())
        return;
    try {
        auto st = gCon.query(QStringLiteral("select * from tblLogin where username1=? collate NOCASE_U "
                                            "and compautokey=? order by UserAutokey"),
                             Text1->text(), gCompAutokey);
        // A company may have several rows with the same user name; they are tried in key order
        // until a password fits. If rows 3 and 8 match the name and only the password of 8 fits,
        // userKey becomes 8. Testing found first avoids fetching another row after the match.
        while (!found && st.next()) {
            if (verifyPassword(Text2->text(), st.text(QStringLiteral("password1")))) {
                found = true;
                userKey = st.value(QStringLiteral("UserAutokey")).toLongLong();
                userType = st.text(QStringLiteral("userType"));
            }
        }
    } catch (const db::DbError &e) {
        // Not the user's mistake: say that the database failed.
        dialogs::errorBox(connectionErrorText, e.message(), dialogs::Icon::None);
        return;
    }
    if (!found) {
        dialogs::msgBox(lbl1->text());
        return;
    }
    // Hidden rather than closed, because closeEvent ends the program.
    hide();
    // Set only after the password has been verified, and before frmSplash is shown, so the next
    // window already finds the user in place.
    gUserType = userType;
    gUserAutokey = userKey;
    // The login date is a side note: if it cannot be written, the login still goes on.
    try {
        gCon.exec(QStringLiteral("update tblLogin set lastlogin=? where UserAutokey=?"),
                  QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), userKey);
    } catch (const db::DbError &) {
    }
    frmSplash::instance()->show();
}

void frmLogin::Command2_Click()
{
    if (dialogs::msgBox(lbl2->text(), dialogs::Buttons::YesNo) == dialogs::Answer::Yes)
        dialogs::endProgram(0);
}

// QDialog calls this for Esc, and its own version would hide the window while the program runs on.
// Here Esc asks the same question as the Exit button, and after No the window simply stays.
void frmLogin::reject()
{
    Command2_Click();
}

void frmLogin::closeEvent(QCloseEvent *e)
{
    // Closing the login window ends the program.
    e->accept();
    // The base closeEvent is not called, since it goes through reject and would ask the exit
    // question.
    dialogs::endProgram(0);
}

// Receives the events of Label3 and Picture1, on which the constructor installed it. The link
// turns bold when the pointer enters it and normal again at the next move over the strip around
// it; leaving the link has no branch of its own.
bool frmLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label3) {
        if (event->type() == QEvent::MouseButtonRelease) {
            getURL(appinfo::productUrl);
            // The release is used up here; the font changes below let their events pass on as
            // usual.
            return true;
        }
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
            QFont f = Label3->font();
            f.setBold(true);
            Label3->setFont(f);
        }
    } else if (watched == Picture1 && event->type() == QEvent::MouseMove) {
        QFont f = Label3->font();
        f.setBold(false);
        Label3->setFont(f);
    }
    return QDialog::eventFilter(watched, event);
}
