#include "core/masters/NewKeys.h"

#include "platform/settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace masters {

namespace {

// A column that names an account or a company by key.
struct KeyColumn {
    const char *table;
    const char *column;
};

// Every column of the main database that names an account: the accounts'
// own keys first, then the register (read through ixChequeDetAccCno), its
// kept sums (each through an index on the account), the designs and the
// settings (a row or two an account).
const KeyColumn accountColumns[] = {
    {"tblAccount", "AccAutokey"},
    {"tblChequeDet", "AccAutokey"},
    {"tblChequeSums", "AccAutokey"},
    {"tblChequeAccountSums", "AccAutokey"},
    {"tblChequeYearSums", "AccAutokey"},
    {"tblBankDetails", "AccAutokey"},
    {"tblBankSettings", "AccAutokey"},
};
// The cheque pictures of the image database.
const KeyColumn imageAccountColumns[] = {{"tblimg", "bankautokey"}};
// Every column that names a company: the companies' own keys, accounts,
// users, payees (0 there is every company), the register (its indexes by date
// and number lead with the company, as the sums' do), batches and vouchers
// (their number indexes lead with the company).
const KeyColumn companyColumns[] = {
    {"tblCompMain", "compAutokey"},
    {"tblAccount", "compAutokey"},
    {"tblLogin", "compAutokey"},
    {"tblPartyName", "compAutokey"},
    {"tblChequeDet", "compAutokey"},
    {"tblChequeSums", "compAutokey"},
    {"tblChequeAccountSums", "compAutokey"},
    {"tblChequeYearSums", "compAutokey"},
    {"tblbatchmain", "compautokey"},
    {"tblPV", "compautokey"},
    {"tblRV", "compautokey"},
};

constexpr qint64 noKeyLeft = std::numeric_limits<qint64>::max();

// The highest whole key that the value names (a REAL key counts by its whole
// part); 0 for none.
qint64 wholeKey(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (!std::isfinite(d) || d >= 9.2e18)
            return noKeyLeft;
        return d < 0 ? 0 : qint64(std::floor(d));
    }
    return v.toLongLong();
}

// The highest number the column holds. "< ''" keeps every number and no text
// (numbers sort before texts), so that a stray text cannot hide the highest
// number, and the look-up reads one end of the column's index.
qint64 highest(db::Connection &con, const KeyColumn &c)
{
    if (!con.tableExists(QLatin1String(c.table)))
        return 0;
    return wholeKey(con.scalar(QStringLiteral("SELECT max(%2) FROM %1 WHERE %2 < ''")
                                   .arg(QLatin1String(c.table), QLatin1String(c.column))));
}

template <std::size_t N>
qint64 highestOf(db::Connection &con, const KeyColumn (&columns)[N])
{
    qint64 top = 0;
    for (const KeyColumn &c : columns)
        top = std::max(top, highest(con, c));
    return top;
}

} // namespace

qint64 newKey(db::Connection &con, KeyOf kind, db::Connection *image)
{
    const bool account = kind == KeyOf::Account;
    const char *table = account ? "tblAccount" : "tblCompMain";
    qint64 top = wholeKey(con.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"),
                                     QString::fromLatin1(table)));
    top = std::max(top, account ? highestOf(con, accountColumns) : highestOf(con, companyColumns));
    if (account && image && image->isOpen())
        top = std::max(top, highestOf(*image, imageAccountColumns));
    if (top == noKeyLeft)
        throw db::DbError(QStringLiteral("No key is left for a new %1.")
                              .arg(account ? QStringLiteral("bank account") : QStringLiteral("company")));
    return top + 1;
}

void forgetKeptValues(KeyOf kind, qint64 key)
{
    const QString text = QString::number(key);
    if (kind == KeyOf::Company) {
        settings::removeSection(settings::appName(), text);
        return;
    }
    settings::remove(QStringLiteral("line2"), text);
    settings::remove(QStringLiteral("height"), text);
}

} // namespace masters
