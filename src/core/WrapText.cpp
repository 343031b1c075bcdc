/*
 * Fills lines greedily: the loop takes a word, puts it on the last line or opens a new one, then
 * works through the blanks and control characters behind it. The last line is measured anew as a
 * whole after each addition.
 */
#include "core/WrapText.h"

namespace {

// Tabs need no test here, as they have become blanks by the time a line is trimmed.
QString trimBlanks(const QString &s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

} // namespace

QStringList WrapText(const QString &text, const TextMeasurer &measurer, double limitTwips)
{
    if (!text.contains(u'\r') && measurer.widthTwips(text) <= limitTwips)
        return {text};

    QStringList lines{QString()};
    double width = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    QString word;
    while (i < n) {
        word.clear();
        while (i < n && text[i].unicode() > 32)
            word.append(text[i++]);
        // With a limit of 1000 and a line already 700 wide, a word of 400 opens a new line.
        if (measurer.widthTwips(word) + width > limitTwips)
            lines.append(QString());
        lines.last().append(word);
        width = measurer.widthTwips(lines.last());
        while (i < n && text[i].unicode() <= 32) {
            const char16_t c = text[i].unicode();
            if (c == u' ' || c == u'\t') {
                lines.last().append(u' ');
                width = measurer.widthTwips(lines.last());
            } else if (c == u'\r') {
                lines.append(QString());
                width = 0;
            }
            ++i;
        }
    }
    for (QString &line : lines)
        line = trimBlanks(line);
    return lines;
}
