#pragma once
// The owner of a register window: the window it stays in front of.
class QWidget;

namespace reg {

// Makes `owner` the owner of the top-level `form` (none: it stands alone).
void setOwner(QWidget *form, QWidget *owner);
// Shows the form modeless in front of its owner and activates it.
void showOwnedBy(QWidget *form, QWidget *owner);

} // namespace reg
