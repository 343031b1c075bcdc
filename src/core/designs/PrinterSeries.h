#pragma once
// The printer series every database starts with: how the printer takes a
// cheque leaf decides where the fields land. The design library groups its
// designs by series (core/designs/DesignLibrary.h).
#include "platform/db/Connection.h"

#include <QList>
#include <QString>

namespace designs {

struct PrinterSeries {
    QString series;
    QString descr;
};

// The series every database has: how the printer takes a cheque leaf decides
// where the fields land.
const QList<PrinterSeries> &standardSeries();

// Adds the standard series to tblPrinter. The caller holds the transaction.
void addStandardSeries(db::Connection &con);
// At start-up: when tblPrinter has no row, adds the standard series in one
// transaction. True when it added them. Throws db::DbError (nothing added).
bool fillEmptySeries(db::Connection &con);

} // namespace designs
