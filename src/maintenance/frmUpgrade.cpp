/*
 * Connects to an older database file and copies its cheques, design or payees into the current
 * one. con1 sets cco and fills the list of older designs; choosing a design reads its cheques into
 * m_oldCheques, and choosing an account sets m_accAutokey and redraws both grids. The copies run
 * inside runCopy, which refuses without a connection and turns exceptions into messages. A failed
 * cheque read is kept in m_chequesFailure, so that Copy Data can refuse later. While the form
 * lives, upgradeLink() gives other code access to con1 and cco.
 */
#include "maintenance/frmUpgrade.h"

#include "core/DateFormat.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/entry/MenuRules.h"
#include "core/maintenance/UpgradeCopy.h"
#include "core/maintenance/UpgradeLink.h"
#include "maintenance/Pickers.h"
#include "masters/EntryHooks.h"
#include "masters/MasterUtil.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/memory/Heap.h"
#include "platform/settings/Settings.h"
#include "shell/FormUtil.h"
#include "shell/GridWidths.h"
#include "shell/MODThm.h"
#include "shell/ProgressWait.h"
#include "shell/WindowReturn.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

using formutil::fontOf;
using formutil::make;
using formutil::setTwips;
using maintenance::databaseErrorMessage;

namespace {

const QString selectBankMessage = QStringLiteral("Please select valid bank");
const QString copyQuestion = QStringLiteral("Do you want to copy ");
const QString selectDatabaseMessage = QStringLiteral("First select the database ");
const QString notCopiedMessage = QStringLiteral("Nothing was copied: ");
const QString noConnectionText = QStringLiteral("no older database is connected.");
const QString accessDeniedMessage = QStringLiteral("Access denied  ");
const QString readingText = QStringLiteral("Reading the older database...");
const QString chequesUnreadText = QStringLiteral("The cheques cannot be read.");

// The grids' columns: 0 holds the key out of sight.
const QString gridFormat = QStringLiteral("|S N|Pay Against|Entry Date|Cheque Date|Bank Name|Cheque#|Amount|");
// One width for each piece of gridFormat between the bars, by position: 700 belongs to "S N", 1900
// to "Pay Against", and the ninth, 1200, to the untitled last column. A column added to one list
// needs its entry in the other.
const QList<int> gridWidths = {1, 700, 1900, 1200, 1100, 1300, 800, 1300, 1200};

QString shortDateFormat() { return dateformat::wholeShortForm(QLocale()); }

QPushButton *barButton(QWidget *parent, const QString &name, const QString &text, int left, int width)
{
    auto *b = make<QPushButton>(parent, name, text);
    b->setFont(fontOf("Tahoma", 6.75, true));
    b->setAutoDefault(false);
    setTwips(b, left, 160, width, 375);
    return b;
}

} // namespace

