/*
 * Builds and edits the rows of a cheque batch and reads what is typed into their cells.
 * companyRows and batchRows both go through seriesRow, which counts serials, cheque numbers and
 * dates on from the Series: the first divides one amount over several cheques for one payee, the
 * second gives each payee the full amount. chainDates and renumber rewrite rows that already
 * exist.
 */
#include "core/batch/BatchRows.h"

#include "core/entry/AmountText.h"
#include "core/entry/ChequeNumber.h"

#include <QRegularExpression>

namespace batch {

QStringList Row::cells() const
{
    // The order must agree with the Col indexes that fromCells reads by. The last cell is left
    // empty and is not read back.
    return {serial, entryDate, payee, chequeDate, account, chequeNo, reference, amount, QString()};
}

Row Row::fromCells(const QStringList &c)
{
    // value() gives empty text past the end of the list, so a short list leaves the remaining
    // fields empty.
    Row r;
    r.serial = c.value(ColSerial);
    r.entryDate = c.value(ColEntryDate);
    r.payee = c.value(ColPayee);
    r.chequeDate = c.value(ColChequeDate);
    r.account = c.value(ColAccount);
    r.chequeNo = c.value(ColChequeNo);
    r.reference = c.value(ColReference);
    r.amount = c.value(ColAmount);
    return r;
}

// An invalid date gives empty text, so a cheque date out of range shows as an empty cell.
QString showDate(const QDate &date) { return date.toString(shownDateFormat); }

// The day comes first, and both separators must be the same: "5/3/2024" is 5 March, while
// "5-3/2024" is refused.
std::optional<QDate> readDate(const QString &text)
{
    // day-month-year with "-" or "/", or year-month-day; a time may follow.
    static const QRegularExpression dmy(
        QStringLiteral(R"(^(\d{1,2})([-/])(\d{1,2})\2(\d{4})(?:[ T]\d{1,2}:\d{2}(?::\d{2})?)?$)"));
    static const QRegularExpression ymd(
        QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T]\d{1,2}:\d{2}(?::\d{2})?)?$)"));
    const QString t = text.trimmed();
    QDate d;
    if (const QRegularExpressionMatch m = dmy.match(t); m.hasMatch())
        d = QDate(m.captured(4).toInt(), m.captured(3).toInt(), m.captured(1).toInt());
    else if (const QRegularExpressionMatch m = ymd.match(t); m.hasMatch())
        d = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Catches text that matched neither pattern as well as impossible days such as 31-2-2024.
    if (!d.isValid() || d.year() < 1900)
        return std::nullopt;
    return d;
}

int decimalsFor(const QString &fractionBase) { return Money::decimalsForBase(fractionBase); }

QString amountCell(const QString &text, int decimals, const QString &symbol)
{
    const MoneyParse p = entry::readAmount(text, symbol, decimals);
    // Unreadable text stays as it is here, whereas amountOnLeave replaces it with "0.00".
    return p.ok() ? p.value->format(decimals) : text;
}

LeftAmount amountOnLeave(const QString &text, int decimals, const QString &symbol)
{
    const MoneyParse p = entry::readAmount(text, symbol, decimals);
    if (p.ok())
        return {p.value->format(decimals), QString()};
    // Only an amount that is too large brings a message; other unreadable text is replaced
    // silently.
    return {QStringLiteral("0.00"), p.error == MoneyError::TooLarge ? p.message : QString()};
}

QString amountRefusal(const MoneyParse &parse, const QString &text)
{
    switch (parse.error) {
    case MoneyError::Empty:
        return QStringLiteral("The amount is empty.");
    case MoneyError::NotANumber:
        return QStringLiteral("The amount \"%1\" is not a number.").arg(text.trimmed());
    default:
        return parse.message;
    }
}

std::optional<qint64> startNumber(const QString &text)
{
    // Eighteen digits always fit a qint64, so the conversion below cannot overflow. Signs, blanks
    // and digits of other scripts are refused.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return text.toLongLong();
}

// Blank input is accepted and gives empty text; nullopt means that the input is refused.
std::optional<QString> typedChequeNo(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    const std::optional<qint64> n = startNumber(t);
    if (!n)
        return std::nullopt;
    return entry::formatChequeNo(*n);
}

QString chequeNoRefusal(const QString &text)
{
    return QStringLiteral("The cheque number \"%1\" is not a whole number of 0 or more.").arg(text.trimmed());
}

