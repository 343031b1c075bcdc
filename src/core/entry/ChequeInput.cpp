#include "core/entry/ChequeInput.h"

#include <algorithm>

namespace entry {

namespace {

const QString isoDate = QStringLiteral("yyyy-MM-dd");

// Amounts are stored rounded to at most three decimals: summing them as
// whole thousandths keeps the total exact.
Money thousandthsSum(const QVariant &v)
{
    return Money::fromThousandths(v.isNull() ? 0 : v.toLongLong());
}

} // namespace

QStringList payeeNames(db::Connection &con, qint64 compAutokey)
{
    QStringList names;
    auto st = con.query(QStringLiteral("SELECT partyname FROM tblPartyName WHERE active = '1' "
                                       "AND (compAutokey = ? OR compAutokey = 0)"),
                        compAutokey);
    while (st.next())
        names << st.text(0);
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return db::compareNoCase(a, b) < 0;
    });
    return names;
}

Money totalAmount(db::Connection &con, const TotalsInput &in)
{
    const QString date = in.date.toString(isoDate);
    if (in.balance) {
        auto st = con.query(QStringLiteral("SELECT sum(CAST(round(amt * 1000) AS INTEGER)), "
                                           "sum(CAST(round(amtRec * 1000) AS INTEGER)) FROM tblChequeDet "
                                           "WHERE cdate <= ? AND AccAutokey = ?"),
                            date, in.accAutokey);
        st.next();
        const Money issued = thousandthsSum(st.value(0));
        const Money received = thousandthsSum(st.value(1));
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
    return QStringLiteral("Total Amount On ") + in.dateText + u' ' + totalAmount(con, in).format(2);
}

std::optional<DateWarning> dateWarning(const QDate &today, const QDate &picked)
{
    const qint64 days = today.daysTo(picked);
    if (days > 250)
        return DateWarning{QStringLiteral("The entered date shows large difference with current date "), QString(),
                           dialogs::Icon::None};
    if (days < 0)
        return DateWarning{QStringLiteral("Please confirm the given date "), QStringLiteral("Past Date"),
                           dialogs::Icon::Information};
    return std::nullopt;
}

bool chequeNoExists(db::Connection &con, qint64 accAutokey, qint64 cno)
{
    return con.scalar(QStringLiteral("SELECT 1 FROM tblChequeDet WHERE AccAutokey = ? AND cno = ? LIMIT 1"),
                      accAutokey, cno)
        .isValid();
}

Stamp stampFromChoice(const QString &choice)
{
    if (choice == QLatin1String("B"))
        return Stamp::AccountPayee;
    if (choice == QLatin1String("C"))
        return Stamp::NonNegotiable;
    return Stamp::None;
}

QString choiceFromStamp(Stamp stamp)
{
    switch (stamp) {
    case Stamp::AccountPayee:
        return QStringLiteral("B");
    case Stamp::NonNegotiable:
        return QStringLiteral("C");
    case Stamp::None:
        break;
    }
    return QStringLiteral("A");
}

Stamp toggleStamp(Stamp current, Stamp pressed)
{
    return current == pressed ? Stamp::None : pressed;
}

} // namespace entry
