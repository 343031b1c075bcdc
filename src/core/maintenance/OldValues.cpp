/*
 * Converts the single values of an older cheque and judges them in the same step: a converter
 * returns either the value or a refusal together with the text to show for it. chequeFromOld takes
 * a det row through these converters and reports the first refusal; oldChequeCells lays the
 * finished cheque out as grid texts. The converters test for NULL ahead of the type, so NULL gives
 * an empty result and not a refusal.
 */
#include "core/maintenance/OldValues.h"

#include "platform/mdb/MdbFrame.h"

#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <cmath>
#include <limits>

namespace maintenance {

namespace {

const QString cannotHold = QStringLiteral("which no cheque of the older program can hold");

// The least signed and the greatest unsigned 32-bit number, so that a number stored either way
// fits.
constexpr qint64 wholeLeast = std::numeric_limits<qint32>::min();
constexpr qint64 wholeMost = std::numeric_limits<quint32>::max();

// A currency's exact figure: its ten-thousandths with four decimals.
QString currencyFigure(qint64 tenThousandths)
{
    // Negating as unsigned also works for the least qint64, whose magnitude no qint64 can hold.
    // For -12345 the magnitude gives 1 and a rest of 2345, so "-1.2345"; for 5 the rest is padded
    // to "0.0005".
    const quint64 mag = tenThousandths < 0 ? quint64(0) - quint64(tenThousandths) : quint64(tenThousandths);
    return (tenThousandths < 0 ? QStringLiteral("-") : QString()) + QString::number(mag / 10000) + QLatin1Char('.')
        + QStringLiteral("%1").arg(mag % 10000, 4, 10, QLatin1Char('0'));
}

bool isCurrency(const QVariant &value) { return value.typeId() == qMetaTypeId<mdb::Currency>(); }

// isNull() does not ask the object held, so an invalid QDateTime is not none here: it goes on to
// be refused by oldDate, while a NULL is taken as no date.
bool isNone(const QVariant &value) { return !value.isValid() || value.isNull(); }

// The value as a refusal names it: texts between quotes, a double as a
// number of six digits (a value of another type read as a double is a tiny
// or a huge one), a moment that is no date as a day number of no date.
QString heldText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString: return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    case QMetaType::Double: return QString::number(value.toDouble(), 'g', 6);
    case QMetaType::QDateTime:
        if (!value.toDateTime().isValid())
            return QStringLiteral("a day number of no date");
        break;
    default: break;
    }
    return oldText(value);
}

// `why` must not be empty, since taken() tells a refused value by that text alone. `value` stays
// at its default.
template <class T>
OldValue<T> refused(const QVariant &value, const QString &why, QString held = QString())
{
    OldValue<T> r;
    r.refusal = why;
    r.held = held.isEmpty() ? heldText(value) : held;
    return r;
}

template <class T>
OldValue<T> taken(T value)
{
    OldValue<T> r;
    r.value = std::move(value);
    return r;
}

} // namespace

OldValue<Money> oldAmount(const QVariant &value, int decimals)
{
    if (isNone(value))
        return taken(Money());
    QString figure;
    if (isCurrency(value)) {
        figure = currencyFigure(value.value<mdb::Currency>().tenThousandths);
    } else {
        switch (value.typeId()) {
        case QMetaType::QString: figure = value.toString(); break;
        case QMetaType::LongLong:
        case QMetaType::Int: figure = QString::number(value.toLongLong()); break;
        case QMetaType::Double: {
            const double d = value.toDouble();
            // Zero itself passes, while 0.00005 is refused here instead of being rounded to 0.
            if (!std::isfinite(d) || (d != 0 && std::fabs(d) < 0.0001))
                return refused<Money>(value, cannotHold);
            // Plain digits without an exponent, and the shortest ones, so that rounding works on
            // the decimal figure: 1.005 gives "1.005" and not 1.00499999..., and becomes 1.01 at
            // two decimals.
            figure = QString::number(d, 'f', QLocale::FloatingPointShortest);
            break;
        }
        default: return refused<Money>(value, cannotHold);
        }
    }
    // For a number the details show the very figure that was parsed; heldText would cut a double
    // to six digits, 1234567.5 to 1.23457e+06.
    const QString held = value.typeId() == QMetaType::QString ? heldText(value) : figure;
    const MoneyParse p = Money::parse(figure, QString(), decimals);
    switch (p.error) {
    case MoneyError::None: return taken(*p.value);
    case MoneyError::TooLarge:
        return refused<Money>(value,
                              QStringLiteral("which rounded to %1 decimals is beyond the largest amount, %2")
                                  .arg(decimals)
                                  .arg(Money::largest(decimals).formatGrouped(decimals)),
                              held);
    case MoneyError::Empty:
    case MoneyError::NotANumber: break;
    }
    return refused<Money>(value, QStringLiteral("which is not an amount"), held);
}

