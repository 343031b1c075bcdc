#include "core/maintenance/OldMapping.h"

#include "core/maintenance/OldDatabase.h"

#include <QDateTime>
#include <cmath>

namespace maintenance {

namespace {

std::optional<QVariant> column(const QVariantList &row, int i)
{
    if (i < 0 || i >= row.size())
        return std::nullopt;
    return storedValue(row.at(i));
}

} // namespace

QList<std::optional<QVariant>> designValues(const QVariantList &row, int columnCount, const QString &nameText)
{
    QList<std::optional<QVariant>> out;
    for (int c = 1; c <= 35; ++c)
        out << column(row, c);
    if (isLongDetails(columnCount)) {
        for (int c = 36; c <= 40; ++c)
            out << column(row, c);
    } else {
        for (int i = 0; i < 4; ++i)
            out << QVariant(200);
        out << QVariant(nameText);
    }
    return out;
}

std::optional<QList<std::optional<QVariant>>> settingsValues(const std::optional<QVariantList> &row,
                                                             int columnCount)
{
    if (!row)
        return std::nullopt;
    QList<std::optional<QVariant>> out;
    for (int c = 1; c <= 6; ++c)
        out << column(*row, c);
    if (columnCount >= settingsLongLayout) {
        for (int c = 7; c <= 11; ++c)
            out << column(*row, c);
    } else {
        for (const char *fill : {"None", "Left", "E", "", ""})
            out << QVariant(QString::fromLatin1(fill));
    }
    return out;
}

QVariant storedValue(const QVariant &old)
{
    if (!old.isValid() || old.isNull())
        return QVariant();
    if (old.typeId() == qMetaTypeId<Money>())
        return double(old.value<Money>().thousandths()) / 1000.0;
    switch (old.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::Bool: return oldText(old);
    default: return old;
    }
}

qint64 oldChequeNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: return value.toLongLong();
    case QMetaType::Double: {
        const double d = value.toDouble();
        return std::isfinite(d) && std::fabs(d) < 9e15 ? qint64(std::llround(d)) : 0;
    }
    default: {
        bool ok = false;
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    }
}

Money oldAmount(const QVariant &value, int decimals)
{
    if (!value.isValid() || value.isNull())
        return Money();
    if (value.typeId() == qMetaTypeId<Money>())
        return value.value<Money>().rounded(decimals);
    QString text = value.toString();
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return Money();
        text = QString::number(d, 'f', 6);
    }
    const MoneyParse p = Money::parse(text, QString(), decimals);
    return p.ok() ? *p.value : Money();
}

QDate oldDate(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

OldCheque chequeFromOld(const QVariantList &det, int decimals)
{
    OldCheque c;
    c.party = oldText(det.value(1));
    c.entryDate = oldDate(det.value(2));
    c.chequeDate = oldDate(det.value(3));
    c.amount = oldAmount(det.value(4), decimals);
    c.ref = oldText(det.value(6));
    c.chequeNo = oldChequeNumber(det.value(8));
    return c;
}

QStringList oldChequeCells(const QVariantList &det, int rowNumber, const QString &dateFormat)
{
    auto date = [&](int i) {
        const QDate d = oldDate(det.value(i));
        return d.isValid() ? d.toString(dateFormat) : QString();
    };
    const QString number = oldText(det.value(8)).trimmed();
    return {oldText(det.value(0)),
            QString::number(rowNumber),
            oldText(det.value(1)),
            date(2),
            date(3),
            oldText(det.value(5)),
            number.isEmpty() ? QString() : QStringLiteral("%1").arg(oldChequeNumber(det.value(8)), 6, 10, QLatin1Char('0')),
            oldAmount(det.value(4), 2).format(2),
            oldText(det.value(6))};
}

} // namespace maintenance
