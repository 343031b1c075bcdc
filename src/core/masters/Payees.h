#pragma once
// Payees (tblPartyName): the payee list's queries, the editor's rules and the
// import of many names at once. A payee of company 0 is offered in every
// company. Names are stored exactly as typed or read.
#include "core/masters/Masters.h"
#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace workbook {
struct Range;
}

namespace masters {

struct Payee {
    qint64 key = 0;     // partyAutokey; 0 for a payee not stored yet
    qint64 compKey = 0; // 0: available in all companies
    QString name;
    bool active = true;
};

} // namespace masters

// Moved as its bytes when a list of payees grows.
Q_DECLARE_TYPEINFO(masters::Payee, Q_RELOCATABLE_TYPE);

namespace masters {

// The company's own payees and those of all companies, by name.
QList<Payee> listPayees(db::Connection &con, qint64 compKey);
// The key of a payee of any company with that name (compared without regard
// to case, the first by key), or nothing.
std::optional<qint64> findPayee(db::Connection &con, const QString &name);
std::optional<Payee> loadPayee(db::Connection &con, qint64 key);
// True when a payee of exactly that company (not one of all companies) has
// the name, compared without regard to case; blanks count.
bool payeeNameTaken(db::Connection &con, qint64 compKey, const QString &name);

// Stores the editor's payee, its name without blanks at its ends; a name
// that is empty then is refused (Missing). A new one (key 0) unless the
// current company `currentComp` has the name already (Duplicate); an existing
// one as it is (NotFound when it is gone). `payee.compKey` is 0 or the
// current company. A name beyond maxTextLength is refused (TooLong).
SaveOutcome savePayee(db::Connection &con, const Payee &payee, qint64 currentComp);
// Removes a payee; false when it did not exist.
bool deletePayee(db::Connection &con, qint64 key);

struct ImportResult {
    int added = 0;      // names stored: every line but the blank and too long ones, or none
    int tooLong = 0;    // lines beyond maxTextLength, left out
    int blank = 0;      // lines of blanks alone, left out
    bool failed = false; // the database refused: nothing at all was stored
    int failedLine = 0; // the 1-based line it refused; 0 when the commit failed
    QString error;      // the database's description of the refusal
};
// Adds every name as an active payee of `compKey` (0: all companies) in one
// transaction with one prepared statement. Names are not compared with the
// table nor with each other. Each name is stored without blanks at its ends;
// lines that are empty then, and lines longer than maxTextLength, are left
// out and counted. The import is all or nothing: when the database refuses any line
// (a full disk, a damaged file) or the commit, nothing is stored, and the
// result says so; a second try stores each name once.
ImportResult importPayees(db::Connection &con, const QStringList &names, qint64 compKey);

// The lines that the import reads from a worksheet: the text of the first
// column of its used range, row by row, blank cells as empty lines.
QStringList firstColumn(const workbook::Range &range);

// The names of the entry screen's payee box: active payees of the company and
// of all companies.
QStringList payeeBoxNames(db::Connection &con, qint64 compKey);

} // namespace masters
