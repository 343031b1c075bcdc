#pragma once
// Fitting the payee, the words and the figure into their fields on the
// cheque: the payee over two lines, the words lines, the figure spread
// around its point for right alignment, and the padding before printing.
// Widths are twips; every text is measured with the measurer of the field's
// own font.
#include "core/TextMeasurer.h"

#include <QString>
#include <QStringList>

namespace entry {

// Margins kept free at the right end of a padded field, in twips.
constexpr double payeeMargin = 600;
constexpr double payee2Margin = 100;
constexpr double wordsMargin = 400;
constexpr double figureMargin = 200;

// A text broken into the lines of a field: the first line and the rest.
struct TwoLines {
    QString first;
    QString second;
    bool operator==(const TwoLines &) const = default;
};

// WrapText, except that a first word wider than the field stays on the
// first line rather than leaving it empty.
QStringList wrapLines(const QString &text, const TextMeasurer &measurer, double width);

// The payee over the payee box and the second payee line. Without the
// account's two-line setting (`line2` other than 1) the whole payee stays on
// the first line. Otherwise the payee is wrapped at the box's width: the first
// line goes in the box, the further lines, joined with one blank, on the
// second line. Always split from the whole payee.
TwoLines splitPayee(const QString &payee, int line2, const TextMeasurer &measurer, double boxWidth);

// The words over the two words lines, each line wrapped at its own width in
// its own font: the first line followed by a blank, the rest as a blank, the
// line and a blank (" line2 "; " line2  line3 " when the words need more).
// `fits` says whether the words stand within the two lines: the first line
// within its width, and the rest on one second line whose leading blank and
// letters stand within the second line's width.
struct WordsLines {
    TwoLines lines;
    bool fits = true;
};
struct WordsBox {
    const TextMeasurer *measurer = nullptr;
    double width = 0;
};
WordsLines wordsLines(const QString &text, const WordsBox &line1, const WordsBox &line2);

// Appends `fill` while the text's width plus `margin` is below `width`; a
// text that already reaches it is left alone. Stops when a fill character
// adds no width.
QString padToWidth(const QString &text, QChar fill, const TextMeasurer &measurer, double width,
                   double margin);

// A right-aligned figure spread around its point: the decimal point (the
// last point between two digits) becomes " ." and six blanks, then blanks are
// appended up to `figureMargin` short of the box's width. With a point the separator line stands `separatorLeft`
// twips right of the box's left edge, just after the point (the width of the
// text up to and including the point, rounded to whole twips); without one
// the line is hidden and the figure stays as written, without padding.
struct SpreadFigure {
    QString text;
    bool separatorVisible = false;
    int separatorLeft = 0;
};
SpreadFigure spreadFigure(const QString &figure, const TextMeasurer &measurer, double boxWidth);

// Padding before printing. With "Move Payee Right " ticked the payee is
// padded with blanks to `payeeMargin` short of its box and a non-empty
// second payee line to `payee2Margin` short of its own (in the payee box's
// font); with the Arabic words both non-empty words lines are padded with
// "*" to `wordsMargin` short of their boxes (in words line 1's font).
struct AlignFields {
    QString payee;
    QString payee2;
    QString words1;
    QString words2;
};
struct AlignBoxes {
    const TextMeasurer *payeeMeasurer = nullptr;
    double payeeWidth = 0;
    double payee2Width = 0;
    const TextMeasurer *wordsMeasurer = nullptr;
    double words1Width = 0;
    double words2Width = 0;
};
AlignFields alignFields(AlignFields fields, const AlignBoxes &boxes, bool payeeRight, bool arabicWords);

} // namespace entry
