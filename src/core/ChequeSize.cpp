#include "core/ChequeSize.h"

namespace chequesize {

namespace {

QVariant atLeast(const QVariant &stored, int smallest)
{
    if (!stored.isValid() || stored.isNull())
        return stored;
    bool ok = false;
    const double value = stored.toString().trimmed().toDouble(&ok);
    return ok && value < smallest ? QVariant(smallest) : stored;
}

} // namespace

QVariant usableWidthValue(const QVariant &stored) { return atLeast(stored, smallestWidth); }
QVariant usableHeightValue(const QVariant &stored) { return atLeast(stored, smallestHeight); }

} // namespace chequesize