frmUpgrade::frmUpgrade()
{
    setObjectName(QStringLiteral("frmUpgrade"));
    setWindowTitle(QStringLiteral("Upgrade."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(fontOf("Tahoma", 8.25));
    formutil::resizeTwips(this, 9630, 6825);
    setFixedSize(size());

    Frame1 = make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Old Database"));
    Frame1->setFont(fontOf("Tahoma", 8.25, true));
    setTwips(Frame1, 120, 120, 9375, 2895);
    Label1 = make<QLabel>(Frame1, QStringLiteral("Label1"), QStringLiteral("Old Database"));
    Label1->setFont(fontOf("Tahoma", 8.25, true));
    setTwips(Label1, 120, 240, 1695, 255);
    txtPath = make<QLineEdit>(Frame1, QStringLiteral("txtPath"));
    txtPath->setReadOnly(true);
    txtPath->setFont(fontOf("MS Sans Serif", 8.25));
    setTwips(txtPath, 1440, 240, 3615, 285);
    Label2[1] = make<QLabel>(Frame1, formutil::arrayName(QStringLiteral("Label2"), 1), QStringLiteral("Password"));
    Label2[1]->setFont(fontOf("Tahoma", 8.25));
    setTwips(Label2[1], 5880, 270, 975, 255);
    txtPass = make<QLineEdit>(Frame1, QStringLiteral("txtPass"));
    txtPass->setEchoMode(QLineEdit::Password);
    txtPass->setFont(fontOf("Tahoma", 8.25));
    // Only a starting value: con1 reads the box again at each connect, so the user can type
    // another password for the older file.
    txtPass->setText(databasePassword());
    setTwips(txtPass, 6720, 240, 1455, 285); // wide enough for every dot of the password
    Label2[0] = make<QLabel>(Frame1, formutil::arrayName(QStringLiteral("Label2"), 0), QStringLiteral("Bank Name"));
    Label2[0]->setFont(fontOf("Tahoma", 8.25));
    setTwips(Label2[0], 120, 600, 1095, 255);
    cmbBank = make<QComboBox>(Frame1, QStringLiteral("cmbBank"));
    cmbBank->setFont(fontOf("Tahoma", 8.25));
    // Stays disabled until con1 has opened a file, as there are no designs to choose from before
    // that.
    cmbBank->setEnabled(false);
    setTwips(cmbBank, 1440, 600, 1815, 315);
    FG = make<QTableWidget>(Frame1, QStringLiteral("FG"));
    FG->setFont(fontOf("Tahoma", 8.25));
    setTwips(FG, 120, 1080, 9135, 1695);

    // ">>" and "Connect" sit on the form, over the frame.
    Command1 = make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral(">>"));
    Command1->setFont(fontOf("Tahoma", 6.75));
    Command1->setAutoDefault(false);
    setTwips(Command1, 5280, 360, 615, 315);
    // Like Command1, made after Frame1 with the same parent, which stacks it above the frame. Made
    // earlier, it would lie underneath.
    Command2 = make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("Connect"));
    Command2->setFont(fontOf("Tahoma", 6.75));
    Command2->setAutoDefault(false);
    setTwips(Command2, 8400, 360, 975, 315);

    Frame2 = make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("New Database"));
    Frame2->setFont(fontOf("Tahoma", 8.25, true));
    setTwips(Frame2, 120, 3240, 9375, 2895);
    Label2[2] = make<QLabel>(Frame2, formutil::arrayName(QStringLiteral("Label2"), 2), QStringLiteral("New Bank Name"));
    Label2[2]->setFont(fontOf("Tahoma", 8.25, true));
    setTwips(Label2[2], 120, 240, 1695, 255);
    cmbBank1 = make<QComboBox>(Frame2, QStringLiteral("cmbBank1"));
    cmbBank1->setFont(fontOf("Tahoma", 8.25));
    setTwips(cmbBank1, 1860, 200, 1935, 315);
    FG1 = make<QTableWidget>(Frame2, QStringLiteral("FG1"));
    FG1->setFont(fontOf("Tahoma", 8.25));
    FG1->setShowGrid(true);
    setTwips(FG1, 120, 600, 9135, 2175);

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    setTwips(Picture1, 0, 6825 - 615, 9630, 615);
    Image1 = make<QFrame>(Picture1, QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::HLine);
    setTwips(Image1, 0, 0, 9630, 105);
    // The bar's buttons stand 105 twips apart: 3720 + 1335 = 5055 and the next starts at 5160. The
    // last ends at 8040 + 1455 = 9495, level with the right edge of the frames (120 + 9375).
    Command6 = barButton(Picture1, QStringLiteral("Command6"), QStringLiteral("Copy Company"), 3720, 1335);
    Command5 = barButton(Picture1, QStringLiteral("Command5"), QStringLiteral("Copy Design"), 5160, 1335);
    Command4 = barButton(Picture1, QStringLiteral("Command4"), QStringLiteral("Copy Data"), 6600, 1335);
    Command3 = barButton(Picture1, QStringLiteral("Command3"), QStringLiteral("&Close"), 8040, 1455);

    Label3 = make<QLabel>(this, QStringLiteral("Label3"));
    Label3->setAttribute(Qt::WA_TranslucentBackground);
    setTwips(Label3, 0, 6000, 255, 135);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release and calls
    // Label3_Click.
    Label3->installEventFilter(this);
    masters::ui::plainLabels(this);

    connect(Command1, &QPushButton::clicked, this, &frmUpgrade::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmUpgrade::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmUpgrade::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmUpgrade::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmUpgrade::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &frmUpgrade::Command6_Click);
    // activated comes only from a choice by the user, also when the same entry is chosen again.
    // Filling or clearing the lists in code therefore reads no cheques and changes no account.
    connect(cmbBank, &QComboBox::activated, this, &frmUpgrade::cmbBank_Click);
    connect(cmbBank1, &QComboBox::activated, this, &frmUpgrade::cmbBank1_Click);

    // Load
    ApplyTheme(this, Picture1, gTheme, gLangName);
    setfg();
    setfg1();
    // Has to precede addBank1, which reads the accounts through gCon.
    OpenCon();
    addBank1();

    // The design library's copy form reaches this form through the link.
    maintenance::UpgradeLink &link = maintenance::upgradeLink();
    link.con1 = [this] { return con1(); };
    // Returns a copy of the shared pointer, so a holder keeps the older database alive even if
    // con1 resets the member meanwhile.
    link.cco = [this] { return cco; };
}

