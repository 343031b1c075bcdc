/*
 * Turns the text cells of a voucher's bill grid into dates, amounts and bill rows, and back again.
 * Dates go through one reader and amounts through entry::readAmount, so typing, pasting, totalling
 * and saving judge a cell by the same rules. Reading for a save and parsing a paste both collect
 * every problem with its row or line number and hand over no rows if there is one. Nothing is kept
 * between calls; results depend on the arguments alone.
 */
#include "core/vouchers/BillLines.h"

#include "core/entry/AmountText.h"

#include <QRegularExpression>

namespace vouchers {

namespace {

// Returns 1 to 12, or 0 for no match. Three letters are the least that tell all months apart: "ju"
// would fit both June and July.
int monthOfName(const QString &name)
{
    // A month's name or the first three letters or more of it ("Mar", "Sept").
    static const char *const full[] = {"january", "february", "march",     "april",   "may",      "june",
                                       "july",    "august",   "september", "october", "november", "december"};
    const QString n = name.toLower();
    if (n.size() < 3)
        return 0;
    for (int i = 0; i < 12; ++i)
        if (QLatin1String(full[i]).startsWith(n))
            return i + 1;
    return 0;
}

// Two-digit years pivot at 50: 49 becomes 2049 and 50 becomes 1950. An impossible day or month
// gives an invalid QDate, which the callers test for.
QDate makeDate(int y, int m, int d, bool twoDigitYear)
{
    if (twoDigitYear)
        y += y < 50 ? 2000 : 1900;
    return QDate(y, m, d);
}

QString problemLine(const QString &where, int n, const QStringList &why)
{
    return QStringLiteral("%1 %2: %3").arg(where).arg(n).arg(why.join(QStringLiteral("; ")));
}

} // namespace

// An invalid date becomes the empty text, which billsFromCells reads back as no date.
QString showDate(const QDate &date) { return date.isValid() ? date.toString(shownDateFormat) : QString(); }

// The patterns are tried in turn, and the first that matches decides: "2024-02-30" fits the
// year-first form, is no real date, and gives nothing without trying the others.
std::optional<QDate> readBillDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 40)
        return std::nullopt;
    // Year first: 2024-03-12, 2024/03/12, with an optional time after it.
    static const QRegularExpression yearFirst(QStringLiteral("^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})(?:[ T].*)?$"));
    if (const auto m = yearFirst.match(t); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    // Day first, month second: 12-03-2024, 12/3/24, 12.03.2024; else month first.
    static const QRegularExpression numeric(QStringLiteral("^(\\d{1,2})[-/.](\\d{1,2})[-/.](\\d{2}|\\d{4})(?: .*)?$"));
    if (const auto m = numeric.match(t); m.hasMatch()) {
        const bool yy = m.captured(3).size() == 2;
        const int a = m.captured(1).toInt(), b = m.captured(2).toInt(), y = m.captured(3).toInt();
        // "03-12-2024" is 3 December. "03-25-2024" has no month 25, so the swapped reading gives
        // 25 March.
        QDate d = makeDate(y, b, a, yy);
        if (!d.isValid())
            d = makeDate(y, a, b, yy);
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    // A month name: 12-Mar-2024, 12 March 2024, Mar 12, 2024.
    static const QRegularExpression dayName(QStringLiteral("^(\\d{1,2})[- /.]([A-Za-z]+)\\.?[- /.,]+(\\d{2}|\\d{4})$"));
    if (const auto m = dayName.match(t); m.hasMatch()) {
        const int month = monthOfName(m.captured(2));
        const QDate d = month ? makeDate(m.captured(3).toInt(), month, m.captured(1).toInt(), m.captured(3).size() == 2)
                              : QDate();
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    static const QRegularExpression nameDay(QStringLiteral("^([A-Za-z]+)\\.? (\\d{1,2}),? (\\d{4})$"));
    if (const auto m = nameDay.match(t); m.hasMatch()) {
        const int month = monthOfName(m.captured(1));
        const QDate d = month ? QDate(m.captured(3).toInt(), month, m.captured(2).toInt()) : QDate();
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    return std::nullopt;
}

namespace {

// Gives a text exactly when the parse failed, so callers that know it failed may dereference the
// result.
std::optional<QString> amountProblem(const MoneyParse &p, const QString &text, int decimals)
{
    if (p.ok())
        return std::nullopt;
    if (p.error == MoneyError::TooLarge)
        return QStringLiteral("the amount \"%1\" is above the largest amount, %2")
            .arg(text.trimmed(), Money::largest(decimals).formatGrouped(decimals));
    return QStringLiteral("the amount \"%1\" is not a number").arg(text.trimmed());
}

} // namespace

std::optional<Money> readBillAmount(const QString &text, int decimals)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const MoneyParse p = entry::readAmount(text, QString(), decimals);
    return p.ok() ? p.value : std::nullopt;
}

std::optional<QString> billAmountProblem(const QString &text, int decimals)
{
    return amountProblem(entry::readAmount(text, QString(), decimals), text, decimals);
}

// The symbol is accepted here but the formatted amount carries none, which is why later reads of
// the cell pass an empty symbol.
QString checkedCell(int column, const QString &text, int decimals, const QString &symbol, const QDate &today)
{
    switch (column) {
    case DateColumn:
        return showDate(readBillDate(text).value_or(today));
    case AmountColumn: {
        const MoneyParse p = entry::readAmount(text, symbol, decimals);
        if (p.error == MoneyError::TooLarge)
            return text.trimmed();
        return p.value.value_or(Money()).format(decimals);
    }
    default:
        return text;
    }
}

// Cells that don't read as amounts are skipped, so rows without any amount total zero, not
// nothing.
std::optional<Money> billTotal(const QList<BillCells> &rows, int decimals)
{
    constexpr qint64 bound = 1000 * Money::maxThousandths;
    qint64 sum = 0;
    for (const BillCells &r : rows) {
        if (const auto a = readBillAmount(r.amount, decimals)) {
            sum += a->thousandths();
            // Tested after each addition, so the running sum never passes the bound by more than
            // one amount, however many rows there are.
            if (sum > bound || sum < -bound)
                return std::nullopt;
        }
    }
    return Money::fromThousandths(sum);
}

QString billTotalText(const QList<BillCells> &rows, int decimals)
{
    const std::optional<Money> total = billTotal(rows, decimals);
    return total ? total->format(decimals) : QString();
}

BillsRead billsFromCells(const QList<BillCells> &rows, int decimals)
{
    BillsRead out;
    int n = 0;
    for (const BillCells &r : rows) {
        // Counted before blank amounts are skipped, so "Row 3" is the third grid row even when row
        // 2 is left out.
        ++n;
        if (r.amount.trimmed().isEmpty())
            continue;
        QStringList why;
        const std::optional<Money> amount = readBillAmount(r.amount, decimals);
        // The dereference relies on both functions parsing the same text with the same arguments;
        // a blank text, which only readBillAmount rejects up front, was skipped above.
        if (!amount)
            why << *billAmountProblem(r.amount, decimals);
        const std::optional<QDate> date = readBillDate(r.date);
        if (!date && !r.date.trimmed().isEmpty())
            why << QStringLiteral("the date \"%1\" is not a date").arg(r.date);
        if (!why.isEmpty()) {
            out.problems << problemLine(QStringLiteral("Row"), n, why);
            continue;
        }
        out.bills.push_back({r.billNo, date.value_or(QDate()), r.descr, *amount});
    }
    // One bad row empties the whole result, so a caller can't store part of a voucher.
    if (!out.problems.isEmpty())
        out.bills.clear();
    return out;
}

QList<BillCells> cellsFromBills(const QList<Bill> &bills, int decimals)
{
    QList<BillCells> rows;
    rows.reserve(bills.size());
    for (const Bill &b : bills)
        rows.push_back({b.billNo, showDate(b.date), b.descr, b.amount.format(decimals)});
    return rows;
}

PastedBills parseBillLines(const QString &text, int decimals, const QString &symbol)
{
    PastedBills out;
    QString t = text;
    // Must come before the lone CR replacement, or each CR LF would turn into two line breaks and
    // the reported line numbers would be wrong.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    const QStringList lines = t.split(u'\n');
    int n = 0;
    for (const QString &line : lines) {
        ++n;
        if (line.trimmed().isEmpty())
            continue;
        // Blank lines don't count towards the limit. Going over it adds a problem, so the rows
        // already read are dropped too.
        if (out.rows.size() + out.problems.size() >= maxPastedLines) {
            out.problems << QStringLiteral("More than %1 lines: paste fewer lines at once.").arg(maxPastedLines);
            break;
        }
        // Splits the untrimmed line, because a leading TAB means an empty bill number and trimming
        // would shift the other cells left.
        const QStringList cells = line.split(u'\t');
        // A short line reads as if its absent cells were empty, so one with fewer than four cells
        // is reported as missing its amount.
        const auto cell = [&](int i) { return i < cells.size() ? cells[i].trimmed() : QString(); };
        QStringList why;
        const MoneyParse amount = entry::readAmount(cell(3), symbol, decimals);
        if (!amount.ok())
            why << (cell(3).isEmpty() ? QStringLiteral("the amount is missing") : *amountProblem(amount, cell(3), decimals));
        const std::optional<QDate> date = readBillDate(cell(1));
        if (!date && !cell(1).isEmpty())
            why << QStringLiteral("the date \"%1\" is not a date").arg(cell(1));
        if (!why.isEmpty()) {
            out.problems << problemLine(QStringLiteral("Line"), n, why);
            continue;
        }
        // Date and amount are rewritten in the grid's own form: with two decimals and the symbol
        // "$", "12/3/24" and "$1,000" become "12-03-2024" and an amount of 1000 without the
        // symbol.
        out.rows.push_back({cell(0), date ? showDate(*date) : QString(), cell(2), amount.value->format(decimals)});
    }
    if (!out.problems.isEmpty())
        out.rows.clear();
    return out;
}

} // namespace vouchers
