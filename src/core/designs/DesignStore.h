#pragma once
// Storing a cheque design: the account's row of tblBankDetails (places and
// sizes in twips, font sizes, the starting cheque number, stamp and logo
// places) and, for a new design, the account's settings row copied from the
// template row of tblBankSettings. Everything that belongs to one save runs
// in one transaction.
#include "core/designs/FieldDesigner.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace designs {

// A field's place in the order the design table keeps it.
struct FieldPlace {
    double width = 0;
    double height = 0;
    double left = 0;
    double top = 0;
};

// What the screen shows while designing, in twips.
struct DesignLayout {
    double chqWidth = 0;  // the screen's outer size: the cheque's size
    double chqHeight = 0;
    FieldPlace ref;       // Text3
    FieldPlace date;      // dt (the date placeholder's place)
    FieldPlace pay;       // Combo1 (the payee placeholder's left, top, width)
    FieldPlace words;     // Text2
    FieldPlace amt;       // Text1
    FieldPlace words2;    // Text6
    QString cno;          // the starting cheque number, six digits
    double apl = 0;       // stamp left, top
    double apt = 0;
    FieldPlace logo;      // lgw, lgh, lgl, lgt
};

// What a design session changed, box by box (indexed by DesignBox): the
// Change bits of the box's left, top, width and height. Over an existing
// design row only the changed columns are written, with the starting number:
// a box the clerk did not move keeps its stored place, one not resized its
// stored size (the stamp has no size columns), and the cheque keeps its size
// unless the screen's size changed.
enum Change : unsigned { ChangedLeft = 1, ChangedTop = 2, ChangedWidth = 4, ChangedHeight = 8 };
struct DesignChanges {
    bool chequeSize = false;
    std::array<unsigned, designBoxCount> boxes{};

    static DesignChanges everything();
    void mark(DesignBox box, unsigned changes) { boxes[size_t(box)] |= changes; }
    unsigned of(DesignBox box) const { return boxes[size_t(box)]; }
};

constexpr int defaultFontSize = 12;
// Sizes chosen while designing an account that has no design row yet; they
// go into the row when it is added (unset ones are 12).
using FontSizes = std::array<std::optional<int>, fontColumnCount>;

// The sizes the font-size dialog offers: "6" to "24".
QStringList fontSizeChoices();

// A starting cheque number: exactly six digits 0-9.
bool isStartingNumber(const QString &text);

// True when the account has a design row. Throws db::DbError.
bool hasDesign(db::Connection &con, qint64 accAutokey);

enum class StoreResult { Added, Updated };
// Stores the account's design in one transaction: updates its row when it
// has one (the changed places only), otherwise adds the row (every place)
// and the account's settings row. On a failure nothing is stored and
// db::DbError is thrown.
StoreResult storeDesign(db::Connection &con, qint64 accAutokey, const DesignLayout &layout,
                        const FontSizes &chosen = {},
                        const DesignChanges &changes = DesignChanges::everything());

// The two halves of storeDesign, for a caller that holds the transaction.
// Adding writes the places, `picture` and `bname` empty and the font sizes
// (chosen or 12). Updating writes the changed places and the number and
// keeps everything else: AccAutokey, the font sizes, `picture`, `bname`.
void addDesign(db::Connection &con, qint64 accAutokey, const DesignLayout &layout, const FontSizes &chosen);
void updateDesign(db::Connection &con, qint64 accAutokey, const DesignLayout &layout,
                  const DesignChanges &changes = DesignChanges::everything());

// Adds the account's tblBankSettings row from the template row (BSAutokey 1):
// fontName, fontStyle, printer, spare, decName, position 8 and amtAlign copied;
// date format "dd-MM-yyyy", lng "E", ar "100", block "0", symbol "#",
// curname empty. False, and nothing added, without a template row.
bool copyrow(db::Connection &con, qint64 accAutokey);

enum class FontWrite { Written, NoDesignRow };
// Writes one font size into the account's design row at once; NoDesignRow
// (nothing written) while the account has none. Throws db::DbError.
FontWrite upDate(db::Connection &con, qint64 accAutokey, FontColumn column, int size);

} // namespace designs
