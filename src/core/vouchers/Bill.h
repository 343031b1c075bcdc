#pragma once
// What a voucher is of: a payment or a receipt, and its bill rows.
#include "core/Money.h"

#include <QDate>
#include <QString>

namespace vouchers {

enum class Kind { Payment, Receipt };

// One bill row of a voucher.
struct Bill {
    QString billNo;
    QDate date; // null: no date
    QString descr;
    Money amount;
    friend bool operator==(const Bill &, const Bill &) = default;
};

} // namespace vouchers
