#include "core/Reminder.h"

namespace {

const QString isoDate = QStringLiteral("yyyy-MM-dd");

// Dates are ISO text: from the first day's start to the day after the last,
// so that a moment's time part does not move it out of its day and the index
// on (compAutokey, cdate) serves the query.
const QString whereClause = QStringLiteral(
    " FROM tblChequeDet INNER JOIN tblLogin ON tblChequeDet.userAutokey = tblLogin.UserAutokey"
    " WHERE tblChequeDet.cdate >= ? AND tblChequeDet.cdate < ? AND tblChequeDet.compAutokey = ?");

} // namespace

std::vector<ReminderRow> reminderRows(int days, const QDate &today, qint64 compAutokey,
                                      db::Connection &con)
{
    auto st = con.query(
        QStringLiteral("SELECT tblChequeDet.CAutokey, tblChequeDet.odate, tblChequeDet.party, "
                       "tblChequeDet.cdate, tblChequeDet.bank, tblChequeDet.cno, tblChequeDet.amt, "
                       "tblLogin.username1, tblChequeDet.ref, tblChequeDet.amtRec")
            + whereClause
            + QStringLiteral(" ORDER BY tblChequeDet.cdate ASC, tblChequeDet.CAutokey ASC"),
        today.toString(isoDate), today.addDays(days + 1).toString(isoDate), compAutokey);
    std::vector<ReminderRow> rows;
    while (st.next()) {
        ReminderRow r;
        r.CAutokey = st.value(0).toLongLong();
        r.odate = st.text(1);
        r.party = st.text(2);
        r.cdate = st.text(3);
        r.bank = st.text(4);
        r.cno = st.value(5).toLongLong();
        r.amt = st.value(6).toDouble();
        r.username1 = st.text(7);
        r.ref = st.text(8);
        r.amtRec = st.value(9).toDouble();
        rows.push_back(std::move(r));
    }
    return rows;
}

qint64 reminderCount(int days, const QDate &today, qint64 compAutokey, db::Connection &con)
{
    return con.scalar(QStringLiteral("SELECT count(*)") + whereClause, today.toString(isoDate),
                      today.addDays(days + 1).toString(isoDate), compAutokey)
        .toLongLong();
}
