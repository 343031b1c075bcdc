/*
 * Lets the user pick a backup folder or a saved database file and hands the file work to
 * backupPair or restorePair. The constructor builds two matching frames and six hidden labels that
 * serve as message texts. Backup and restore close the shared connections first, and these stay
 * closed, even after a refusal, until closeEvent opens them again, so every way out has to lead
 * through closeEvent. A finished restore sets the static s_restored, which showModal hands to its
 * caller.
 */
#include "maintenance/frmBackup.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "maintenance/Pickers.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/modLang.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

using formutil::fontOf;
using formutil::make;
using formutil::setTwips;

namespace {

const QString lineBreak = QStringLiteral("\r\n");

// The texts the language file gives the hidden labels, when it gives none.
void defaultText(QLabel *label, const char *text)
{
    if (label->text().isEmpty())
        label->setText(QString::fromUtf8(text));
}

} // namespace

// One static object, empty at first, is returned by reference, so a function assigned through it
// stays in force for later restores until it is replaced. RestoreDbase passes it to restorePair.
std::function<void(int)> &frmBackup::restoreSeam()
{
    static std::function<void(int)> seam;
    return seam;
}

frmBackup::frmBackup()
{
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("Backup & Restore"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(fontOf("Tahoma", 8.25));
    formutil::resizeTwips(this, 6480, 2895);
    setFixedSize(size());

    // Builds one frame and stores each widget in the member passed by reference. Both frames share
    // the inner positions, in twips: the path box ends at 1200 + 3255 = 4455, Browse runs from
    // 4560 to 5295 and the action button starts at 5340.
    auto frame = [&](const char *name, const char *caption, int top, QLabel *&label, const char *labelName,
                     const char *labelText, QLineEdit *&box, const char *boxName, QPushButton *&browse,
                     const char *browseName, QPushButton *&action, const char *actionName, const char *actionText) {
        auto *f = make<QGroupBox>(this, QString::fromLatin1(name), QString::fromLatin1(caption));
        setTwips(f, 120, top, 6240, 1035);
        label = make<QLabel>(f, QString::fromLatin1(labelName), QString::fromLatin1(labelText));
        setTwips(label, 120, 330, 1080, 255);
        box = make<QLineEdit>(f, QString::fromLatin1(boxName));
        box->setReadOnly(true);
        setTwips(box, 1200, 300, 3255, 315);
        browse = make<QPushButton>(f, QString::fromLatin1(browseName), QStringLiteral("Browse"));
        browse->setAutoDefault(false);
        setTwips(browse, 4560, 285, 735, 345);
        action = make<QPushButton>(f, QString::fromLatin1(actionName), QString::fromLatin1(actionText));
        action->setFont(fontOf("Tahoma", 8.25, true));
        action->setAutoDefault(false);
        setTwips(action, 5340, 285, 795, 345);
        return f;
    };
    Frame2 = frame("Frame2", "Backup", 60, Label2, "Label2", "Backup To", Text2, "Text2", Command5, "Command5",
                   Command4, "Command4", "Backup");
    Frame1 = frame("Frame1", "Restore", 1140, Label1, "Label1", "Restore From", Text1, "Text1", Command2,
                   "Command2", Command3, "Command3", "Restore");

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    setTwips(Picture1, 0, 2895 - 555, 6480, 555);
    Command1 = make<QPushButton>(Picture1, QStringLiteral("Command1"), QStringLiteral("&Close"));
    Command1->setAutoDefault(false);
    setTwips(Command1, 5160, 90, 1215, 375);

    for (QLabel **l : {&lbl1, &lbl2, &lbl3, &lbl4, &lbl5, &lbl6}) {
        // The number is the label's place among the members: lbl4 lies three pointers after lbl1,
        // so 3 + 1 gives the name "lbl4". The six must stay declared together and in this order in
        // the class.
        const int n = int(l - &lbl1) + 1;
        *l = make<QLabel>(this, QStringLiteral("lbl%1").arg(n));
        (*l)->hide();
    }
    for (QLabel *l : findChildren<QLabel *>())
        l->setTextFormat(Qt::PlainText);

    connect(Command1, &QPushButton::clicked, this, &frmBackup::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmBackup::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmBackup::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmBackup::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmBackup::Command5_Click);

    // Load
    ApplyTheme(this, Picture1, gTheme, gLangName);
    // Must run before the defaultText calls: those fill only labels that are still empty, so a
    // text set here wins over the English one.
    ApplyLanguage(gLangIndex, this);
    defaultText(lbl1, "The chosen file is the database in use: it cannot be restored over itself.");
    defaultText(lbl2, "The data has been restored.");
    defaultText(lbl3, "The database files will be closed and saved into the chosen folder. Do you want to "
                      "back up now?");
    defaultText(lbl4, "The chosen folder holds the database in use. Please choose another folder for the "
                      "backup.");
    defaultText(lbl5, "Please choose a folder to back up to.");
    defaultText(lbl6, "The backup has been saved.");
}

bool frmBackup::showModal(QWidget *owner)
{
    // The flag is static so that it can be read after exec() without touching the dialog, which
    // closeEvent has unloaded by then. It is cleared on both sides of the run, so one restore is
    // reported once.
    s_restored = false;
    frmBackup *dialog = instance();
    // Passing the flags again keeps the form a separate dialog window; setParent with the owner
    // alone would reset them.
    dialog->setParent(owner, dialog->windowFlags());
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->exec();
    return std::exchange(s_restored, false);
}

// Each connection is tested first, so a second call, as when Backup is pressed twice, finds
// nothing left to close.
void frmBackup::closeConnections()
{
    if (gCon.isOpen())
        gCon.close();
    if (gImgCon.isOpen())
        gImgCon.close();
}

void frmBackup::Command5_Click()
{
    const QString folder = maintenance::pick::folder(this, QStringLiteral("Click on a directory to Backup "));
    if (!folder.isEmpty())
        Text2->setText(folder.left(260));
}

void frmBackup::Command2_Click()
{
    const QString file = maintenance::pick::file(this, QStringLiteral("*.mdb"));
    // A cancelled choice empties the box here, whereas the backup folder box keeps its former
    // text.
    Text1->setText(file);
}

void frmBackup::Command4_Click()
{
    // Closed before the question is asked, so answering No also leaves the connections closed
    // until the dialog goes.
    closeConnections();
    if (dialogs::msgBox(lbl3->text(), dialogs::Buttons::YesNo) != dialogs::Answer::Yes)
        return;
    if (Text2->text().isEmpty()) {
        dialogs::msgBox(lbl5->text());
        return;
    }
    const maintenance::DatabasePair live = maintenance::livePair(GetDBPath());
    if (maintenance::isLiveFolder(Text2->text(), live)) {
        dialogs::msgBox(lbl4->text());
        return;
    }
    try {
        maintenance::backupPair(live, databasePassword(), Text2->text());
    } catch (const maintenance::BackupError &e) {
        dialogs::msgBox(e.message(), dialogs::Buttons::Ok, dialogs::Icon::Exclamation, QStringLiteral(" "));
        return;
    }
    dialogs::msgBox(lbl6->text());
}

void frmBackup::Command3_Click()
{
    const QString source = Text1->text();
    if (!maintenance::hasRestoreName(source)) {
        dialogs::msgBox(QStringLiteral("Error"));
        return;
    }
    // Reached only once the source name has passed, so the "Error" refusal above leaves the
    // connections as they were.
    closeConnections();
    const maintenance::DatabasePair live = maintenance::livePair(GetDBPath());
    if (maintenance::isSameFile(source, live.main)) {
        dialogs::msgBox(lbl1->text());
        return;
    }
    const std::optional<QString> answer = dialogs::inputBox(QStringLiteral("Type 'Yes' to Restore "));
    // Cancel gives no value at all. Case does not matter: "yes" becomes "YES" and passes, while
    // "y" stops here.
    if (!answer || answer->toUpper() != QLatin1String("YES"))
        return;
    RestoreDbase(source, live);
}

void frmBackup::RestoreDbase(const QString &source, const maintenance::DatabasePair &live)
{
    if (source.isEmpty())
        return;
    maintenance::RestoreResult kept;
    try {
        kept = maintenance::restorePair(source, live, databasePassword(), restoreSeam());
        // Reached only when restorePair has returned without throwing, so a failed restore never
        // makes showModal return true.
        s_restored = true;
    } catch (const maintenance::RestoreSourceError &e) {
        dialogs::msgBox(QStringLiteral("Error ") + lineBreak + e.message());
        return;
    } catch (const maintenance::BackupError &e) {
        dialogs::msgBox(e.message(), dialogs::Buttons::Ok, dialogs::Icon::Exclamation, QStringLiteral(" "));
        return;
    }
    dialogs::msgBox(lbl2->text() + lineBreak + lineBreak + maintenance::keptFilesText(kept.keptMain, kept.keptImage),
                    dialogs::Buttons::Ok, dialogs::Icon::Information);
}

void frmBackup::Command1_Click() { close(); }

// Esc arrives here. Going through close() makes it run closeEvent, without which the connections
// would stay closed.
void frmBackup::reject() { close(); }

void frmBackup::closeEvent(QCloseEvent *e)
{
    e->accept();
    // Both connections come back, the image one too (its readers would
    // otherwise find it closed for the rest of the run).
    OpenCon();
    OpenImageCon();
    // Ends the exec() loop in showModal. Calling done() directly does not come back through
    // reject(), which would call close() again.
    QDialog::done(QDialog::Rejected);
    unload();
}
