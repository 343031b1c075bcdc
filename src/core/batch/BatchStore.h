#pragma once
// What the batch forms keep in the database: named batches of payees
// (tblbatchmain, one row per payee of a batch) and the register rows that
// "Just Add To PDC" writes without printing.
//
// Batch names are stored in upper case and compared without regard to case;
// a batch exists while one payee row carries its name. Every query keeps to
// one company. Payees come back in the order they were added.
#include "core/batch/BatchRows.h"
#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace batch {

// The company's batch names, each once, in the order they were first used.
QStringList batchNames(db::Connection &con, qint64 compKey);
// The payees of the company's batch, duplicates included.
QStringList batchPayees(db::Connection &con, qint64 compKey, const QString &batchName);
// Adds a payee to a batch (the name upper-cased, the payee as typed). No
// test for an equal row: a payee may stand twice in a batch.
void addBatchPayee(db::Connection &con, qint64 compKey, const QString &batchName, const QString &payee);
// Removes every row of that payee in that batch of the company; returns how many.
int deleteBatchPayee(db::Connection &con, qint64 compKey, const QString &batchName, const QString &payee);

// The company's own payees, active or not (not those of all companies), by key.
QStringList companyPayees(db::Connection &con, qint64 compKey);
// The company's own active payees, by key.
QStringList activeCompanyPayees(db::Connection &con, qint64 compKey);

// Who and what the register rows are recorded for.
struct RecordContext {
    qint64 accAutokey = 0; // the entry screen's account
    QString accBank;       // its display text
    qint64 compAutokey = 0;
    qint64 userAutokey = 0;
    int decimals = 2;
};

// "Just Add To PDC": one register row per grid row ("Printed", amtRec 0,
// sec empty), all in one transaction: either every row is stored or none.
// The rows must have passed the check for recording (dates, amounts and
// numbers that read). Throws db::DbError (nothing stored) on a failure.
void addRegisterRows(db::Connection &con, const QList<Row> &rows, const RecordContext &context);

} // namespace batch
