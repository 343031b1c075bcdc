// Design mode of the cheque screen: the screen's side of designs/DesignMode.
#include "entry/frmMain.h"

#include "core/SharedState.h"
#include "designs/DesignMode.h"
#include "entry/frmFoil.h"
#include "shell/WindowReturn.h"
#include "shell/frmMdi.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

frmMain::DesignModeFlag::operator bool() const
{
    return m_screen->m_design && m_screen->m_design->isDesigning();
}

void frmMain::makeHandles()
{
    if (m_design) {
        m_design->makeHandles();
        return;
    }
    designs::DesignScreen s;
    s.form = this;
    s.Text1 = Text1;
    s.Text2 = Text2;
    s.Text3 = Text3;
    s.Text4 = Text4;
    s.Text5 = Text5;
    s.Text6 = Text6;
    s.aptxt = aptxt;
    s.txtLogo = txtLogo;
    s.dt = dt;
    s.Combo1 = Combo1;
    s.Image3 = Image3;
    s.fixedControls = {Cmmand5, Command1, Command2, Command3, Command5, txtCno};
    s.border = m_border;
    s.txtCno = txtCno;
    s.lineSep = lineSep;
    s.entryButtons = {Command1, Command3, Command2, Command5};
    s.newbank = newbank;
    s.sssss = sssss->menuAction();
    s.mnuSettings = mnuSettings;
    s.cap = cap;
    s.cap1 = cap1;
    for (int i = 0; i < designs::handleCount; ++i)
        s.picHandle[size_t(i)] = picHandle[i];
    s.setAccount = [this](qint64 accAutokey, const QString &accBank) {
        MBankauto = accAutokey;
        setShownAccount(accAutokey, accBank);
    };
    s.getBankDet = [this](qint64 accAutokey) { getBankDet(accAutokey); };
    s.hideFoil = [] {
        if (frmFoil::isLoaded())
            frmFoil::instance()->hide();
    };
    s.showFoil = [this] { showFoil(); };
    s.setpos = [this] { setpos(); };
    s.admenu = [this] { admenu(); };
    // The stored design is loaded as a pick of the account would load it, so
    // the screen holds exactly that design (its size for the preview among
    // it) from the first cheque on.
    s.afterLeave = [this] {
        getBankDet(MBankauto);
        getFontData();
        setFormFont();
        setpos();
        setArbicT();
        paintChequePicture();
        // The placeholder that held the keys is hidden: the clerk goes on
        // at the payee, where the walk through the fields begins.
        Combo1->setFocus();
        shell::activate(this);
    };
    s.rulerOwner = []() -> QWidget * { return frmMdi::isLoaded() ? frmMdi::instance() : nullptr; };
    m_design = new designs::DesignMode(s, this);
    for (int i = 0; i < designs::handleCount; ++i)
        picHandle[i] = qobject_cast<QFrame *>(m_design->handle(i));
}

void frmMain::newbank_Click()
{
    if (m_design)
        m_design->newbank_Click();
}

void frmMain::makereadOnly()
{
    if (m_design)
        m_design->makereadOnly();
}

void frmMain::makeEdit()
{
    if (m_design)
        m_design->makeEdit();
}

void frmMain::upDate(const QString &column, const QString &fontSize)
{
    if (m_design)
        m_design->upDate(column, fontSize);
}
