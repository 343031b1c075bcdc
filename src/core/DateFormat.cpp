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

QString wholeShortForm(const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QString whole;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            whole += c;
            ++i;
            continue;
        }
        // Left-to-right, right-to-left and Arabic letter marks, embeddings,
        // overrides and isolates.
        const char16_t u = c.unicode();
        if (u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069)) {
            ++i;
            continue;
        }
        if (!quoted && c == u'y') {
            while (i < format.size() && format.at(i) == u'y')
                ++i;
            whole += QStringLiteral("yyyy");
            continue;
        }
        whole += c;
        ++i;
    }
    return whole;
}

} // namespace dateformat
