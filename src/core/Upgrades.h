#pragma once
// Start-up schema upgrades of an older main database.
//
// Each probe asks precisely whether its column or table is there. Each
// upgrade runs its statements and its follow-up in one transaction on the
// given connection (the main connection by default): on success it shows
// "Database Updated"; on failure it rolls back, leaving the file as it was,
// and says so.
#include "core/SharedState.h"

namespace upgrades {

// True when the part is present.
bool probeStatus(db::Connection &con = gCon);        // tblChequeDet.status
bool probeSec(db::Connection &con = gCon);           // tblChequeDet.sec
bool probeSymbol(db::Connection &con = gCon);        // tblBankSettings.symbol, curname, block
bool probeVoucherDetail(db::Connection &con = gCon); // tblPVDet and tblRVDet
bool probeAr(db::Connection &con = gCon);            // tblBankSettings.ar1, ar2
bool probeVoucherIndexes(db::Connection &con = gCon); // the unique voucher indexes

enum class Result { NotNeeded, Updated, Failed };

// Probe, and run the upgrade when the part is missing. A probe that cannot
// read the database runs nothing and gives Failed (without a message: the
// connection's own failure is reported where it is opened).
Result checkStatus(db::Connection &con = gCon);        // the login's probe
Result checkSec(db::Connection &con = gCon);           // the splash's Check1
Result checkSymbol(db::Connection &con = gCon);        // Check2
Result checkVoucherDetail(db::Connection &con = gCon); // Check4
Result checkAr(db::Connection &con = gCon);            // Check5
Result checkVoucherIndexes(db::Connection &con = gCon);
// The splash's probes in their order: Check1, Check2, Check4, Check5, then
// the voucher indexes.
void runSplashChecks(db::Connection &con = gCon);

// The message shown when an upgrade fails (the reason goes to the box's details).
inline const QString updateFailedText = QStringLiteral("Database Update Failed");
inline const QString updatedText = QStringLiteral("Database Updated");

} // namespace upgrades

// The upgrades; each adds only what is missing. True when the database was updated.
// Adds tblChequeDet.status and fills it: "Printed" where amtRec is 0, else "Issued".
bool AddStatusColumn(db::Connection &con = gCon);
// Adds tblChequeDet.sec and sets it to "0" on every row.
bool AddSecColumn(db::Connection &con = gCon);
bool AddSymbolColumns(db::Connection &con = gCon);
bool CreateVoucherDetailTables(db::Connection &con = gCon);
bool AddArColumns(db::Connection &con = gCon);
// Adds the unique voucher indexes (tables that voucher numbers already repeat
// in cannot take them: the upgrade then fails and says why).
bool CreateVoucherIndexes(db::Connection &con = gCon);

// The follow-ups, run by the two upgrades inside their transaction; each is
// one statement over every cheque row.
void FillStatusColumn(db::Connection &con = gCon);
void ClearSecColumn(db::Connection &con = gCon);
