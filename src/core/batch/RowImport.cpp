/*
 * Builds batch rows from a worksheet range or from pasted text, both starting with importedRow for
 * the serial, entry date and account. They differ in strictness: sheetRows keeps every sheet row
 * and leaves unreadable cells as they are, while parsePaste tests each line and gives up all rows
 * when one fails. faultLines then shortens the collected faults for a message.
 */
#include "core/batch/RowImport.h"

#include "core/entry/AmountText.h"
#include "platform/workbook/Workbook.h"

namespace batch {

namespace {

Row importedRow(int index, const ImportContext &c)
{
    Row r;
    r.serial = QString::number(index);
    r.entryDate = showDate(c.today);
    r.account = c.account;
    return r;
}

QString dateCell(const QString &text)
{
    const std::optional<QDate> d = readDate(text);
    return d ? showDate(*d) : text;
}

bool blankLine(const QString &line)
{
    for (const QChar c : line)
        if (c != u'\t' && !c.isSpace())
            return false;
    return true;
}

} // namespace

QList<Row> sheetRows(const workbook::Range &range, const ImportContext &context)
{
    QList<Row> rows;
    rows.reserve(range.rowCount());
    for (int r = 0; r < range.rowCount(); ++r) {
        Row row = importedRow(r + 1, context);
        row.payee = range.cell(r, 0);
        row.chequeDate = dateCell(range.cell(r, 1));
        // column 3, the bank, gives way to the entry screen's account
        row.chequeNo = range.cell(r, 3);
        row.reference = range.cell(r, 4);
        row.amount = amountCell(range.cell(r, 5), context.decimals, context.symbol);
        rows.push_back(row);
    }
    return rows;
}

PasteResult parsePaste(const QString &text, const ImportContext &context)
{
    PasteResult result;
    QStringList lines = text.split(u'\n');
    // Only one trailing break is dropped. An empty text splits into one empty piece, which goes
    // here too, so it gives no rows and no faults.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the break after the last line
    int lineNo = 0;
    for (QString line : lines) {
        ++lineNo;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (blankLine(line))
            continue;
        const QStringList cells = line.split(u'\t');
        Row row = importedRow(int(result.rows.size()) + 1, context);
        // value() gives an empty text for a missing cell, so a short line reaches the tests below
        // instead of failing on an index.
        row.payee = cells.value(0).trimmed();
        row.chequeNo = cells.value(2).trimmed();
        row.reference = cells.value(3).trimmed();

        QString reason;
        const QString dateText = cells.value(1).trimmed();
        const std::optional<QDate> date = readDate(dateText);
        const MoneyParse amount = entry::readAmount(cells.value(4), context.symbol, context.decimals);
        if (row.payee.isEmpty())
            reason = QStringLiteral("The payee is empty.");
        else if (!date)
            reason = dateText.isEmpty() ? QStringLiteral("The cheque date is empty.")
                                        : QStringLiteral("The cheque date \"%1\" is not a date.").arg(dateText);
        else if (!amount.ok())
            reason = amountRefusal(amount, cells.value(4));
        else if (*amount.value <= Money())
            reason = QStringLiteral("The amount must be above zero.");
        if (!reason.isEmpty()) {
            result.faults.push_back({lineNo, reason});
            continue;
        }
        row.chequeDate = showDate(*date);
        row.amount = amount.value->format(context.decimals);
        result.rows.push_back(row);
    }
    // Good lines around a faulty one are dropped as well, so a caller never gets part of a paste.
    if (!result.faults.isEmpty())
        result.rows.clear();
    return result;
}

QString faultLines(const QList<LineFault> &faults, int shown)
{
    QStringList out;
    // With 25 faults and `shown` at 20, twenty lines are followed by "... and 5 more lines." The
    // reason is filled in last, so a percent sign in it is not taken for a place marker.
    for (qsizetype i = 0; i < faults.size() && i < shown; ++i)
        out << QStringLiteral("Line %1: %2").arg(faults.at(i).line).arg(faults.at(i).reason);
    if (faults.size() > shown)
        out << QStringLiteral("... and %1 more lines.").arg(faults.size() - shown);
    return out.join(u'\n');
}

} // namespace batch
