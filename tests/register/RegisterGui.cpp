/*
 * Builds a running program around a test database and takes it down again. The constructor fills
 * the process-wide globals and the settings before it shows the main windows, and the destructor
 * closes those windows before it lets go of the printer host and the database they use. In
 * between, openReports yields the window that showPeriod and showPrepared drive by simulated
 * input, while stored reads the database past the screen. Since the globals are shared, two
 * instances must not overlap.
 */
#include "RegisterGui.h"
#include "InputCheck.h"

#include "UserActions.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "entry/frmMain.h"
#include "platform/settings/Settings.h"
#include "printing/PrinterHost.h"
#include "register/frmRep.h"
#include "shell/EntryScreenLink.h"
#include "shell/MainWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QDateEdit>
#include <QPointer>
#include <QTabWidget>

RegisterGui::RegisterGui()
{
    // The folder is switched first, so the printer settings saved further down land in the
    // temporary store.
    settings::setStoreFolder(store.path());
    fx = std::make_unique<RegisterFixture>();
    fx->db.useAsProgram();
    OpenCon();
    gCompAutokey = fx->company;
    gUserAutokey = fx->db.firstUser();
    gUserType = QStringLiteral("Admin");
    gLangIndex = -1;
    gLangName.clear();
    gTheme.clear();
    gRepFractionBase = QStringLiteral("100");
    gReprint = gBatchMode = gAddToReport = false;
    host = std::make_unique<PdfHost>(out.path());
    printing::setPrinterHost(host.get());
    printing::resetCurrentPrinter();
    settings::save(QStringLiteral("Settings"), QStringLiteral("Printer"), QStringLiteral("Cheque PDF"));
    settings::save(QStringLiteral("Settings"), QStringLiteral("Orintation"), QStringLiteral("Portrait"));
    entry::linkShell();
    shell::showMainWindows();
}

RegisterGui::~RegisterGui()
{
    // Windows go while the host and the fixture still exist, because closing them may still reach
    // either.
    closeAll();
    printing::setPrinterHost(nullptr);
    printing::resetCurrentPrinter();
    fx.reset();
    settings::setStoreFolder(QString());
    gUserType.clear();
    gCompAutokey = 0;
    gRepFractionBase = QStringLiteral("100");
}

void RegisterGui::closeAll()
{
    frmRep::unload();
    if (const auto &unloadEntry = entryscreen::link().unload)
        unloadEntry();
    // Objects given to deleteLater wait for an event loop; a null receiver flushes them for every
    // object at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Whatever is left (the tool-bar window, the title strip, dialogs).
    QList<QPointer<QWidget>> roots;
    // Deleting one root can destroy another in the list. Its QPointer then turns null, and
    // deleting null does nothing.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            roots << w;
    for (const QPointer<QWidget> &w : roots)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frmRep *RegisterGui::openReports()
{
    entryscreen::handler(toolbar::Command::Reports)();
    return frmRep::isLoaded() ? frmRep::instance() : nullptr;
}

void RegisterGui::showPeriod(frmRep *f, const QDate &from, const QDate &to)
{
    ui::clickTab(f->FrameTab1, 1);
    ui::pickDate(f->dt1, from);
    ui::pickDate(f->dt2, to);
}

bool RegisterGui::showPrepared(frmRep *f, const QDate &entered)
{
    ui::clickTab(f->FrameTab1, 2);
    INPUT_CHECK(ui::typeInto(f->pcmbBank, QStringLiteral("All")));
    INPUT_CHECK(ui::typeInto(f->PcmbParty, QStringLiteral("All")));
    INPUT_CHECK(realinput::chooseByMouse(f->cmbStat, QStringLiteral("All")));
    ui::pickDate(f->PDt, entered);
    return true;
}

// value(0) yields an invalid QVariant when no value was found, where at(0) would assert.
QVariant RegisterGui::stored(qint64 key, const QString &column) { return fx->values(key, column).value(0); }

QStringList RegisterGui::cutCaptions(QWidget *form)
{
    QStringList cut;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        QString text;
        int room = w->width();
        if (auto *l = qobject_cast<QLabel *>(w)) {
            text = l->text();
        } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
            text = c->text();
            // A check box 100 pixels wide thus leaves 76 for its text.
            room -= 24; // the box and its gap
        } else if (auto *b = qobject_cast<QPushButton *>(w)) {
            text = b->text().remove(u'&');
            room -= 4;
        }
        if (text.isEmpty())
            continue;
        // Lines are measured one by one, since a caption of two lines needs only the width of the
        // longer.
        for (const QString &line : text.split(u'\n'))
            if (w->fontMetrics().horizontalAdvance(line) > room)
                cut << QStringLiteral("%1: %2").arg(w->objectName(), line);
    }
    return cut;
}
