#pragma once
#include "platform/dialogs/Dialogs.h"

#include <memory>

class QMessageBox;
class QWidget;

namespace shell {

// Room a desktop's title bar keeps beside a window's title for its icon
// and its buttons, in pixels.
inline constexpr int titleBarButtonsRoom = 120;

// The message box of a message, owned by parent: at least as wide as its
// title needs in a desktop's title bar (bold), so that no title shows cut.
// It opens centred over its parent, as the window system has the parent then.
std::unique_ptr<QMessageBox> messageBox(const dialogs::Message &m, QWidget *parent);

// The same, owned by the window that has the keys or is about to have them
// (never a window that takes none, such as the title strip).
std::unique_ptr<QMessageBox> messageBox(const dialogs::Message &m);

// Routes message boxes, input boxes and the end of the program to real
// windows. Called once by the entry procedure.
void installWindowDialogs();

// Maps the stored font names (Arial, Tahoma, ...) to installed faces of the
// same metrics, loading Wine's Tahoma where fonts-wine has it. "MS Sans
// Serif", the forms' own face, maps to Tahoma, which has its metrics, then
// to Liberation Sans, then to DejaVu Sans (wider). Every control without a
// font of its own gets the forms' font, "MS Sans Serif" 8.25, in place of the
// desktop's generic face, which fontconfig matches per language.
void installFontSubstitutions();

} // namespace shell
