/*
 * Copies one design from the older database into the design library. Form_Load reconnects the
 * older database through the upgrade link and then fills the three boxes, one from that database
 * and two from gLibCon. Command1_Click checks that all three have text and hands over to doInsert,
 * which fetches the older database afresh, copies and reports the outcome. Failures of the two
 * databases arrive as different exception types and are reported separately.
 */
#include "designs/frmAutoFormat.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/ToolbarLayout.h"
#include "core/designs/DesignLibrary.h"
#include "core/designs/LibraryCopy.h"
#include "core/entry/MenuRules.h"
#include "core/maintenance/UpgradeCopy.h" // the messages of a design copy
#include "core/maintenance/UpgradeLink.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/FormUtil.h"
#include "shell/WindowReturn.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using formutil::fontOf;
using formutil::make;
using formutil::setTwips;

namespace {

// NoInsert keeps a typed name out of the list when Enter is pressed; callers read it through
// currentText().
QComboBox *freeTextBox(QWidget *parent, const QString &name)
{
    auto *box = make<QComboBox>(parent, name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr); // the name stays as typed
    return box;
}

// The upgrade form's connection to the older database, or null when that
// form is closed or not connected.
std::shared_ptr<maintenance::OldDatabase> olderDatabase()
{
    // The link's functions may be unset, so cco is tested before it is called.
    const maintenance::UpgradeLink &link = maintenance::upgradeLink();
    return link.cco ? link.cco() : nullptr;
}

const QString notCopiedText =
    QStringLiteral("The design was not copied: the design library could not be written. It is as it was.");

void showDatabaseError() { dialogs::msgBox(maintenance::databaseErrorMessage); }

} // namespace

frmAutoFormat::frmAutoFormat()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAutoFormat"));
    setWindowTitle(QStringLiteral("Copy to Server"));
    setFont(fontOf("Tahoma", 8.25));
    formutil::resizeTwips(this, 5940, 2940);
    setFixedSize(size());

    // The captions first, so that the boxes they run under lie above them.
    const char *captions[3] = {"Select New Bank", "Select Bank(OLD)", "Select Printer Series"};
    for (int i = 0; i < 3; ++i) {
        Label1[i] = make<QLabel>(this, formutil::arrayName(QStringLiteral("Label1"), i),
                                 QString::fromLatin1(captions[i]));
        Label1[i]->setTextFormat(Qt::PlainText);
    }
    // The index does not follow the rows: Label1[1] is the top caption beside cmbBank, Label1[2]
    // belongs to lstP and Label1[0] is the bottom one beside cmbPBank.
    setTwips(Label1[1], 360, 240, 2055, 255);
    setTwips(Label1[2], 360, 600, 2055, 255);
    setTwips(Label1[0], 360, 960, 2055, 255);

    cmbBank = freeTextBox(this, QStringLiteral("cmbBank"));
    // The caption runs from 360 to 2415 twips and this box starts at 2040, so they overlap.
    // Siblings created later lie in front, which is why the box has to be made after the labels.
    setTwips(cmbBank, 2040, 240, 2055, 315);
    lstP = make<QComboBox>(this, QStringLiteral("lstP"));
    lstP->setEditable(false);
    QFont bold = lstP->font();
    bold.setBold(true);
    lstP->setFont(bold);
    setTwips(lstP, 2040, 600, 2895, 315);
    cmbPBank = freeTextBox(this, QStringLiteral("cmbPBank"));
    setTwips(cmbPBank, 2040, 960, 2055, 315);

    Command1 = make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("&Save"));
    setTwips(Command1, 3360, 2400, 1215, 375);
    Command2 = make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("&Close"));
    setTwips(Command2, 4680, 2400, 1095, 375);
    // Without this a QDialog makes its buttons auto-default, and Enter in a name box could press
    // Save.
    for (QPushButton *b : {Command1, Command2})
        b->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, &frmAutoFormat::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmAutoFormat::Command2_Click);
}

