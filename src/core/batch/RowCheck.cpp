/*
 * Tests batch rows in order and stops at the first that cannot become a cheque. checkRows hands
 * each row to rowFault, which returns the first reason it finds, so a row with several faults
 * still gives one message. The rows themselves are not changed.
 */
#include "core/batch/RowCheck.h"

#include "core/entry/AmountText.h"
#include "core/entry/WordsCommand.h"

namespace batch {

std::optional<QString> rowFault(const Row &row, const CheckRules &rules)
{
    if (row.payee.trimmed().isEmpty())
        return QStringLiteral("The payee is empty.");
    if (!readDate(row.chequeDate))
        return QStringLiteral("The cheque date \"%1\" is not a date.").arg(row.chequeDate);

    const int decimals = decimalsFor(rules.fractionBase);
    const MoneyParse amount = entry::readAmount(row.amount, rules.symbol, decimals);
    if (!amount.ok())
        return amountRefusal(amount, row.amount);
    if (*amount.value <= Money())
        return QStringLiteral("The amount must be above zero.");
    // Runs after the plain amount tests, so it only meets amounts above zero; it is given the
    // cell's text, not the parsed value.
    if (!rules.wordsLanguage.isEmpty()) {
        entry::WordsInput in;
        in.amount = row.amount;
        in.language = rules.wordsLanguage;
        in.symbol = rules.symbol;
        in.fractionBase = rules.fractionBase;
        in.addToReport = true;
        const entry::WordsOutput out = entry::wordsCommand(in);
        if (!out.ok())
            return out.refusal;
    }

    // Trimmed as addRegisterRows trims it, so both accept the same numbers.
    if (rules.recording && !startNumber(row.chequeNo.trimmed()))
        return QStringLiteral("The cheque number \"%1\" is not a number.").arg(row.chequeNo);
    return std::nullopt;
}

std::optional<RowFault> checkRows(const QList<Row> &rows, const CheckRules &rules)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (const std::optional<QString> reason = rowFault(rows.at(i), rules))
            return RowFault{int(i + 1), rows.at(i).serial, *reason};
    }
    return std::nullopt;
}

} // namespace batch
