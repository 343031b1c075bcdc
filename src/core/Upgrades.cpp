/*
 * Brings an older database up to the schema the program expects, one missing part at a time. A
 * check runs its probe first and calls the matching upgrade only when the part is missing; the
 * upgrade does its work inside runUpgrade, which owns the transaction and the message boxes. The
 * statements that add columns, tables and indexes are built from the schema definitions. Each
 * upgrade tests again for what is there, so running it a second time after a success changes
 * nothing.
 */
#include "core/Upgrades.h"

#include "core/MainMod.h"
#include "core/Schema.h"
#include "platform/dialogs/Dialogs.h"

#include <functional>
#include <initializer_list>

namespace {

// The name must be one that the schema defines; Q_ASSERT checks this in debug builds only.
const schema::Table &table(const char *name)
{
    const schema::Table *t = schema::findTable(QLatin1String(name));
    Q_ASSERT(t);
    return *t;
}

bool hasColumns(db::Connection &con, const char *tableName, std::initializer_list<const char *> cols)
{
    // A missing table counts as missing columns, so the check goes on to the upgrade.
    if (!con.tableExists(QLatin1String(tableName)))
        return false;
    for (const char *c : cols)
        if (!con.columnExists(QLatin1String(tableName), QLatin1String(c)))
            return false;
    return true;
}

bool hasIndex(db::Connection &con, const char *name)
{
    // SQLite lists its indexes in sqlite_master; nocase matches the name as SQLite itself does,
    // without regard to letter case.
    return con.scalar(QStringLiteral("select count(*) from sqlite_master where type='index' and name=? collate nocase"),
                      QString::fromLatin1(name))
               .toLongLong()
        > 0;
}

// Makes sure the connection is open; the main connection opens on demand.
bool ready(db::Connection &con)
{
    // Compared by address: OpenCon serves the shared gCon only, so another connection must already
    // be open when it is passed in.
    if (!con.isOpen() && &con == &gCon)
        OpenCon();
    return con.isOpen();
}

// Runs one upgrade in one transaction and reports the outcome.
// `work` returns false when it found nothing to do: then nothing is said.
bool runUpgrade(db::Connection &con, const std::function<bool()> &work)
{
    try {
        // Throwing here sends a closed database down the same path as a failed statement, with one
        // error box for both.
        if (!ready(con))
            throw db::DbError(QStringLiteral("The database is not open"));
        db::Transaction tx(con);
        if (!work())
            return false;
        tx.commit();
    } catch (const std::exception &e) {
        // A DbError brings its own QString; the text of other exceptions is read as local 8-bit
        // bytes.
        const QString why = dynamic_cast<const db::DbError *>(&e)
            ? static_cast<const db::DbError &>(e).message()
            : QString::fromLocal8Bit(e.what());
        // Unwinding destroyed tx before this handler began, so the transaction has ended by the
        // time the box claims that nothing changed.
        dialogs::errorBox(upgrades::updateFailedText + QStringLiteral("\r\nThe database was left as it was."),
                          why, dialogs::Icon::Exclamation);
        return false;
    }
    // Shown after the commit and outside the transaction's scope, so no transaction stays open
    // while the user reads it.
    dialogs::msgBox(upgrades::updatedText, dialogs::Buttons::Ok, dialogs::Icon::None);
    return true;
}

// Adds those of the table's columns that are missing; true when it added any.
bool addMissingColumns(db::Connection &con, const char *tableName,
                       std::initializer_list<const char *> cols)
{
    const schema::Table &t = table(tableName);
    bool added = false;
    for (const char *c : cols) {
        // Columns are tested one by one: a table that has symbol but lacks curname and block gets
        // just those two.
        if (con.columnExists(QLatin1String(tableName), QLatin1String(c)))
            continue;
        const schema::Column *col = schema::findColumn(t, QLatin1String(c));
        Q_ASSERT(col);
        con.execute(schema::addColumnStatement(t, *col));
        added = true;
    }
    return added;
}

upgrades::Result check(db::Connection &con, bool (*probe)(db::Connection &),
                       bool (*upgrade)(db::Connection &))
{
    bool present = false;
    try {
        if (!ready(con))
            return upgrades::Result::Failed;
        present = probe(con);
    } catch (const std::exception &) {
        return upgrades::Result::Failed;
    }
    if (present)
        return upgrades::Result::NotNeeded;
    // Called outside the try block because runUpgrade turns exceptions into a message and false.
    return upgrade(con) ? upgrades::Result::Updated : upgrades::Result::Failed;
}

} // namespace

