#pragma once
// The tool-bar window without its widgets: the ten buttons with their
// places, captions, tooltips and gates, and the geometry of both layouts.
// All measures are twips.
#include <QString>
#include <array>

namespace toolbar {

// What a button runs (the cheque entry screen's handlers).
enum class Command {
    SelectBank,       // pop-up "Select Bank"
    AddParty,         // "&Add Party"
    Settings,         // "Settings"
    NewDesign,        // "New Cheque Design"
    CreateAccounts,   // "Create Bank Accounts"
    BatchPrint,       // pop-up "Batch Printing"
    ChangeDateFormat, // "Change Date Format"
    Reports,          // "Reports"
    AddUser,          // "Add User"
    Exit,             // "Exit"
};

enum class Gate {
    Open,            // every user, every mode
    AdminOnly,       // users of type "Admin" only
    NotInDesignMode, // ignored while a cheque design is edited
};

enum class Verdict {
    Run,     // the handler runs
    Denied,  // "Access denied  " and nothing else
    Ignored, // nothing at all
};

struct Button {
    int captionIndex; // index of its caption label Label1(i)
    int digit;        // the button is Image<digit>
    int column;       // 0 left, 1 right (vertical layout)
    int row;          // 0 to 4 (vertical layout)
    const char *caption;
    const char *tooltip;
    Gate gate;
    Command command;
};

// The buttons in the order of their caption indexes.
const std::array<Button, 10> &buttons();
// The button Image<digit>.
const Button &buttonByDigit(int digit);

// The message of a refused click.
inline const QString accessDenied = QStringLiteral("Access denied  ");

// The verdict for a click, by the logged-in user's type (compared with
// "Admin", letter case included) and the design mode at the moment of the click.
Verdict verdict(Gate gate, const QString &userType, bool designMode);

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect &) const = default;
};

// Vertical layout, as designed: the button and its caption label.
constexpr int buttonSide = 1080;
Rect verticalButton(const Button &b);
Rect verticalCaption(const Button &b);

// The window's size when it is not maximized.
constexpr int designWidth = 11340;
constexpr int designHeight = 9960;

// The horizontal strip (`reOrder`) on a screen of the given size.
struct Strip {
    Rect window;
    int side = 0;       // Image0 to Image8
    int designSide = 0; // Image9, the design button
    std::array<Rect, 10> buttons; // by digit
    std::array<int, 10> order;    // digits from left to right
};
Strip strip(int screenWidth, int screenHeight);

// Left edge of the title picture and its labels in the strip: right-aligned
// 500 twips before the window's right edge.
inline int rightAligned(int windowWidth, int ownWidth) { return windowWidth - ownWidth - 500; }

// Where loading puts the window: at the right edge of the screen, top 0,
// the screen's height less 700.
Rect loadPlacement(int screenWidth, int screenHeight, int windowWidth);

// The web pane for a window height: left -350, top 7560, width 3500,
// height = window height - 5000 (never below 0).
Rect webPane(int windowHeight);

// Vertical layout: the width of the window's left part that holds its
// controls (the buttons, their captions and the web pane); the backdrop
// fills the rest.
int controlsWidth();

// The backdrop box beside the buttons: the window's width less 2875.
inline int backdropWidth(int windowWidth) { return windowWidth - 2875; }

// The backdrop picture in a box of the given inner size: at its own size and
// centred when it fits both ways, otherwise stretched over the whole box.
Rect backdropPicture(int innerWidth, int innerHeight, int pictureWidth, int pictureHeight);

// The setting "bar": only "Vertical", letter case included, keeps the
// vertical layout.
bool isVertical(const QString &bar);
// The setting "google": the web pane shows when the value reads as the
// number 1, or when it does not read as a number at all.
bool showsWebPane(const QString &google);

} // namespace toolbar
