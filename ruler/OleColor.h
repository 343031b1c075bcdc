#pragma once
// Colours as the control's properties carry them: 0x00BBGGRR for a plain
// colour, 0x800000nn for system colour number nn, taken from a palette.
#include "TessibarExport.h"

#include <QColor>
#include <QPalette>
#include <QVariant>

namespace tessibar {

TESSIBAR_EXPORT QColor oleColorToQColor(quint32 oleColor, const QPalette &palette);

// A stored colour value (any integer, signed or not) as a 32-bit colour;
// fallback when the value is not a number.
TESSIBAR_EXPORT quint32 oleColorFromVariant(const QVariant &value, quint32 fallback);

} // namespace tessibar