namespace upgrades {

bool probeStatus(db::Connection &con) { return hasColumns(con, "tblChequeDet", {"status"}); }
bool probeSec(db::Connection &con) { return hasColumns(con, "tblChequeDet", {"sec"}); }
bool probeSymbol(db::Connection &con)
{
    return hasColumns(con, "tblBankSettings", {"symbol", "curname", "block"});
}
bool probeVoucherDetail(db::Connection &con)
{
    return con.tableExists(QStringLiteral("tblPVDet")) && con.tableExists(QStringLiteral("tblRVDet"));
}
bool probeAr(db::Connection &con) { return hasColumns(con, "tblBankSettings", {"ar1", "ar2"}); }
bool probeVoucherIndexes(db::Connection &con)
{
    // One missing index is enough to start the upgrade, which then creates only those not found.
    for (const schema::Index &i : schema::voucherIndexes())
        if (!hasIndex(con, i.name))
            return false;
    return true;
}

Result checkStatus(db::Connection &con) { return check(con, probeStatus, AddStatusColumn); }
Result checkSec(db::Connection &con) { return check(con, probeSec, AddSecColumn); }
Result checkSymbol(db::Connection &con) { return check(con, probeSymbol, AddSymbolColumns); }
Result checkVoucherDetail(db::Connection &con)
{
    return check(con, probeVoucherDetail, CreateVoucherDetailTables);
}
Result checkAr(db::Connection &con) { return check(con, probeAr, AddArColumns); }
Result checkVoucherIndexes(db::Connection &con) { return check(con, probeVoucherIndexes, CreateVoucherIndexes); }

void runSplashChecks(db::Connection &con)
{
    // The results are dropped, so a failed check does not hold back the ones after it. Each
    // upgrade has its own transaction and its own box.
    checkSec(con);
    checkSymbol(con);
    checkVoucherDetail(con);
    checkAr(con);
    checkVoucherIndexes(con);
}

} // namespace upgrades

void FillStatusColumn(db::Connection &con)
{
    // A null amtRec counts as 0 and gives 'Printed'; 250 gives 'Issued'. Existing values are
    // overwritten, which is why AddStatusColumn calls this only when it has just added the column.
    con.exec(QStringLiteral("UPDATE tblChequeDet SET status = CASE WHEN coalesce(amtRec, 0) = 0 "
                            "THEN 'Printed' ELSE 'Issued' END"));
}

void ClearSecColumn(db::Connection &con)
{
    con.exec(QStringLiteral("UPDATE tblChequeDet SET sec = '0'"));
}

bool AddStatusColumn(db::Connection &con)
{
    return runUpgrade(con, [&] {
        if (!addMissingColumns(con, "tblChequeDet", {"status"}))
            return false; // a filled column is never filled again
        FillStatusColumn(con);
        return true;
    });
}

bool AddSecColumn(db::Connection &con)
{
    return runUpgrade(con, [&] {
        if (!addMissingColumns(con, "tblChequeDet", {"sec"}))
            return false;
        ClearSecColumn(con);
        return true;
    });
}

bool AddSymbolColumns(db::Connection &con)
{
    // No follow-up here: existing rows keep whatever the new columns start with.
    return runUpgrade(con, [&] {
        return addMissingColumns(con, "tblBankSettings", {"symbol", "curname", "block"});
    });
}

bool CreateVoucherDetailTables(db::Connection &con)
{
    return runUpgrade(con, [&] {
        bool made = false;
        for (const char *name : {"tblPVDet", "tblRVDet"}) {
            // Each table is tested alone, so a database with only tblPVDet gains tblRVDet and
            // keeps its voucher rows.
            if (!con.tableExists(QLatin1String(name))) {
                con.execute(schema::createStatement(table(name)));
                made = true;
            }
        }
        return made;
    });
}

bool AddArColumns(db::Connection &con)
{
    return runUpgrade(con, [&] { return addMissingColumns(con, "tblBankSettings", {"ar1", "ar2"}); });
}

bool CreateVoucherIndexes(db::Connection &con)
{
    return runUpgrade(con, [&] {
        bool made = false;
        for (const schema::Index &i : schema::voucherIndexes()) {
            if (!hasIndex(con, i.name)) {
                // A failure here also undoes the indexes created earlier in this loop, since they
                // share the transaction.
                con.execute(schema::createIndexStatement(i));
                made = true;
            }
        }
        return made;
    });
}
