/*
 * Fits payee, words and figure texts into their boxes by measured width. wrapLines breaks text for
 * the two-line fields, and padToWidth fills a text up towards its box for the spread figure and
 * the aligned fields. All widths come from the measurer passed in, so a result holds only for that
 * measurer and box.
 */
#include "core/entry/ChequeLayout.h"

#include "core/WrapText.h"

#include <cmath>

namespace entry {

namespace {
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
} // namespace

QStringList wrapLines(const QString &text, const TextMeasurer &measurer, double width)
{
    QStringList lines = WrapText(text, measurer, width);
    // A leading empty line is dropped only when another follows, so the removal cannot empty the
    // list.
    if (lines.size() > 1 && lines.first().isEmpty())
        lines.removeFirst();
    return lines;
}

TwoLines splitPayee(const QString &payee, int line2, const TextMeasurer &measurer, double boxWidth)
{
    if (line2 != 1)
        return {payee, QString()};
    QStringList lines = wrapLines(payee, measurer, boxWidth);
    TwoLines out;
    out.first = lines.takeFirst();
    // What did not fit on the first line is joined without being measured against a second box.
    out.second = lines.join(u' ');
    return out;
}

WordsLines wordsLines(const QString &text, const WordsBox &line1, const WordsBox &line2)
{
    const QStringList lines = wrapLines(text, *line1.measurer, line1.width);
    WordsLines out;
    const QString &first = lines.first();
    out.lines.first = first + u' ';
    out.fits = line1.measurer->widthTwips(first) <= line1.width;
    if (lines.size() == 1)
        return out;
    // The rest of the text, as it stands after the first line, goes to the
    // second line at that line's own width (its leading blank included).
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    // Where the first line stands unchanged at the start, the original remainder is taken so that
    // its inner spacing survives; otherwise the wrapped lines are rejoined with single blanks.
    const QString rest = text.mid(start, first.size()) == first ? text.mid(start + first.size()).trimmed()
                                                               : lines.mid(1).join(u' ');
    const double lead = line2.measurer->widthTwips(QStringLiteral(" "));
    const QStringList more = wrapLines(rest, *line2.measurer, line2.width - lead);
    // Overflowing lines are kept as well; only fits tells the caller that the second line could
    // not hold the text.
    for (const QString &line : more)
        out.lines.second += u' ' + line + u' ';
    out.fits = out.fits && more.size() == 1 && lead + line2.measurer->widthTwips(more.first()) <= line2.width;
    return out;
}

QString padToWidth(const QString &text, QChar fill, const TextMeasurer &measurer, double width,
                   double margin)
{
    QString s = text;
    double w = measurer.widthTwips(s);
    // With width 1000, margin 100 and a fill 30 wide, a text of 850 grows to 880 and then 910,
    // where the sum of 1010 ends the loop.
    while (w + margin < width) {
        s.append(fill);
        const double next = measurer.widthTwips(s);
        // A fill that adds no width would otherwise keep the loop running for ever.
        if (next <= w)
            break;
        w = next;
    }
    return s;
}

SpreadFigure spreadFigure(const QString &figure, const TextMeasurer &measurer, double boxWidth)
{
    SpreadFigure out;
    // The decimal point is the last point between two digits; a point of
    // the symbol ("Rs.") stays as it is.
    QString s = figure;
    qsizetype point = -1;
    // Running from size - 2 down to 1 keeps both neighbours inside the text; a text shorter than
    // three characters skips the loop.
    for (qsizetype i = s.size() - 2; i > 0; --i) {
        if (s[i] == u'.' && isDigit(s[i - 1]) && isDigit(s[i + 1])) {
            point = i;
            break;
        }
    }
    if (point >= 0) {
        s.replace(point, 1, QStringLiteral(" .      "));
        s = padToWidth(s, u' ', measurer, boxWidth, figureMargin);
        // The inserted blank moves the point one place on: in "12.50" point is 2, and after the
        // replacement the point stands at 3. Measuring through it puts separatorLeft at the
        // point's right edge.
        const qsizetype p = point + 1;
        out.separatorVisible = true;
        out.separatorLeft = int(std::lround(measurer.widthTwips(s.left(p + 1))));
        out.text = s;
    } else {
        out.text = figure; // the figure as written, without the padding
    }
    return out;
}

AlignFields alignFields(AlignFields f, const AlignBoxes &b, bool payeeRight, bool arabicWords)
{
    if (payeeRight && b.payeeMeasurer) {
        f.payee = padToWidth(f.payee, u' ', *b.payeeMeasurer, b.payeeWidth, payeeMargin);
        if (!f.payee2.isEmpty())
            f.payee2 = padToWidth(f.payee2, u' ', *b.payeeMeasurer, b.payee2Width, payee2Margin);
    }
    if (arabicWords && b.wordsMeasurer) {
        // An empty line stays empty instead of turning into a row of asterisks.
        if (!f.words1.isEmpty())
            f.words1 = padToWidth(f.words1, u'*', *b.wordsMeasurer, b.words1Width, wordsMargin);
        if (!f.words2.isEmpty())
            f.words2 = padToWidth(f.words2, u'*', *b.wordsMeasurer, b.words2Width, wordsMargin);
    }
    return f;
}

} // namespace entry