// The link outlives the form and its functions hold this form's address, so they are emptied
// before the form is gone.
frmUpgrade::~frmUpgrade()
{
    maintenance::UpgradeLink &link = maintenance::upgradeLink();
    link.con1 = nullptr;
    link.cco = nullptr;
}

void frmUpgrade::showForm()
{
    // Tested before instance(), so a refused user does not even cause the form to be built.
    if (!entry::isAdmin(gUserType)) {
        dialogs::msgBox(accessDeniedMessage, dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
        return;
    }
    frmUpgrade *form = instance();
    masters::ui::setOwner(form, nullptr);
    form->show();
    shell::activate(form);
}

void frmUpgrade::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    formutil::centreOnScreen(this);
    formActivate();
}

void frmUpgrade::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    // ActivationChange is sent on losing the focus as well as on gaining it; isActiveWindow() lets
    // only the gain through.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        formActivate();
}

void frmUpgrade::formActivate()
{
    // ">>" and "Connect" in the form's colour; the grids' chosen cells in the bar's.
    for (QPushButton *b : {Command1, Command2}) {
        QPalette p = b->palette();
        p.setColor(QPalette::Button, palette().color(QPalette::Window));
        b->setPalette(p);
    }
    for (QTableWidget *grid : {FG, FG1}) {
        QPalette p = grid->palette();
        p.setColor(QPalette::HighlightedText, Picture1->palette().color(QPalette::Window));
        grid->setPalette(p);
    }
}

void frmUpgrade::setfg() { masters::ui::setupGrid(FG, gridFormat, gridWidths, 350); }

void frmUpgrade::setfg1() { masters::ui::setupGrid(FG1, gridFormat, gridWidths, 350); }

void frmUpgrade::addBank1()
{
    cmbBank1->clear();
    try {
        cmbBank1->addItems(maintenance::companyAccounts(gCon, gCompAutokey));
    } catch (const db::DbError &e) {
        dialogs::msgBox(e.message());
    }
    // Adding items to an empty list selects the first one. Taking that back leaves the current
    // text empty, so banksChosen refuses until the user has really picked an account.
    cmbBank1->setCurrentIndex(-1);
}

bool frmUpgrade::con1()
{
    // Whatever was read of the file connected before is neither shown nor
    // copied from now on: a new old bank must be chosen (its cheques read
    // again) once this connect succeeds. A connect that fails at any step
    // keeps no connection, so there is nothing to copy from.
    cco.reset();
    m_oldCheques = {};
    m_chequesFailure.reset();
    setfg();
    const auto failed = [this](const maintenance::OldDbError &e) {
        cco.reset();
        maintenance::reportOldDbError(e);
        return false;
    };
    try {
        // If this throws, cmbBank still lists the designs of the file connected before. They can
        // be chosen, but with cco empty no cheques are read and runCopy refuses every copy.
        cco = maintenance::connectOldDatabase(txtPath->text(), txtPass->text());
    } catch (const maintenance::OldDbError &e) {
        return failed(e);
    }
    // A large file takes a while: its tables are read in the background
    // with a Cancel button.
    cco->setWaiter(shell::progressWaiter(this, readingText));
    cmbBank->setEnabled(true);
    try {
        addBank();
    } catch (const maintenance::OldDbError &e) {
        return failed(e);
    }
    return true;
}

// Lets OldDbError through to the caller; con1 catches it and drops the connection. The list is
// emptied first, so a failed read leaves no names of another file in it.
void frmUpgrade::addBank()
{
    cmbBank->clear();
    if (!cco)
        return;
    const QStringList names = maintenance::designNames(*cco);
    cmbBank->addItems(names);
    cmbBank->setCurrentIndex(-1);
}

