#include "core/register/RegisterQueries.h"

#include "core/entry/EntryData.h"
#include "core/register/NumberText.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace reg {

namespace {

const QString iso = QStringLiteral("yyyy-MM-dd");

// Dates are ISO text: a day is the range from its start to the next day's,
// which also holds a stored moment of that day, and lets the index on
// (compAutokey, cdate) serve the query.
QString dayStart(const QDate &d) { return d.toString(iso); }
QString dayAfter(const QDate &d) { return d.addDays(1).toString(iso); }

const QString listHead = QStringLiteral(
    "SELECT c.CAutokey, c.odate, c.party, c.cdate, c.bank, c.cno, c.amt, l.username1, c.ref, c.amtRec, "
    "c.status FROM tblChequeDet c CROSS JOIN tblLogin l ON c.userAutokey = l.UserAutokey "
    "WHERE c.compAutokey = ?");
const QString sumHead = QStringLiteral(
    "SELECT SUM(CAST(round(c.amt * 1000) AS INTEGER)), SUM(CAST(round(c.amtRec * 1000) AS INTEGER)) "
    "FROM tblChequeDet c CROSS JOIN tblLogin l ON c.userAutokey = l.UserAutokey WHERE c.compAutokey = ?");
// The same sums over the periods kept per payee and month (tblChequeSums)
// or, for every payee, per account, user and month (tblChequeAccountSums) or
// year (tblChequeYearSums), named c like the rows so that the filters apply
// to all of them. Read user by user, so that a user who is gone is left out.
QString keptSumHead(const QString &table)
{
    return QStringLiteral("SELECT SUM(c.amt), SUM(c.amtRec) FROM tblLogin l CROSS JOIN %1 c "
                          "ON c.userAutokey = l.UserAutokey WHERE c.compAutokey = ?")
        .arg(table);
}
const QString perPayee = QStringLiteral("tblChequeSums");
const QString perMonth = QStringLiteral("tblChequeAccountSums");
const QString perYear = QStringLiteral("tblChequeYearSums");
const QString monthFrom = QStringLiteral(" AND c.month >= ?");
const QString monthBefore = QStringLiteral(" AND c.month < ?");
const QString yearBefore = QStringLiteral(" AND c.year < ?");
const QString cdateFrom = QStringLiteral(" AND c.cdate >= ?");
const QString cdateBefore = QStringLiteral(" AND c.cdate < ?");
const QString odateFrom = QStringLiteral(" AND c.odate >= ?");
const QString odateBefore = QStringLiteral(" AND c.odate < ?");
// Security cheques carry the date 2000-01-01 and stay out of the sums.
const QString notSecurityDate = QStringLiteral(" AND NOT (c.cdate >= '2000-01-01' AND c.cdate < '2000-01-02')");
const QString accountIs = QStringLiteral(" AND c.AccAutokey = ?");
const QString payeeIs = QStringLiteral(" AND c.party = ? COLLATE NOCASE_U");
const QString statusIs = QStringLiteral(" AND c.status = ? COLLATE NOCASE_U");
const QString securityOnly = QStringLiteral(" AND c.sec = '1'");
const QString chequeNoIs = QStringLiteral(" AND c.cno = ?");
const QString byChequeDate = QStringLiteral(" ORDER BY c.cdate, c.CAutokey");

// A query text made of constant pieces with its values in order.
struct Query {
    QString sql;
    QVariantList values;

