/*
 * Sets up what the program's forms need to run in a test: a settings store of its own, a database
 * with one account, scripted answers to dialogs, and a signed-in Admin. The steps build on each
 * other, as the program's connections can open only after the fixture has redirected its folder.
 */
#include "FormsFixture.h"

#include "DialogAnswerer.h"
#include "EntryFixture.h"
#include "FixtureDb.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "platform/settings/Settings.h"

#include <QDate>
#include <QTemporaryDir>
#include <QtGlobal>

FormsFixture::FormsFixture(const QMap<QString, QVariant> &accountSettings)
{
    m_store = std::make_unique<QTemporaryDir>();
    // Redirected first, so the steps after it do not touch the user's own settings.
    settings::setStoreFolder(m_store->path());
    m_db = std::make_unique<FixtureDb>();
    m_db->useAsProgram();
    m_answers = std::make_unique<DialogAnswerer>();
    // Menus are swallowed, since a popup would wait for a click.
    m_oldPopup = entry::setMenuPopupHandler([](QMenu *) {});
    const qint64 acc = m_db->addAccount(m_db->firstCompany(), "HSBC", "HSBC Bank", "111");
    entryfixture::addDesign(m_db->con(), acc);
    entryfixture::addSettings(m_db->con(), acc, accountSettings);
    if (!OpenCon() || !OpenImageCon())
        qFatal("no database");
    gCompAutokey = m_db->firstCompany();
    gUserAutokey = m_db->firstUser();
    gUserType = QStringLiteral("Admin");
}

FormsFixture::~FormsFixture()
{
    entry::setMenuPopupHandler(m_oldPopup);
    m_answers.reset();
    // This also closes the program's connections, through FixtureDb's destructor.
    m_db.reset();
    gUserType.clear();
    gCompAutokey = 0;
}

void FormsFixture::makeReminderDue()
{
    settings::save(QStringLiteral("settings"), QStringLiteral("days"), QStringLiteral("1"));
    settings::save(QStringLiteral("settings"), QStringLiteral("nodays"), QStringLiteral("7"));
    ChequeRow due;
    // The highest key is the account added last.
    due.acc = m_db->con().scalar(QStringLiteral("SELECT MAX(AccAutokey) FROM tblAccount")).toLongLong();
    // Counted from today, so the cheque stays three days ahead whenever the test runs.
    due.cdate = QDate::currentDate().addDays(3);
    m_db->addCheque(due);
}
