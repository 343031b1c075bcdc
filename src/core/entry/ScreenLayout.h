#pragma once
// Where the cheque screen puts things, in twips: the bottom bar for a given
// size, the caption labels beside their fields, the second payee line, the
// title strip above the screen, and the layout that an account's cheque
// design gives the entry fields.
#include <QRect>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace entry {

// Places for a screen of outer width w and height h. The bar's own controls
// (rule, strip picture, number caption) are inside the bar; the buttons and
// the number box stand on the screen.
struct BottomBarLayout {
    int image5Width;    // decorative strip along the bar's top
    int label17Top;     // the bar
    int label17Width;
    int image4Top;
    int buttonsTop;     // Words, Print, Add Party, Save
    int line1Right;     // right end of the rule along the bar
    int txtCnoTop;      // the cheque-number box
    int lblCapTop;      // "No:" inside the bar
    int shape1Width;    // the frame round the screen
    int shape1Height;
    bool operator==(const BottomBarLayout &) const = default;
};
BottomBarLayout bottomBarLayout(int w, int h);

// A caption label ends where its field begins and stands 100 twips lower;
// the payee's caption is 50 twips shorter than its field.
QRect captionPlace(const QRect &field, int labelWidth, bool payeeCaption = false);
// The second payee line: 400 twips left of the payee box, as wide and high
// as the box, 100 twips above the box's lower edge.
QRect payeeLine2Place(const QRect &payeeBox);

// The title strip: at the screen's left, 1200 twips high right above the
// screen's top, 20 twips narrower than the screen.
QRect foilGeometry(int screenLeft, int screenTop, int screenWidth);
inline constexpr int foilHeight = 1200;
// The strip's title: two blanks before the account's bank text.
QString foilTitle(const QString &bankText);

// A cheque number in six digits with leading zeros ("000000" form): numbers
// past 999999 keep all their digits, a negative number keeps its sign before
// the zeros, a fraction is rounded half away from zero. A text that is not
// a number stands as it is; an empty value gives no text.
QString chequeNumberText(const QVariant &value);

// The leading number of a text, as the old font-size columns were read:
// blanks skipped, digits with one decimal point and an optional sign; 0 when
// the text does not start with a number.
double leadingNumber(const QString &text);

// One field's place; a value the design does not give (an empty or unusable
// column) is left out and the field keeps what it had.
struct FieldPlace {
    std::optional<int> left, top, width, height;
    bool operator==(const FieldPlace &) const = default;
};

// What an account's design row (tblBankDetails) sets on the screen.
struct DesignLayout {
    qint64 accAutokey = 0;
    std::optional<int> chqWidth, chqHeight;
    FieldPlace ref;    // Text3
    FieldPlace date;   // dt
    FieldPlace pay;    // Combo1: width, left and top only (its height follows its font)
    FieldPlace words;  // Text2
    FieldPlace amount; // Text1
    FieldPlace words2; // Text6
    std::optional<double> fontRef, fontDate, fontPay, fontFigurs, fontAmount;
    std::optional<double> formFontSize; // leading number of fontFigurs, when above 0
    std::optional<QString> cno;         // for the number box, "000000" form
    std::optional<int> apl, apt;        // the stamp
    FieldPlace logo;                    // Logo and its placeholder txtLogo
};

// Reads a design from a row's columns by name; a cheque smaller than the
// smallest one (core/ChequeSize.h) is raised to it.
DesignLayout designLayout(const std::function<QVariant(const char *column)> &column);

// A place or size in twips from a stored value; nothing for an empty or
// non-numeric value and, for a size, for a negative one.
std::optional<int> twipsValue(const QVariant &v, bool isSize);
// A font size in points from a stored value: above 0 and at most 2048.
std::optional<double> fontSizeValue(const QVariant &v);

} // namespace entry
