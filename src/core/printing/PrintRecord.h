#pragma once
// The register row of a printed cheque (status "Printed"), made from the
// values typed on the entry screen that the cheque render carries.
#include "core/Money.h"
#include "core/printing/ChequeRender.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <stdexcept>

namespace printing {

// A cheque that cannot be recorded or printed; the message is for the user.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

struct PrintedRow {
    qint64 accAutokey = 0;
    qint64 compAutokey = 0;
    QString party;
    QDate odate;
    QDate cdate;
    Money amt;
    int decimals = 2;
    QString bank;
    QString ref;
    qint64 cno = 0;
    qint64 userAutokey = 0;
    QString sec; // "1" security cheque, "0" otherwise
};

// The row for a printed cheque: the account by its key, the payee as typed,
// entry date today, the cheque date picked (a security cheque is dated
// 1 January 2000; a cheque printed without a date that is not one takes
// today), the exact amount, the reference and the cheque number. Throws
// PrintError when the amount or the cheque number is not a number.
PrintedRow printedRow(const ChequeValues &values, qint64 compAutokey, qint64 userAutokey,
                      const QDate &today);

// Appends the row to tblChequeDet with status "Printed"; returns its key.
// Throws db::DbError when the database refuses it.
qint64 addPrintedRow(db::Connection &con, const PrintedRow &row);

} // namespace printing
