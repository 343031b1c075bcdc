#pragma once
// An account's print settings (tblBankSettings) as the cheque screen takes
// them: the process-wide values of the account, the fonts of the entry
// fields, the font style map and the stamp choice.
#include <QString>
#include <optional>

namespace entry {

// One settings row. A column that is empty in the database (NULL) is left
// out; an empty text is kept as empty text.
struct BankSettingsRow {
    std::optional<QString> fontName, fontStyle, orient, decName, logo, amtAlign, lng, ar;
    std::optional<QString> symbol, curname, block, ar1, ar2;
};

// What a font style gives the words lines, the payee box and the date
// picker, and the screen's own font (its boldness is left alone for
// "Italic" and anything else).
struct FontStyleFlags {
    bool bold = false;
    bool italic = false;
    std::optional<bool> screenBold;
    bool operator==(const FontStyleFlags &) const = default;
};
// "Normal", "Bold", "Italic"; anything else ("BoldItalic", the empty text,
// a missing value) is bold and italic.
FontStyleFlags fontStyleFor(const std::optional<QString> &fontStyle);

// The stamp choice "Settings"/"apy": "A" none, "B" Account Payee, "C" Non
// Negotiable. The stamp picture on the cheque, and the ticks of the two menu
// items (nothing: left as they are).
enum class Stamp { Unchanged, AccountPayee, NonNegotiable };
struct StampChoice {
    Stamp stamp = Stamp::Unchanged;
    std::optional<bool> apay;
    std::optional<bool> noneg;
    bool operator==(const StampChoice &) const = default;
};
StampChoice stampChoiceFor(const QString &apy);

// What the screen does with a settings row besides the shared values.
struct ScreenSettings {
    std::optional<QString> fontName; // the fields' font name; nothing keeps the present ones
    FontStyleFlags style;
    bool amountRight = false; // amount right-aligned with the separator line
    bool showLogo = false;    // the account's logo file is shown
    QString dollar;           // currency name before the words
    QString block;            // "1": symbol on both sides of the figure
};

// Puts a settings row into the shared state (gDateFormat, gSymbol, gAr1,
// gAr2, gFractionName, gFractionBase, gLng, gLngCopy, gAmtRight) and returns
// what the screen takes. gSymbol, gAr1 and gAr2 are emptied before the row
// is read; the date format, fraction name and fraction base keep their
// values when the row leaves them out; an empty words style is "E".
ScreenSettings applyBankSettings(const BankSettingsRow &row);

// The values of a new database's template row, for a database without one.
BankSettingsRow builtInTemplate();

// The account's logo file: the data folder, "Files/Logo/", the key, ".jpg".
QString logoFile(const QString &dataFolder, qint64 accAutokey);

} // namespace entry
