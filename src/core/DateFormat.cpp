#include "core/DateFormat.h"

#include <QLocale>

namespace dateformat {

QStringList offered()
{
    return {QStringLiteral("MM-dd-yyyy"), QStringLiteral("dd-MMM-yyyy"), QStringLiteral("dd-MM-yyyy")};
}

bool isComplete(const QString &format)
{
    if (format.trimmed().isEmpty())
        return false;
    // Day above 12 and a year of the last century, so that day and month
    // cannot stand for each other and a two-digit year reads back the same.
    const QDate known(1987, 11, 23);
    const QLocale c = QLocale::c();
    const QString written = c.toString(known, format);
    if (written.isEmpty())
        return false;
    return c.toDate(written, format) == known;
}

QString chequeFormat(QString format)
{
    for (qsizetype i = 0; i < format.size(); ++i)
        if (format[i] == u'm')
            format[i] = u'M';
    return format;
}

QString chequeText(const QDate &date, const QString &format)
{
    return QLocale::c().toString(date, chequeFormat(format));
}

} // namespace dateformat
