#pragma once
// The settings dialog without its window: the lists it offers, its previews
// and guards, loading an account's print settings with the program's options
// into one plain state, and Save as a function of that state.
//
// The dialog edits one bank account, fixed when it opens: the account's row
// of tblBankSettings, its two per-account values ("line2", "height"), its
// cheque picture (tblimg of the image database, stored the moment it is
// picked) and its logo (a file under the data folder, copied on Save). Key 0
// is "no account": no row is read or written and no picture or logo is kept.
#include "platform/db/Connection.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace settingsdlg {

// ---- Lists -----------------------------------------------------------------

QStringList fontStyles();        // "Normal", "Bold", "Italic", "BoldItalic"
QStringList themes();            // "Olive", "Blue", "Dark", "System", "Classic", "Brown", "Sky"
QStringList toolBarLayouts();    // "Vertical", "Horizontal"
QStringList amountAlignments();  // "Left", "Right"
QStringList fractionBases();     // "100", "1000"
QStringList fractionNames();     // "Fils", "Cents", "Paisa" and the Arabic name
QStringList arabicCurrencyNames();
QStringList arabicFractionNames();
QStringList orientations();      // "Portrait", "Landscape Center", "Ex-Landscape Center", "Landscape"
QStringList reminderDays();      // "1" to "9"

inline const QString noPrinterInstalled = QStringLiteral("(No Printer Installed)");
// The printer list: the installed names in their order, or the single
// "(No Printer Installed)" when there is none.
QStringList printerList(const QStringList &installed);
// The font list in alphabetical order (letter case ignored), whatever order
// the system reports the families in; family names without the foundry that
// the system adds in brackets, repeated names once.
QStringList fontList(QStringList families);

// ---- Previews --------------------------------------------------------------

struct PreviewStyle {
    bool bold = false;
    bool italic = false;
};
// "Bold": bold; "Normal": neither; "Italic": italic; any other text
// ("BoldItalic", empty) bold and italic, as the entry screen shows it.
PreviewStyle previewStyle(const QString &style);
inline constexpr int previewPointSize = 14;

struct AlignPreview {
    QString text;
    bool separatorVisible = false;
};
// "Left": "123.00" without the separator line; anything else the figure as
// the entry screen shows a right-aligned amount beside its separator line.
AlignPreview alignPreview(const QString &align);

// Which of the three printer hints an orientation text shows.
enum class FeedHint { Landscape, LandscapeCenter, Other };
FeedHint feedHint(const QString &orientation);
QString hintText(FeedHint hint);

// ---- Guards ----------------------------------------------------------------

// True when the text reads as a number: blanks around, an optional "$" and
// sign, digits with optional "," thousands separators, an optional "."
// fraction and an optional exponent; at least one digit.
bool readsAsNumber(const QString &text);
inline const QString defaultLineHeight = QStringLiteral("15");
// The line-height box after it loses the focus: "15" unless it reads as a number.
QString guardHeight(const QString &text);
// The symbol box after a change: emptied when it reads as a number.
QString guardSymbol(const QString &text);

// ---- The account's row -----------------------------------------------------

// The columns of a tblBankSettings row that the dialog edits, as text (a
// column without a value is the empty text); `orient`, the account's date
// format, is read but never written here (nor is `spare`).
struct SettingsRow {
    QString fontName, fontStyle, printer, decName, logo, amtAlign, lng, ar, arr;
    QString symbol, curname, block, ar1, ar2;
    QString orient;
    friend bool operator==(const SettingsRow &, const SettingsRow &) = default;
};

// The account's row (the first one when several carry its key); nothing for
// key 0 or an account without a row. Throws db::DbError.
std::optional<SettingsRow> readRow(db::Connection &con, qint64 account);

// ---- The dialog's state ----------------------------------------------------

// What the dialog's boxes hold. Load fills it, the form shows and edits it,
// Save stores it.
struct DialogState {
    qint64 account = 0; // fixed when the dialog opens; 0: none
    bool hasRow = false; // the account has a settings row

    // the account's row
    QString fontName;                  // cmbFont
    QString fontStyle;                 // cmbSize; empty: none of the list
    QString decName;                   // cmbDec
    QString logo;                      // txtLogo: "Yes", "No", "None" or a picked file
    QString loadedLogo;                // what loading put into txtLogo
    QString pickedLogo;                // the logo file picked in this dialog, if any
    QString amtAlign;                  // cmbAlign; empty: none of the list
    bool international = true;         // Option1 (lng "E"); false: Option2 (lng "A")
    QString fractionBase = QStringLiteral("100"); // cmbD
    QString arr;                       // txtAr2 (hidden)
    QString curname;                   // txtCurr (hidden)
    QString symbol;                    // txtSymb
    bool block = false;                // Check1 "Block Both Sides"
    QString ar1;                       // txtACurr
    QString ar2;                       // txtADec

    // the account's values in the settings store
    bool line2 = false;                // chk2Line
    QString height = defaultLineHeight; // txtHeight

