#pragma once
// The designed places, in twips, of the entry screen's own fixed controls:
// the Menu button, which keeps its place at every size, and the bottom bar
// with what stands on it, which keep their lefts and follow the screen's
// lower edge. The screen is built from these places, every resize lays the
// bar out by them (bottomBarLayout), and the smallest cheque the program
// lays out is the one that holds them all (core/ChequeSize.h).
#include <QRect>

#include <algorithm>
#include <array>

namespace entry::fixed {

// The Menu button (Cmmand5), at the screen's top left.
inline constexpr QRect menuButton{60, 60, 615, 350};

// The bottom bar (label17) and Image4, as designed on a screen of 4530.
inline constexpr QRect bar{0, 3675, 10335, 855};
inline constexpr QRect image4{0, 2640, 2160, 450};

// Inside the bar: the security-cheque box and the number's caption "No:".
inline constexpr QRect chSec{120, 360, 2175, 375};
inline constexpr QRect lblCap{3000, 360, 375, 255};

// On the screen along the bar: the number box, then Add Party, Print,
// Words and Save from left to right.
inline constexpr QRect txtCno{3360, 3960, 855, 315};
inline constexpr QRect addPartyButton{4320, 3960, 1000, 350}; // Command3
inline constexpr QRect printButton{5400, 3960, 1000, 350};    // Command2
inline constexpr QRect wordsButton{6480, 3960, 1000, 350};    // Command1
inline constexpr QRect saveButton{7560, 3960, 1000, 350};     // Command5

// Their tops at every size, measured up from the screen's lower edge: the
// bar, Image4, and the buttons with the number box.
inline constexpr int barAboveBottom = 900;
inline constexpr int image4AboveBottom = 1150;
inline constexpr int buttonsAboveBottom = 550;
// "No:" inside the bar.
inline constexpr int lblCapTopInBar = 370;

// Everything that stands along the bar, by its designed left and width (the
// bar starts at the screen's left edge, so its own controls count the same).
inline constexpr std::array<QRect, 7> alongTheBar{chSec,          lblCap,      txtCno,     addPartyButton,
                                                  printButton,    wordsButton, saveButton};

// The right end of the rightmost of them.
constexpr int barControlsRight()
{
    int right = 0;
    for (const QRect &r : alongTheBar)
        right = std::max(right, r.x() + r.width());
    return right;
}

// The smallest screen that holds them all: past the rightmost control by the
// bar's own inset at its left (that of the security-cheque box); high enough
// for the Menu button, with its own margin below it as above, over Image4,
// the highest of what follows the lower edge.
constexpr int smallestScreenWidth() { return barControlsRight() + chSec.x(); }
constexpr int smallestScreenHeight()
{
    return menuButton.y() + menuButton.height() + menuButton.y()
        + std::max({image4AboveBottom, barAboveBottom, buttonsAboveBottom});
}

} // namespace entry::fixed
