#pragma once
// Number texts of the register and its dialogs: whether a typed text reads as
// a number, and writing it in a digit pattern such as "0.00", "00.00" or
// "000000". Exact decimal arithmetic on the digits: no floating point, no
// locale.
#include <QString>
#include <optional>

namespace reg {

// A text that reads as one number: apart from surrounding blanks an optional
// sign, digits with optional "," between them, and at most one "." with
// digits after it. At least one digit.
struct NumberText {
    bool negative = false;
    QString whole;    // digits before the point, without separators ("" for ".5")
    QString fraction; // digits after the point
};

std::optional<NumberText> readNumber(const QString &text);
// The same test without reading the number (quick, for many cells).
bool readsAsNumber(QStringView text);

// The number rounded half away from zero to `decimals` and written with at
// least `minWhole` digits before the point (leading zeros), the point and
// exactly `decimals` digits after it; a negative value keeps its "-" in front
// unless it rounds to zero. No thousands separators.
QString formatNumber(const NumberText &n, int minWhole, int decimals);
// readNumber, then formatNumber; nothing when the text is no number.
std::optional<QString> formatPattern(const QString &text, int minWhole, int decimals);

// Whether the number is zero once rounded to `decimals`.
bool isZeroAt(const NumberText &n, int decimals);

} // namespace reg
