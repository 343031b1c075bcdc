/*
 * Formats cheque numbers and settles the text of the number box.
 */
#include "core/entry/ChequeNumber.h"

#include <algorithm>

namespace entry {

QString formatChequeNo(qint64 number)
{
    // The sign goes before the zeros: -42 gives "-000042".
    if (number < 0)
        return u'-' + QString::number(-number).rightJustified(6, u'0');
    return QString::number(number).rightJustified(6, u'0');
}

QString chequeNoAfterEdit(const QString &text, qint64 proposed)
{
    const bool numeric = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return numeric ? text : QString::number(proposed);
}

} // namespace entry
