#pragma once
// A stored payment or receipt voucher as its print-out shows it, read back
// from the database by its cheque's key (the report of a saved voucher).
#include "core/vouchers/VoucherPage.h"
#include "core/vouchers/VoucherStore.h"

#include <optional>

namespace vouchers {

// What the database does not hold: the print options of the form and the
// languages.
struct PrintOptions {
    QImage logo;
    bool hideCompany = false;
    bool cash = false;
    QString amtLang = QStringLiteral("English");
    QString langName;
    QStringList headers{QStringLiteral("SN"), QStringLiteral("Bill No"), QStringLiteral("Date"),
                        QStringLiteral("Description"), QStringLiteral("Amount")};
    QList<double> widths{500, 1800, 1200, 3500, 2000};
};

// The print-out of the cheque's stored voucher; nothing when the cheque has
// none. Throws db::DbError when the database cannot be read.
std::optional<VoucherPrintInput> storedVoucherInput(db::Connection &con, Kind kind, qint64 chequeKey,
                                                    qint64 company, const PrintOptions &options = {});

} // namespace vouchers
