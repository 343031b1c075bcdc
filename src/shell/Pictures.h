#pragma once
// The shell's pictures, drawn when a window loads: the tool-bar window's
// normal and hover picture per button, its title picture and backdrop, and
// the thin line along the top of the About boxes' button strips.
#include <QPixmap>

namespace pictures {

// The picture of the button Image<digit>, square, side in pixels.
QPixmap button(int digit, bool hover, int side);
// The title picture with the product's name.
QPixmap title(int width, int height);
// The backdrop picture: a faint cheque leaf.
QPixmap backdrop(int width, int height);

// A thin horizontal line that fades out at both ends.
QPixmap stripLine(int width, int height);

} // namespace pictures