Money share(Money total, qint64 count, int decimals)
{
    if (count <= 0)
        return Money();
    // The size of one step of the last decimal, in thousandths: 10 for two decimals, 1 for three
    // or more.
    qint64 unit = 1;
    for (int d = decimals < 0 ? 0 : decimals; d < 3; ++d)
        unit *= 10;
    const qint64 t = total.thousandths();
    const qint64 divisor = count * unit;
    qint64 q = t / divisor;
    const qint64 r = t % divisor;
    // Rounds halves away from zero. 200.00 over 3 with two decimals: 200000 / 30 gives 6666 and
    // remainder 20; twice 20 reaches 30, so q becomes 6667 and the share 66.67.
    if (2 * (r < 0 ? -r : r) >= divisor)
        q += t < 0 ? -1 : 1;
    return Money::fromThousandths(q * unit);
}

namespace {

Row seriesRow(const Series &s, qint64 index, const QString &payee, const Money &amount)
{
    Row r;
    r.serial = QString::number(index + 1);
    r.entryDate = showDate(s.today);
    r.payee = payee;
    // Counted from the first date, not from the row before: monthly from 31 January 2024 gives 29
    // February, then 31 March.
    r.chequeDate = showDate(chequeDate(s.firstDate, index, s.interval, s.months));
    r.account = s.account;
    r.chequeNo = entry::formatChequeNo(s.startNo + index);
    r.reference = s.reference;
    r.amount = amount.format(s.decimals);
    return r;
}

} // namespace

QList<Row> companyRows(const Series &series, const QString &payee, qint64 count)
{
    QList<Row> rows;
    if (count <= 0)
        return rows;
    const Money each = share(series.amount, count, series.decimals);
    rows.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        rows.push_back(seriesRow(series, i, payee, each));
    return rows;
}

QList<Row> batchRows(const Series &series, const QStringList &payees)
{
    QList<Row> rows;
    rows.reserve(payees.size());
    const Money each = series.amount.rounded(series.decimals);
    for (qsizetype i = 0; i < payees.size(); ++i)
        rows.push_back(seriesRow(series, i, payees.at(i), each));
    return rows;
}

QDate chequeDate(const QDate &first, qint64 index, qint64 interval, bool months)
{
    const qint64 steps = index * interval;
    // Ten thousand years on either side is no cheque date.
    if (steps > (months ? 120'000 : 3'660'000) || steps < (months ? -120'000 : -3'660'000))
        return QDate();
    // The limits above keep steps within the int that addMonths takes. Where the target month is
    // too short, addMonths uses its last day.
    return months ? first.addMonths(int(steps)) : first.addDays(steps);
}

void chainDates(QList<Row> &rows, const QDate &first, qint64 interval, bool months)
{
    QDate d = first;
    for (Row &row : rows) {
        row.chequeDate = showDate(d);
        // Each date follows from the one before, so a shortened day stays: 31 January 2024, 29
        // February, 29 March. Once a date is invalid, the rows after it get empty dates too.
        d = chequeDate(d, 1, interval, months);
    }
}

std::optional<qint64> wholeNumber(const QString &text)
{
    const MoneyParse p = Money::parse(text, QString(), 3);
    if (!p.ok())
        return std::nullopt;
    const qint64 whole = p.value->wholePart();
    // Beyond a few thousand years every date is out of range anyway.
    constexpr qint64 limit = 1'000'000;
    // Zero and negative numbers pass; 5000000 comes back as 1000000.
    return whole > limit ? limit : whole < -limit ? -limit : whole;
}

// The names must match exactly, letter case included. The two numbers of each preset multiply to
// 12, as 4 by 3 for Quarterly.
std::optional<Preset> periodPreset(const QString &text)
{
    if (text == QLatin1String("Monthly"))
        return Preset{12, 1};
    if (text == QLatin1String("Quarterly"))
        return Preset{4, 3};
    if (text == QLatin1String("Half Yearly"))
        return Preset{2, 6};
    return std::nullopt;
}

void renumber(QList<Row> &rows, qint64 startNo)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Serials restart at 1 whatever stood there; with startNo 100 the third row gets serial 3
        // and cheque number 102.
        rows[i].serial = QString::number(i + 1);
        rows[i].chequeNo = entry::formatChequeNo(startNo + i);
    }
}

// Joins runs of consecutive serials in the order given, without sorting: 1, 2, 3, 5, 7, 8 becomes
// "1-3, 5, 7-8". Text that is not a number stands alone.
QString serialList(const QStringList &serials)
{
    QStringList parts;
    qsizetype i = 0;
    while (i < serials.size()) {
        bool ok = false;
        const qint64 first = serials.at(i).toLongLong(&ok);
        qsizetype j = i;
        if (ok) {
            while (j + 1 < serials.size()) {
                bool nextOk = false;
                const qint64 next = serials.at(j + 1).toLongLong(&nextOk);
                // The next serial must equal the run's first plus its distance from it, so a
                // repeated serial ends the run and is listed again.
                if (!nextOk || next != first + (j + 1 - i))
                    break;
                ++j;
            }
        }
        parts << (j > i ? serials.at(i) + u'-' + serials.at(j) : serials.at(i));
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace batch
