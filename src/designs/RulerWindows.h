#pragma once
// The two ruler windows around the cheque screen while it is designing.
#include "designs/RulerSetup.h"

#include <QString>

class QWidget;

namespace designs {

// Loads and shows frmR1 (which shows frmR2) owned by `owner` (null: without
// owner) and places both around `screen`. Returns the reasons, one per line,
// why a ruler could not be created; empty when both are there.
QString showRulers(QWidget *owner, QWidget *screen);
// Places both windows 400 twips outside the screen's top and left edges:
// frmR1 as wide as the screen plus 400, frmR2 as high as the screen plus 400.
void placeRulers(QWidget *screen);
// Moves both rulers' markers to the pointer (twips of the screen's client area).
void moveMarkers(float x, float y);
// Unloads frmR1, which unloads frmR2.
void unloadRulers();

} // namespace designs
