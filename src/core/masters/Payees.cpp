/*
 * Reads, stores, deletes and imports the payees of tblPartyName, where company 0 marks a payee
 * shared by all companies. Lists are read in key order and then sorted by name in memory. A single
 * save goes through saveInTransaction and has its name checked against the current company, while
 * an import runs its own transaction around one prepared insert and reports counts instead. Both
 * trim names and apply the same length limit before anything is written.
 */
#include "core/masters/Payees.h"

#include "core/SortedNames.h"

#include "platform/workbook/Workbook.h"

#include <algorithm>

namespace masters {

namespace {

// A payee from a row of partyAutokey, compAutokey, partyname, active.
Payee payeeFrom(const db::Statement &st)
{
    Payee p;
    p.key = st.value(0).toLongLong();
    p.compKey = st.value(1).toLongLong();
    p.name = st.text(2);
    // Nearly every row holds "1" or "0": those are read without a conversion.
    const std::optional<QByteArrayView> active = st.storedText(3);
    // Any other stored form, such as a number or a text with blanks around it, takes the slower
    // way through yesNo, so that the list and the editor agree on what is active.
    if (active && (*active == "1" || *active == "0"))
        p.active = *active == "1";
    else
        p.active = yesNo(st.value(3)) == QLatin1String("Yes");
    return p;
}

const QString payeeColumns = QStringLiteral("partyAutokey, compAutokey, partyname, active");

QString activeText(bool active) { return active ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

QList<Payee> listPayees(db::Connection &con, qint64 compKey)
{
    // Read in key order and sorted here by name, letter case ignored: the
    // database's sort calls the collation with each pair converted anew.
    // Room for every row of the table is made once (counting it is quick).
    QList<Payee> read;
    read.reserve(con.scalar(QStringLiteral("select count(*) from tblPartyName")).toLongLong());
    auto st = con.query(QStringLiteral("select %1 from tblPartyName where (compAutokey=? or compAutokey=0) "
                                       "order by partyAutokey")
                            .arg(payeeColumns),
                        compKey);
    while (st.next())
        read.push_back(payeeFrom(st));
    // Put in that order where they stand, a cycle of places at a time.
    std::vector<qsizetype> order =
        names::orderIgnoringCase(read.size(), [&read](qsizetype i) -> const QString & { return read.at(i).name; });
    // `order[i]` is the place that the payee for place i comes from. With "b", "c", "a" it is 2,
    // 0, 1: "b" is lifted out, "a" moves from 2 to 0, "c" from 1 to 2, and "b" goes into 1, which
    // closes the cycle.
    for (qsizetype start = 0; start < qsizetype(order.size()); ++start) {
        if (order[size_t(start)] == start)
            continue;
        Payee first = std::move(read[start]);
        qsizetype at = start;
        for (;;) {
            const qsizetype from = order[size_t(at)];
            // Marks the place as filled, so the outer loop passes over it later and no cycle is
            // run twice.
            order[size_t(at)] = at;
            if (from == start) {
                read[at] = std::move(first);
                break;
            }
            read[at] = std::move(read[from]);
            at = from;
        }
    }
    return read;
}

std::optional<qint64> findPayee(db::Connection &con, const QString &name)
{
    const QVariant v = con.scalar(QStringLiteral("select partyAutokey from tblPartyName "
                                                 "where partyname=? collate NOCASE_U "
                                                 "order by partyAutokey limit 1"),
                                  name);
    if (!v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

std::optional<Payee> loadPayee(db::Connection &con, qint64 key)
{
    auto st = con.query(QStringLiteral("select %1 from tblPartyName where partyAutokey=?").arg(payeeColumns), key);
    if (!st.next())
        return std::nullopt;
    return payeeFrom(st);
}

bool payeeNameTaken(db::Connection &con, qint64 compKey, const QString &name)
{
    return con
        .scalar(QStringLiteral("select count(*) from tblPartyName "
                               "where partyname=? collate NOCASE_U and compAutokey=?"),
                name, compKey)
        .toLongLong()
        > 0;
}

// The trimmed name is the one that is measured, compared and stored, so " Ann " and "Ann" count as
// the same entry.
SaveOutcome savePayee(db::Connection &con, const Payee &p, qint64 currentComp)
{
    const QString name = p.name.trimmed();
    if (name.isEmpty())
        return {SaveResult::Missing};
    if (anyTooLong({name}))
        return {SaveResult::TooLong};
    return saveInTransaction(con, [&]() -> SaveOutcome {
        if (p.key == 0) {
            // Looks among the current company's payees even when the new one is for all companies:
            // with company 5 current and `compKey` 0, a name that 5 has is refused, but one held
            // only by company 0 is not. An edit skips this check.
            if (payeeNameTaken(con, currentComp, name))
                return {SaveResult::Duplicate};
            con.exec(QStringLiteral("insert into tblPartyName (compAutokey, partyname, active) values (?, ?, ?)"),
                     p.compKey, name, activeText(p.active));
            // The database assigns the key here, so it must be read before anything else is
            // inserted on this connection.
            return SaveOutcome::saved(con.lastInsertId());
        }
        const int n = con.exec(QStringLiteral("update tblPartyName set compAutokey=?, partyname=?, active=? "
                                              "where partyAutokey=?"),
                               p.compKey, name, activeText(p.active), p.key);
        if (n == 0)
            return {SaveResult::NotFound};
        return SaveOutcome::saved(p.key);
    });
}

// Goes by key alone, so deleting a payee of company 0 takes it away from every company.
bool deletePayee(db::Connection &con, qint64 key)
{
    return con.exec(QStringLiteral("delete from tblPartyName where partyAutokey=?"), key) > 0;
}

ImportResult importPayees(db::Connection &con, const QStringList &names, qint64 compKey)
{
    ImportResult result;
    int line = 0;
    try {
        db::Transaction tx(con);
        auto st = con.prepare(
            QStringLiteral("insert into tblPartyName (compAutokey, partyname, active) values (?, ?, '1')"));
        for (const QString &text : names) {
            // Counted before the blank and length checks, so that a failure names the line as it
            // stands in the input: for "Ann", a blank line and "Bob" refused, `failedLine` is 3.
            ++line;
            const QString name = text.trimmed();
            if (name.isEmpty()) {
                ++result.blank;
                continue;
            }
            if (name.size() > maxTextLength) {
                ++result.tooLong;
                continue;
            }
            // SQLite takes new bindings only on a statement that has been reset since its last
            // run.
            st.reset();
            st.bind(1, compKey);
            st.bind(2, name);
            st.exec();
            ++result.added;
        }
        // All lines are in by now, so a failure from here on belongs to the commit and not to the
        // last name.
        line = 0;
        tx.commit();
    } catch (const db::DbError &e) {
        // The rollback took back the rows counted so far. `blank` and `tooLong` keep what was
        // counted up to the failure.
        result.added = 0;
        result.failed = true;
        result.failedLine = line;
        result.error = e.message();
    }
    return result;
}

QStringList firstColumn(const workbook::Range &range)
{
    QStringList lines;
    lines.reserve(range.rowCount());
    // value(0) gives an empty text for a row without cells, so each row yields one line and the
    // line numbers stay in step with the range.
    for (const QStringList &row : range.rows)
        lines << row.value(0);
    return lines;
}

// Unlike listPayees, this leaves inactive payees out in the query itself. With `compKey` 0 both
// conditions select the same rows, the shared payees.
QStringList payeeBoxNames(db::Connection &con, qint64 compKey)
{
    QStringList out;
    auto st = con.query(QStringLiteral("select partyname from tblPartyName where active='1' "
                                       "and (compAutokey=? or compAutokey=0) order by partyAutokey"),
                        compKey);
    while (st.next())
        out << st.text(0);
    return names::sortedIgnoringCase(out); // as listPayees
}

} // namespace masters
