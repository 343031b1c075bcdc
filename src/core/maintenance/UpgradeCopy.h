#pragma once
// What the data upgrade writes into the current database: cheques of an
// older design into the register, an older design and its settings into an
// account's design and print settings, and the older payees into the
// current company. Each copy runs in one transaction: a failure rolls it
// back and throws db::DbError, and nothing has been written then.
#include "core/maintenance/OldDatabase.h"
#include "core/maintenance/OldMapping.h"
#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace maintenance {

// The account the copied rows are written for.
struct CopyTarget {
    qint64 accAutokey = 0;
    QString accBank;      // its display key, written as the cheques' bank
    qint64 compAutokey = 0;
    qint64 userAutokey = 0;
};

// The current company's account display keys, every account, inactive ones
// included, in key order.
QStringList companyAccounts(db::Connection &con, qint64 compAutokey);

// Decimals of the account's amounts: 3 when its settings' fraction base is
// "1000", else 2 (also without a settings row).
int accountDecimals(db::Connection &con, qint64 accAutokey);

// The account's register rows (issued and received) as the upgrade form's
// grid shows them: key, row number, payee, entry date, cheque date, bank,
// number as six digits, amount at the account's decimals, reference.
QList<QStringList> registerCells(db::Connection &con, qint64 compAutokey, qint64 accAutokey,
                                 const QString &dateFormat);

// The older cheques as the upgrade form's grid shows them for the account:
// each value as the copy will store it (convertCheques at the account's
// decimals). Throws OldDbError like convertCheques.
QList<QStringList> oldChequeRows(db::Connection &con, const OldCheques &cheques, qint64 accAutokey,
                                 const QString &dateFormat);

// copyData: one register row per older cheque (det rows), in order: the
// account and company keys, payee, entry and cheque dates, amount at the
// account's decimals, the account's display key, reference, cheque number
// (0 for none), the user and spare 0. No status, no security flag. Every
// cheque is converted before anything is written: a value that cannot be
// stored as the file holds it throws convertCheques' OldDbError, and
// nothing is copied. Returns the rows added.
int copyCheques(db::Connection &con, const OldCheques &cheques, const CopyTarget &target);

enum class DesignCopy {
    Updated,       // the account's design and settings rows were updated ("Design Updated Successfully ")
    Added,         // a design row and a settings row were added ("Design Copied Successfully ")
    DesignMissing, // the older database has no design of that name; nothing written
};

// The older design and its settings row, read before anything is written.
struct OldDesign {
    QList<std::optional<QVariant>> design;                  // positions 2-41 (designValues)
    std::optional<QList<std::optional<QVariant>>> settings; // positions 2-12 (settingsValues); none without a row
};
// Reads the design `oldBank` and its settings row; no value when the older
// database has no such design. Throws OldDbError when a query cannot run.
// `accBank` is the name text of a design in the earlier layout.
std::optional<OldDesign> readOldDesign(OldDatabase &old, const QString &oldBank, const QString &accBank);

// doFormat: reads the older design first, then in one transaction updates
// the account's design and settings (designs::hasDesign) or adds them, as a
// library design is applied (designs::doFormat): an update keeps the design
// row's `picture` and the settings row's named columns; an account without a
// settings row gets one, an account with one never gets a second. An older
// design without a settings row leaves the account's settings as they are,
// and an account without any gets a new account's settings.
DesignCopy doFormat(db::Connection &con, OldDatabase &old, const QString &oldBank, const CopyTarget &target);

// doCopy: one payee of the current company (active) per older payee, in
// order. The older list is read first (OldDbError when it cannot be).
// Returns the payees added.
int copyPayees(db::Connection &con, OldDatabase &old, qint64 compAutokey);

inline const QString designUpdatedMessage = QStringLiteral("Design Updated Successfully ");
inline const QString designCopiedMessage = QStringLiteral("Design Copied Successfully ");
inline const QString designMissingMessage =
    QStringLiteral("Cannot Copy the design ") + QStringLiteral("\r\n") + QStringLiteral("The selected Bank Design not Exist.");

} // namespace maintenance