frmAutoFormat *frmAutoFormat::showForm()
{
    // The upgrade form asks for the access code and is itself for
    // administrators only; the form checks the user all the same.
    if (!entry::isAdmin(gUserType)) {
        dialogs::msgBox(toolbar::accessDenied);
        return nullptr;
    }
    frmAutoFormat *form = instance();
    form->show();
    shell::activate(form);
    return form;
}

void frmAutoFormat::Form_Load()
{
    OpenCon();
    // Reconnects the upgrade form's older database; that form says so itself
    // when it cannot, and its list of older designs starts again empty.
    const maintenance::UpgradeLink &link = maintenance::upgradeLink();
    if (link.con1)
        link.con1();
    else
        showDatabaseError();
    // The lists come after both connections have been attempted, since they read from them.
    addList();
    addBank();
    addCheque();
}

void frmAutoFormat::addList()
{
    lstP->clear();
    try {
        lstP->addItems(designs::seriesNames(gLibCon));
    } catch (const db::DbError &e) {
        dialogs::errorBox(dialogs::databaseErrorText, e.message());
    }
    // Qt selects the first item added to an empty combo box. Going back to -1 makes the user
    // choose a series, and Command1_Click does nothing until then.
    lstP->setCurrentIndex(-1);
}

void frmAutoFormat::addBank()
{
    cmbBank->clear();
    // The shared pointer held here keeps the database object alive while its names are read. With
    // no connection the list stays empty and nothing is said.
    if (const std::shared_ptr<maintenance::OldDatabase> old = olderDatabase()) {
        try {
            cmbBank->addItems(maintenance::designNames(*old));
        } catch (const maintenance::OldDbError &e) {
            maintenance::reportOldDbError(e);
        }
    }
    cmbBank->setCurrentIndex(-1);
    cmbBank->clearEditText();
}

void frmAutoFormat::addCheque()
{
    cmbPBank->clear();
    try {
        cmbPBank->addItems(designs::libraryDesignNames(gLibCon));
    } catch (const db::DbError &e) {
        dialogs::errorBox(dialogs::databaseErrorText, e.message());
    }
    cmbPBank->setCurrentIndex(-1);
    cmbPBank->clearEditText();
}

// Looks the series up by its shown name at the time of the call; 0 stands for a name the library
// does not have.
qint64 frmAutoFormat::printAuto() { return designs::seriesKey(gLibCon, lstP->currentText()).value_or(0); }

void frmAutoFormat::doInsert()
{
    // The older database is read at every Save: the upgrade form may have
    // been closed, or its file moved, since this form was opened.
    const std::shared_ptr<maintenance::OldDatabase> old = olderDatabase();
    if (!old) {
        showDatabaseError();
        return;
    }
    designs::LibraryCopy done;
    try {
        // Both names are taken as typed, so either may be one that is not in its list. An older
        // design that does not exist comes back as DesignMissing, not as an exception.
        done = designs::copyToLibrary(gLibCon, *old, cmbBank->currentText(), printAuto(), cmbPBank->currentText());
    } catch (const maintenance::OldDbError &e) {
        maintenance::reportOldDbError(e);
        return;
    } catch (const db::DbError &e) {
        dialogs::errorBox(notCopiedText, e.message());
        return;
    }
    switch (done) {
    case designs::LibraryCopy::Updated: dialogs::msgBox(maintenance::designUpdatedMessage); break;
    case designs::LibraryCopy::Added: dialogs::msgBox(maintenance::designCopiedMessage); break;
    case designs::LibraryCopy::DesignMissing: dialogs::msgBox(maintenance::designMissingMessage); break;
    }
}

void frmAutoFormat::Command1_Click()
{
    // An incomplete choice is ignored without a message.
    if (lstP->currentText().isEmpty() || cmbPBank->currentText().isEmpty() || cmbBank->currentText().isEmpty())
        return;
    doInsert();
}

void frmAutoFormat::Command2_Click() { unload(); }

// QDialog turns Esc into reject(), so the empty body is what keeps the form open.
void frmAutoFormat::reject() {}

// Does not call QDialog::closeEvent: that goes through reject(), which does nothing here, and
// would then refuse to close the still visible form.
void frmAutoFormat::closeEvent(QCloseEvent *e)
{
    e->accept();
    unload();
}
