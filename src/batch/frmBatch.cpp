#include "batch/frmBatch.h"

#include "batch/BatchUi.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/SortedNames.h"
#include "core/batch/BatchStore.h"
#include "shell/ComboBoxes.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/modLang.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using formutil::make;
using formutil::setTwips;

namespace {
constexpr int formWidth = 7680;
constexpr int formHeight = 5925;
} // namespace

frmBatch::frmBatch()
{
    setObjectName(QStringLiteral("frmBatch"));
    setWindowTitle(QStringLiteral("Create New Batch."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(formutil::fontOf("Tahoma", 8.25));
    formutil::resizeTwips(this, formWidth, formHeight);
    setFixedSize(size());

    Label1[0] = make<QLabel>(this, formutil::arrayName(QStringLiteral("Label1"), 0), QStringLiteral("Batch Name"));
    Label1[0]->setFont(formutil::fontOf("Tahoma", 8.25, true));
    setTwips(Label1[0], 120, 180, 1560, 255);
    cmbBatch = make<QComboBox>(this, QStringLiteral("cmbBatch"));
    cmbBatch->setEditable(true);
    cmbBatch->setInsertPolicy(QComboBox::NoInsert);
    cmbBatch->setCompleter(nullptr);
    setTwips(cmbBatch, 1740, 120, 4200, 315);
    Command1 = make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&Add"));
    setTwips(Command1, 6060, 105, 1455, 345);

    Label1[1] = make<QLabel>(this, formutil::arrayName(QStringLiteral("Label1"), 1), QStringLiteral("Company Name"));
    setTwips(Label1[1], 120, 600, 1560, 255);
    cmbComp = make<QComboBox>(this, QStringLiteral("cmbComp"));
    cmbComp->setEditable(true);
    cmbComp->setInsertPolicy(QComboBox::NoInsert);
    cmbComp->setCompleter(nullptr);
    installAutoComplete(cmbComp);
    setTwips(cmbComp, 1740, 540, 4200, 315);
    Command2 = make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("Delete"));
    setTwips(Command2, 6060, 525, 1455, 345);

    // Under the list, out of sight: it closes the dialog too.
    Command3 = make<QPushButton>(this, QStringLiteral("Command3"), QStringLiteral("Command3"));
    setTwips(Command3, 3000, 2400, 1095, 345);
    // A sorted list: filled in the order of names (listBatch), not by the
    // list's own sorting, which compares code points with case.
    lstComp = make<QListWidget>(this, QStringLiteral("lstComp"));
    setTwips(lstComp, 120, 1020, 7395, 4200);

    Picture1 = batch::ui::bottomBar(this, formWidth, formHeight, 615);
    Command4 = make<QPushButton>(Picture1, QStringLiteral("Command4"), QStringLiteral("&Close"));
    setTwips(Command4, 6060, 120, 1455, 375);
    for (QPushButton *b : {Command1, Command2, Command3, Command4})
        b->setAutoDefault(false);
    for (QLabel *l : findChildren<QLabel *>())
        l->setTextFormat(Qt::PlainText);

    connect(Command1, &QPushButton::clicked, this, &frmBatch::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmBatch::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmBatch::Command4_Click);
    connect(Command4, &QPushButton::clicked, this, &frmBatch::Command4_Click);
    connect(cmbBatch, &QComboBox::activated, this, &frmBatch::listBatch);

    // Loading
    ApplyTheme(this, Picture1, gTheme, gLangName);
    ApplyLanguage(gLangIndex, this);
    OpenCon();
    addcomp();
    AddBatch();
    listBatch();
}

void frmBatch::showModal(QWidget *owner)
{
    unload(); // both lists read afresh every time
    frmBatch *f = instance();
    if (owner)
        f->setParent(owner, f->windowFlags());
    f->setWindowModality(Qt::ApplicationModal);
    f->exec();
    if (isLoaded() && instance() == f)
        unload();
}

void frmBatch::addcomp()
{
    QStringList names;
    batch::ui::tryDb([&] { names = batch::companyPayees(gCon, gCompAutokey); });
    setListNames(cmbComp, names);
    cmbComp->setCurrentIndex(-1);
}

void frmBatch::AddBatch()
{
    QStringList names;
    batch::ui::tryDb([&] { names = batch::batchNames(gCon, gCompAutokey); });
    setListNames(cmbBatch, names);
    cmbBatch->setCurrentIndex(-1);
    cmbBatch->setEditText(QString());
}

void frmBatch::listBatch()
{
    lstComp->clear();
    const QString name = cmbBatch->currentText();
    if (name.isEmpty())
        return;
    QStringList payees;
    batch::ui::tryDb([&] { payees = batch::batchPayees(gCon, gCompAutokey, name); });
    lstComp->addItems(names::sortedIgnoringCase(payees));
}

void frmBatch::Command1_Click()
{
    const QString payee = cmbComp->currentText();
    const QString name = cmbBatch->currentText();
    if (payee.isEmpty() || name.isEmpty())
        return;
    batch::ui::tryDb([&] { batch::addBatchPayee(gCon, gCompAutokey, name, payee); });
    listBatch();
}

void frmBatch::Command2_Click()
{
    const QListWidgetItem *item = lstComp->currentItem();
    if (item && item->isSelected()) {
        const QString payee = item->text();
        batch::ui::tryDb([&] { batch::deleteBatchPayee(gCon, gCompAutokey, cmbBatch->currentText(), payee); });
    }
    listBatch();
}

void frmBatch::Command4_Click()
{
    hide();
    unload();
}

void frmBatch::formActivate() { batch::ui::formColoured(this, {Command1, Command2}); }

void frmBatch::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    formutil::centreOnScreen(this);
    formActivate();
}

void frmBatch::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        formActivate();
}

void frmBatch::reject() { Command4_Click(); }

void frmBatch::closeEvent(QCloseEvent *e)
{
    e->accept();
    Command4_Click();
}
