/*
 * Shows the payees in a grid under a name box, deletes them through gCon and hands finding,
 * adding, editing and importing on to other windows. Each refill goes through addFG, which first
 * has setfg empty and restyle the grid. m_current decides whether becoming visible or active again
 * needs a refill: addFG sets it, while hiding, losing activation and formActivate clear it. The
 * grid's first column carries the payee's key, which Edit and Delete read back from the selected
 * row.
 */
#include "masters/frmPartyLst.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/masters/PayeeRows.h"
#include "core/masters/Payees.h"
#include "masters/EntryHooks.h"
#include "masters/MasterUtil.h"
#include "masters/frmAddParty.h"
#include "masters/frmImportComp.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/memory/Heap.h"
#include "shell/ComboBoxes.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/WindowReturn.h"
#include "shell/modLang.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using formutil::make;
using formutil::setTwips;

// The order at the end matters: the language texts come first because setfg takes the column
// titles from lbl1, and the connection is opened before addFG reads the payees.
frmPartyLst::frmPartyLst()
{
    setObjectName(QStringLiteral("frmPartyLst"));
    setWindowTitle(QStringLiteral("Party Name List"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    formutil::resizeTwips(this, 8685, 5610);
    setFixedSize(size());

    Frame1 = make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Select Company"));
    setTwips(Frame1, 60, 0, 8565, 735);
    Label1 = make<QLabel>(Frame1, QStringLiteral("Label1"), QStringLiteral("Select Party Name"));
    setTwips(Label1, 120, 330, 1560, 255);
    cmbComp = make<QComboBox>(Frame1, QStringLiteral("cmbComp"));
    cmbComp->setEditable(true);
    cmbComp->setInsertPolicy(QComboBox::NoInsert);
    // An editable combo box brings its own completer. It is removed so that only
    // installAutoComplete finishes names, and this has to follow setEditable, since a box without
    // a line edit takes no completer.
    cmbComp->setCompleter(nullptr);
    // Typed names complete from the list; Enter runs Find.
    installAutoComplete(cmbComp, [this](int key) {
        if (key == 13)
            Command6_Click();
    });
    QFont nameFont(QStringLiteral("MS Sans Serif"), 8);
    nameFont.setBold(true);
    cmbComp->setFont(nameFont);
    setTwips(cmbComp, 1740, 270, 5200, 315);
    Command6 = make<QPushButton>(Frame1, QStringLiteral("Command6"), QStringLiteral("Find"));
    setTwips(Command6, 7080, 255, 1300, 345);

    FG = make<QTableView>(this, QStringLiteral("FG"));
    m_rows = new masters::PayeeRows(FG);
    FG->setModel(m_rows);
    setTwips(FG, 60, 780, 8565, 4140);
    lbl1 = make<QLabel>(this, QStringLiteral("lbl1"));
    lbl1->hide();
    lbl2 = make<QLabel>(this, QStringLiteral("lbl2"));
    lbl2->hide();

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette grey = Picture1->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    Picture1->setPalette(grey);
    setTwips(Picture1, 0, 4950, 8685, 660);
    Command4 = make<QPushButton>(Picture1, QStringLiteral("Command4"), QStringLiteral("&Import"));
    Command5 = make<QPushButton>(Picture1, QStringLiteral("Command5"), QStringLiteral("&Delete"));
    Command3 = make<QPushButton>(Picture1, QStringLiteral("Command3"), QStringLiteral("&Add New"));
    Command2 = make<QPushButton>(Picture1, QStringLiteral("Command2"), QStringLiteral("&Edit"));
    Command1 = make<QPushButton>(Picture1, QStringLiteral("Command1"), QStringLiteral("&Close"));
    // Buttons 1335 wide at steps of 1425 leave gaps of 90: they start at 1500, 2925, 4350, 5775
    // and 7200, and the last ends at 8535, inside the frame's 8685.
    int left = 1500;
    for (QPushButton *b : {Command4, Command5, Command3, Command2, Command1}) {
        setTwips(b, left, 120, 1335, 400);
        // Push buttons in a QDialog are auto-default, so Enter could press one of these; switched
        // off, Enter in the name box cannot delete or close.
        b->setAutoDefault(false);
        left += 1425;
    }
    masters::ui::plainLabels(this);

    connect(Command1, &QPushButton::clicked, this, &frmPartyLst::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmPartyLst::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmPartyLst::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmPartyLst::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmPartyLst::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &frmPartyLst::Command6_Click);
    // The clicked index is dropped: Command2_Click takes the row from the grid's selection, just
    // as for the button.
    connect(FG, &QTableView::doubleClicked, this, &frmPartyLst::Command2_Click);

    // Loading
    ApplyLanguage(gLangIndex, this);
    // These texts step in only where the language left a label empty.
    if (lbl1->text().isEmpty())
        lbl1->setText(QStringLiteral("Key|No.|Party Name|Active|"));
    if (lbl2->text().isEmpty())
        lbl2->setText(QStringLiteral("Do you want to delete the selected party?"));
    OpenCon();
    addFG();
}

void frmPartyLst::showForm(QWidget *owner)
{
    frmPartyLst *list = instance();
    masters::ui::setOwner(list, owner);
    list->show();
    shell::activate(list);
}

void frmPartyLst::setfg()
{
    // Five columns. The key's is 1 wide, so it is practically out of sight, yet its text can still
    // be read from the row.
    const QList<int> widths{1, 600, 3500, 2800, 3200};
    const QStringList titles = masters::ui::headerTexts(lbl1->text());
    QStringList columns;
    // value() gives an empty title past the end of the list, so a language text with too few
    // titles still yields five columns.
    for (int i = 0; i < widths.size(); ++i)
        columns << titles.value(i);
    // The former rows and names go first: a refill takes their room.
    m_rows->setPayees({});
    setListNames(cmbComp, {});
    m_rows->setTitles(columns);
    masters::ui::styleGrid(FG, widths, 350);
}

// When the read fails, payees stays empty: after the message the grid and the name box are shown
// empty, not with their former content.
void frmPartyLst::addFG()
{
    setfg();
    QList<masters::Payee> payees;
    try {
        payees = masters::listPayees(gCon, gCompAutokey);
    } catch (const db::DbError &e) {
        dialogs::errorBox(dialogs::databaseErrorText, e.message());
    }
    // The rows set in one step; the name box shares the grid's names, which
    // come sorted as it sorts.
    QStringList names;
    names.reserve(payees.size());
    for (const masters::Payee &p : std::as_const(payees))
        names << p.name;
    // The names had to be copied before this move; payees must not be read after it.
    m_rows->setPayees(std::move(payees));
    setListNames(cmbComp, names);
    // A filled combo box may have picked its first name. Index -1 and an empty text keep Find from
    // looking for a payee nobody chose.
    cmbComp->setCurrentIndex(-1);
    cmbComp->clearEditText();
    masters::ui::clearSelection(FG);
    m_current = true;
}

// Find, Add New and Edit hand this to showEditor as the callback. Clearing the flag first forces
// activated() to refill, since the editor may have changed a payee.
void frmPartyLst::formActivate()
{
    m_current = false;
    activated();
}

void frmPartyLst::activated()
{
    ApplyTheme(this, Picture1, gTheme, gLangName);
    // Payees change only through other windows: a list filled since it was
    // last on screen and active is already current (opening fills it once).
    if (!m_current)
        addFG();
    // This comes after the refill because addFG clears the selection. gListRow is a row number,
    // not a key, so it marks a place in the list.
    masters::ui::highlightRow(FG, gListRow);
}

void frmPartyLst::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    formutil::centreOnScreen(this);
    // Showing is normally followed by an activation change that calls activated() again; m_current
    // is set by then, so the payees are not read twice.
    activated();
}

void frmPartyLst::hideEvent(QHideEvent *e)
{
    QDialog::hideEvent(e);
    m_current = false;
}

void frmPartyLst::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    // Activation also changes while the window is hidden or closing; nothing is read or themed
    // then.
    if (e->type() != QEvent::ActivationChange || !isVisible())
        return;
    if (isActiveWindow())
        activated();
    else
        m_current = false; // another window may change the payees
}

