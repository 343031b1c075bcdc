#pragma once
// Values of the title strip above the cheque screen.
#include <QString>
#include <QStringList>
#include <optional>

namespace entry {

// The number of copies in a copies text: a number (blanks around it, a sign,
// a decimal point and an exponent allowed) rounded to a whole number with
// halves going to the even neighbour (2.5 gives 2, 3.5 gives 4). Nothing for
// a text that is not a number or whose number lies outside -32768..32767;
// the strip then puts "1" in its place.
std::optional<int> copiesFromText(const QString &text);

// Whether a words language moves the payee right and ticks "Arabic Words".
bool isArabicWords(const QString &language);
// Whether the Russian currency stem box shows for a words language.
bool showsRussianStem(const QString &language);

// The lists of the strip's boxes, in their order.
const QStringList &wordsLanguages();
const QStringList &russianStems();
const QStringList &civilTitles();

// A stored tick value ("0", "1") as a tick; anything else is unticked.
bool tickFromText(const QString &text);

} // namespace entry
