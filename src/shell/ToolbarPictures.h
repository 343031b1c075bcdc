#pragma once
// The tool-bar window's pictures, drawn when the window loads: a normal and
// a hover picture per button, the title picture and the backdrop.
#include <QPixmap>

namespace toolbarpictures {

// The picture of the button Image<digit>, square, side in pixels.
QPixmap button(int digit, bool hover, int side);
// The title picture with the product's name.
QPixmap title(int width, int height);
// The backdrop picture: a faint cheque leaf.
QPixmap backdrop(int width, int height);

} // namespace toolbarpictures