void frmPartyLst::Command6_Click()
{
    std::optional<qint64> key;
    try {
        key = masters::findPayee(gCon, cmbComp->currentText());
    } catch (const db::DbError &e) {
        dialogs::errorBox(dialogs::databaseErrorText, e.message());
        return;
    }
    // No payee of that name: nothing opens and the typed text stays for correction.
    if (!key)
        return;
    frmAddParty *editor = frmAddParty::instance();
    // getDetails() takes no argument, so the key has to be in lblRef before the call; Edit keeps
    // the same order.
    editor->lblRef->setText(QString::number(*key));
    editor->getDetails();
    masters::ui::setOwner(editor, nullptr);
    masters::ui::showEditor(editor, this, [this] { formActivate(); });
}

void frmPartyLst::Command3_Click()
{
    frmAddParty *editor = frmAddParty::instance();
    masters::ui::showEditor(editor, this, [this] { formActivate(); });
}

void frmPartyLst::Command2_Click()
{
    const int row = masters::ui::selectedRow(FG);
    if (row == 0)
        return;
    // Remembered before the editor opens, so that the refill afterwards can return to it: editing
    // row 4 stores 4, and activated() highlights row 4 again.
    gListRow = row;
    frmAddParty *editor = frmAddParty::instance();
    editor->lblRef->setText(masters::ui::cellText(FG, row, 0));
    editor->getDetails();
    masters::ui::setOwner(editor, this);
    masters::ui::showEditor(editor, this, [this] { formActivate(); });
}

void frmPartyLst::Command5_Click()
{
    const int row = masters::ui::selectedRow(FG);
    // Row 0 or less means that no payee is selected, so there is nothing to ask about.
    if (row <= 0)
        return;
    if (dialogs::msgBox(lbl2->text(), dialogs::Buttons::YesNo) != dialogs::Answer::Yes)
        return;
    try {
        masters::deletePayee(gCon, masters::ui::cellText(FG, row, 0).toLongLong());
    } catch (const db::DbError &e) {
        dialogs::errorBox(dialogs::databaseErrorText, e.message());
    }
    // The refill also follows a failed delete, so the grid shows what the database really holds.
    addFG();
}

void frmPartyLst::Command4_Click()
{
    // No callback is needed here: when the import window takes the activation, changeEvent clears
    // m_current, and coming back refills the list.
    frmImportComp *import = frmImportComp::instance();
    masters::ui::setOwner(import, this);
    import->show();
    shell::activate(import);
}

void frmPartyLst::Command1_Click()
{
    masters::entry::callAdcmb();
    close();
}

// Escape arrives as reject(), which in a plain QDialog only hides the window. Sent through
// Command1_Click, it reaches closeEvent and the unloading there.
void frmPartyLst::reject() { Command1_Click(); }

void frmPartyLst::closeEvent(QCloseEvent *e)
{
    // Every closing, the title bar's included, reloads the payee box.
    e->accept();
    masters::entry::callAdcmb();
    // Registered before unload(), while the window still exists to be watched.
    memory::giveBackWhenGone(this); // the grid's rows, once the list is gone
    unload();
}