OldValue<std::optional<qint64>> oldWhole(const QVariant &value)
{
    using Whole = std::optional<qint64>;
    const QString notWhole = QStringLiteral("which is not a whole number within 32 bits");
    if (isNone(value))
        return taken(Whole());
    std::optional<qint64> n;
    if (isCurrency(value)) {
        const qint64 t = value.value<mdb::Currency>().tenThousandths;
        // 1230000 is 123 exactly; 1235000 (123.5) leaves `n` unset and is refused below.
        if (t % 10000 == 0)
            n = t / 10000;
    } else {
        switch (value.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int: n = value.toLongLong(); break;
        case QMetaType::Double: {
            const double d = value.toDouble();
            // The range is tested before the cast, because casting a double that qint64 cannot
            // hold is undefined.
            if (std::isfinite(d) && d == std::trunc(d) && d >= double(wholeLeast) && d <= double(wholeMost))
                n = qint64(d);
            break;
        }
        case QMetaType::QString: {
            const QString text = value.toString().trimmed();
            if (text.isEmpty())
                return taken(Whole());
            // The text is not empty here, so text[0] exists. After one optional sign each
            // character must be a digit: "+12" is 12, while "-" alone and "1 2" are refused.
            qsizetype i = text[0] == u'-' || text[0] == u'+' ? 1 : 0;
            bool digits = i < text.size();
            for (; i < text.size(); ++i)
                digits = digits && text[i] >= u'0' && text[i] <= u'9';
            bool ok = false;
            const qint64 read = text.toLongLong(&ok);
            if (digits && ok)
                n = read;
            break;
        }
        default: break;
        }
    }
    // Judges the types together: an unset `n` is a fraction, a text that is no number or another
    // kind of value. For integers, currencies and texts this is the only range check.
    if (!n || *n < wholeLeast || *n > wholeMost)
        return refused<Whole>(value, notWhole);
    return taken(Whole(n));
}

OldValue<QDate> oldDate(const QVariant &value)
{
    const QString noDate = QStringLiteral("which is not a date of the years 100 to 9999");
    if (isNone(value))
        return taken(QDate());
    QDate day;
    switch (value.typeId()) {
    case QMetaType::QDateTime: day = value.toDateTime().date(); break;
    case QMetaType::QDate: day = value.toDate(); break;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return taken(QDate());
        // Ten characters must form the date, and what follows must be a blank or T with a valid
        // time: "2001-02-30" is no day, and "2001-02-03x" fails at its eleventh character.
        day = QDate::fromString(QStringView(text).left(10), Qt::ISODate);
        const QStringView time = QStringView(text).mid(10);
        if (!time.isEmpty()
            && ((time[0] != u' ' && time[0] != u'T') || !QTime::fromString(time.mid(1), Qt::ISODate).isValid()))
            day = QDate();
        break;
    }
    default: break;
    }
    // A value of a type the switch does not handle ends here too, as its day was never set.
    if (!day.isValid() || day.year() < 100 || day.year() > 9999)
        return refused<QDate>(value, noDate);
    return taken(day);
}

QString oldText(const QVariant &value)
{
    if (isNone(value))
        return QString();
    if (isCurrency(value))
        return currencyFigure(value.value<mdb::Currency>().tenThousandths);
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime m = value.toDateTime();
        // Midnight counts as no time, so such a moment shows its date alone.
        return m.time() == QTime(0, 0) ? m.date().toString(Qt::ISODate)
                                       : m.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // Fifteen digits drop the binary tail: 0.30000000000000004 shows as 0.3.
    case QMetaType::Double: return QString::number(value.toDouble(), 'g', 15);
    default: return value.toString();
    }
}

std::optional<OldCheque> chequeFromOld(const QVariantList &det, int decimals, OldValueFault &fault)
{
    bool ok = true;
    // Notes a refusal only while none came before, so the order of the calls below decides which
    // one is named: with a bad entry date and a bad amount the fault is position 2. Later values
    // are still converted but leave `fault` alone.
    const auto take = [&](auto converted, int position, const char *meaning) {
        if (ok && !converted.taken()) {
            ok = false;
            fault = {position, QString::fromLatin1(meaning), converted.held, converted.refusal};
        }
        return converted.value;
    };
    OldCheque c;
    // value(i) gives an invalid QVariant beyond the end of the row, so a missing column reads as
    // NULL.
    c.key = take(oldWhole(det.value(0)), 0, "key");
    c.party = oldText(det.value(1));
    c.entryDate = take(oldDate(det.value(2)), 2, "entry date");
    c.chequeDate = take(oldDate(det.value(3)), 3, "cheque date");
    c.amount = take(oldAmount(det.value(4), decimals), 4, "amount");
    c.design = oldText(det.value(5));
    c.ref = oldText(det.value(6));
    c.chequeNo = take(oldWhole(det.value(8)), 8, "cheque number");
    if (!ok)
        return std::nullopt;
    return c;
}

QStringList oldChequeCells(const OldCheque &c, int rowNumber, const QString &dateFormat, int decimals)
{
    const auto date = [&](const QDate &d) { return d.isValid() ? d.toString(dateFormat) : QString(); };
    // The order is that of the grid's columns. Six is the least width of the cheque number: 123
    // shows as 000123, and 1234567 keeps its seven digits.
    return {c.key ? QString::number(*c.key) : QString(),
            QString::number(rowNumber),
            c.party,
            date(c.entryDate),
            date(c.chequeDate),
            c.design,
            c.chequeNo ? QStringLiteral("%1").arg(*c.chequeNo, 6, 10, QLatin1Char('0')) : QString(),
            c.amount.format(decimals),
            c.ref};
}

} // namespace maintenance
