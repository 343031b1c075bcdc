/*
 * Puts the program's global state in order for print tests and clears it again afterwards. Both
 * constructors install a host that prints into a temporary folder, save the printer settings and
 * log in the database's first company and user. PrintFixture also opens its own database and
 * prints through a fake screen, while EntryPrintSession serves the real entry forms on a database
 * the caller has set up.
 */
#include "PrintFixture.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "entry/frmFoil.h"
#include "entry/frmMain.h"
#include "masters/frmAccList.h"
#include "platform/settings/Settings.h"
#include "printing/PrintService.h"
#include "printing/frmPrev.h"
#include "printing/frmPrevew.h"
#include "shell/frmMdi.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QEvent>
#include <QPrinter>
#include <QTest>

PrintFixture::PrintFixture()
{
    db = std::make_unique<FixtureDb>();
    account = db->addAccount(db->firstCompany(), QStringLiteral("HSBC"), QStringLiteral("HSBC Bank"),
                             QStringLiteral("001122"));
    // The program's connection goes to this fixture's database, whatever an
    // earlier test left open.
    FixtureDb::resetShared();
    db->useAsProgram();
    OpenCon();
    screen.screen.accAutokey = account;
    // Bank name and account number joined by a hyphen: the account added above as HSBC with 001122
    // gives HSBC-001122.
    screen.screen.accBank = QStringLiteral("HSBC-001122");
    host = std::make_unique<PdfHost>(out.path());
    printing::setPrinterHost(host.get());
    printing::resetCurrentPrinter();
    settings::save(QStringLiteral("Settings"), QStringLiteral("Printer"), QStringLiteral("Cheque PDF"));
    settings::save(QStringLiteral("Settings"), QStringLiteral("Orintation"), QStringLiteral("Portrait"));
    settings::save(QStringLiteral("vellumo"), QStringLiteral("sec"), QStringLiteral("ask"), QStringLiteral("0"));
    gCompAutokey = db->firstCompany();
    gUserAutokey = db->firstUser();
    gSymbol = QStringLiteral("$");
    gFractionBase = QStringLiteral("100");
    gPrintCopies = 1;
    gPrintCount = 0;
    gBatchMode = gAddToReport = gReprint = gChequePV = gSecCheque = false;
    gReprintBank.clear();
}

PrintFixture::~PrintFixture()
{
    frmPrevew::unload();
    frmPrev::unload();
    // Runs deletions still queued by deleteLater now, while the printer host and the database
    // exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    printing::setChequeScreen(nullptr);
    // The fixture owns the host, and members are destroyed only after this body, so the raw
    // pointer is withdrawn first.
    printing::setPrinterHost(nullptr);
    printing::resetCurrentPrinter();
    gBatchMode = gAddToReport = gReprint = gChequePV = gSecCheque = false;
}

int PrintFixture::printedRows()
{
    // Counts over the whole table, whatever the account or company.
    return db->con().scalar(QStringLiteral("SELECT count(*) FROM tblChequeDet WHERE status = 'Printed'")).toInt();
}

void PrintFixture::printAndEnter()
{
    printing::printCheque(screen);
    // On failure QVERIFY returns from this helper only, so no key is sent, but the calling test
    // carries on.
    QVERIFY(frmPrevew::isLoaded());
    QTest::keyClick(frmPrevew::instance(), Qt::Key_Return);
}

// The database is read here for its ids and not kept.
EntryPrintSession::EntryPrintSession(FixtureDb &db)
{
    gCompAutokey = db.firstCompany();
    gUserAutokey = db.firstUser();
    gUserType = QStringLiteral("Admin");
    gLangIndex = -1;
    host = std::make_unique<PdfHost>(out.path());
    printing::setPrinterHost(host.get());
    printing::resetCurrentPrinter();
    settings::save(QStringLiteral("Settings"), QStringLiteral("Printer"), QStringLiteral("Cheque PDF"));
    settings::save(QStringLiteral("Settings"), QStringLiteral("Orintation"), QStringLiteral("Portrait"));
}

EntryPrintSession::~EntryPrintSession()
{
    // The preview goes first and the main window last, before the host is withdrawn.
    frmPrevew::unload();
    frmPrev::unload();
    frmAccList::unload();
    frmFoil::unload();
    frmMain::unload();
    frmMdi::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    printing::setChequeScreen(nullptr);
    printing::setPrinterHost(nullptr);
    printing::resetCurrentPrinter();
    gUserType.clear();
    gCompAutokey = 0;
    gDesignMode = false;
}
