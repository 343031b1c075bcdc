#pragma once
// Display date formats in the codes of the cheque date picker: "d"/"dd" day,
// "M"/"MM" month, "MMM"/"MMMM" month name, "yy"/"yyyy" year, other
// characters as they stand.
#include <QDate>
#include <QString>
#include <QStringList>

namespace dateformat {

// The formats the date-format dialog offers, in list order.
QStringList offered();
// The format of a fresh installation.
inline const QString standard = QStringLiteral("dd-MM-yyyy");

// True when a date written in the format can be read back as the same date:
// the format shows a day, a month and a year. The empty format, one without
// a year ("dd-MM") or one that shows a weekday in place of the day
// ("dddd MM yyyy") is not complete.
bool isComplete(const QString &format);

// The account's date format as the cheque writes it: a lower-case "m"
// stands for the month, since a cheque's date has no time of day. The date
// boxes show the same format.
QString chequeFormat(QString format);
// The date as the cheque, the preview and the totals line write it: the
// cheque format with English month names whatever the desktop's language
// (the names the date boxes show and read).
QString chequeText(const QDate &date, const QString &format);

} // namespace dateformat