    // the cheque picture
    QString picture;                   // txtImg: the stored flag, "None" or a picked file
    QString loadedPicture;             // what loading put into txtImg
    QString pickedPicture;             // the file picked (and stored) in this dialog, if any

    // the program's options stored by Save
    QString printer;                   // cmbPrinter
    QString printer1;                  // cmbPrinter1
    QString orientation;               // cmbOrient
    QString bar;                       // cmbBar; empty: none of the list
    bool caps = false;                 // chkCap
    bool ask = false;                  // Check5 (hidden), written back as loaded

    // the program's options stored the moment they change (shown here)
    bool ref = false;                  // Check2
    bool google = true;                // Check3
    bool days = false;                 // Check4
    QString noDays;                    // cmbDays; empty: none of the list
    bool balance = false;              // chkBalance
    QString theme;                     // cmbTheme; empty: none of the list
    bool showImage = false;            // Check6
};

// The state of the dialog opened for `account` (0: none): the account's row
// when it has one, its picture flag from its design row, and every option
// from the settings store with the store's defaults. A stored value that a
// fixed list does not hold leaves that box empty (the fraction base keeps
// "100"). The symbol is the account's own, or "Settings"/"blockSymbol" when
// the account has none. Throws db::DbError when the database cannot be read.
DialogState load(db::Connection &con, qint64 account);

// The account's cheque-picture flag as its design row holds it
// (tblBankDetails.picture): "Yes", "No", a file path, or the empty text when
// the account has no design row. Throws db::DbError.
QString getImage(db::Connection &con, qint64 account);

// ---- Save ------------------------------------------------------------------

enum class PictureFlag { Unchanged, Yes, No };

struct StoreValue {
    QString section, key, value;
    friend bool operator==(const StoreValue &, const StoreValue &) = default;
};

// What Save does, decided from the state alone.
struct SavePlan {
    std::optional<SettingsRow> row; // written over the account's row; none: no row is written
    bool logoPicked = false;        // the design row's logo := "Yes" and the file is copied
    QString logoSource;             // the picked logo file
    PictureFlag picture = PictureFlag::Unchanged; // the design row's picture flag
    QString pictureSource;          // the picked cheque picture, copied beside the database
    // settings-store values (application Vellumo), in the order they are stored
    QList<StoreValue> store;
};

// The row keeps the columns Save does not edit (orient, spare) out of it: it
// is what goes into the row's edited columns. The guards on the line height
// and the symbol apply here as well, so what is stored passed them.
SavePlan planSave(const DialogState &state);

// The account's logo file and the copy of its cheque picture under the data folder.
QString logoFile(const QString &dataFolder, qint64 account);
QString chequeCopyFile(const QString &dataFolder, qint64 account);

// A Save or a picture pick that failed: what the clerk reads, in the
// program's words, and the words of what failed (the database engine, the
// file system) for the message's details.
struct Failure {
    QString text;
    QString detail;
};

// The flags Save writes into the account's design row, for a caller that
// holds the transaction (the file copies go with them in `save`): a logo was
// picked (logo "Yes"), a cheque picture was picked or a stored one named
// (picture "Yes"), the picture was taken away (picture "No"). Without a design
// row nothing is written. Throw db::DbError.
void addLogo(db::Connection &con, qint64 account);
void addImage(db::Connection &con, qint64 account);
void remImage(db::Connection &con, qint64 account);

// Stores what the dialog's Save stores: the row, the design row's flags and
// the two file copies in one go (nothing is written when any of them fails),
// then the settings-store values. Returns the failure, or nothing on
// success. `dataFolder` is the folder of the main database. An account the
// database does not hold gets nothing (`schema::missingAccountText`).
std::optional<Failure> save(const DialogState &state, db::Connection &con, const QString &dataFolder);

// Stores an option of those saved the moment they change.
enum class AtOnce { Ref, Google, Days, NoDays, Balance, Theme, ShowImage };
void storeAtOnce(AtOnce option, const QString &value);
inline QString boxValue(bool ticked) { return ticked ? QStringLiteral("1") : QStringLiteral("0"); }

// ---- The cheque picture (image database) -----------------------------------

// The account's stored picture: the bytes of its first tblimg row. Throws db::DbError.
std::optional<QByteArray> storedPicture(db::Connection &img, qint64 account);
// Stores the bytes as the account's picture: the first row of the account
// takes them, a row is added when there is none. Throws db::DbError (nothing
// changed then).
void storePicture(db::Connection &img, qint64 account, const QByteArray &bytes);
// Removes every stored picture of the account. Throws db::DbError.
void deletePicture(db::Connection &img, qint64 account);
// Reads the picked file whole and stores it for the account (which the main
// database `con` must hold). Returns the failure, or nothing on success; a
// failure leaves the stored picture as it was.
std::optional<Failure> pickPicture(db::Connection &con, db::Connection &img, qint64 account, const QString &file);

} // namespace settingsdlg