    Query &add(const QString &piece) { sql += piece; return *this; }
    Query &add(const QString &piece, const QVariant &value)
    {
        sql += piece;
        values << value;
        return *this;
    }
    Query &filters(const PayeeFilter &payee, const AccountFilter &account)
    {
        if (!account.all)
            add(accountIs, account.key);
        if (!payee.all)
            add(payeeIs, payee.name);
        return *this;
    }
    db::Statement run(db::Connection &con) const
    {
        db::Statement st = con.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            st.bind(i + 1, values[i]);
        return st;
    }
};

// The texts of one column over one fill. The register repeats its texts
// (payees, banks, users, statuses, the dates of a busy day): a text seen
// before in the fill is shared rather than decoded and allocated again. A
// column of ever new texts (references, say) is soon seen to be one, and from
// then on each text is decoded without looking for it.
class ColumnTexts {
public:
    QString at(const db::Statement &st, int column)
    {
        const std::optional<QByteArrayView> stored = st.storedText(column);
        if (!stored)
            return st.text(column); // a number, nothing, a blob: as the statement reads it
        if (!m_sharing)
            return QString::fromUtf8(stored->data(), stored->size());
        const std::string_view bytes(stored->data(), size_t(stored->size()));
        const Glance glance(bytes);
        Slot &slot = m_slots[glance.slot()];
        if (slot.entry && slot.glance == glance && (bytes.size() <= 16 || slot.entry->first == bytes)) {
            ++m_hits;
            return slot.entry->second;
        }
        if (const auto seen = m_seen.find(bytes); seen != m_seen.end()) {
            ++m_hits;
            slot = {glance, &*seen};
            return seen->second;
        }
        QString text = QString::fromUtf8(stored->data(), stored->size());
        if (++m_misses >= trialMisses && m_misses > 4 * m_hits) {
            m_sharing = false;
            m_slots = {};
            m_seen.clear();
        }
        else if (m_seen.size() < maxRemembered && bytes.size() <= maxRememberedBytes)
            slot = {glance, &*m_seen.emplace(std::string(bytes), text).first};
        return text;
    }

private:
    static constexpr size_t maxRemembered = 2048;
    static constexpr size_t maxRememberedBytes = 120;
    static constexpr size_t trialMisses = 256;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Seen = std::unordered_map<std::string, QString, Hash, std::equal_to<>>;
    // A text's length with its first and last eight bytes: equal glances
    // are equal texts up to 16 bytes, without a call to compare them.
    struct Glance {
        size_t size = 0;
        quint64 head = 0, tail = 0;
        Glance() = default;
        explicit Glance(std::string_view b) : size(b.size())
        {
            if (size >= 8) { // the two may overlap: equal all the same for equal texts
                std::memcpy(&head, b.data(), 8);
                std::memcpy(&tail, b.data() + size - 8, 8);
            }
            else
                for (size_t i = 0; i < size; ++i)
                    head |= quint64(uchar(b[i])) << (8 * i);
        }
        bool operator==(const Glance &) const = default;
        size_t slot() const
        {
            const quint64 mixed = (head ^ (tail * 0x9E3779B97F4A7C15ULL) ^ size) * 0xFF51AFD7ED558CCDULL;
            return size_t(mixed >> 57); // 0 .. 127
        }
    };
    // Texts found before, by their glance, looked at before the map: the
    // texts of a column of a few dozen values are mostly found here at the
    // cost of a few comparisons.
    struct Slot {
        Glance glance;
        const Seen::value_type *entry = nullptr; // stays valid: entries are only added until cleared
    };
    Seen m_seen;
    std::array<Slot, 128> m_slots{};
    size_t m_hits = 0;
    size_t m_misses = 0;
    bool m_sharing = true;
};

std::vector<RegisterRow> readRows(db::Connection &con, const Query &q)
{
    db::Statement st = q.run(con);
    std::vector<RegisterRow> rows;
    ColumnTexts odate, party, cdate, bank, user, ref, status;
    while (st.next()) {
        RegisterRow &r = rows.emplace_back();
        r.CAutokey = st.value(0).toLongLong();
        r.odate = odate.at(st, 1);
        r.party = party.at(st, 2);
        r.cdate = cdate.at(st, 3);
        r.bank = bank.at(st, 4);
        r.cno = st.value(5);
        r.amt = storedMoney(st.value(6));
        r.username1 = user.at(st, 7);
        r.ref = ref.at(st, 8);
        r.amtRec = storedMoney(st.value(9));
        r.status = status.at(st, 10);
    }
    return rows;
}

// Adds the issued and received thousandths that the query sums.
void addSums(db::Connection &con, const Query &q, qint64 &issued, qint64 &received)
{
    db::Statement st = q.run(con);
    if (st.next()) {
        issued += st.value(0).toLongLong();
        received += st.value(1).toLongLong();
    }
}

// The tables of kept sums the file holds.
QStringList keptSumTables(db::Connection &con)
{
    QStringList names;
    db::Statement st = con.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name IN "
                                                "(?, ?, ?)"),
                                 perPayee, perMonth, perYear);
    while (st.next())
        names << st.text(0);
    return names;
}

// The sums of every cheque dated before `before`, from its three parts: the
// years before its year (kept per year), the months of its year before its
// month (kept per month), the days of its month before it (the rows). Dates
// are compared as text, a period by the first four or seven characters of
// the date, so that a date cut short or oddly written falls in exactly one
// part, as it would when every row is compared with the day. One payee reads
// its months from the first month on; a file without the kept sums (one
// opened read only before they were made) is summed row by row.
BroughtForward broughtForward(db::Connection &con, qint64 company, const QDate &before, const PayeeFilter &payee,
                              const AccountFilter &account)
{
    qint64 issued = 0, received = 0;
    Query rows{sumHead, {company}};
    const QStringList kept = keptSumTables(con);
    const QString year = before.toString(QStringLiteral("yyyy"));
    const QString month = before.toString(QStringLiteral("yyyy-MM"));
    if (payee.all && kept.contains(perYear) && kept.contains(perMonth)) {
        Query years{keptSumHead(perYear), {company}};
        addSums(con, years.add(yearBefore, year).filters(payee, account), issued, received);
        Query months{keptSumHead(perMonth), {company}};
        addSums(con, months.add(monthFrom, year).add(monthBefore, month).filters(payee, account), issued, received);
        rows.add(cdateFrom, month);
    }
    else if (const QString table = payee.all && kept.contains(perMonth) ? perMonth : perPayee; kept.contains(table)) {
        Query months{keptSumHead(table), {company}};
        addSums(con, months.add(monthBefore, month).filters(payee, account), issued, received);
        rows.add(cdateFrom, month);
    }
    addSums(con, rows.add(cdateBefore, dayStart(before)).add(notSecurityDate).filters(payee, account), issued,
            received);
    return {Money::fromThousandths(issued), Money::fromThousandths(received)};
}

} // namespace

