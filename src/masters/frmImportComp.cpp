/*
 * Imports payee names from a workbook in three steps. Command8_Click picks a file and openWorkbook
 * lists its worksheets; Command7_Click opens the same file again and appends the first column of
 * the chosen sheet to Lstcomp; Command2_Click sends what is left in that list to importPayees. The
 * workbook is not kept between the steps, only its path in Text1 and the sheet names in Combo1.
 * Lstcomp is the working copy, so lines removed there with Del are not imported and the file
 * itself is not changed.
 */
#include "masters/frmImportComp.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/masters/Payees.h"
#include "masters/MasterUtil.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/memory/Heap.h"
#include "platform/workbook/Workbook.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/ProgressWait.h"
#include "shell/modLang.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using formutil::make;
using formutil::setTwips;

namespace {

// "%1" in a language text stands for the number; without it the number follows.
QString withNumber(const QString &text, int n)
{
    // With "Blank lines skipped: %1" and 4 this gives "Blank lines skipped: 4"; a text without the
    // marker, such as "Skipped", gives "Skipped 4". Calling arg without a marker would lose the
    // number.
    return text.contains(QLatin1String("%1")) ? text.arg(n) : text + QLatin1Char(' ') + QString::number(n);
}

} // namespace

frmImportComp::frmImportComp()
{
    setObjectName(QStringLiteral("frmImportComp"));
    setWindowTitle(QStringLiteral("Import Party Names"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    formutil::resizeTwips(this, 6495, 4170);
    setFixedSize(size());

    Frame2 = make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Import From Excel"));
    Frame2->setAutoFillBackground(true);
    QPalette white = Frame2->palette();
    white.setColor(QPalette::Window, Qt::white);
    Frame2->setPalette(white);
    setTwips(Frame2, 60, 0, 6375, 1335);
    Label1[6] = make<QLabel>(Frame2, formutil::arrayName(QStringLiteral("Label1"), 6), QStringLiteral("Excel File"));
    setTwips(Label1[6], 120, 300, 1000, 255);
    Text1 = make<QLineEdit>(Frame2, QStringLiteral("Text1"));
    // The path comes only from openWorkbook, after the file could be read once; Command7_Click
    // relies on this when it opens Text1's path again.
    Text1->setReadOnly(true);
    setTwips(Text1, 1140, 240, 4000, 315);
    Command8 = make<QPushButton>(Frame2, QStringLiteral("Command8"), QStringLiteral("Open"));
    setTwips(Command8, 5220, 225, 1035, 345);
    Label2 = make<QLabel>(Frame2, QStringLiteral("Label2"), QStringLiteral("Worksheet"));
    setTwips(Label2, 120, 720, 1000, 255);
    Combo1 = make<QComboBox>(Frame2, QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    setTwips(Combo1, 1140, 660, 2400, 315);
    Command7 = make<QPushButton>(Frame2, QStringLiteral("Command7"), QStringLiteral("Open Excel"));
    setTwips(Command7, 3660, 645, 1200, 345);
    Check1 = make<QCheckBox>(Frame2, QStringLiteral("Check1"), QStringLiteral("Available in All Companies"));
    setTwips(Check1, 1140, 1020, 3000, 255);

    Lstcomp = make<QListWidget>(this, QStringLiteral("Lstcomp"));
    Lstcomp->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setTwips(Lstcomp, 60, 1395, 6375, 2100);
    // Key presses in the list go to the list and not to the dialog, so eventFilter has to watch it
    // to catch Del.
    Lstcomp->installEventFilter(this);

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette grey = Picture1->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    Picture1->setPalette(grey);
    setTwips(Picture1, 0, 3540, 6495, 630);
    Label3 = make<QLabel>(Picture1, QStringLiteral("Label3"), QStringLiteral("Use \"Del\" Key to Remove Selected."));
    QPalette whiteText = Label3->palette();
    whiteText.setColor(QPalette::WindowText, Qt::white);
    Label3->setPalette(whiteText);
    setTwips(Label3, 120, 180, 3200, 255);
    Command2 = make<QPushButton>(Picture1, QStringLiteral("Command2"), QStringLiteral("&Import"));
    setTwips(Command2, 3480, 105, 1335, 400);
    Command1 = make<QPushButton>(Picture1, QStringLiteral("Command1"), QStringLiteral("&Close"));
    setTwips(Command1, 4980, 105, 1335, 400);
    for (QPushButton *b : {Command1, Command2, Command7, Command8})
        b->setAutoDefault(false);
    // The hidden labels from here on hold message texts, which are read when a message is shown.
    // Those with %1 go through withNumber.
    lbl1 = make<QLabel>(this, QStringLiteral("lbl1"), QStringLiteral("Party names added: %1"));
    lbl1->hide();
    lbl2 = make<QLabel>(this, QStringLiteral("lbl2"),
                        QStringLiteral("Lines longer than 255 characters, left out: %1"));
    lbl2->hide();
    lbl3 = make<QLabel>(this, QStringLiteral("lbl3"),
                        QStringLiteral("No party names were added: the database refused line %1, "
                                       "so nothing was stored."));
    lbl3->hide();
    lbl4 = make<QLabel>(this, QStringLiteral("lbl4"),
                        QStringLiteral("No party names were added: the database could not store them, "
                                       "so nothing was stored."));
    lbl4->hide();
    lbl5 = make<QLabel>(this, QStringLiteral("lbl5"), QStringLiteral("Reading the workbook..."));
    lbl5->hide();
    lbl6 = make<QLabel>(this, QStringLiteral("lbl6"), QStringLiteral("Blank lines skipped: %1"));
    lbl6->hide();
    masters::ui::plainLabels(this);

    connect(Command1, &QPushButton::clicked, this, &frmImportComp::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmImportComp::Command2_Click);
    connect(Command7, &QPushButton::clicked, this, &frmImportComp::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &frmImportComp::Command8_Click);

    ApplyLanguage(gLangIndex, this);
    ApplyTheme(this, Picture1, gTheme, gLangName);
}

void frmImportComp::formActivate()
{
    const QColor window = palette().color(QPalette::Window);
    paintControl(Command7, window);
    paintControl(Command8, window);
}

bool frmImportComp::event(QEvent *e)
{
    // The event is only observed here; it still has to reach QDialog::event, or the dialog would
    // miss its own activation handling.
    if (e->type() == QEvent::WindowActivate)
        formActivate();
    return QDialog::event(e);
}

void frmImportComp::Command8_Click()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open XLS File"), QDir::homePath(),
        QStringLiteral("Excel Files (*.xls *.xlsx);;All Files (*)"));
    // The file dialog returns an empty path when the user cancels; the path and worksheets chosen
    // earlier then stay in place.
    if (path.isEmpty()) {
        dialogs::msgBox(QStringLiteral("Cancel was pressed"));
        return;
    }
    openWorkbook(path.trimmed());
}

std::unique_ptr<workbook::Workbook> frmImportComp::readWorkbook(const QString &path)
{
    try {
        // The handlers below turn each failure into a null pointer, so callers need only test the
        // result and must not report it again. A cancelled read is the one case without a message.
        return workbook::Workbook::open(path, workbook::Limits(), shell::progressWaiter(this, lbl5->text()));
    } catch (const workbook::WorkbookCancelled &) {
        // Cancelled by the user: nothing read, nothing to say.
    } catch (const workbook::WorkbookError &e) {
        dialogs::msgBox(e.message());
    } catch (const std::exception &) {
        dialogs::msgBox(QStringLiteral("The workbook could not be read: it is too large."));
    }
    return nullptr;
}

void frmImportComp::openWorkbook(const QString &path)
{
    // Reading comes before any widget changes, so a file that fails leaves the previous path and
    // its worksheets together and still usable.
    const auto wb = readWorkbook(path);
    if (!wb)
        return;
    const QStringList names = wb->sheetNames();
    Text1->setText(path);
    Combo1->clear();
    Combo1->addItems(names);
    // Adding items to an empty combo box selects the first one. Setting -1 undoes that, so the
    // user has to choose a worksheet and Command7_Click can detect that none was chosen.
    Combo1->setCurrentIndex(-1);
}

void frmImportComp::Command7_Click()
{
    if (Combo1->currentIndex() < 0) {
        dialogs::msgBox(QStringLiteral("Select the worksheet!"), dialogs::Buttons::Ok, dialogs::Icon::Critical);
        Combo1->setFocus();
        return;
    }
    const QString sheet = Combo1->currentText();
    // The file is read from disk anew, so changes saved to it since the worksheets were listed are
    // picked up.
    const auto wb = readWorkbook(Text1->text());
    if (!wb)
        return;
    QStringList lines;
    // Taking the used range can fail as well, after the workbook has opened, so the errors are
    // handled here a second time. The list is filled only after this succeeds.
    try {
        lines = masters::firstColumn(wb->usedRange(sheet));
    } catch (const workbook::WorkbookError &e) {
        dialogs::msgBox(e.message());
        return;
    } catch (const std::exception &) {
        dialogs::msgBox(QStringLiteral("The workbook could not be read: it is too large."));
        return;
    }
    // Lines are appended, not replaced: reading a sheet of 10 lines and then one of 5 leaves 15,
    // and reading the same sheet twice lists its lines twice. This lets several worksheets go into
    // one import.
    Lstcomp->addItems(lines);
}

void frmImportComp::Command2_Click()
{
    if (dialogs::msgBox(QStringLiteral("Do you want to add the Company names"), dialogs::Buttons::YesNo)
        != dialogs::Answer::Yes)
        return;
    // The lines go over in list order, blanks included; importPayees counts the blank and too long
    // ones, and the message below reports them.
    QStringList lines;
    lines.reserve(Lstcomp->count());
    for (int i = 0; i < Lstcomp->count(); ++i)
        lines << Lstcomp->item(i)->text();
    // Company key 0 stands for all companies; otherwise the payees belong to the current company.
    const masters::ImportResult r = masters::importPayees(gCon, lines, Check1->isChecked() ? 0 : gCompAutokey);
    if (r.failed) {
        // All or nothing: the list stays for another try.
        dialogs::errorBox(r.failedLine > 0 ? withNumber(lbl3->text(), r.failedLine) : lbl4->text(), r.error,
                          dialogs::Icon::Exclamation);
        return;
    }
    // The added count is shown even when it is 0, the other two only when they are not. With 12
    // added, 2 blank and none too long, the message has two lines.
    QString text = withNumber(lbl1->text(), r.added);
    if (r.blank > 0)
        text += QStringLiteral("\r\n") + withNumber(lbl6->text(), r.blank);
    if (r.tooLong > 0)
        text += QStringLiteral("\r\n") + withNumber(lbl2->text(), r.tooLong);
    dialogs::msgBox(text);
}

bool frmImportComp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Lstcomp && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        const int row = Lstcomp->currentRow();
        // The current row can be unselected, and Del must not remove a line that is not
        // highlighted. takeItem hands the item over to the caller, so it has to be deleted here.
        if (row >= 0 && Lstcomp->currentItem() && Lstcomp->currentItem()->isSelected())
            delete Lstcomp->takeItem(row);
        // Del is consumed even when nothing was removed, so the list does not handle it further.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmImportComp::Command1_Click()
{
    // Called before unload, while the window it is tied to still exists.
    memory::giveBackWhenGone(this); // what the workbooks read took
    unload();
}

void frmImportComp::reject() { Command1_Click(); }

void frmImportComp::closeEvent(QCloseEvent *e)
{
    e->accept();
    // Goes through the button's handler so that closing by the title bar also asks for the memory
    // to be given back.
    Command1_Click();
}
