/*
 * Splits UTF-8 text into one flat list of items in a single pass, with no trace of which line an
 * item came from. Each turn of the loop skips blanks, then takes either a line end or one item
 * with its delimiter. afterComma carries over to the next turn whether a comma still waits for its
 * item.
 */
#include "core/DelimitedItems.h"

QStringList readDelimitedItems(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    auto isEol = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    bool afterComma = false; // an item is due even when the line ends now
    while (i < n) {
        while (i < n && isBlank(text[i]))
            ++i;
        // In a CR LF pair the CR ends the item and the LF arrives here as an empty line, which
        // adds nothing. A line "a," does add an empty second item.
        if (i < n && isEol(text[i])) {
            if (afterComma)
                items << QString();
            afterComma = false;
            ++i;
            continue;
        }
        if (i >= n)
            break;
        QString item;
        if (text[i] == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
            // Without a closing quote the item runs to the end of the text, commas and line ends
            // included.
            item = text.mid(i + 1, close < 0 ? -1 : close - i - 1);
            i = close < 0 ? n : close + 1;
            while (i < n && text[i] != QLatin1Char(',') && !isEol(text[i]))
                ++i; // what follows the closing quote up to the delimiter is dropped
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != QLatin1Char(',') && !isEol(text[i]))
                ++i;
            item = text.mid(start, i - start).trimmed();
        }
        items << item;
        afterComma = i < n && text[i] == QLatin1Char(',');
        if (i < n)
            ++i; // the delimiter
        // A comma as the very last character leaves no further turn of the loop, so its empty item
        // is added here.
        if (afterComma && i >= n)
            items << QString();
    }
    return items;
}