// Leaves one of two states: the cheques read whole with no failure noted, or an empty list with
// the failure kept for copyData. The grid is redrawn before the message appears, so no rows of the
// former design stand behind it.
void frmUpgrade::addFG()
{
    m_oldCheques = {};
    m_chequesFailure.reset();
    try {
        if (cco)
            m_oldCheques = maintenance::chequesOf(*cco, cmbBank->currentText());
    } catch (const maintenance::OldDbError &e) {
        // Copy Data copies nothing of cheques that were not read whole.
        m_chequesFailure = e;
    }
    showOldCheques();
    if (m_chequesFailure)
        maintenance::reportOldDbError(*m_chequesFailure, chequesUnreadText);
}

void frmUpgrade::showOldCheques()
{
    setfg();
    if (m_oldCheques.isEmpty())
        return;
    // Each value as Copy Data will store it for the chosen account (two
    // decimals while none is chosen); a value it cannot store as the file
    // holds it is refused here as it will be there.
    QList<QStringList> rows;
    try {
        // All rows are made before any is shown: if the last of 500 cheques has a value that
        // cannot be stored, FG keeps just its header. m_oldCheques stays as read, so choosing
        // another account tries again with that account's decimals.
        rows = maintenance::oldChequeRows(gCon, m_oldCheques, m_accAutokey, shortDateFormat());
    } catch (const maintenance::OldDbError &e) {
        maintenance::reportOldDbError(e, chequesUnreadText);
        return;
    } catch (const db::DbError &e) {
        dialogs::msgBox(e.message());
        return;
    }
    masters::ui::fillRows(FG, rows.size(), [&rows](qsizetype r) { return rows.at(r); });
    fitColumnsToContents(FG);
}

// The grid is reset first and filled only after the whole query has succeeded, so an error leaves
// the header alone and not the rows of the account chosen before.
void frmUpgrade::addFG1()
{
    setfg1();
    try {
        const QList<QStringList> rows = maintenance::registerCells(gCon, gCompAutokey, m_accAutokey, shortDateFormat());
        masters::ui::fillRows(FG1, rows.size(), [&rows](qsizetype r) { return rows.at(r); });
        fitColumnsToContents(FG1);
    } catch (const db::DbError &e) {
        dialogs::msgBox(e.message());
    }
}

maintenance::CopyTarget frmUpgrade::copyTarget() const
{
    // Put together anew for each copy. The values are matched by position, so their order must
    // follow the fields of CopyTarget. The key comes from the last choice in cmbBank1, whose text
    // gives the name beside it.
    return {m_accAutokey, cmbBank1->currentText(), gCompAutokey, gUserAutokey};
}

