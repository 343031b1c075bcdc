/*
 * Maps rows of the older tables, read by position, to the values of one design or one settings
 * record. Column 0, the name, is left out. The column count passed in, not the row's own length,
 * decides whether the last values are read or filled in.
 */
#include "core/maintenance/OldMapping.h"

#include "core/maintenance/OldDatabase.h"
#include "platform/mdb/MdbFrame.h"

namespace maintenance {

namespace {

// No value means the row lacks the column; an invalid QVariant inside the optional means the
// column is there and holds NULL.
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
    // The ten-thousandths become a plain number: 12345 is stored as 1.2345. A currency has no
    // built-in type id, so it is tested ahead of the switch.
    if (old.typeId() == qMetaTypeId<mdb::Currency>())
        return double(old.value<mdb::Currency>().tenThousandths) / 10000.0;
    switch (old.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::Bool: return oldText(old);
    default: return old;
    }
}

} // namespace maintenance