GridFill dayRows(db::Connection &con, qint64 company, const QDate &day, const PayeeFilter &payee,
                 const AccountFilter &account)
{
    return intervalRows(con, company, day, day, payee, account);
}

GridFill intervalRows(db::Connection &con, qint64 company, const QDate &from, const QDate &to,
                      const PayeeFilter &payee, const AccountFilter &account)
{
    Query list{listHead, {company}};
    list.add(cdateFrom, dayStart(from)).add(cdateBefore, dayAfter(to)).filters(payee, account).add(byChequeDate);
    GridFill fill;
    fill.broughtForward = broughtForward(con, company, from, payee, account);
    fill.rows = readRows(con, list);
    return fill;
}

GridFill preparedRows(db::Connection &con, qint64 company, const QDate &day, const PayeeFilter &payee,
                      const AccountFilter &account, const QString &status)
{
    Query list{listHead, {company}};
    list.add(odateFrom, dayStart(day)).add(odateBefore, dayAfter(day)).filters(payee, account);
    if (status != allText)
        list.add(statusIs, status);
    list.add(byChequeDate);
    return {std::nullopt, readRows(con, list)};
}

GridFill findRows(db::Connection &con, qint64 company, qint64 chequeNo)
{
    Query list{listHead, {company}};
    list.add(chequeNoIs, chequeNo).add(byChequeDate);
    return {std::nullopt, readRows(con, list)};
}

GridFill securityRows(db::Connection &con, qint64 company, const QDate &from, const QDate &to,
                      const PayeeFilter &payee, const AccountFilter &account)
{
    Query list{listHead, {company}};
    list.add(securityOnly)
        .add(cdateFrom, dayStart(from))
        .add(cdateBefore, dayAfter(to))
        .filters(payee, account)
        .add(byChequeDate);
    return {std::nullopt, readRows(con, list)};
}

std::optional<FindNumber> findNumber(const QString &boxText)
{
    const auto n = readNumber(boxText);
    if (!n)
        return std::nullopt;
    const QString text = formatNumber(*n, 6, 0);
    const QString digits = text.startsWith(u'-') ? text.mid(1) : text;
    if (digits.size() > 18)
        return std::nullopt;
    return FindNumber{text, text.toLongLong()};
}

QList<AccountItem> activeAccounts(db::Connection &con, qint64 company)
{
    QList<AccountItem> out;
    auto st = con.query(QStringLiteral("SELECT AccBank, AccAutokey FROM tblAccount WHERE compAutokey = ? "
                                       "AND active = '1' ORDER BY AccAutokey"),
                        company);
    while (st.next())
        out.append({st.text(0), st.value(1).toLongLong()});
    return out;
}

QString fractionBaseOf(db::Connection &con, qint64 accAutokey)
{
    const std::optional<entry::BankSettingsRow> row = entry::readBankSettings(con, accAutokey);
    const QString base = row ? row->ar.value_or(QString()).trimmed() : QString();
    return base.isEmpty() ? QStringLiteral("100") : base;
}

QString symbolOf(db::Connection &con, qint64 accAutokey)
{
    const std::optional<entry::BankSettingsRow> row = entry::readBankSettings(con, accAutokey);
    return row ? row->symbol.value_or(QString()) : QString();
}

bool markPrinted(db::Connection &con, qint64 cAutokey)
{
    return con.exec(QStringLiteral("UPDATE tblChequeDet SET status = 'Printed' WHERE CAutokey = ?"), cAutokey) > 0;
}

bool deleteCheque(db::Connection &con, qint64 cAutokey)
{
    return con.exec(QStringLiteral("DELETE FROM tblChequeDet WHERE CAutokey = ?"), cAutokey) > 0;
}

Money storedMoney(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double: {
        const double v = value.toDouble();
        return std::isfinite(v) && std::fabs(v) < 1e15 ? Money::fromThousandths(std::llround(v * 1000)) : Money();
    }
    case QMetaType::LongLong:
    case QMetaType::Int:
        return Money::fromWhole(value.toLongLong());
    default: {
        const MoneyParse p = Money::parse(value.toString(), QString(), 3);
        return p.ok() ? *p.value : Money();
    }
    }
}

QString gridDate(const QString &iso)
{
    // Called for two cells of every row shown or exported: the plain ISO
    // parser and a fixed pattern, not the general date formats.
    const QDate d = QDate::fromString(QStringView(iso).left(10), Qt::ISODate);
    if (!d.isValid())
        return iso;
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", d.day(), d.month(), d.year());
    return QString::fromLatin1(text);
}

QString storedChequeNoText(const QVariant &cno)
{
    if (cno.isNull())
        return QString();
    const QString text = cno.typeId() == QMetaType::Double ? QString::number(cno.toDouble(), 'f', 3) : cno.toString();
    return formatPattern(text, 6, 0).value_or(text);
}

} // namespace reg