// The check of cco comes before copy() because doFormat and doCopy dereference it in the functions
// they pass. Those functions capture by reference, which holds as they run before this returns.
// Exceptions of other types are not caught here.
void frmUpgrade::runCopy(const std::function<void()> &copy)
{
    auto refuse = [](const QString &why) {
        dialogs::msgBox(notCopiedMessage + why, dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
    };
    if (!cco)
        return refuse(noConnectionText);
    try {
        copy();
    } catch (const maintenance::OldDbError &e) {
        // Only a Failed error gets the "Nothing was copied" text with its reason; the other kinds
        // are left to reportOldDbError.
        if (e.kind() == maintenance::OldDbError::Kind::Failed)
            refuse(e.message());
        else
            maintenance::reportOldDbError(e);
    } catch (const db::DbError &e) {
        refuse(e.message());
    }
}

void frmUpgrade::copyData()
{
    runCopy([&] {
        // The error kept by addFG is thrown again here, so runCopy reports it as if the copy
        // itself had met it, and copyCheques is not reached with the empty list.
        if (m_chequesFailure)
            throw *m_chequesFailure;
        maintenance::copyCheques(gCon, m_oldCheques, copyTarget());
    });
}

void frmUpgrade::doFormat()
{
    runCopy([&] {
        const maintenance::DesignCopy done = maintenance::doFormat(gCon, *cco, cmbBank->currentText(), copyTarget());
        // The entry screen's "Select Bank" lists the accounts with a design.
        if (done != maintenance::DesignCopy::DesignMissing)
            masters::entry::callAdmenu();
        switch (done) {
        case maintenance::DesignCopy::Updated: dialogs::msgBox(maintenance::designUpdatedMessage); break;
        case maintenance::DesignCopy::Added: dialogs::msgBox(maintenance::designCopiedMessage); break;
        case maintenance::DesignCopy::DesignMissing: dialogs::msgBox(maintenance::designMissingMessage); break;
        }
        // The copied settings can change the account's decimals: both grids
        // show the amounts at the decimals they now have.
        if (done != maintenance::DesignCopy::DesignMissing) {
            addFG1();
            showOldCheques();
        }
    });
}

bool frmUpgrade::chkNoFields(const QVariant &)
{
    int count = 0;
    try {
        if (cco)
            count = cco->table(QStringLiteral("Details")).columnCount();
    } catch (const maintenance::OldDbError &) {
    }
    dialogs::msgBox(QString::number(count));
    return maintenance::isLongDetails(count);
}

void frmUpgrade::doCopy()
{
    // Needs only the company key, so neither an older design nor an account has to be chosen;
    // Command6_Click accordingly does not ask banksChosen.
    runCopy([&] { maintenance::copyPayees(gCon, *cco, gCompAutokey); });
}

bool frmUpgrade::banksChosen()
{
    // The key is tested besides the names because a failed lookup in cmbBank1_Click leaves the
    // account's name showing with a key of 0.
    if (cmbBank1->currentText().isEmpty() || cmbBank->currentText().isEmpty() || m_accAutokey <= 0) {
        dialogs::msgBox(selectBankMessage);
        return false;
    }
    return true;
}

void frmUpgrade::Command1_Click()
{
    const QString path = maintenance::pick::file(this, QStringLiteral("(*.mdb)"));
    // Changes the path only. cco stays with the file connected before until Connect is pressed,
    // and a cancelled choice keeps the former path.
    if (!path.isEmpty())
        txtPath->setText(path);
}

// The result can be dropped, because con1 has already told the user about a failure.
void frmUpgrade::Command2_Click() { con1(); }

void frmUpgrade::Command3_Click() { close(); }

void frmUpgrade::reject() { close(); }

void frmUpgrade::Command4_Click()
{
    // Asked before the confirmation, so the user is not made to confirm a copy that would then be
    // refused for want of a bank.
    if (!banksChosen())
        return;
    if (dialogs::msgBox(copyQuestion, dialogs::Buttons::YesNo) != dialogs::Answer::Yes)
        return;
    copyData();
}

void frmUpgrade::Command5_Click()
{
    if (!banksChosen())
        return;
    if (dialogs::msgBox(copyQuestion, dialogs::Buttons::YesNo) != dialogs::Answer::Yes)
        return;
    doFormat();
}

void frmUpgrade::Command6_Click()
{
    if (dialogs::msgBox(copyQuestion, dialogs::Buttons::YesNo) != dialogs::Answer::Yes)
        return;
    doCopy();
}

void frmUpgrade::cmbBank_Click() { addFG(); }

void frmUpgrade::cmbBank1_Click()
{
    try {
        m_accAutokey = GetAccAutokey(cmbBank1->currentText());
    } catch (const db::DbError &e) {
        // Without this the key of the account chosen before would remain, and a copy would go
        // there under the new name. With 0, banksChosen refuses.
        m_accAutokey = 0;
        dialogs::msgBox(e.message());
    }
    addFG1();
    showOldCheques(); // at the account's decimals
}

void frmUpgrade::Label3_Click()
{
    // Only a path is needed here, not an open connection: the link also offers con1, through which
    // the copy form can connect.
    if (txtPath->text().isEmpty()) {
        dialogs::msgBox(selectDatabaseMessage);
        return;
    }
    const std::optional<QString> code = dialogs::passwordBox(QStringLiteral("Enter the Password "));
    if (!code || *code != settings::read(QStringLiteral("Upgrade"), QStringLiteral("code")))
        return;
    // showForm tested the user when the form was opened; being modeless it can stay open, so the
    // current user type is read again.
    if (!entry::isAdmin(gUserType))
        return;
    // The function is empty unless other code has set it, and calling an empty std::function would
    // throw.
    if (const auto &show = maintenance::upgradeLink().showAutoFormat)
        show();
}

bool frmUpgrade::eventFilter(QObject *watched, QEvent *e)
{
    // Left releases over Label3 are used up here by returning true; other events go on to the base
    // class.
    if (watched == Label3 && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        Label3_Click();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void frmUpgrade::closeEvent(QCloseEvent *e)
{
    e->accept();
    // Has to come before unload(), while the form is certain to exist still.
    memory::giveBackWhenGone(this); // the older file's rows and the grids
    unload();
}
