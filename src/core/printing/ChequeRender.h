#pragma once
// One filled cheque as it is shown and printed: the cheque's size and its
// items (texts and pictures, each at a rectangle in twips measured from the
// cheque's top-left corner), plus the typed values that recording stores.
//
// The entry screen describes its fields in a ScreenCheque; buildPreview turns
// that into what the preview shows, and fillPrev turns the preview into the
// print surface that every feed prints. Items keep the names of the controls
// that hold them on those forms ("Label8" is the payee, "Image1" the stamp).
#include "core/Money.h"

#include <QColor>
#include <QDate>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

enum class TextAlign { Left, Right, Center };

struct RenderFont {
    QString name = QStringLiteral("Arial");
    double size = 8.25; // points
    bool bold = false;
    bool italic = false;
    friend bool operator==(const RenderFont &, const RenderFont &) = default;
};

struct RenderItem {
    enum Kind { Text, Picture };
    QString name;
    Kind kind = Text;
    QString text;
    QRectF rect; // twips
    RenderFont font;
    TextAlign align = TextAlign::Left;
    bool visible = true;
    QColor color = Qt::black;
    QColor background; // invalid: transparent
    QImage picture;    // Picture items; a null image draws nothing
};

// The values typed on the entry screen, as recording stores them.
struct ChequeValues {
    qint64 accAutokey = 0; // the account whose layout the screen shows
    QString accBank;       // its display key
    QString payee;
    QDate date;            // the date picked
    bool security = false; // printed without a date
    QString amountText;    // as the amount box held it
    std::optional<Money> amount; // read from amountText; none when it is no number
    QString amountError;   // why amountText is no amount
    int decimals = 2;      // of the account's fraction base
    QString reference;
    QString chequeNo;      // text of the number box
    std::optional<Money> wordedAmount; // the amount the words were written for
};

struct ChequeRender {
    QSizeF size; // twips
    std::vector<RenderItem> items;
    ChequeValues values;

    RenderItem *find(QStringView name);
    const RenderItem *find(QStringView name) const;
};

// One field of the entry screen: where it stands, its font and text.
struct ScreenField {
    QRectF rect; // twips
    RenderFont font;
    QString text;
    TextAlign align = TextAlign::Left;
};

// What the entry screen hands to the preview.
struct ScreenCheque {
    QSizeF size;          // the design's cheque width and height
    ScreenField reference; // Text3
    ScreenField payee;     // Combo1 (its height is not used)
    ScreenField payee2;    // txtPay2, the second payee line (left, top, font, text)
    ScreenField words1;    // Text2
    ScreenField words2;    // Text6
    ScreenField amount;    // Text1 (its width and height are not used)
    ScreenField date;      // dt: left, top and font; the text is made from dateValue
    QDate dateValue;
    QString dateFormat;    // the account's date format
    // The caption labels beside the fields: payee, words, amount, date.
    ScreenField payeeCaption;  // Label2
    ScreenField wordsCaption;  // Label3
    ScreenField amountCaption; // Label4
    ScreenField dateCaption;   // Label5
    QImage stamp;        // Image3's picture (null: no stamp)
    QPointF stampPos;    // Image3's left, top
    QImage logo;         // Logo's picture (null: no logo)
    QRectF logoRect;     // Logo's place and size
    // For recording.
    QString recordedPayee; // the whole payee as typed, without layout padding
                           // (empty: the payee field's text)
    qint64 accAutokey = 0;
    QString accBank;
    QString chequeNo;
    bool security = false;
    QString symbol;  // the account's amount symbol
    int decimals = 2;
    std::optional<Money> wordedAmount; // the amount Words wrote the words for
};

namespace printing {

// The fonts and sizes that the preview and surface labels keep of their own.
inline const RenderFont captionFont{QStringLiteral("Tahoma"), 8.25, true, false};
inline const RenderFont secondPayeeFont{QStringLiteral("Arial"), 8.25, true, false};
inline const QColor captionGrey{0xC0, 0xC0, 0xC0};
constexpr double amountLabelWidth = 1815, amountLabelHeight = 495;
constexpr double dateLabelWidth = 1815, dateLabelHeight = 255;
constexpr double payeeLabelHeight = 375;
constexpr double secondPayeeHeight = 255;

// The date that marks a security cheque; a cheque of that date prints no date.
inline QDate securityDate() { return QDate(2000, 1, 1); }

// Size of a picture in twips at its own resolution (96 dots per inch when it
// carries none).
QSizeF pictureSizeTwips(const QImage &picture);

// The preview of a cheque (what the print hand-off copies from the screen).
ChequeRender buildPreview(const ScreenCheque &screen);

// The print surface filled from the preview: the captions hidden and moved,
// the designed sizes of the amount, date and payee labels, blank-point-blank
// in the amount printed as three blanks, items in the surface's order.
ChequeRender fillPrev(const ChequeRender &preview);

// The order of the surface's controls, which is the order the landscape
// feeds visit them in.
const QStringList &surfaceOrder();

} // namespace printing
