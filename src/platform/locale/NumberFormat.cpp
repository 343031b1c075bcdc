#include "platform/locale/NumberFormat.h"

#include <clocale>

namespace numbers {

void useFixedNumberFormat() { std::setlocale(LC_NUMERIC, "C"); }

} // namespace numbers
