#pragma once
// Splits a text into lines that fit a width: how the amount in words is
// broken over the cheque's words lines and a long payee over two lines.
#include "core/TextMeasurer.h"

#include <QStringList>

// The lines of `text` that fit `limitTwips` as `measurer` measures them; always
// at least one line. A text without a carriage return that fits is returned
// whole and untouched. Otherwise words (runs of characters above the blank)
// are never broken; a word that does not fit after the line so far starts a
// new line (so a first word wider than the limit leaves the first line
// empty); each blank or tab after a word adds one blank; a carriage return
// starts a new line, a line feed and other control characters are dropped;
// every line is trimmed of blanks at both ends.
QStringList WrapText(const QString &text, const TextMeasurer &measurer, double limitTwips);
