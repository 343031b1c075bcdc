/*
 * Lists the companies in a grid and opens the company editor from it. The constructor builds the
 * widgets, applies theme and language, opens the connection and fills the grid once. After that
 * formActivate refills it whenever the window is shown or becomes active, so edits made elsewhere
 * turn up without a refresh button. The key in column 0 of a row is what links the grid to the
 * editor: it is read back from the cell and handed over through the editor's lblref.
 */
#include "masters/frmCompLst.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/masters/Companies.h"
#include "masters/MasterUtil.h"
#include "masters/frmCompany.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/WindowReturn.h"
#include "shell/modLang.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using formutil::make;
using formutil::setTwips;

frmCompLst::frmCompLst()
{
    setObjectName(QStringLiteral("frmCompLst"));
    setWindowTitle(QStringLiteral("Company List"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    formutil::resizeTwips(this, 9225, 4365);
    setFixedSize(size());

    FG = make<QTableWidget>(this, QStringLiteral("FG"));
    setTwips(FG, 60, 60, 9105, 3540);
    // Must exist before addFG runs at the end of the constructor, because setfg reads the column
    // titles from this hidden label. Its seven separators give eight columns, the last two
    // untitled, matching the eight widths in setfg.
    lbl1 = make<QLabel>(this, QStringLiteral("lbl1"),
                        QStringLiteral("Key|No.|Company Name|Address|Phone|Active||"));
    lbl1->hide();

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    setTwips(Picture1, 0, 3705, 9225, 660);
    Command3 = make<QPushButton>(Picture1, QStringLiteral("Command3"), QStringLiteral("&Add New"));
    setTwips(Command3, 4680, 120, 1335, 400);
    Command2 = make<QPushButton>(Picture1, QStringLiteral("Command2"), QStringLiteral("&Edit"));
    setTwips(Command2, 6180, 120, 1335, 400);
    Command1 = make<QPushButton>(Picture1, QStringLiteral("Command1"), QStringLiteral("&Close"));
    setTwips(Command1, 7680, 120, 1335, 400);
    for (QPushButton *b : {Command1, Command2, Command3})
        b->setAutoDefault(false);
    masters::ui::plainLabels(this);

    connect(Command1, &QPushButton::clicked, this, &frmCompLst::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmCompLst::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmCompLst::Command3_Click);
    // The signal's row and column are dropped, so a double click edits the selected row exactly as
    // the Edit button does.
    connect(FG, &QTableWidget::cellDoubleClicked, this, &frmCompLst::Command2_Click);

    // Loading
    ApplyTheme(this, Picture1, gTheme, gLangName);
    ApplyLanguage(gLangIndex, this);
    OpenCon();
    addFG();
}

void frmCompLst::showForm()
{
    frmCompLst *list = instance();
    list->show();
    shell::activate(list);
}

void frmCompLst::setfg()
{
    masters::ui::setupGrid(FG, lbl1->text(), {350, 1, 2900, 2800, 1200, -1, -1, 800}, 350);
}

void frmCompLst::addFG()
{
    setfg();
    try {
        // The running number starts at 1 on each refill and belongs to the display only; the key
        // in column 0 identifies the company.
        int n = 0;
        for (const masters::Company &c : masters::listCompanies(gCon)) {
            masters::ui::appendRow(FG, {QString::number(c.key), QString::number(++n), c.name, c.address,
                                        c.phone, c.active ? QStringLiteral("Yes") : QStringLiteral("No")});
        }
    } catch (const db::DbError &) {
        // An unreadable table leaves the grid with its header.
    }
    masters::ui::clearSelection(FG);
}

void frmCompLst::formActivate() { addFG(); }

void frmCompLst::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    formutil::centreOnScreen(this);
    formActivate();
}

void frmCompLst::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    // ActivationChange arrives both when the window gains and when it loses activation;
    // isActiveWindow keeps only the gain, and isVisible skips a window that is not on screen.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        formActivate();
}

void frmCompLst::Command2_Click()
{
    // Row 0 is the header row, so 0 here means that there is nothing to edit.
    const int row = masters::ui::selectedRow(FG);
    if (row == 0)
        return;
    frmCompany *editor = frmCompany::instance();
    // The key has to be in lblref before loadData runs, since loadData takes no argument and
    // parses the key from that label.
    editor->lblref->setText(masters::ui::cellText(FG, row, 0));
    editor->loadData();
    masters::ui::setOwner(editor, this);
    masters::ui::showEditor(editor, this, [this] { formActivate(); });
}

void frmCompLst::Command3_Click()
{
    // No key is set and nothing is loaded here: an empty lblref is what makes the editor store a
    // new company.
    frmCompany *editor = frmCompany::instance();
    masters::ui::showEditor(editor, this, [this] { formActivate(); });
}

void frmCompLst::Command1_Click() { unload(); }

void frmCompLst::reject() { Command1_Click(); }

void frmCompLst::closeEvent(QCloseEvent *e)
{
    e->accept();
    unload();
}
