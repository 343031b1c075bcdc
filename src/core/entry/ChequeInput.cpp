/*
 * Works out totals, date warnings and cheque numbers for the cheque screen. Totals are summed in
 * the database and combined with the typed amount here. nextChequeNo picks a starting point from
 * the last issued cheque or the design, then uses chequeNoExists to step past numbers in use.
 */
#include "core/entry/ChequeInput.h"

#include "core/DateFormat.h"
#include "core/MainMod.h"

#include <algorithm>

namespace entry {

namespace {

// Year first, so that dates compared as text in "cdate <= ?" fall in calendar order.
const QString isoDate = QStringLiteral("yyyy-MM-dd");

// Amounts are stored rounded to at most three decimals: summing them as
// whole thousandths keeps the total exact.
Money thousandthsSum(const QVariant &v)
{
    // A sum over no rows, or over NULL amounts alone, is NULL and counts as 0.
    return Money::fromThousandths(v.isNull() ? 0 : v.toLongLong());
}

} // namespace

Money totalAmount(db::Connection &con, const TotalsInput &in)
{
    const QString date = in.date.toString(isoDate);
    if (in.balance) {
        auto st = con.query(QStringLiteral("SELECT sum(CAST(round(amt * 1000) AS INTEGER)), "
                                           "sum(CAST(round(amtRec * 1000) AS INTEGER)) FROM tblChequeDet "
                                           "WHERE cdate <= ? AND AccAutokey = ?"),
                            date, in.accAutokey);
        // An aggregate without GROUP BY yields one row even when no cheque matches, so the result
        // of next needs no test.
        st.next();
        const Money issued = thousandthsSum(st.value(0));
        const Money received = thousandthsSum(st.value(1));
        // Received 500, issued 200 and typed 50 give 250; the balance may be negative.
        return Money::fromThousandths(received.thousandths() - issued.thousandths() - in.typed.thousandths());
    }
    const Money issued = thousandthsSum(con.scalar(QStringLiteral("SELECT sum(CAST(round(amt * 1000) AS INTEGER)) "
                                                                  "FROM tblChequeDet WHERE cdate = ? "
                                                                  "AND AccAutokey = ?"),
                                                   date, in.accAutokey));
    return Money::fromThousandths(issued.thousandths() + in.typed.thousandths());
}

QString totalsLine(db::Connection &con, const TotalsInput &in)
{
    return QStringLiteral("Total Amount On ") + dateformat::chequeText(in.date, in.dateFormat) + u' ' + totalAmount(con, in).format(2);
}

std::optional<DateWarning> dateWarning(const QDate &today, const QDate &picked)
{
    // Negative when picked lies before today. Today itself and exactly 250 days ahead give no
    // warning; 251 days does.
    const qint64 days = today.daysTo(picked);
    if (days > 250)
        return DateWarning{QStringLiteral("The entered date shows large difference with current date "), QString(),
                           dialogs::Icon::None};
    if (days < 0)
        return DateWarning{QStringLiteral("Please confirm the given date "), QStringLiteral("Past Date"),
                           dialogs::Icon::Information};
    return std::nullopt;
}

qint64 nextChequeNo(db::Connection &con, qint64 accAutokey)
{
    qint64 next = 1;
    if (const auto last = lastChequeNo(con, accAutokey)) {
        next = *last + 1;
    } else {
        auto design = con.query(
            QStringLiteral("SELECT cno FROM tblBankDetails WHERE AccAutokey = ? ORDER BY bdautokey LIMIT 1"),
            accAutokey);
        // A stored 0 or negative number is lifted to 1, and a design without a number also gives
        // 1.
        if (design.next())
            next = std::max<qint64>(1, storedChequeNo(design.value(0)).value_or(1));
    }
    // With 105 issued last and 106 taken, this gives 107. The number is not reserved: until a row
    // holds it, another call proposes it again.
    while (chequeNoExists(con, accAutokey, next))
        ++next;
    return next;
}

bool chequeNoExists(db::Connection &con, qint64 accAutokey, qint64 cno)
{
    return con.scalar(QStringLiteral("SELECT 1 FROM tblChequeDet WHERE AccAutokey = ? AND cno = ? LIMIT 1"),
                      accAutokey, cno)
        .isValid();
}

} // namespace entry
