/*
 * Works out where the toolbar's buttons, captions and web pane go and whether a button may run, as
 * plain rectangles and verdicts for the caller to apply. One static table feeds both the vertical
 * bar, placed by column and row, and the lookup by digit. The strip instead follows its own digit
 * order and takes its sizes from the screen height.
 */
#include "core/ToolbarLayout.h"

#include <QtMath>
#include <algorithm>

namespace toolbar {

namespace {
constexpr int columnLeft[2] = {240, 1440};
constexpr int firstRowTop = 840;
constexpr int rowStep = 1320;
constexpr int captionWidth = 1095;
constexpr int captionHeight = 255;
} // namespace

const std::array<Button, 10> &buttons()
{
    static const std::array<Button, 10> table = {{
        {0, 1, 0, 0, "Select Bank", "Select Cheque", Gate::NotInDesignMode, Command::SelectBank},
        {1, 3, 1, 0, "Add Payee", "Party Name", Gate::Open, Command::AddParty},
        {2, 2, 0, 1, "Settings", "Settings", Gate::NotInDesignMode, Command::Settings},
        {3, 9, 1, 1, "Design Chq", "Design Cheque", Gate::AdminOnly, Command::NewDesign},
        {4, 6, 0, 2, "Add Bank", "Account List", Gate::AdminOnly, Command::CreateAccounts},
        {5, 0, 1, 2, "Batch Print", "Batch Printing", Gate::Open, Command::BatchPrint},
        {6, 8, 0, 3, "Date Format", "Date Settings", Gate::Open, Command::ChangeDateFormat},
        {7, 4, 1, 3, "Reports", "Reports", Gate::Open, Command::Reports},
        {8, 7, 0, 4, "Users", "Manage User", Gate::AdminOnly, Command::AddUser},
        {9, 5, 1, 4, "Exit", "Exit", Gate::Open, Command::Exit},
    }};
    return table;
}

const Button &buttonByDigit(int digit)
{
    const auto &all = buttons();
    const auto it = std::find_if(all.begin(), all.end(), [digit](const Button &b) { return b.digit == digit; });
    // An unknown digit gives the first entry, so there is a button to refer to in every case.
    return it != all.end() ? *it : all.front();
}

Verdict verdict(Gate gate, const QString &userType, bool designMode)
{
    switch (gate) {
    case Gate::AdminOnly:
        return userType == QLatin1String("Admin") ? Verdict::Run : Verdict::Denied;
    case Gate::NotInDesignMode:
        return designMode ? Verdict::Ignored : Verdict::Run;
    case Gate::Open:
        break;
    }
    return Verdict::Run;
}

Rect verticalButton(const Button &b)
{
    return {columnLeft[b.column], firstRowTop + b.row * rowStep, buttonSide, buttonSide};
}

Rect verticalCaption(const Button &b)
{
    const Rect button = verticalButton(b);
    return {button.left, button.top + buttonSide, captionWidth, captionHeight};
}

Strip strip(int screenWidth, int screenHeight)
{
    Strip s;
    // For a height of 11520 a seventh is about 1645.7: the window becomes 1646 high, the side 946
    // and the design side 976.
    const double seventh = screenHeight / 7.0;
    s.window = {0, 0, screenWidth, qRound(seventh)};
    s.side = qRound(seventh - 700);
    s.designSide = s.side + 30;
    s.order = {1, 9, 2, 3, 6, 0, 8, 4, 7, 5};
    int left = 200;
    // Rectangles are stored by digit, not by place in the row. With a side of 946, digit 9 starts
    // at 1246 and digit 2 at 2292, so the wider button leaves a gap of 70 instead of 100.
    for (int digit : s.order) {
        const int side = digit == 9 ? s.designSide : s.side;
        s.buttons[digit] = {left, 100, side, side};
        left += s.side + 100; // the step keeps the small side after the design button too
    }
    return s;
}

Rect loadPlacement(int screenWidth, int screenHeight, int windowWidth)
{
    return {screenWidth - windowWidth, 0, windowWidth, screenHeight - 700};
}

Rect webPane(int windowHeight)
{
    return {-350, 7560, 3500, std::max(0, windowHeight - 5000)};
}

int controlsWidth()
{
    int right = 0;
    for (const Button &b : buttons()) {
        const Rect button = verticalButton(b), caption = verticalCaption(b);
        right = std::max({right, button.left + button.width, caption.left + caption.width});
    }
    // Only left and width count here, so any window height would do. The pane starts at -350,
    // which puts its right edge at 3150, the least this method can return.
    const Rect pane = webPane(0);
    return std::max(right, pane.left + pane.width);
}

Rect backdropPicture(int innerWidth, int innerHeight, int pictureWidth, int pictureHeight)
{
    // Centring needs both dimensions to fit: 600 by 400 within 1000 by 800 starts at 200, 200. If
    // either is too large, the result is the whole inner area, whatever the picture's proportions.
    if (innerWidth >= pictureWidth && innerHeight >= pictureHeight)
        return {(innerWidth - pictureWidth) / 2, (innerHeight - pictureHeight) / 2, pictureWidth,
                pictureHeight};
    return {0, 0, innerWidth, innerHeight};
}

bool isVertical(const QString &bar) { return bar == QLatin1String("Vertical"); }

bool showsWebPane(const QString &google)
{
    bool ok = false;
    const double value = google.trimmed().toDouble(&ok);
    // Text that is no number, empty text included, shows the pane; among numbers only 1 does, so
    // "0" hides it.
    return !ok || value == 1.0;
}

} // namespace toolbar
